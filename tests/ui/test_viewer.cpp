// The poem viewer, driven through the real main window: opened by a real
// double click on the grid, stepped with its navigator, closed again.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Fixtures.h"
#include "support/ManualRepeatTimer.h"
#include "support/ProgramFixture.h"

#include "store/TFDConnection.h"
#include "ui/controls/Hints.h"
#include "ui/controls/TBindSourceDB.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSizeGrip>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace {

// A row index counted from the end when negative (-1 is the last row).
int ResolveRow(int row, int rowCount) {
    // Negative rows count from the end: with 525 rows, -2 becomes 523.
    return row < 0 ? rowCount + row : row;
}

// The text as the box must show it: the stored lines, whatever their line
// ends, one per line.
QString ExpectedShownText(const QString& stored) {
    // "\r\n" is tried first, so CR LF counts as one break while "\n\r" counts as two. For example,
    // "a\r\r\nb" splits into "a", "" and "b", which gives "a\n\nb".
    return stored.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))).join(QLatin1Char('\n'));
}

// The label's own text is put back, so calling this leaves the label showing what it showed
// before.
QImage RenderedWithText(QLabel* label, const QString& text) {
    const QString previous = label->text();
    label->setText(text);
    const QImage image = label->grab().toImage();
    label->setText(previous);
    return image;
}

void ClickButton(QAbstractButton* button) {
    // A real press and release at the button's centre, so the button's own click handling runs.
    QTest::mouseClick(button, Qt::LeftButton);
}

// The pixels of a panel from `from` inwards by `step`, `count` of them, as
// letters: F for the 3-D face colour `face`, L for lighter, D for darker.
QString EdgeProfile(QWidget* panel, QPoint from, QPoint step, int count, const QColor& face) {
    // Points are in widget pixels. Each point's centre (+0.5) is scaled by the device pixel ratio,
    // so at ratio 2 the point (205, 0) reads image pixel (411, 1).
    const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    QString profile;
    for (QPoint at = from; profile.size() < count; at += step) {
        const QRgb pixel = shown.pixel(int((at.x() + 0.5) * ratio), int((at.y() + 0.5) * ratio));
        // Only an exact match with the face colour counts as F; any other pixel is sorted by its
        // grey level relative to the face.
        profile += pixel == face.rgb()                ? QLatin1Char('F')
                   : qGray(pixel) > qGray(face.rgb()) ? QLatin1Char('L')
                                                      : QLatin1Char('D');
    }
    return profile;
}

// The arrow a navigator button shows, read from its black pixels inside
// its border: each run of inked columns is a bar "|" when its columns are
// equally high, a triangle pointing left "<" when they grow to the right,
// or right ">" when they shrink; "?" otherwise.
QString ArrowShape(QWidget* button) {
    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The border is 3 widget pixels rounded up to device pixels: at ratio 1.25 that is 4.
    const int border = qCeil(3 * shown.devicePixelRatio());
    QList<int> heights;
    for (int x = border; x < shown.width() - border; ++x) {
        int inked = 0;
        for (int y = border; y < shown.height() - border; ++y)
            inked += qGray(shown.pixel(x, y)) < 60;
        heights.append(inked);
    }
    QString shape;
    QList<int> run;
    const auto finishRun = [&shape, &run] {
        if (run.isEmpty())
            return;
        // Heights 7, 7 make a bar and 1, 3, 5, 7 a left-pointing triangle, so the first-record
        // button reads "|<".
        const bool level = std::all_of(run.begin(), run.end(), [&run](int h) { return h == run.front(); });
        // A run of equal heights is sorted as well, which is why growing and shrinking also
        // require the two ends to differ.
        const bool growing = std::is_sorted(run.begin(), run.end()) && run.front() < run.back();
        const bool shrinking = std::is_sorted(run.rbegin(), run.rend()) && run.front() > run.back();
        shape += level       ? QLatin1Char('|')
                 : growing   ? QLatin1Char('<')
                 : shrinking ? QLatin1Char('>')
                             : QLatin1Char('?');
        run.clear();
    };
    for (const int height : heights) {
        // An empty column ends a run, so a bar and a triangle separated by a gap give two letters.
        if (height > 0)
            run.append(height);
        else
            finishRun();
    }
    // A run that reaches the border has no empty column after it and is closed here.
    finishRun();
    return shape;
}

// The picture a picture button draws left of its caption: the columns from
// the first one that differs from the button's face, as wide as the
// picture, inside the button's border. The face may shade from top to
// bottom: each row is compared with its own first pixel.
QImage PictureOf(QWidget* button) {
    // The border is 3 widget pixels rounded up, as in ArrowShape. The picture is 16 widget pixels
    // wide, and its height is the button's inside height.
    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    const int border = qCeil(3 * ratio);
    for (int x = border; x < shown.width() - border; ++x) {
        for (int y = border; y < shown.height() - border; ++y) {
            // Each row is compared with its own pixel at the border column, so a face shaded from
            // top to bottom is not mistaken for the picture.
            if (shown.pixel(x, y) != shown.pixel(border, y))
                return shown.copy(x, border, qRound(16 * ratio), shown.height() - 2 * border);
        }
    }
    // A null image means the whole inside matched the face, so no picture was found.
    return {};
}

}  // namespace

// Each test gets a new program fixture that has not been started. Most tests call Start()
// themselves, while showsDesignTextsUntilTheCursorFirstOpens and the hint and frame checks look at
// the viewer before that.
class TViewerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TProgramFixture> v_fixture;
    TProgramFixture& F() { return *v_fixture; }

    // The first row of the full list that `pick` accepts, or -1.
    int FindRow(const std::function<bool(int)>& pick) {
        // Scans the list as it stands at the time of the call, so a search done before narrows it.
        for (int row = 0; row < F().RowCount(); ++row) {
            if (pick(row))
                return row;
        }
        return -1;
    }

    // The row of the longest poem whose line ends are those named: "LF"
    // (line feeds alone), "CR LF", or "any".
    int LongestPoemRow(const QString& lineEnds = QStringLiteral("any")) {
        // The LF filter rejects any text containing a CR; the CR LF filter needs at least one CR
        // LF. The strict comparison keeps the earlier row on a tie, and the result is -1 when no
        // text qualifies.
        int longest = -1;
        for (int row = 0; row < F().RowCount(); ++row) {
            const QString text = F().FieldOfRow(row, "VERS");
            if (lineEnds == QLatin1String("LF") && text.contains(QLatin1Char('\r')))
                continue;
            if (lineEnds == QLatin1String("CR LF") && !text.contains(QStringLiteral("\r\n")))
                continue;
            if (longest < 0 || text.size() > F().FieldOfRow(longest, "VERS").size())
                longest = row;
        }
        return longest;
    }

    // A phrase that exactly one poem contains, found by searching for the
    // titles of the list in turn; the list holds that one hit afterwards.
    QString SearchWithOneHit() {
        QStringList titles;
        // The titles are collected before any search because every search replaces the list being
        // read. Only one-line titles of at least 8 characters are used, at most 60 of them.
        for (int row = 0; row < F().RowCount() && titles.size() < 60; ++row) {
            const QString title = F().FieldOfRow(row, "CIM");
            if (!title.contains(QLatin1Char('\n')) && title.size() >= 8)
                titles.append(title);
        }
        for (const QString& title : titles) {
            // If no title gives a single hit, the list is left holding the last title's result and
            // an empty string is returned.
            F().Search(title);
            if (F().RowCount() == 1)
                return title;
        }
        return {};
    }

    // Makes the list hold only the poem on `row`: searching for its whole
    // text finds it, and no other poem contains all of it.
    bool SearchOnlyFor(int row) {
        F().Search(F().FieldOfRow(row, "VERS"));
        // Exactly one row afterwards means no other poem contains the searched text.
        return F().RowCount() == 1;
    }

    void CheckShowsRow(int row) {
        TForm2& viewer = F().Viewer();
        // The cursor's position, both labels and the text box are checked against the fields of
        // that same row.
        QCOMPARE(F().Query().RecNo(), row);
        QCOMPARE(viewer.Label1->text(), F().FieldOfRow(row, "CIM"));
        QCOMPARE(viewer.Label2->text(), F().FieldOfRow(row, "DATUM"));
        QCOMPARE(ShownText(viewer.Memo1), ExpectedShownText(F().FieldOfRow(row, "VERS")));
    }

private slots:
    // Nothing is started here; tests that need the cursor open call F().Start().
    void init() { v_fixture = std::make_unique<TProgramFixture>(); }
    void cleanup() { v_fixture.reset(); }

    void normalizesEveryLineEnd_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << QStringLiteral("egy\r\nkettő") << QStringLiteral("egy\nkettő");
        QTest::newRow("LF") << QStringLiteral("egy\nkettő") << QStringLiteral("egy\nkettő");
        QTest::newRow("lone CR") << QStringLiteral("egy\rkettő") << QStringLiteral("egy\nkettő");
        QTest::newRow("CR before CR LF") << QStringLiteral("egy\r\r\nkettő") << QStringLiteral("egy\n\nkettő");
        QTest::newRow("LF CR is two breaks") << QStringLiteral("egy\n\rkettő") << QStringLiteral("egy\n\nkettő");
        QTest::newRow("empty lines") << QStringLiteral("\r\n\r\n") << QStringLiteral("\n\n");
        QTest::newRow("no break") << QStringLiteral("egy sor") << QStringLiteral("egy sor");
    }
    void normalizesEveryLineEnd() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // "\n\r" is two breaks, matching what ExpectedShownText produces.
        QCOMPARE(NormalizeLineBreaks(stored), shown);
    }

    void layoutMatchesTheWindowDescription_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");  // in its container
        QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 410, 97);
        QTest::newRow("Label1") << "Label1" << QRect(7, 24, 396, 19);
        QTest::newRow("Label2") << "Label2" << QRect(7, 56, 396, 18);
        QTest::newRow("Panel2") << "Panel2" << QRect(0, 97, 410, 415);
        QTest::newRow("Memo1") << "Memo1" << QRect(7, 7, 396, 292);
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(24, 320, 177, 25);
        QTest::newRow("BitBtn2") << "BitBtn2" << QRect(215, 320, 178, 25);
        QTest::newRow("DBNavigator1") << "DBNavigator1" << QRect(24, 360, 368, 33);
    }
    void layoutMatchesTheWindowDescription() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        const QWidget* widget = F().Viewer().findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        // A caption's box; its widget reaches beyond it for overhanging glyphs.
        const auto* caption = qobject_cast<const TCaptionLabel*>(widget);
        QCOMPARE(caption ? caption->Box() : widget->geometry(), geometry);
    }

    // The fonts of the title, the date, the text box and the two buttons.
    void fontsMatchTheWindowDescription_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("title") << "Label1" << 16 << true << false;
        QTest::newRow("date, in the header's font") << "Label2" << 15 << true << true;
        QTest::newRow("text box") << "Memo1" << 15 << false << false;
        QTest::newRow("Fotó") << "BitBtn1" << 11 << false << false;
        QTest::newRow("Felolvas") << "BitBtn2" << 11 << false << false;
    }
    void fontsMatchTheWindowDescription() {
        QFETCH(QString, control);
        QFETCH(int, pixelHeight);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QWidget* widget = F().Viewer().findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        const QFont font = widget->font();
        QCOMPARE(font.family(), TApplication::Instance()->FontFamily());
        // QFont::pixelSize() returns -1 for a font set in points, so this also requires each font
        // to be set in pixels.
        QCOMPARE(font.pixelSize(), pixelHeight);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
    }

    // Both panels are in the 3-D face colour with a raised bevel of 1 pixel;
    // the body's 5-pixel border ends in a lowered bevel of 1 pixel, just
    // outside the text box. Each row walks in from the middle of an edge
    // (the body's side edges between the text box and the buttons).
    void panelsAreDrawnWithTheirBevels_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<QString>("profile");
        // The profile is read from the edge inwards. The body's top "LFFFFFD" is a light bevel
        // pixel at y 0, face from 1 to 5, and the lowered bevel at 6, next to the text box at y 7.
        QTest::newRow("header, top") << "Panel1" << QPoint(205, 0) << QPoint(0, 1) << "LFF";
        QTest::newRow("header, bottom") << "Panel1" << QPoint(205, 96) << QPoint(0, -1) << "DFF";
        QTest::newRow("header, left") << "Panel1" << QPoint(0, 10) << QPoint(1, 0) << "LFF";
        QTest::newRow("header, right") << "Panel1" << QPoint(409, 10) << QPoint(-1, 0) << "DFF";
        QTest::newRow("body, top") << "Panel2" << QPoint(205, 0) << QPoint(0, 1) << "LFFFFFD";
        QTest::newRow("body, bottom") << "Panel2" << QPoint(205, 414) << QPoint(0, -1) << "DFFFFFL";
        QTest::newRow("body, left") << "Panel2" << QPoint(0, 310) << QPoint(1, 0) << "LFFFFFD";
        QTest::newRow("body, right") << "Panel2" << QPoint(409, 310) << QPoint(-1, 0) << "DFFFFFL";
    }
    void panelsAreDrawnWithTheirBevels() {
        QFETCH(QString, panel);
        QFETCH(QPoint, from);
        QFETCH(QPoint, step);
        QFETCH(QString, profile);
        F().Start();
        auto* widget = F().Viewer().findChild<QWidget*>(panel);
        QVERIFY2(widget, qPrintable(panel));
        // The face colour is the viewer's Button palette colour; F in the profile must match it
        // exactly.
        QCOMPARE(EdgeProfile(widget, from, step, int(profile.size()), F().Viewer().palette().color(QPalette::Button)),
                 profile);
    }

    // Lines longer than the box wrap at its width; the vertical scroll bar
    // is always there, a horizontal one never. (No line of the anthology is
    // that long: a poem of its own shows it.)
    void longLinesWrapAndTheVerticalScrollBarIsAlwaysThere() {
        F().Start();
        const QString path = F().folder.File(QStringLiteral("fixture.db"));
        // Forty words joined by spaces make 279 characters, with spaces where the line can wrap.
        const QString longLine = QStringList(40, QStringLiteral("hosszú")).join(QLatin1Char(' '));
        WriteFixtureDatabase(
            path, {{QStringLiteral("HOSSZÚ SOR"), longLine + QStringLiteral("\nrövid"), QStringLiteral("1920"), 1},
                   {QStringLiteral("RÖVID"), QStringLiteral("egy sor"), QStringLiteral("1921"), 2}});
        // The program is pointed at the two-row database so the viewer shows only these poems.
        F().ReopenOver(path);
        QPlainTextEdit* memo = F().Viewer().Memo1;
        // The checks run in the callback while the viewer is showing; the returned flag reports
        // whether it was opened.
        QVERIFY(F().OpenViewerOnRow(0, [&] {
            // Makes sure the line really is wider than the text area; otherwise the wrap check
            // would prove nothing.
            QVERIFY(memo->fontMetrics().horizontalAdvance(longLine) > memo->viewport()->width());
            const QTextBlock first = memo->document()->begin();
            QVERIFY(first.layout());
            QVERIFY2(first.layout()->lineCount() > 1, "the long line does not wrap");
            QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
            QVERIFY(!memo->horizontalScrollBar()->isVisible());
        }));
        QVERIFY(F().OpenViewerOnRow(1, [&] {
            QCOMPARE(ShownText(memo), QStringLiteral("egy sor"));
            // A maximum of 0 with a visible bar shows that the bar is kept on even when nothing
            // scrolls.
            QCOMPARE(memo->verticalScrollBar()->maximum(), 0);  // the whole poem fits
            QVERIFY(memo->verticalScrollBar()->isVisible());
            QVERIFY(!memo->horizontalScrollBar()->isVisible());
        }));
    }

    // Each button shows its own arrow: first a bar and a triangle pointing
    // left, prior a triangle pointing left, next one pointing right, last a
    // triangle pointing right and a bar.
    void navigatorButtonsShowTheirArrows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("arrow");
        QTest::newRow("nbFirst") << int(TNavigateBtn::nbFirst) << "|<";
        QTest::newRow("nbPrior") << int(TNavigateBtn::nbPrior) << "<";
        QTest::newRow("nbNext") << int(TNavigateBtn::nbNext) << ">";
        QTest::newRow("nbLast") << int(TNavigateBtn::nbLast) << ">|";
    }
    void navigatorButtonsShowTheirArrows() {
        QFETCH(int, kind);
        QFETCH(QString, arrow);
        F().Start();
        // Off the first row every button is enabled and shows its black arrow.
        QVERIFY(F().OpenViewerOnRow(1, [&] {
            // The four flags are first, prior, next and last, 1 meaning enabled.
            QCOMPARE(F().NavigatorStates(), QStringLiteral("1111"));
            QCOMPARE(ArrowShape(F().Button(static_cast<TNavigateBtn>(kind))), arrow);
        }));
    }

    // "Fotó" and "Felolvas" each show a picture of their own, in the
    // disabled look the user always sees.
    void pictureButtonsShowPicturesOfTheirOwn() {
        F().Start();
        QVERIFY(F().OpenViewerOnRow(0, [&] {
            TForm2& viewer = F().Viewer();
            QVERIFY(!viewer.BitBtn1->isEnabled() && !viewer.BitBtn2->isEnabled());
            const QImage photo = PictureOf(viewer.BitBtn1);
            const QImage reading = PictureOf(viewer.BitBtn2);
            QVERIFY(!photo.isNull() && !reading.isNull());
            QVERIFY2(photo != reading, "both buttons show the same picture");
        }));
    }

    // Each arrow has a greyed twin, shown while its button is disabled.
    void navigatorArrowsHaveGreyedTwins() {
        F().Start();
        for (const TNavigateBtn kind :
             {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext, TNavigateBtn::nbLast}) {
            TNavButton* button = F().Button(kind);
            // The icon's pixmaps are asked for at the button's own icon size.
            QCOMPARE(button->iconSize(), QSize(14, 13));
            const QImage normal = button->icon().pixmap(QSize(14, 13), QIcon::Normal).toImage();
            const QImage greyed = button->icon().pixmap(QSize(14, 13), QIcon::Disabled).toImage();
            QVERIFY(!normal.isNull());
            QVERIFY2(normal != greyed, qPrintable(button->objectName()));
        }
        // On the first row first and prior show their greyed arrows.
        QVERIFY(F().OpenViewerOnRow(0, [&] {
            TNavButton* first = F().Button(TNavigateBtn::nbFirst);
            TNavButton* last = F().Button(TNavigateBtn::nbLast);
            QVERIFY(!first->isEnabled() && last->isEnabled());
            // The first button is disabled and the last enabled, so their grabs differ only if the
            // disabled arrow is drawn differently.
            QVERIFY(first->grab().toImage() != last->grab().toImage());
        }));
    }

    // Title and date reach the labels as single-byte text of code page 1250,
    // whose "Ő" and "ű" the western pages lack; the hidden viewer follows the
    // cursor to rows past the first batch.
    void labelsShowAccentedTitlesAndDatesOfTheAnthology_data() { AddAccentedAnthologyRows(); }
    void labelsShowAccentedTitlesAndDatesOfTheAnthology() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        QFETCH(int, az);
        QFETCH(QString, title);
        QFETCH(QString, date);
        F().Start();
        // Rows past the ones already fetched are fetched first, so the AZ value can be read for
        // any candidate.
        const int row = FindRow([this, az](int candidate) {
            F().Query().EnsureFetched(candidate);
            return F().Query().Value(candidate, F().Query().FieldIndex(QStringLiteral("AZ"))).toInt() == az;
        });
        QVERIFY(row >= 0);
        // MoveBy is relative, and the cursor is on row 0 after Start(), so this lands on `row`
        // with the viewer still hidden.
        F().Query().MoveBy(row);
        QCOMPARE(F().Query().RecNo(), row);
        QCOMPARE(F().Viewer().Label1->text(), title);
        QCOMPARE(F().Viewer().Label2->text(), date);
        const bool opened = F().OpenViewerOnRow(row, [&] {
            QCOMPARE(F().Viewer().Label1->text(), title);
            QCOMPARE(F().Viewer().Label2->text(), date);
        });
        QVERIFY(opened);
    }

    // What code page 1250 lacks does not survive in the title and the date;
    // the text keeps every character.
    void labelsLoseWhatTheCodePageLacksAndTheTextKeepsIt() {
        F().Start();
        const QString path = F().folder.File(QStringLiteral("fixture.db"));
        WriteFixtureDatabase(
            path, {{QStringLiteral("Ещё ŐSZ"), QStringLiteral("Ещё ősz — я"), QStringLiteral("1918 ősze — я"), 1}});
        F().ReopenOver(path);
        TForm2& viewer = F().Viewer();
        QCOMPARE(viewer.Label1->text(), QStringLiteral("??? ŐSZ"));
        QCOMPARE(viewer.Label2->text(), QStringLiteral("1918 ősze — ?"));
        // The text box is not narrowed to the code page; the Cyrillic letters stay.
        QCOMPARE(ShownText(viewer.Memo1), QStringLiteral("Ещё ősz — я"));
    }

    void showsDesignTextsUntilTheCursorFirstOpens() {
        TForm2& viewer = F().Viewer();
        // Before Start() the viewer shows its design-time texts and all four buttons are disabled.
        QCOMPARE(viewer.Label1->text(), QStringLiteral("Label1"));
        QCOMPARE(viewer.Label2->text(), QStringLiteral("Label2"));
        QCOMPARE(ShownText(viewer.Memo1), QStringLiteral("Memo1"));
        QCOMPARE(F().NavigatorStates(), QStringLiteral("0000"));

        F().Start();
        CheckShowsRow(0);
        // On the first row, first and prior are disabled while next and last are enabled.
        QCOMPARE(F().NavigatorStates(), QStringLiteral("0011"));

        F().Query().Close();
        // Closing the cursor empties all three fields and disables the whole navigator.
        QCOMPARE(viewer.Label1->text(), QString());
        QCOMPARE(viewer.Label2->text(), QString());
        QCOMPARE(ShownText(viewer.Memo1), QString());
        QCOMPARE(F().NavigatorStates(), QStringLiteral("0000"));

        F().Query().Open();
        CheckShowsRow(0);
        QCOMPARE(F().NavigatorStates(), QStringLiteral("0011"));
    }

    void opensOnTheDoubleClickedPoem_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("first poem") << QStringLiteral("first");
        QTest::newRow("a poem further down") << QStringLiteral("further");
        QTest::newRow("title with line breaks") << QStringLiteral("multi-line title");
        QTest::newRow("text stored with CR LF") << QStringLiteral("CR LF");
        QTest::newRow("text stored with LF") << QStringLiteral("LF");
    }
    void opensOnTheDoubleClickedPoem() {
        QFETCH(QString, which);
        F().Start();
        // Each kind of poem is picked by a test on the row's fields; the first row that passes is
        // opened.
        const QHash<QString, std::function<bool(int)>> picks{
            {QStringLiteral("first"), [](int row) { return row == 0; }},
            {QStringLiteral("further"), [](int row) { return row == 37; }},
            {QStringLiteral("multi-line title"),
             [this](int row) { return F().FieldOfRow(row, "CIM").contains(QLatin1Char('\n')); }},
            {QStringLiteral("CR LF"),
             [this](int row) { return F().FieldOfRow(row, "VERS").contains(QStringLiteral("\r\n")); }},
            {QStringLiteral("LF"),
             [this](int row) {
                 const QString text = F().FieldOfRow(row, "VERS");
                 return text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
             }},
        };
        const int row = FindRow(picks.value(which));
        QVERIFY2(row >= 0, qPrintable(QStringLiteral("the anthology has no poem of this kind: ") + which));

        TForm2& viewer = F().Viewer();
        const bool opened = F().OpenViewerOnRow(row, [&] {
            CheckShowsRow(row);
            const QString stored = F().FieldOfRow(row, "VERS");
            // The shown text must have one block per stored line, with CR LF, LF and a lone CR
            // each counting as one break.
            const int storedLines =
                static_cast<int>(stored.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))).size());
            QCOMPARE(viewer.Memo1->document()->blockCount(), storedLines);
            QVERIFY(!ShownText(viewer.Memo1).contains(QLatin1Char('\r')));
            // Shown from its first line, caret at its start, nothing selected.
            QCOMPARE(viewer.Memo1->verticalScrollBar()->value(), 0);
            QCOMPARE(viewer.Memo1->textCursor().position(), 0);
            QVERIFY(!viewer.Memo1->textCursor().hasSelection());
            QCOMPARE(QApplication::focusWidget(), viewer.Memo1);
            QVERIFY(!viewer.BitBtn1->isEnabled());
            QVERIFY(!viewer.BitBtn2->isEnabled());

            // Only the title's first line is seen: the label looks exactly
            // as it would with nothing after the first line break.
            const QString title = viewer.Label1->text();
            const QString firstLine = title.section(QLatin1Char('\n'), 0, 0);
            // 19 pixels fit one line of the title font, but less than two line spacings, so a
            // second title line cannot show.
            const int boxHeight = viewer.Label1->Box().height();
            QCOMPARE(boxHeight, 19);
            QVERIFY(viewer.Label1->fontMetrics().height() <= boxHeight);
            QVERIFY(2 * viewer.Label1->fontMetrics().lineSpacing() > boxHeight);
            // Rendering with only the first line must give the same pixels as the full title. The
            // next check makes sure the first line is drawn at all, so an empty label cannot pass.
            QCOMPARE(RenderedWithText(viewer.Label1, title), RenderedWithText(viewer.Label1, firstLine));
            QVERIFY(RenderedWithText(viewer.Label1, firstLine) != RenderedWithText(viewer.Label1, QString()));
        });
        QVERIFY(opened);
    }

    void searchWithoutHitsShowsNothingAndDisablesTheNavigator() {
        F().Start();
        F().Search(QStringLiteral("ilyen kifejezés egyetlen versben sincs 7f3q"));
        QCOMPARE(F().RowCount(), 0);
        TForm2& viewer = F().Viewer();
        // With no rows the viewer still opens, showing empty fields and a disabled navigator.
        const bool opened = F().OpenViewerOnRow(-1, [&] {
            QCOMPARE(viewer.Label1->text(), QString());
            QCOMPARE(viewer.Label2->text(), QString());
            QCOMPARE(ShownText(viewer.Memo1), QString());
            QCOMPARE(F().NavigatorStates(), QStringLiteral("0000"));
            QCOMPARE(QApplication::focusWidget(), viewer.Memo1);
        });
        QVERIFY(opened);
    }

    void navigatorEnablesByBofAndEof_data() {
        QTest::addColumn<bool>("oneHit");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("states");  // first, prior, next, last
        QTest::addColumn<int>("endRow");
        const QStringList none;
        const QString L = QStringLiteral("last");
        // Named F_ because F is already the fixture accessor used in this function.
        const QString F_ = QStringLiteral("first");
        const QString P = QStringLiteral("prior");
        const QString N = QStringLiteral("next");
        // Negative end rows count from the end. "nbLast, nbPrior" ends on the second-to-last row
        // with all buttons enabled; "one row, nbNext" stays on row 0 but disables next and last.
        QTest::newRow("freshly opened list") << false << 0 << none << "0011" << 0;
        QTest::newRow("nbLast") << false << 0 << QStringList{L} << "1100" << -1;
        QTest::newRow("nbLast, nbPrior") << false << 0 << QStringList{L, P} << "1111" << -2;
        QTest::newRow("nbFirst") << false << 5 << QStringList{F_} << "0011" << 0;
        QTest::newRow("last row reached step by step") << false << -2 << QStringList{N} << "1111" << -1;
        QTest::newRow("nbNext on the last row") << false << -2 << QStringList{N, N} << "1100" << -1;
        QTest::newRow("nbNext on the last row, nbPrior") << false << -2 << QStringList{N, N, P} << "1111" << -2;
        QTest::newRow("first row reached step by step") << false << 1 << QStringList{P} << "1111" << 0;
        QTest::newRow("nbPrior on the first row") << false << 1 << QStringList{P, P} << "0011" << 0;
        QTest::newRow("one row") << true << 0 << none << "0011" << 0;
        QTest::newRow("one row, nbNext") << true << 0 << QStringList{N} << "1100" << 0;
        QTest::newRow("one row, nbNext, nbPrior") << true << 0 << QStringList{N, P} << "0011" << 0;
    }
    void navigatorEnablesByBofAndEof() {
        QFETCH(bool, oneHit);
        QFETCH(int, startRow);
        QFETCH(QStringList, clicks);
        QFETCH(QString, states);
        QFETCH(int, endRow);
        F().Start();
        if (oneHit)
            QVERIFY2(!SearchWithOneHit().isEmpty(), "no title of the anthology is found exactly once");
        const QHash<QString, TNavigateBtn> kinds{{QStringLiteral("first"), TNavigateBtn::nbFirst},
                                                 {QStringLiteral("prior"), TNavigateBtn::nbPrior},
                                                 {QStringLiteral("next"), TNavigateBtn::nbNext},
                                                 {QStringLiteral("last"), TNavigateBtn::nbLast}};
        // The rows are resolved against the list as it stands, which may be the one-hit list.
        const int start = ResolveRow(startRow, F().RowCount());
        const int end = ResolveRow(endRow, F().RowCount());
        const bool opened = F().OpenViewerOnRow(start, [&] {
            QCOMPARE(F().Query().RecNo(), start);
            for (const QString& click : clicks)
                ClickButton(F().Button(kinds.value(click)));
            QCOMPARE(F().NavigatorStates(), states);
            CheckShowsRow(end);
            // The grid's current row must follow the moves made in the viewer.
            QCOMPARE(F().Main().DBGrid1->currentIndex().row(), end);
        });
        QVERIFY(opened);
    }

    void heldStepButtonRepeatsByTheClock_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("direction");
        QTest::newRow("nbNext") << static_cast<int>(TNavigateBtn::nbNext) << 1;
        QTest::newRow("nbPrior") << static_cast<int>(TNavigateBtn::nbPrior) << -1;
    }
    void heldStepButtonRepeatsByTheClock() {
        QFETCH(int, kind);
        QFETCH(int, direction);
        F().Start();
        // The reference is taken before ownership moves to the navigator, so the test can still
        // drive the clock the navigator now uses.
        auto clockOwned = std::make_unique<TManualRepeatTimer>();
        TManualRepeatTimer& clock = *clockOwned;
        F().Viewer().DBNavigator1->SetRepeatTimer(std::move(clockOwned));
        // Row 200 leaves room for the seven steps made in either direction.
        const int start = 200;
        TNavButton* button = F().Button(static_cast<TNavigateBtn>(kind));
        const QPoint over = button->rect().center();
        // x -40 lies left of the button, so moves there count as leaving it.
        const QPoint off(-40, over.y());
        const auto rowAfter = [&](int steps) { return start + direction * steps; };

        const bool opened = F().OpenViewerOnRow(start, [&] {
            QTest::mousePress(button, Qt::LeftButton, {}, over);
            // Pressing alone moves nothing. The first step comes after 400 ms and each further
            // step after 100 ms, as the advances of 399 + 1 and 99 + 1 show.
            QCOMPARE(F().Query().RecNo(), rowAfter(0));  // pressing alone moves nothing
            clock.Advance(399);
            QCOMPARE(F().Query().RecNo(), rowAfter(0));
            clock.Advance(1);
            QCOMPARE(F().Query().RecNo(), rowAfter(1));
            clock.Advance(99);
            QCOMPARE(F().Query().RecNo(), rowAfter(1));
            clock.Advance(1);
            QCOMPARE(F().Query().RecNo(), rowAfter(2));
            // From row +2, 250 ms give ticks at 100 and 200, reaching +4, with 50 ms of the next
            // pause gone.
            clock.Advance(250);  // two more ticks, 50 ms into the next pause
            QCOMPARE(F().Query().RecNo(), rowAfter(4));
            CheckShowsRow(rowAfter(4));
            QCOMPARE(F().Main().DBGrid1->currentIndex().row(), rowAfter(4));

            // Off the button the moves are suspended, back on they resume.
            QTest::mouseMove(button, off);
            // While the pointer is off the button the clock runs but no move is made; back on, 50
            // ms is enough for the next move.
            clock.Advance(300);
            QCOMPARE(F().Query().RecNo(), rowAfter(4));
            QTest::mouseMove(button, over);
            clock.Advance(50);
            QCOMPARE(F().Query().RecNo(), rowAfter(5));

            // Released over the button: one more move, and the repeat ends.
            QTest::mouseRelease(button, Qt::LeftButton, {}, over);
            // Releasing over the button adds one move, to +6, and stops the clock, so 1000 ms
            // later nothing more happens.
            QCOMPARE(F().Query().RecNo(), rowAfter(6));
            QVERIFY(!clock.IsActive());
            clock.Advance(1000);
            QCOMPARE(F().Query().RecNo(), rowAfter(6));

            // Released elsewhere: no move.
            QTest::mousePress(button, Qt::LeftButton, {}, over);
            clock.Advance(400);
            // A fresh press moves once after 400 ms, to +7; releasing off the button adds no move
            // and still stops the clock.
            QCOMPARE(F().Query().RecNo(), rowAfter(7));
            QTest::mouseMove(button, off);
            QTest::mouseRelease(button, Qt::LeftButton, {}, off);
            QCOMPARE(F().Query().RecNo(), rowAfter(7));
            QVERIFY(!clock.IsActive());
        });
        QVERIFY(opened);
    }

    // The navigator's own repeat clock, nothing replaced: held down, next
    // moves first after 400 ms, then every 100 ms. (The times allow for a
    // late timer on a busy machine, not for another figure.)
    void heldStepButtonRepeatsByTheRealClock() {
        F().Start();
        const int start = 10;
        TNavButton* button = F().Button(TNavigateBtn::nbNext);
        QList<qint64> moves;
        QElapsedTimer held;
        QObject watching;
        // The elapsed time is recorded at every record change, so the gaps between moves can be
        // checked after the viewer has closed.
        QObject::connect(&F().Query(), &TFDQuery::RecordChanged, &watching, [&] { moves.append(held.elapsed()); });
        QVERIFY(F().OpenViewerOnRow(start, [&] {
            moves.clear();
            held.start();
            QTest::mousePress(button, Qt::LeftButton);
            // Well below the 400 ms delay, so no move may have happened yet.
            QTest::qWait(300);
            QCOMPARE(moves, QList<qint64>());
            QTRY_VERIFY_WITH_TIMEOUT(moves.size() >= 3, 5000);
            QTest::mouseMove(button, QPoint(-40, 5));
            // The release happens off the button, so it adds no move that the timing list would
            // not show.
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-40, 5));
        }));
        // The first move must come no sooner than 380 ms, and later moves at least 95 ms apart;
        // the upper bound of 750 allows for a slow machine.
        QVERIFY2(moves.first() >= 380 && moves.first() < 750, qPrintable(QString::number(moves.first())));
        for (int i = 1; i < moves.size(); ++i)
            QVERIFY2(moves.at(i) - moves.at(i - 1) >= 95, qPrintable(QString::number(moves.at(i) - moves.at(i - 1))));
        // Every recorded change must have been one step forward.
        QCOMPARE(F().Query().RecNo(), start + moves.size());
    }

    // A move the cursor cannot make is reported by the general error
    // message; the viewer stays open on the row the cursor holds.
    void aFailingMoveIsReportedAndTheViewerStaysOpen() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        F().Start();
        TFDQuery& query = F().Query();
        // The function is registered on the connection before the new statement is opened, because
        // the engine needs it when preparing the SQL.
        AddFailsFromFunction(F().Main().FDConnection1->Handle());
        query.Close();
        // Each row also gets a HIBA column computed by fails_from, so moving towards the last row
        // reaches rows where reading fails.
        query.ReplaceSQL(QStringLiteral("Select *, fails_from(AZ, 120) AS HIBA from tbl_Data"));
        query.Open();
        TForm2& viewer = F().Viewer();
        QStringList seen;
        bool stillOpen = false;
        QVERIFY(F().OpenViewerOnRow(2, [&] {
            TMessageBoxAnswerer answerer;
            ClickButton(F().Button(TNavigateBtn::nbLast));
            QTRY_VERIFY(!answerer.Seen().isEmpty());
            // After the message appears, 50 ms more let the viewer react before its state is
            // recorded.
            QTest::qWait(50);
            seen = answerer.Texts();
            stillOpen = viewer.isVisible() && QApplication::activeModalWidget() == &viewer;
            // After the failed jump, the cursor and the viewer still show row 2.
            CheckShowsRow(2);
        }));
        QCOMPARE(seen, QStringList{QStringLiteral("[LantorStore][Phys][SQLite] ERROR: olvasási hiba.")});
        QVERIFY(stillOpen);
    }

    void heldStepButtonStopsAtTheEndOfTheList_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("statesAtEnd");
        QTest::newRow("nbNext towards the last row") << static_cast<int>(TNavigateBtn::nbNext) << -4 << 1 << "1100";
        QTest::newRow("nbPrior towards the first row") << static_cast<int>(TNavigateBtn::nbPrior) << 3 << -1 << "0011";
    }
    void heldStepButtonStopsAtTheEndOfTheList() {
        QFETCH(int, kind);
        QFETCH(int, startRow);
        QFETCH(int, direction);
        QFETCH(QString, statesAtEnd);
        F().Start();
        auto clockOwned = std::make_unique<TManualRepeatTimer>();
        TManualRepeatTimer& clock = *clockOwned;
        F().Viewer().DBNavigator1->SetRepeatTimer(std::move(clockOwned));
        const int start = ResolveRow(startRow, F().RowCount());
        // Three steps: from -4 on a list of 525 rows, nbNext goes from 521 to 524, the last row.
        const int end = start + 3 * direction;
        TNavButton* button = F().Button(static_cast<TNavigateBtn>(kind));

        const bool opened = F().OpenViewerOnRow(start, [&] {
            QTest::mousePress(button, Qt::LeftButton);
            // 400 ms before the first step and 100 ms each before two more make three steps in 600
            // ms.
            clock.Advance(400 + 100 + 100);
            QCOMPARE(F().Query().RecNo(), end);
            QVERIFY(button->isEnabled());  // reached step by step: the mark is not set yet
            // The fourth tick runs into the end: the row stays, the button turns disabled and the
            // repeat stops by itself.
            clock.Advance(100);            // runs into the end: the row stays
            QCOMPARE(F().Query().RecNo(), end);
            QVERIFY(!button->isEnabled());
            QVERIFY(!clock.IsActive());
            QVERIFY(!F().Viewer().DBNavigator1->Repeating());
            clock.Advance(1000);
            // Releasing after the repeat has stopped must not add a move.
            QTest::mouseRelease(button, Qt::LeftButton);
            QCOMPARE(F().Query().RecNo(), end);
            QCOMPARE(F().NavigatorStates(), statesAtEnd);
            CheckShowsRow(end);
        });
        QVERIFY(opened);
    }

    void editingKeysChangeNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("letters") << QStringLiteral("abc xyz") << 0 << 0;
        QTest::newRow("Backspace") << QString() << int(Qt::Key_Backspace) << 0;
        QTest::newRow("Delete") << QString() << int(Qt::Key_Delete) << 0;
        QTest::newRow("Enter") << QString() << int(Qt::Key_Return) << 0;
        QTest::newRow("Ctrl+V") << QString() << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+X") << QString() << int(Qt::Key_X) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Insert") << QString() << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
        QTest::newRow("Shift+Delete") << QString() << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
    }
    void editingKeysChangeNothing() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        F().Start();
        const int row = 12;
        const QString stored = F().FieldOfRow(row, "VERS");
        const QString pasted = QStringLiteral("beillesztett szöveg");
        // A known clipboard text shows whether a cut replaced it; a paste would change the shown
        // text.
        QGuiApplication::clipboard()->setText(pasted);
        TForm2& viewer = F().Viewer();
        const bool opened = F().OpenViewerOnRow(row, [&] {
            const QString shown = ShownText(viewer.Memo1);
            viewer.Memo1->selectAll();  // anything editable would now lose it all
            if (!typed.isEmpty())
                QTest::keyClicks(QApplication::focusWidget(), typed);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(ShownText(viewer.Memo1), shown);
            QVERIFY(viewer.isVisible());
            // An unchanged clipboard means Ctrl+X and Shift+Delete cut nothing.
            QCOMPARE(QGuiApplication::clipboard()->text(), pasted);

            // Stepping on and back: the poem left behind kept its stored text.
            ClickButton(F().Button(TNavigateBtn::nbNext));
            CheckShowsRow(row + 1);
            // The stored field of the row left behind is unchanged, so nothing typed reached the
            // data.
            QCOMPARE(F().FieldOfRow(row, "VERS"), stored);
            ClickButton(F().Button(TNavigateBtn::nbPrior));
            CheckShowsRow(row);
        });
        QVERIFY(opened);
    }

    void keysMoveTheCaretAndSelectionCanBeCopied() {
        F().Start();
        // The longest poem is used so that the text is sure to scroll.
        const int row = LongestPoemRow();
        TForm2& viewer = F().Viewer();
        const bool opened = F().OpenViewerOnRow(row, [&] {
            QPlainTextEdit* memo = viewer.Memo1;
            QVERIFY(memo->verticalScrollBar()->maximum() > 0);
            QTest::keyClick(memo, Qt::Key_Down);
            QVERIFY(memo->textCursor().position() > 0);
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            // Ctrl+End puts the caret after the last character, at a position equal to the text's
            // length.
            QCOMPARE(memo->textCursor().position(), ShownText(memo).size());
            QVERIFY(memo->verticalScrollBar()->value() > 0);
            QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(memo->verticalScrollBar()->value(), 0);
            // After Ctrl+Home, Shift+End selects from the start to the end of the first line.
            QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
            const QString firstLine = ShownText(memo).section(QLatin1Char('\n'), 0, 0);
            QCOMPARE(memo->textCursor().selectedText(), firstLine);
            QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), firstLine);
            QTest::keyClick(memo, Qt::Key_PageDown);
            QVERIFY(memo->verticalScrollBar()->value() > 0);
        });
        QVERIFY(opened);
    }

    // The mouse selects as in any text box: a drag selects what it passes
    // over, a double click a word; the selection can be copied, and the
    // wheel scrolls the text.
    void mouseSelectsTextAndTheWheelScrolls() {
        F().Start();
        const int row = LongestPoemRow();
        TForm2& viewer = F().Viewer();
        const bool opened = F().OpenViewerOnRow(row, [&] {
            QPlainTextEdit* memo = viewer.Memo1;
            QWidget* surface = memo->viewport();
            const QString text = ShownText(memo);
            const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(firstLine.size() >= 6, qPrintable(firstLine));
            // Turns a text position into a point in the viewport through the caret rectangle at
            // that position.
            const auto at = [memo](int position) {
                QTextCursor cursor = memo->textCursor();
                cursor.setPosition(position);
                return memo->cursorRect(cursor).center();
            };
            // Dragging from position 0 to position 6 selects the first six characters.
            QTest::mousePress(surface, Qt::LeftButton, {}, at(0));
            QTest::mouseMove(surface, at(3));
            QTest::mouseMove(surface, at(6));
            QTest::mouseRelease(surface, Qt::LeftButton, {}, at(6));
            QCOMPARE(memo->textCursor().selectedText(), firstLine.left(6));
            QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), firstLine.left(6));

            // A double click on the first word of the first line selects it.
            const QString word = firstLine.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            const int wordStart = static_cast<int>(firstLine.indexOf(word));
            QTest::mouseDClick(surface, Qt::LeftButton, {}, at(wordStart + 1));
            QCOMPARE(memo->textCursor().selectedText(), word);
            QCOMPARE(ShownText(memo), text);

            QScrollBar* bar = memo->verticalScrollBar();
            QCOMPARE(bar->value(), 0);
            const QPoint middle = surface->rect().center();
            // A delta of -120 is one wheel notch towards the user, which scrolls the text down.
            QWheelEvent wheel(middle, surface->mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(surface, &wheel);
            QVERIFY(bar->value() > 0);
        });
        QVERIFY(opened);
    }

    // The text box's standard context menu copies the selection; a text
    // that cannot change offers nothing that would change it.
    void contextMenuCopiesTheSelection() {
        F().Start();
        TForm2& viewer = F().Viewer();
        // Emptying the clipboard first makes sure the text found later came from the menu's copy.
        QGuiApplication::clipboard()->clear();
        QStringList offered;
        QVERIFY(F().OpenViewerOnRow(6, [&] {
            QPlainTextEdit* memo = viewer.Memo1;
            QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
            const QString selected = memo->textCursor().selectedText();
            QVERIFY(!selected.isEmpty());
            const QPoint at = memo->viewport()->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(memo->viewport(), &request);
            // The menu is opened by the event and found as the active popup once it appears.
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* copy = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator() || !action->isEnabled())
                    continue;
                // The accelerator "&" and any shortcut after a tab are removed, so
                // "&Másolás\tCtrl+C" is recorded as "Másolás".
                offered.append(QString(action->text()).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
                if (action->text().contains(QStringLiteral("Másol")))
                    copy = action;
            }
            QVERIFY2(copy, qPrintable(offered.join(QStringLiteral(", "))));
            copy->trigger();
            // The menu is closed before the callback returns.
            menu->close();
            QCOMPARE(QGuiApplication::clipboard()->text(), selected);
            QCOMPARE(ShownText(memo), ExpectedShownText(F().FieldOfRow(6, "VERS")));
        }));
        // Checked after the viewer has closed, against the list of enabled entries gathered from
        // the menu.
        QVERIFY2(offered.contains(QStringLiteral("Másolás")), qPrintable(offered.join(QStringLiteral(", "))));
        for (const QString& changing :
             {QStringLiteral("Kivágás"), QStringLiteral("Beillesztés"), QStringLiteral("Törlés")})
            QVERIFY2(!offered.contains(changing), qPrintable(offered.join(QStringLiteral(", "))));
    }

    void escAndEnterLeaveItOpen_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void escAndEnterLeaveItOpen() {
        QFETCH(int, key);
        F().Start();
        TForm2& viewer = F().Viewer();
        const bool opened = F().OpenViewerOnRow(3, [&] {
            // The key goes first to the focused text box and then to the dialog itself; processing
            // events lets any close take effect before the checks.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QTest::keyClick(&viewer, Qt::Key(key));
            QCoreApplication::processEvents();
            QVERIFY(viewer.isVisible());
            QCOMPARE(QApplication::activeModalWidget(), &viewer);
            CheckShowsRow(3);
        });
        QVERIFY(opened);
    }

    void closeRequestOfTheWindowClosesIt() {
        F().Start();
        TForm2& viewer = F().Viewer();
        bool stillOpenAfterRequest = true;
        const bool opened = F().OpenViewerOnRow(4, [&] {
            // What the close button, the system menu's close and Alt+F4 send.
            viewer.windowHandle()->close();
            QTRY_VERIFY(!viewer.isVisible());
            stillOpenAfterRequest = viewer.isVisible();
        });
        QVERIFY(opened);
        QVERIFY(!stillOpenAfterRequest);
        // A close request rejects the dialog and leaves the cursor on the row it showed.
        QCOMPARE(viewer.result(), int(QDialog::Rejected));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(F().Query().RecNo(), 4);
    }

    void placeOnScreenIsKept() {
        F().Start();
        TForm2& viewer = F().Viewer();
        QPoint firstPlace;
        const bool opened = F().OpenViewerOnRow(0, [&] {
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            const QSize size = viewer.frameGeometry().size();
            // The first opening centres the window in the primary screen's available area, clamped
            // so that its top-left corner stays inside that area.
            const QPoint centred(qMax(area.left(), area.left() + (area.width() - size.width()) / 2),
                                 qMax(area.top(), area.top() + (area.height() - size.height()) / 2));
            QCOMPARE(viewer.pos(), centred);
            QCOMPARE(viewer.size(), QSize(410, 512));
            firstPlace = viewer.pos();
            viewer.move(viewer.pos() + QPoint(37, -23));  // the user drags it
        });
        QVERIFY(opened);
        const QPoint moved = firstPlace + QPoint(37, -23);
        // The moved place is kept over two more openings.
        for (int showing = 0; showing < 2; ++showing) {
            QPoint seen;
            QVERIFY(F().OpenViewerOnRow(0, [&] { seen = viewer.pos(); }));
            QCOMPARE(seen, moved);
        }
    }

    // The same text arriving again (the row refreshed without changing, or
    // the viewer opened again on it) leaves content, scroll position, caret
    // and selection alone, whatever line ends the poem is stored with: the
    // text compared is the one with its line breaks normalised. Another
    // poem shown in between replaces the content, so coming back shows the
    // poem from its first line.
    void scrollPositionKeptUnlessTheRowChanged_data() {
        QTest::addColumn<QString>("lineEnds");
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("kept");
        // Each case runs once for a poem stored with LF and once for one stored with CR LF.
        for (const QString& lineEnds : {QStringLiteral("LF"), QStringLiteral("CR LF")}) {
            const QByteArray poem = lineEnds.toLatin1() + " poem, ";
            QTest::newRow(poem + "opened again on the same row") << lineEnds << QStringLiteral("nothing") << true;
            QTest::newRow(poem + "grid moved away and back")
                << lineEnds << QStringLiteral("grid away and back") << false;
            QTest::newRow(poem + "stepped away and back in the viewer")
                << lineEnds << QStringLiteral("steps away and back") << false;
            QTest::newRow(poem + "steps into both ends of a one-poem list")
                << lineEnds << QStringLiteral("steps into the ends") << true;
        }
    }
    void scrollPositionKeptUnlessTheRowChanged() {
        QFETCH(QString, lineEnds);
        QFETCH(QString, between);
        QFETCH(bool, kept);
        F().Start();
        int row = LongestPoemRow(lineEnds);
        QVERIFY2(row >= 0, qPrintable(QStringLiteral("the anthology has no poem with line ends ") + lineEnds));
        if (between == QStringLiteral("steps into the ends")) {
            QVERIFY2(SearchOnlyFor(row), "the longest poem's text is found in another poem too");
            // After the narrowing search the chosen poem is the only row, row 0.
            row = 0;
        }
        TForm2& viewer = F().Viewer();
        int scrolled = 0;
        QVERIFY(F().OpenViewerOnRow(row, [&] {
            QScrollBar* bar = viewer.Memo1->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            QTextCursor cursor = viewer.Memo1->textCursor();
            // The selection runs from anchor 5 to position 9; reopening must report exactly these
            // values when kept.
            cursor.setPosition(5);
            cursor.setPosition(9, QTextCursor::KeepAnchor);
            viewer.Memo1->setTextCursor(cursor);
            // Half the maximum, which is greater than 0 because the poem scrolls.
            bar->setValue(bar->maximum() / 2);
            scrolled = bar->value();
            if (between == QStringLiteral("steps into the ends")) {
                // Each step runs into an end: the marks change, the row stays.
                ClickButton(F().Button(TNavigateBtn::nbNext));
                QCOMPARE(F().NavigatorStates(), QStringLiteral("1100"));
                QCOMPARE(bar->value(), scrolled);
                ClickButton(F().Button(TNavigateBtn::nbPrior));
                QCOMPARE(F().NavigatorStates(), QStringLiteral("0011"));
            } else if (between == QStringLiteral("steps away and back")) {
                ClickButton(F().Button(TNavigateBtn::nbNext));
                ClickButton(F().Button(TNavigateBtn::nbPrior));
                QCOMPARE(F().Query().RecNo(), row);
            }
        }));
        QVERIFY(scrolled > 0);
        if (between == QStringLiteral("grid away and back")) {
            // Moving down and back in the grid, with the viewer closed, shows another poem in
            // between, so the text is replaced.
            QTest::keyClick(F().Main().DBGrid1, Qt::Key_Down);
            QTest::keyClick(F().Main().DBGrid1, Qt::Key_Up);
        }
        QCOMPARE(F().Query().RecNo(), row);
        int seenScroll = -1;
        int seenAnchor = -1;
        int seenPosition = -1;
        QVERIFY(F().OpenViewerOnRow(row, [&] {
            seenScroll = viewer.Memo1->verticalScrollBar()->value();
            seenAnchor = viewer.Memo1->textCursor().anchor();
            seenPosition = viewer.Memo1->textCursor().position();
        }));
        // When kept, the scroll, anchor and caret match what was set; otherwise the poem is shown
        // from its start with the caret at 0.
        QCOMPARE(seenScroll, kept ? scrolled : 0);
        QCOMPARE(seenAnchor, kept ? 5 : 0);
        QCOMPARE(seenPosition, kept ? 9 : 0);
    }

    void gridAndViewerShareTheCurrentRow() {
        F().Start();
        TForm2& viewer = F().Viewer();
        QVERIFY(F().OpenViewerOnRow(2, [&] {
            // Three steps from row 2 end on row 5, which the grid and its row indicator must
            // follow.
            for (int i = 0; i < 3; ++i)
                ClickButton(F().Button(TNavigateBtn::nbNext));
            CheckShowsRow(5);
        }));
        TDBGrid* grid = F().Main().DBGrid1;
        QCOMPARE(grid->currentIndex().row(), 5);
        QCOMPARE(grid->Indicator()->CurrentRow(), 5);
        QCOMPARE(viewer.Label1->text(), F().FieldOfRow(5, "CIM"));

        // Hidden, the viewer still follows the grid.
        QTest::keyClick(grid, Qt::Key_Down);
        CheckShowsRow(6);
        QCOMPARE(F().NavigatorStates(), QStringLiteral("1111"));
    }

    void focusStaysInTheTextBox() {
        F().Start();
        TForm2& viewer = F().Viewer();
        QVERIFY(F().OpenViewerOnRow(8, [&] {
            QCOMPARE(QApplication::focusWidget(), viewer.Memo1);
            // The navigator's width is shared by its four buttons, none of them a tab stop.
            for (const TNavigateBtn kind :
                 {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext, TNavigateBtn::nbLast}) {
                // Four buttons of 92 pixels fill the navigator's width of 368.
                QCOMPARE(F().Button(kind)->size(), QSize(92, 33));
                QCOMPARE(F().Button(kind)->x(), 92 * int(kind));
            }
            // With no other tab stop in the viewer, Tab and Shift+Tab both leave focus in the text
            // box, and so does a click on a navigator button.
            QTest::keyClick(viewer.Memo1, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), viewer.Memo1);
            QTest::keyClick(viewer.Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), viewer.Memo1);
            ClickButton(F().Button(TNavigateBtn::nbNext));
            QCOMPARE(QApplication::focusWidget(), viewer.Memo1);
            CheckShowsRow(9);
        }));
    }

    void navigatorButtonsCarryTheirHints_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("hintLine");
        QTest::newRow("nbFirst") << int(TNavigateBtn::nbFirst) << "Első rekord"
                                 << "Első rekord !";
        QTest::newRow("nbPrior") << int(TNavigateBtn::nbPrior) << "Előző rekord"
                                 << "Előző rekord !";
        QTest::newRow("nbNext") << int(TNavigateBtn::nbNext) << "Következő rekord"
                                << "Következő rekord !";
        QTest::newRow("nbLast") << int(TNavigateBtn::nbLast) << "Utolsó rekord"
                                << "Utolsó rekord !";
    }
    void navigatorButtonsCarryTheirHints() {
        QFETCH(int, kind);
        QFETCH(QString, tooltip);
        QFETCH(QString, hintLine);
        TNavButton* button = F().Button(static_cast<TNavigateBtn>(kind));
        // The short part of the hint is the tooltip and the long part is the hint line; both are
        // compared.
        const THint hint = SplitHint(EffectiveHint(button));
        QCOMPARE(hint.shortPart, tooltip);
        QCOMPARE(hint.longPart, hintLine);
        QVERIFY(ShowsHint(button));
        // The buttons take no focus, which keeps it in the text box.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        // The text box has no hint and no tooltip.
        QCOMPARE(EffectiveHint(F().Viewer().Memo1), QString());
        QVERIFY(!ShowsHint(F().Viewer().Memo1));
    }

    void windowFrameHasOnlyTheCloseButton() {
        const Qt::WindowFlags flags = F().Viewer().windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes fix the window's size.
        QCOMPARE(F().Viewer().minimumSize(), F().Viewer().maximumSize());
        QCOMPARE(F().Viewer().windowTitle(), QStringLiteral(" Találat:"));
        // A window of fixed size offers no size grip.
        F().Start();
        QVERIFY(F().OpenViewerOnRow(0, [&] {
            // Every size grip the viewer owns must be hidden.
            for (const QSizeGrip* grip : F().Viewer().findChildren<QSizeGrip*>())
                QVERIFY(!grip->isVisible());
        }));
    }
};

LANTOR_TEST_MAIN(TViewerTest)
#include "test_viewer.moc"
