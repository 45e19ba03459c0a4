// The search page: its layout, the search and reset buttons through the real
// window, the hit counter, the database-wait pointer, and a failing search.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Fixtures.h"
#include "support/ProgramFixture.h"

#include "store/EngineHandles.h"
#include "store/TDataSource.h"
#include "store/TFDConnection.h"
#include "store/TFDQuery.h"
#include "ui/controls/Hints.h"
#include "ui/controls/TDBGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// The number of poems matching "%phrase%", asked of the engine directly with
// the pattern bound as a parameter: no quoting of ours involved.
int EngineCount(const QString& databasePath, const QString& phrase) {
    TEngineConnection db;
    OpenEngineConnection(databasePath.toUtf8().constData(), SQLITE_OPEN_READONLY, db);
    TEngineStatement statement;
    // One bound parameter, ?1, is used in all three LIKE tests, so a single bind checks the title,
    // the date and the text at once. For the phrase "ősz" all three columns are matched against
    // "%ősz%".
    PrepareEngineStatement(db.get(), "select count(*) from tbl_Data where CIM like ?1 or DATUM like ?1 or VERS like ?1",
                           -1, statement);
    // A "%" or "_" inside the phrase is kept as it is, so here it acts as a LIKE wildcard. The
    // program's count is compared with this figure for the "percent" and "underscores" rows.
    const QByteArray pattern = ("%" + phrase + "%").toUtf8();
    // The length is given in UTF-8 bytes, not characters. SQLITE_TRANSIENT makes the engine keep
    // its own copy of the pattern.
    sqlite3_bind_text(statement.get(), 1, pattern.constData(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
    // A step that yields anything other than a row gives -1, which no counter text or row count
    // can equal.
    return sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_int(statement.get(), 0) : -1;
}

// The columns and rows where a picture holds dark ink (text drawn in the
// window-text colour), `margin` pixels in from its edges.
QRect InkBox(const QImage& image, int margin = 0) {
    // The box starts empty and grows by one pixel at a time. If no pixel is dark it stays empty,
    // which callers check with isEmpty().
    QRect box;
    // The margin keeps the scan off a frame. With margin 3 on a field 569 pixels wide, x runs from
    // 3 to 565.
    for (int y = margin; y < image.height() - margin; ++y) {
        for (int x = margin; x < image.width() - margin; ++x) {
            // Only pixels darker than mid grey count. The lighter anti-aliased fringe of a glyph
            // is left out, so both pictures are measured the same way.
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QImage Shown(QWidget* widget) {
    // Converting to one format lets pixel() values from different widgets be compared directly.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// `text` drawn whole in `font`, black on white, its line's top left corner
// `WholeMargin` pixels in from the picture's.
constexpr int WholeMargin = 20;

// Used to compare a label with its text drawn with nothing clipped. For an advance of 120 and a
// font height of 13, the image is 160 x 53.
QImage DrawnWhole(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 2 * WholeMargin, metrics.height() + 2 * WholeMargin,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes a baseline, so adding the ascent puts the top of the line exactly WholeMargin
    // pixels down.
    painter.drawText(QPoint(WholeMargin, WholeMargin + metrics.ascent()), text);
    return image;
}

// Which way the centre of a button picture's cyan cuff lies from the
// centre of its yellow hand: "right", "left", "below" or "above".
QString CuffSide(const QImage& shown) {
    // The hand and cuff centres are found as sums of pixel coordinates, divided by their pixel
    // counts at the end.
    QPointF hand;
    QPointF cuff;
    int handPixels = 0;
    int cuffPixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            // Yellow means strong red and green with little blue; the next test takes cyan as
            // strong green and blue with little red.
            if (qRed(pixel) > 192 && qGreen(pixel) > 192 && qBlue(pixel) < 64) {
                hand += QPointF(x, y);
                ++handPixels;
            } else if (qRed(pixel) < 64 && qGreen(pixel) > 192 && qBlue(pixel) > 192) {
                cuff += QPointF(x, y);
                ++cuffPixels;
            }
        }
    }
    if (handPixels == 0 || cuffPixels == 0)
        return QStringLiteral("no hand and cuff");
    // The vector runs from the hand's centre to the cuff's centre. Image y grows downwards, so a
    // positive y means below.
    const QPointF away = cuff / cuffPixels - hand / handPixels;
    // The larger component decides the answer. A hand at (5, 8) and a cuff at (12, 9) give (7, 1),
    // which is "right".
    if (qAbs(away.x()) > qAbs(away.y()))
        return away.x() > 0 ? QStringLiteral("right") : QStringLiteral("left");
    return away.y() > 0 ? QStringLiteral("below") : QStringLiteral("above");
}

}  // namespace

// Each test builds a fresh started program in init() and destroys it in cleanup(), so no search
// state carries over. The anthology copy is made once for the whole run.
class TSearchPageTest : public QObject {
    Q_OBJECT

private:
    // Recreated for every test; reset in cleanup() closes the program before the next test starts.
    std::unique_ptr<TProgramFixture> v_fixture;
    QTemporaryDir v_copyFolder;  // this run's own, removed with it
    QString v_copy;              // a copy of the anthology for the engine's own counts

    TForm1& Form() { return v_fixture->Main(); }
    TFDQuery& Cursor() { return v_fixture->Query(); }

    // Goes through the menu action, as a user would. The search page is index 1 of PageControl1;
    // the result list is index 0, as the search tests expect afterwards.
    void OpenSearchPage() {
        Form().Keress1->trigger();
        QCOMPARE(Form().PageControl1->currentIndex(), 1);
    }

    // The phrase is set directly, with no key events, but the button gets a real mouse click so
    // its handler runs through the window.
    void Search(const QString& phrase) {
        OpenSearchPage();
        Form().Edit1->setText(phrase);
        QTest::mouseClick(Form().BitBtn1, Qt::LeftButton);
    }

private slots:
    // EngineCount reads this copy, so the expected figures come from a file this run owns.
    void initTestCase() {
        QVERIFY(v_copyFolder.isValid());
        v_copy = v_copyFolder.filePath(QStringLiteral("anthology-copy.db"));
        QVERIFY(QFile::copy(QStringLiteral(LANTOR_ANTHOLOGY_PATH), v_copy));
    }

    void init() {
        // An Active start opens the list first; focus goes to the grid so every test starts from
        // the same focus.
        v_fixture = std::make_unique<TProgramFixture>(TProgramStart::Active);
        Form().DBGrid1->setFocus();
    }

    void cleanup() { v_fixture.reset(); }

    void layoutMatchesTheWindowDescription() {
        struct TPlaced {
            QWidget* control;
            QRect geometry;
        };
        const QList<TPlaced> placed{
            {Form().Edit1, {48, 99, 569, 21}},    {Form().BitBtn1, {48, 144, 569, 25}},
            {Form().Panel1, {48, 192, 569, 3}},   {Form().Panel2, {48, 336, 569, 3}},
            {Form().BitBtn2, {48, 400, 569, 25}},
        };
        // Geometries are compared exactly, in pixels relative to each control's parent.
        for (const TPlaced& item : placed)
            QCOMPARE(item.control->geometry(), item.geometry);
        QCOMPARE(Form().Label10->pos(), QPoint(48, 80));
        QCOMPARE(Form().Label11->pos(), QPoint(48, 256));
        QCOMPARE(Form().Label12->pos(), QPoint(240, 256));
        QCOMPARE(Form().Label10->text(), QStringLiteral("Keresendő kifejezés:"));
        QCOMPARE(Form().Label11->text(), QStringLiteral("Keresés eredménye /találat/:"));
        QCOMPARE(Form().BitBtn1->text(), QStringLiteral("Keresés indítása"));
        QCOMPARE(Form().BitBtn2->text(), QStringLiteral("Korábbi keresés törlése /alaphelyzet/"));
        // Both buttons carry the same hint text.
        for (QPushButton* button : {Form().BitBtn1, Form().BitBtn2}) {
            QCOMPARE(HintOf(button), QStringLiteral("Keresés indítása !"));
            // Neither button is a default button, so Return in the phrase field presses nothing;
            // enterInThePhraseFieldStartsNothing depends on this.
            QVERIFY(!button->isDefault() && !button->autoDefault());
            const QIcon icon = button->icon();
            QVERIFY(!icon.isNull());
            const QImage normal = icon.pixmap(16, 16, QIcon::Normal).toImage();
            const QImage greyed = icon.pixmap(16, 16, QIcon::Disabled).toImage();
            // The disabled state must have its own rendering, not reuse the normal pixels.
            QVERIFY(normal != greyed);
            // The bottom-left corner pixel of the 16 x 16 picture is where the background colour
            // is checked.
            QCOMPARE(normal.pixelColor(0, 15).alpha(), 0);  // the olive background is transparent
        }
        QCOMPARE(Form().Edit1->text(), QString());  // its design-time text is never seen
        // Each divider draws a raised relief line: light above, dark below.
        for (QFrame* divider : {Form().Panel1, Form().Panel2}) {
            // The top row and the bottom row are sampled in the middle column, away from the ends
            // of the line.
            const QImage line = divider->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int x = line.width() / 2;
            QVERIFY2(qGray(line.pixel(x, 0)) > qGray(line.pixel(x, line.height() - 1)),
                     qPrintable(divider->objectName()));
        }
    }

    // Tahoma, 8 points (11 pixels), bold or regular as each control is listed.
    void fontsMatchTheWindowDescription_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("bold");
        QTest::newRow("phrase label") << "Label10" << true;
        QTest::newRow("phrase field") << "Edit1" << true;
        QTest::newRow("search button") << "BitBtn1" << false;
        QTest::newRow("result label") << "Label11" << true;
        QTest::newRow("hit counter") << "Label12" << true;
        QTest::newRow("reset button") << "BitBtn2" << false;
    }
    void fontsMatchTheWindowDescription() {
        QFETCH(QString, control);
        QFETCH(bool, bold);
        // Looked up by object name under TabSheet2, so a control missing from that page fails with
        // its name.
        const QWidget* widget = Form().TabSheet2->findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        QCOMPARE(widget->font().family(), TApplication::Instance()->FontFamily());
        // QFontInfo reports the font actually matched, not only the one requested.
        QCOMPARE(QFontInfo(widget->font()).pixelSize(), 11);
        QCOMPARE(widget->font().bold(), bold);
    }

    // The phrase typed in is as large as the label above it: the label's
    // own caption takes the same room in both.
    void thePhraseFieldWritesLikeItsLabel() {
        OpenSearchPage();
        // The label's caption is used as the phrase, so both widgets draw identical text and only
        // the rendering can differ.
        Form().Edit1->setText(Form().Label10->text());
        Form().DBGrid1->setFocus();  // no caret in the field
        // Margin 3 keeps the field's frame out of the ink box. Only the sizes are compared, since
        // the two pictures place the text differently.
        const QRect typed = InkBox(Shown(Form().Edit1), 3);
        const QRect label = InkBox(Shown(Form().Label10));
        QVERIFY(!typed.isEmpty() && !label.isEmpty());
        QCOMPARE(typed.size(), label.size());
    }

    // Each label is as large as its one line of text, which it shows whole
    // from its top left corner.
    void labelsAreSizedToTheirText_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("phrase label") << "Label10";
        QTest::newRow("result label") << "Label11";
        QTest::newRow("hit counter") << "Label12";
    }
    void labelsAreSizedToTheirText() {
        QFETCH(QString, control);
        auto* label = Form().TabSheet2->findChild<QLabel*>(control);
        QVERIFY2(label, qPrintable(control));
        const QImage shown = Shown(label);
        const QRect ink = InkBox(shown);
        // Moving the reference box back by the margin puts it in the label's coordinates. Equality
        // then means the label draws its text from its own top-left corner, with nothing cut off.
        QCOMPARE(ink, InkBox(DrawnWhole(label->text(), label->font())).translated(-WholeMargin, -WholeMargin));
        // The box of its line of text, give or take the pixel a label adds.
        const QFontMetrics metrics(label->font());
        // The text box is the advance by the line height. Each of the label's sides may differ
        // from it by at most one pixel.
        const QSize text(metrics.horizontalAdvance(label->text()), metrics.height());
        QVERIFY2(qAbs(label->width() - text.width()) <= 1 && qAbs(label->height() - text.height()) <= 1,
                 qPrintable(QStringLiteral("a label of %1 x %2 for a text of %3 x %4")
                                .arg(label->width())
                                .arg(label->height())
                                .arg(text.width())
                                .arg(text.height())));
    }

    // The search button's hand points left with its cuff on the right, the
    // reset button's points up with its cuff at the bottom.
    void buttonsShowTheirHands_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("cuffSide");
        QTest::newRow("search") << "BitBtn1"
                                << "right";
        QTest::newRow("reset") << "BitBtn2"
                               << "below";
    }
    void buttonsShowTheirHands() {
        QFETCH(QString, control);
        QFETCH(QString, cuffSide);
        OpenSearchPage();
        auto* button = Form().TabSheet2->findChild<QPushButton*>(control);
        QVERIFY2(button, qPrintable(control));
        // Reads the colours the button actually drew, so a mirrored or rotated picture fails.
        QCOMPARE(CuffSide(Shown(button)), cuffSide);
    }

    void tabVisitsTheFieldAndTheTwoButtons() {
        OpenSearchPage();
        // Opening the page through the action leaves focus in the phrase field; Tab then reaches
        // the search button and then the reset button.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form().Edit1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form().BitBtn1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form().BitBtn2));
    }

    void searchListsTheHits_data() {
        // The phrases include quotes, LIKE wildcards, a comment marker and leading or trailing
        // spaces. Each result is compared with the engine's count of the same phrase, bound as a
        // parameter.
        QTest::addColumn<QString>("phrase");
        QTest::newRow("a common word") << "a";
        QTest::newRow("a rare word") << "nefelejcs";
        QTest::newRow("an empty phrase") << "";
        QTest::newRow("an apostrophe") << "szív'";
        QTest::newRow("a lone quote") << "'";
        QTest::newRow("quotes doubled in the text") << "''";
        QTest::newRow("percent") << "%";
        QTest::newRow("underscores") << "t_v_sz";
        QTest::newRow("a leading space") << " ŐSZ";
        QTest::newRow("a trailing space") << "nyár ";
        QTest::newRow("specials") << "!&:{?\\";
        QTest::newRow("a comment marker") << "--";
        QTest::newRow("accented lower case") << "ősz";
        QTest::newRow("no hits") << "zzzqqq-nincs";
    }

    void searchListsTheHits() {
        QFETCH(QString, phrase);
        Search(phrase);
        // The expected figure is taken after the search, from the separate copy.
        const int expected = EngineCount(v_copy, phrase);
        QCOMPARE(Form().Label12->text(), QString::number(expected));
        QCOMPARE(Form().DBGrid1->model()->rowCount(), expected);
        // A search switches to the list page and puts focus in the grid.
        QCOMPARE(Form().PageControl1->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form().DBGrid1));
        QCOMPARE(Form().Edit1->text(), phrase);  // the phrase stays for the next search
        // The cursor stands on the first hit (record 0) when there are hits, and at -1 when the
        // list is empty.
        QCOMPARE(Cursor().RecNo(), expected > 0 ? 0 : -1);
        // The counter label is resized to its new text after every search.
        QCOMPARE(Form().Label12->size(), Form().Label12->sizeHint());
    }

    void theShippedAnthologyAnswers() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        Search("");
        // The empty phrase and a lone "%" both match every poem of the shipped file, 525 of them.
        QCOMPARE(Form().Label12->text(), QStringLiteral("525"));
        Search("%");
        QCOMPARE(Form().Label12->text(), QStringLiteral("525"));
        Search("zzzqqq-nincs");
        QCOMPARE(Form().Label12->text(), QStringLiteral("0"));
        QCOMPARE(Form().DBGrid1->model()->rowCount(), 0);
    }

    void twoSearchesInARowEachSearchTheWholeAnthology() {
        // The second search must not be confined to the hits of the first one.
        Search("tavasz");
        Search("ősz");
        QCOMPARE(Form().Label12->text(), QString::number(EngineCount(v_copy, "ősz")));
    }

    void resetBringsBackTheFullList() {
        Search("tavasz");
        OpenSearchPage();
        QTest::mouseClick(Form().BitBtn2, Qt::LeftButton);
        // Reset clears the phrase and brings the counter back to the count of the empty phrase,
        // which is the whole anthology.
        QCOMPARE(Form().Edit1->text(), QString());
        QCOMPARE(Form().Label12->text(), QString::number(EngineCount(v_copy, "")));
        QCOMPARE(Form().PageControl1->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form().DBGrid1));
        QCOMPARE(Cursor().RecNo(), 0);
    }

    void movingThroughTheListLeavesTheCounter() {
        Search("a");
        const QString counter = Form().Label12->text();
        // Moves go both through the grid's keys and straight through the cursor; none of them may
        // touch the counter.
        QTest::keyClick(Form().DBGrid1, Qt::Key_Down);
        QTest::keyClick(Form().DBGrid1, Qt::Key_End, Qt::ControlModifier);
        Cursor().Prior();
        QCOMPARE(Form().Label12->text(), counter);
    }

    void enterInThePhraseFieldStartsNothing() {
        OpenSearchPage();
        QTest::keyClicks(Form().Edit1, "tavasz");
        // Return and then Escape are pressed in the field. The page, the counter of the full list
        // and the typed text must all stay as they were.
        QTest::keyClick(Form().Edit1, Qt::Key_Return);
        QTest::keyClick(Form().Edit1, Qt::Key_Escape);
        QCOMPARE(Form().PageControl1->currentIndex(), 1);
        QCOMPARE(Form().Label12->text(), QString::number(EngineCount(v_copy, "")));
        QCOMPARE(Form().Edit1->text(), QStringLiteral("tavasz"));
    }

    void theDatabaseWaitPointerShowsWhileTheCursorReopens() {
        QList<Qt::CursorShape> seen;
        QObject watching;  // ends the connection with this test
        // Records the override pointer at every state change of the data source, with Arrow when
        // none is set. A bitmap shape means a custom picture pointer is in force.
        QObject::connect(Form().DataSource1, &TDataSource::StateChange, &watching, [&] {
            const QCursor* pointer = QApplication::overrideCursor();
            seen.append(pointer ? pointer->shape() : Qt::ArrowCursor);
        });
        Search("tavasz");
        // The first entry is taken while the cursor closes and the second while it reopens; both
        // must show the wait pointer, and the pointer must be gone afterwards.
        QCOMPARE(seen, QList<Qt::CursorShape>({Qt::BitmapCursor, Qt::BitmapCursor}));  // close, open
        QVERIFY(!QApplication::overrideCursor());
        seen.clear();
        OpenSearchPage();
        // A plain click() also runs the reset handler, which is all this part needs.
        Form().BitBtn2->click();
        QCOMPARE(seen, QList<Qt::CursorShape>({Qt::BitmapCursor, Qt::BitmapCursor}));
        QVERIFY(!QApplication::overrideCursor());
    }

    void aTooLongPatternShowsTheEnginesMessageAndLeavesThePage() {
        const QString counterBefore = Form().Label12->text();
        // 50,001 bytes is one more than SQLite's default limit on the length of a LIKE pattern, so
        // the engine refuses the query.
        const QString phrase(49999, QLatin1Char('x'));  // with its two "%": 50,001 bytes
        // Collects every message box shown while it lives, so the test can read the text, caption,
        // icon and buttons of each.
        TMessageBoxAnswerer answerer;
        Search(phrase);
        QCOMPARE(answerer.Seen().size(), 1);
        const TSeenMessage& error = answerer.Seen().first();
        QCOMPARE(error.text, QStringLiteral("[LantorStore][Phys][SQLite] ERROR: LIKE or GLOB pattern too complex."));
        QCOMPARE(error.caption, QStringLiteral("test_search"));  // the program file's name
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(error.buttons, QStringList({"OK"}));
        QVERIFY(!QApplication::overrideCursor());
        // The failed search leaves the counter, the page and the phrase as they were, and no wait
        // pointer is left behind.
        QCOMPARE(Form().Label12->text(), counterBefore);
        QCOMPARE(Form().PageControl1->currentIndex(), 1);
        QCOMPARE(Form().Edit1->text(), phrase);
        QCOMPARE(Form().DBGrid1->model()->rowCount(), 0);  // the cursor was closed before the failure
        // The program goes on: a reset works.
        QTest::mouseClick(Form().BitBtn2, Qt::LeftButton);
        // After the failure a reset must still reopen the list with the full count.
        QCOMPARE(Form().Label12->text(), QString::number(EngineCount(v_copy, "")));
    }

    void aFailingResetKeepsThePhrase() {
        OpenSearchPage();
        Form().Edit1->setText("tavasz");
        // Taking the file away makes the reopening fail.
        Form().FDConnection1->Disconnect();
        Form().FDConnection1->SetDatabase(QDir::current().filePath("nincs/LR_ov.db"));
        TMessageBoxAnswerer answerer;
        QTest::mouseClick(Form().BitBtn2, Qt::LeftButton);
        QCOMPARE(answerer.Seen().size(), 1);
        QCOMPARE(answerer.Seen().first().text,
                 QStringLiteral("[LantorStore][Phys][SQLite] ERROR: unable to open database file."));
        // The failure leaves the phrase in the field, keeps the search page and clears the wait
        // pointer.
        QCOMPARE(Form().Edit1->text(), QStringLiteral("tavasz"));
        QCOMPARE(Form().PageControl1->currentIndex(), 1);
        QVERIFY(!QApplication::overrideCursor());
    }
};

LANTOR_TEST_MAIN(TSearchPageTest)
#include "test_search.moc"
