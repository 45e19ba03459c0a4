// Captions by their pixels: every label of both windows shows every glyph of
// its caption whole, bold text is visibly bold and the grid's cells are not,
// at the scale factor the test runs with (CTest runs it at 1, 1.3, 1.5 and 2).
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProgramFixture.h"

#include "ui/controls/TBitBtn.h"
#include "ui/controls/TCaptionLabel.h"
#include "ui/controls/TDBGrid.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardItemModel>

#include <QtMath>

#include <cmath>

namespace {

// Rows of room added above and below a caption in the roomy drawing.
constexpr int Room = 12;

// The room, at least `Room`, that moves a drawing by whole device pixels at
// `ratio`: at 1.3 a room of 12 would start the roomy drawing's text 15.6
// device pixels lower, and its underlines would fall on other pixels than
// the label's own for that reason alone.
int RoomAt(qreal ratio) {
    for (int room = Room; room < 4 * Room; ++room) {
        if (std::abs(room * ratio - std::round(room * ratio)) < 1e-3)
            return room;
    }
    return Room;
}

QString ShownCaption(const QLabel* label) {
    if (const auto* caption = qobject_cast<const TCaptionLabel*>(label))
        return caption->ShownCaption();
    return label->text();
}

// Where a label lays out its text: inside its frame and margin, moved in by
// its indent on the sides it is aligned to, as labels place plain text.
QRect TextRect(const QLabel* label) {
    QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return area;
}

// The caption `label` shows, drawn at the same place in its own font and
// colours on its background, but on a picture with `Room` more pixels above
// and below and without any clipping: whatever of a glyph the label cannot
// show lies outside the label's pixels here.
QImage RoomyDrawing(const QLabel* label) {
    const qreal ratio = label->devicePixelRatioF();
    const int room = RoomAt(ratio);
    QImage roomy(QSizeF(QSizeF(label->width(), label->height() + 2 * room) * ratio).toSize(), QImage::Format_RGB32);
    roomy.setDevicePixelRatio(ratio);
    roomy.fill(label->palette().color(label->backgroundRole()));
    QPainter painter(&roomy);
    painter.translate(0, room);
    painter.setFont(label->font());
    label->style()->drawItemText(&painter, TextRect(label), int(label->alignment()) | Qt::TextDontClip,
                                 label->palette(), label->isEnabled(), ShownCaption(label), label->foregroundRole());
    painter.end();
    return roomy;
}

QImage Shown(const QLabel* label) {
    return const_cast<QLabel*>(label)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixels of a label's text area, whole pixels only: at a
// fractional scale the edge rows and columns are shared with the frame.
QRect DevicePixelsOf(const QRect& area, qreal ratio) {
    const int left = int(std::ceil(area.left() * ratio));
    const int top = int(std::ceil(area.top() * ratio));
    const int right = int(std::floor((area.right() + 1) * ratio));
    const int bottom = int(std::floor((area.bottom() + 1) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Where a label does not show its caption whole: empty when the roomy
// drawing has no ink beyond the label's own rows and every pixel of the
// label's text area equals the roomy drawing's. At a fractional scale the
// two drawings may place the text on rows a device pixel apart, so a shift
// of one row is allowed there; a cut glyph fails at every shift.
QString CaptionDefect(const QLabel* label) {
    const QImage shown = Shown(label);
    const QImage roomy = RoomyDrawing(label);
    const qreal ratio = shown.devicePixelRatio();
    const int room = qRound(RoomAt(ratio) * ratio);
    // What a label can show of its text: everything inside its frame.
    const int frame = label->frameWidth();
    const QRect showable = DevicePixelsOf(label->rect().adjusted(frame, frame, -frame, -frame), ratio);
    const QRect inside = showable.intersected(shown.rect());
    const QRgb background = roomy.pixel(0, 0);
    const int slack = ratio == std::floor(ratio) ? 0 : 1;
    for (int y = 0; y < roomy.height(); ++y) {
        const int shownY = y - room;
        if (shownY >= showable.top() - slack && shownY <= showable.bottom() + slack)
            continue;
        for (int x = 0; x < roomy.width(); ++x) {
            if (roomy.pixel(x, y) != background)
                return QStringLiteral("ink %1 rows %2 what the label shows")
                    .arg(shownY < showable.top() ? showable.top() - shownY : shownY - showable.bottom())
                    .arg(shownY < showable.top() ? QStringLiteral("above") : QStringLiteral("below"));
        }
    }
    QString firstDifference;
    for (int shift = -slack; shift <= slack; ++shift) {
        QString difference;
        for (int y = inside.top(); y <= inside.bottom() && difference.isEmpty(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (shown.pixel(x, y) != roomy.pixel(x, y + room + shift)) {
                    difference = QStringLiteral("pixel %1,%2 differs from the roomy drawing").arg(x).arg(y);
                    break;
                }
            }
        }
        if (difference.isEmpty())
            return {};
        if (firstDifference.isEmpty())
            firstDifference = difference;
    }
    return firstDifference;
}

// How much darker than its background a picture is, summed over its pixels.
double Ink(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qAbs(qGray(image.pixel(x, y)) - qGray(background));
    }
    return ink;
}

// The ink of bold text against the same text in the regular face. Bold text
// at scale 1 carries about half as much ink again; a bold that fades with
// the scale falls to a quarter more at scale 2, where it reads as regular.
constexpr double VisiblyBold = 1.4;

QString Describe(const QLabel* label) {
    return QStringLiteral("%1 \"%2\" at scale %3")
        .arg(label->objectName(), ShownCaption(label))
        .arg(label->devicePixelRatioF());
}

// Where a button draws the black square that stands in for its picture: the
// first run of black pixels on `row`, and the run down through its middle.
QRect BlackSquareOnRow(const QImage& shown, int row) {
    int x = -1;
    for (int column = 0; column < shown.width() && x < 0; ++column) {
        if (shown.pixel(column, row) == qRgb(0, 0, 0))
            x = column;
    }
    if (x < 0)
        return {};
    const auto black = [&shown](int px, int py) {
        return shown.rect().contains(px, py) && shown.pixel(px, py) == qRgb(0, 0, 0);
    };
    int right = x;
    while (black(right + 1, row))
        ++right;
    const int middle = (x + right) / 2;
    int top = row;
    int bottom = row;
    while (black(middle, top - 1))
        --top;
    while (black(middle, bottom + 1))
        ++bottom;
    return QRect(QPoint(x, top), QPoint(right, bottom));
}

// The columns that a button's caption inks, right of its picture, in the
// picture's rows and clear of the button's border.
struct TInkSpan {
    int left = -1;
    int right = -1;
};

TInkSpan CaptionSpan(const QImage& shown, const QRect& picture) {
    const QRgb face = shown.pixel(picture.right() + 1, picture.center().y());
    const int border = qCeil(3 * shown.devicePixelRatio());
    TInkSpan span;
    for (int x = picture.right() + 1; x < shown.width() - border; ++x) {
        for (int y = picture.top(); y <= picture.bottom(); ++y) {
            if (qAbs(qGray(shown.pixel(x, y)) - qGray(face)) > 60) {
                if (span.left < 0)
                    span.left = x;
                span.right = x;
                break;
            }
        }
    }
    return span;
}

}  // namespace

class TCaptionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TProgramFixture> v_fixture;

    TProgramFixture& F() { return *v_fixture; }

    // The viewer is a child of the main window: these are the labels of both.
    QList<QLabel*> AllLabels() const { return v_fixture->Main().findChildren<QLabel*>(); }

private slots:
    void init() { v_fixture = std::make_unique<TProgramFixture>(TProgramStart::OnScreen); }
    void cleanup() { v_fixture.reset(); }

    void everyLabelShowsItsCaptionWhole() {
        QStringList defects;
        // The status bar shows the longest hints and the exit prompt in turn.
        for (QLabel* label : AllLabels()) {
            const QString defect = CaptionDefect(label);
            if (!defect.isEmpty())
                defects.append(Describe(label) + QStringLiteral(": ") + defect);
        }
        QVERIFY2(defects.isEmpty(), qPrintable(defects.join(QLatin1Char('\n'))));
    }

    void theViewerShowsEveryTitleAndDateWhole() {
        TForm2& viewer = F().Viewer();
        QStringList defects;
        int accentedCapitals = 0;
        F().Query().First();
        for (int row = 0; row < F().RowCount(); ++row) {
            for (const QLabel* label : {static_cast<QLabel*>(viewer.Label1), static_cast<QLabel*>(viewer.Label2)}) {
                if (ShownCaption(label).contains(QRegularExpression(QStringLiteral("[ÁÉÍÓÖŐÚÜŰ]"))))
                    ++accentedCapitals;
                const QString defect = CaptionDefect(label);
                if (!defect.isEmpty() && defects.size() < 20)
                    defects.append(QStringLiteral("row %1: ").arg(row) + Describe(label) + QStringLiteral(": ") +
                                   defect);
            }
            F().Query().Next();
        }
        // The walk did see the captions the fault cut: most titles have an accented capital.
        QVERIFY2(accentedCapitals > F().RowCount() / 2, qPrintable(QString::number(accentedCapitals)));
        QVERIFY2(defects.isEmpty(), qPrintable(defects.join(QLatin1Char('\n'))));
    }

    void boldCaptionsAreVisiblyBold_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("search phrase label") << "Form1"
                                             << "Label10";
        QTest::newRow("search result label") << "Form1"
                                             << "Label11";
        QTest::newRow("hit counter") << "Form1"
                                     << "Label12";
        QTest::newRow("About title") << "Form1"
                                     << "Label1";
        QTest::newRow("About credit") << "Form1"
                                      << "Label2";
        QTest::newRow("viewer title") << "Form2"
                                      << "Label1";
        QTest::newRow("viewer date") << "Form2"
                                     << "Label2";
    }
    void boldCaptionsAreVisiblyBold() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QWidget* form = window == QLatin1String("Form1") ? static_cast<QWidget*>(&F().Main())
                                                         : static_cast<QWidget*>(&F().Viewer());
        // About's Label1 and Label2 come first among the main window's labels of those names.
        QLabel* label = nullptr;
        for (QLabel* candidate : form->findChildren<QLabel*>(name)) {
            if (candidate->font().bold()) {
                label = candidate;
                break;
            }
        }
        QVERIFY2(label, qPrintable(name + QStringLiteral(" has no bold font")));
        const QImage bold = Shown(label);
        QFont regularFont = label->font();
        regularFont.setBold(false);
        label->setFont(regularFont);
        const QImage regular = Shown(label);
        const double ratio = Ink(bold) / Ink(regular);
        QVERIFY2(ratio >= VisiblyBold,
                 qPrintable(Describe(label) + QStringLiteral(": bold ink / regular ink = ") + QString::number(ratio)));
    }

    void theGridsColumnTitlesAreVisiblyBold() {
        QHeaderView* titles = F().Main().DBGrid1->horizontalHeader();
        // The same titles in a header of the regular face, sections alike.
        QStandardItemModel model(0, titles->count());
        QHeaderView regularTitles(Qt::Horizontal);
        regularTitles.setModel(&model);
        QFont regularFont = titles->font();
        regularFont.setBold(false);
        regularTitles.setFont(regularFont);
        regularTitles.setDefaultAlignment(titles->defaultAlignment());
        regularTitles.setHighlightSections(false);
        for (int section = 0; section < titles->count(); ++section) {
            model.setHeaderData(section, Qt::Horizontal, titles->model()->headerData(section, Qt::Horizontal));
            regularTitles.resizeSection(section, titles->sectionSize(section));
        }
        regularTitles.setFixedSize(titles->size());
        for (int section = 0; section < titles->count(); ++section) {
            // The title's own pixels: inside the section, clear of its borders.
            const QString title = titles->model()->headerData(section, Qt::Horizontal).toString();
            const QRect text(titles->sectionViewportPosition(section) + 2, 2,
                             QFontMetrics(titles->font()).horizontalAdvance(title) + 6, titles->height() - 4);
            const double ratio = Ink(titles->grab(text).toImage().convertToFormat(QImage::Format_RGB32)) /
                                 Ink(regularTitles.grab(text).toImage().convertToFormat(QImage::Format_RGB32));
            QVERIFY2(ratio >= VisiblyBold, qPrintable(QStringLiteral("\"%1\": bold ink / regular ink = %2 at scale %3")
                                                          .arg(title)
                                                          .arg(ratio)
                                                          .arg(titles->devicePixelRatioF())));
        }
    }

    // The cells are drawn in the regular face, the titles alone in bold: the
    // ink of a title in the list is that of its text drawn in the regular
    // face, not that of the same text in bold.
    void theGridsCellsAreInTheRegularFace() {
        TDBGrid* grid = F().Main().DBGrid1;
        // Not the current row, whose highlight is drawn behind its text.
        const QModelIndex cell = grid->model()->index(1, 0);
        const QString text = cell.data().toString();
        grid->viewport()->repaint();
        const QRect rect = grid->visualRect(cell);
        const QImage shown = grid->viewport()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
        const auto drawn = [&](bool bold) {
            QImage image(shown.size(), QImage::Format_RGB32);
            image.setDevicePixelRatio(shown.devicePixelRatio());
            image.fill(shown.pixel(0, 0));
            QPainter painter(&image);
            QFont font = grid->font();
            font.setBold(bold);
            painter.setFont(font);
            painter.setPen(cell.data(Qt::ForegroundRole).value<QColor>());
            painter.drawText(QRect(QPoint(0, 0), rect.size()).adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             text);
            painter.end();
            return image;
        };
        const double ink = Ink(shown);
        const double regular = Ink(drawn(false));
        const double bold = Ink(drawn(true));
        QVERIFY2(qAbs(ink - regular) < qAbs(ink - bold),
                 qPrintable(QStringLiteral("\"%1\" at scale %2: ink %3, in the regular face %4, in bold %5")
                                .arg(text)
                                .arg(shown.devicePixelRatio())
                                .arg(ink)
                                .arg(regular)
                                .arg(bold)));
    }

    // Under the pointer a column title is drawn highlighted, and pressed
    // while the left button is held on it; releasing it sorts nothing.
    void theGridsColumnTitlesShowHoverAndPress() {
        TDBGrid* grid = F().Main().DBGrid1;
        QHeaderView* titles = grid->horizontalHeader();
        QWidget* surface = titles->viewport();
        const QRect first(titles->sectionViewportPosition(0), 0, titles->sectionSize(0), titles->height());
        const QPoint inside = first.center();
        const auto look = [&] { return titles->grab(first).toImage().convertToFormat(QImage::Format_RGB32); };
        QTest::mouseMove(surface, QPoint(first.right() + 40, inside.y()));
        QTest::qWait(50);
        const QImage normal = look();
        QTest::mouseMove(surface, inside);
        QVERIFY(QTest::qWaitFor([&] { return look() != normal; }, 2000));
        const QImage hovered = look();
        QTest::mousePress(surface, Qt::LeftButton, {}, inside);
        QVERIFY(QTest::qWaitFor([&] { return look() != hovered && look() != normal; }, 2000));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, inside);
        QVERIFY(QTest::qWaitFor([&] { return look() == hovered; }, 2000));
        QCOMPARE(F().FieldOfRow(0, "CIM"), grid->model()->index(0, 0).data().toString());
        QTest::mouseMove(surface, QPoint(first.right() + 40, inside.y()));
        QVERIFY(QTest::qWaitFor([&] { return look() == normal; }, 2000));
    }

    // Every picture button draws a 16 x 16 picture and its caption 4 pixels
    // apart, the two centred together on the button: a black square stands
    // in for the picture to measure from.
    void pictureButtonsCentreTheirPictureAndCaption() {
        QImage square(16, 16, QImage::Format_RGB32);
        square.fill(Qt::black);
        // The viewer is a child of the main window: this finds the buttons of both.
        const QList<TBitBtn*> buttons = F().Main().findChildren<TBitBtn*>();
        QCOMPARE(buttons.size(), 4);
        for (TBitBtn* button : buttons) {
            button->setIcon(QIcon(QPixmap::fromImage(square)));
            button->setEnabled(true);
            const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qreal ratio = shown.devicePixelRatio();
            const QString name = button->objectName();
            const QRect picture = BlackSquareOnRow(shown, shown.height() / 2);
            QVERIFY2(!picture.isEmpty(), qPrintable(name));
            // A device pixel more or less where the scale does not map 16 onto whole pixels.
            const auto sixteen = [ratio](int devicePixels) { return qAbs(devicePixels - 16 * ratio) <= 1.01; };
            QVERIFY2(sixteen(picture.width()) && sixteen(picture.height()),
                     qPrintable(QStringLiteral("%1: a picture of %2 x %3 device pixels at scale %4")
                                    .arg(name)
                                    .arg(picture.width())
                                    .arg(picture.height())
                                    .arg(ratio)));
            const TInkSpan caption = CaptionSpan(shown, picture);
            QVERIFY2(caption.left >= 0, qPrintable(name));
            const QFontMetricsF metrics(button->font());
            const QString text = button->text();
            const qreal leftBearing = qMax<qreal>(0, metrics.leftBearing(text.front()));
            const qreal rightBearing = qMax<qreal>(0, metrics.rightBearing(text.back()));
            const qreal gap = (caption.left - picture.right() - 1) / ratio;
            QVERIFY2(gap >= 4 + leftBearing - 0.75 && gap <= 4 + leftBearing + 1,
                     qPrintable(QStringLiteral("%1: %2 pixels between picture and caption at scale %3")
                                    .arg(name)
                                    .arg(gap)
                                    .arg(ratio)));
            // Centred together: as much of the button left of the picture as
            // right of the caption's advance, within the rounding of a
            // caption's width at the scale.
            const qreal before = picture.left() / ratio;
            const qreal after = (shown.width() - caption.right - 1) / ratio - rightBearing;
            QVERIFY2(qAbs(before - after) <= 3,
                     qPrintable(QStringLiteral("%1: %2 pixels left of the picture, %3 right of the caption at scale %4")
                                    .arg(name)
                                    .arg(before)
                                    .arg(after)
                                    .arg(ratio)));
        }
    }

    // A disabled picture button draws the greyed twin of its picture and a
    // greyed caption; an enabled one the picture itself and the caption in
    // the button text colour. A red square stands for the picture, a black
    // one for its twin.
    void pictureButtonsShowTheirDisabledLook() {
        const auto square = [](const QColor& colour) {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(colour);
            return QPixmap::fromImage(image);
        };
        const QRgb red = qRgb(255, 0, 0);
        const QRgb green = qRgb(0, 255, 0);
        const auto count = [](const QImage& shown, QRgb colour) {
            int pixels = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x)
                    pixels += shown.pixel(x, y) == colour;
            }
            return pixels;
        };
        for (TBitBtn* button : F().Main().findChildren<TBitBtn*>()) {
            QIcon twins;
            twins.addPixmap(square(QColor(red)), QIcon::Normal);
            twins.addPixmap(square(QColor(green)), QIcon::Disabled);
            button->setIcon(twins);
            const auto look = [button] { return button->grab().toImage().convertToFormat(QImage::Format_RGB32); };
            button->setEnabled(true);
            const QImage enabled = look();
            button->setEnabled(false);
            const QImage disabled = look();
            const QByteArray name = button->objectName().toLatin1();
            // Most of the 16 x 16 picture, whatever the scale.
            const int most = qRound(200 * enabled.devicePixelRatio() * enabled.devicePixelRatio());
            QVERIFY2(count(enabled, red) >= most && count(enabled, green) == 0, name);
            QVERIFY2(count(disabled, green) >= most && count(disabled, red) == 0, name);
            // With a picture of the button's face, the darkest ink inside the
            // border is the caption's: black text when enabled, none when
            // greyed.
            button->setIcon(QIcon(square(button->palette().color(QPalette::Button))));
            const auto darkInside = [&look] {
                const QImage shown = look();
                const int border = qCeil(3 * shown.devicePixelRatio());
                int dark = 0;
                for (int y = border; y < shown.height() - border; ++y) {
                    for (int x = border; x < shown.width() - border; ++x)
                        dark += qGray(shown.pixel(x, y)) < 60;
                }
                return dark;
            };
            button->setEnabled(true);
            QVERIFY2(darkInside() > 20, name);
            button->setEnabled(false);
            QVERIFY2(darkInside() == 0, name + " draws its caption in the enabled colour when disabled");
        }
    }
};

LANTOR_TEST_MAIN(TCaptionsTest)
#include "test_captions.moc"
