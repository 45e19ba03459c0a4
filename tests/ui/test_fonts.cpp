// The program's Tahoma faces by their pixels: every accent of Hungarian is
// as bold in the bold face as its letter, and sits where the regular face
// puts it, at the program's text sizes and at a large one.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestSupport.h"

#include "app/FontFaces.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRawFont>

#include <vector>

namespace {

// How much darker than the white background each pixel of a drawing is.
struct TInkMap {
    int width = 0;
    int height = 0;
    std::vector<double> ink;

    double At(int x, int y) const { return ink[size_t(y) * size_t(width) + size_t(x)]; }
};

// `text` in black on white, drawn as the program draws its captions.
TInkMap Drawn(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    const int margin = font.pixelSize();
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(margin, margin + metrics.ascent()), text);
    painter.end();
    TInkMap map{image.width(), image.height(), {}};
    map.ink.reserve(size_t(map.width) * size_t(map.height));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            map.ink.push_back(255 - qGray(image.pixel(x, y)));
    }
    return map;
}

// Ink and its centre of a part of a drawing.
struct TInk {
    double amount = 0;
    QPointF centre;
};

// The ink of `map` that `less` lacks: with `less` the bare letter, the
// accent of the accented letter `map`. Without `less`, all of `map`.
TInk InkOf(const TInkMap& map, const TInkMap* less = nullptr) {
    TInk part;
    double sumX = 0;
    double sumY = 0;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const double ink = map.At(x, y) - (less ? less->At(x, y) : 0.0);
            if (ink <= 0)
                continue;
            part.amount += ink;
            sumX += ink * (x + 0.5);
            sumY += ink * (y + 0.5);
        }
    }
    if (part.amount > 0)
        part.centre = QPointF(sumX / part.amount, sumY / part.amount);
    return part;
}

// An accented letter in one face: its accent's ink, the bare letter's ink,
// and where the accent's centre lies from the bare letter's.
struct TAccentMeasure {
    double accentInk = 0;
    double letterInk = 0;
    QPointF accentFromLetter;
};

TAccentMeasure Measured(const QString& accented, const QString& bare, const QFont& font) {
    const TInkMap letter = Drawn(bare, font);
    const TInk body = InkOf(letter);
    const TInk accent = InkOf(Drawn(accented, font), &letter);
    return {accent.amount, body.amount, accent.centre - body.centre};
}

QFont ProgramFont(int pixelSize, bool bold) {
    QFont font(ProgramTahomaFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The bold accent's ink against the regular one's. Bold strokes grow by a
// 24th of the em: the ink of an accent, like its letter's, grows by half
// or more at every size. An accent left thin, or thinned, keeps less than
// the regular one.
constexpr double LeastAccentGain = 1.3;

// The most the accent may gain against what its letter gains. The growth is
// the same for every stroke, so the thin strokes of a small accent gain
// more than the letter's; an accent emboldened twice gains more still.
constexpr double MostAccentGainPerLetterGain = 2.0;

// How far the bold accent's centre may lie from where the regular face puts
// it, relative to its letter, in pixels. The regular face is drawn with its
// own hinting and the bold one without, so their rows may snap a pixel apart.
constexpr double PlacementSlack = 1.5;

}  // namespace

class TFontsTest : public QObject {
    Q_OBJECT

private slots:
    // The program draws bold text from its own emboldened face, never from a
    // face the font engine makes bold by itself.
    void boldTextIsDrawnFromTheProgramsBoldFace() {
        const QRawFont regular = QRawFont::fromFont(ProgramFont(64, false));
        const QRawFont bold = QRawFont::fromFont(ProgramFont(64, true));
        QCOMPARE(regular.familyName(), ProgramTahomaFamily);
        QCOMPARE(bold.familyName(), ProgramTahomaFamily);
        QCOMPARE(regular.styleName(), QStringLiteral("Regular"));
        QCOMPARE(bold.styleName(), QStringLiteral("Bold"));
    }

    void everyHungarianAccentIsBoldAndInPlace_data() {
        QTest::addColumn<QString>("accented");
        QTest::addColumn<QString>("bare");
        QTest::addColumn<int>("pixelSize");
        // Each accented letter with the letter its accent sits on: í's on
        // the dotless i.
        const QString accented = QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
        const QString bare = QStringLiteral("aeıooouuuAEIOOOUUU");
        for (const int pixelSize : {11, 15, 16, 64}) {
            for (qsizetype i = 0; i < accented.size(); ++i)
                QTest::addRow("%s %d px", qPrintable(accented.mid(i, 1)), pixelSize)
                    << accented.mid(i, 1) << bare.mid(i, 1) << pixelSize;
        }
    }
    void everyHungarianAccentIsBoldAndInPlace() {
        QFETCH(QString, accented);
        QFETCH(QString, bare);
        QFETCH(int, pixelSize);
        const TAccentMeasure regular = Measured(accented, bare, ProgramFont(pixelSize, false));
        const TAccentMeasure bold = Measured(accented, bare, ProgramFont(pixelSize, true));
        QVERIFY2(regular.accentInk > 0, "the regular face draws no accent");
        const double accentGain = bold.accentInk / regular.accentInk;
        const double letterGain = bold.letterInk / regular.letterInk;
        const QPointF moved = bold.accentFromLetter - regular.accentFromLetter;
        const QString figures = QStringLiteral(
                                    "bold / regular ink: accent %1, letter %2; the accent %3 px right, "
                                    "%4 px down of where the regular face puts it")
                                    .arg(accentGain, 0, 'f', 2)
                                    .arg(letterGain, 0, 'f', 2)
                                    .arg(moved.x(), 0, 'f', 2)
                                    .arg(moved.y(), 0, 'f', 2);
        qInfo("%s %d px: %s", qPrintable(accented), pixelSize, qPrintable(figures));
        QVERIFY2(accentGain >= LeastAccentGain, qPrintable(figures));
        QVERIFY2(accentGain <= MostAccentGainPerLetterGain * letterGain, qPrintable(figures));
        QVERIFY2(qAbs(moved.x()) <= PlacementSlack && qAbs(moved.y()) <= PlacementSlack, qPrintable(figures));
    }
};

LANTOR_TEST_MAIN(TFontsTest)
#include "test_fonts.moc"
