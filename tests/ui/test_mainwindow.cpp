// The main window: its frame and layout, the menu with its access keys, page
// switching and focus, and the poem grid driven with the mouse and keys.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Fixtures.h"
#include "support/ProgramFixture.h"

#include "store/TFDQuery.h"
#include "ui/controls/AccessKeys.h"
#include "ui/controls/Hints.h"
#include "ui/controls/Images.h"
#include "ui/controls/TDBGrid.h"
#include "ui/controls/TStatusBar.h"

#include "store/TFDConnection.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The centre of a grid cell in viewport coordinates.
QPoint CellCentre(TDBGrid* grid, int row, int column) {
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// The rows the grid shows whole, counted from what is on the screen.
int RowsFullyShown(TDBGrid* grid) {
    return grid->viewport()->height() / grid->rowHeight(0);
}

// A double click as the window system delivers it: a click, then a press
// that arrives as the double click.
void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint at) {
    QTest::mouseClick(widget, button, {}, at);
    QTest::mouseDClick(widget, button, {}, at);
}

// Runs `act`, which may open the viewer modally; returns whether the viewer
// came up, and the cursor row it showed. The viewer is closed again at once.
struct TViewerOpening {
    bool opened = false;
    int row = -1;
};

TViewerOpening WatchViewer(const TProgramFixture& fixture, const std::function<void()>& act) {
    TViewerOpening opening;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == &fixture.Viewer() && fixture.Viewer().isVisible()) {
            opening.opened = true;
            opening.row = fixture.Query().RecNo();
            fixture.Viewer().close();
        }
    });
    watcher.start();
    act();
    QTest::qWait(20);
    return opening;
}

}  // namespace

class TMainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TProgramFixture> v_fixture;

    TProgramFixture& F() { return *v_fixture; }
    TForm1& Form() { return F().Main(); }
    TDBGrid* Grid() { return Form().DBGrid1; }
    TFDQuery& Cursor() { return F().Query(); }

private slots:
    void init() {
        v_fixture = std::make_unique<TProgramFixture>(TProgramStart::Active);
        Grid()->setFocus();
    }

    void cleanup() { v_fixture.reset(); }

    void windowFrameAndLayout() {
        QCOMPARE(Form().windowTitle(), QStringLiteral("Lantor összes költeménye:"));
        QCOMPARE(Form().centralWidget()->size(), QSize(702, 552));
        QCOMPARE(Form().minimumSize(), Form().maximumSize());
        const Qt::WindowFlags flags = Form().windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(Form().PageControl1->geometry(), QRect(8, 8, 681, 514));
        QCOMPARE(Form().StatusBar1->geometry(), QRect(0, 533, 702, 19));
        QCOMPARE(Grid()->geometry(), QRect(3, 3, 667, 479));
        QCOMPARE(Form().StatusBar1->Panel(0)->width() + 2, 500);
        QCOMPARE(Form().StatusBar1->Panel(1)->width(), 200);
        QCOMPARE(Form().StatusBar1->Panel(1)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        const QStringList tabs{Form().PageControl1->tabText(0), Form().PageControl1->tabText(1),
                               Form().PageControl1->tabText(2)};
        QCOMPARE(tabs, QStringList({"Lexikon", "Keresés", "Bemutatkozás"}));
        QCOMPARE(QFontInfo(Form().font()).pixelSize(), 11);
        // The window's own area, outside the pages and the status bar, in
        // the 3-D face colour.
        const QImage client = Form().centralWidget()->grab(QRect(0, 0, 702, 8)).toImage();
        QCOMPARE(client.pixelColor(client.width() / 2, client.height() / 2), Form().palette().color(QPalette::Button));
        const QList<QSize> iconSizes = ProgramIcon().availableSizes();
        for (const int size : {16, 32, 48, 64, 128, 256})
            QVERIFY2(iconSizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    // The hint line writes from its left edge, the clock in the middle of
    // its panel: where the ink of their texts lies.
    void statusBarPanelsPlaceTheirTexts() {
        Form().StatusBar1->SetPanelText(0, QStringLiteral("Dupla klikk: aktuális tétel megtekintése."));
        Form().StatusBar1->SetPanelText(1, QStringLiteral("2024. 03. 05. 13:04:05"));
        const auto inkColumns = [](QLabel* panel) {
            const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int background = qGray(shown.pixel(shown.width() / 2, 3));
            int left = -1;
            int right = -1;
            // Inside the panel's sunken frame.
            for (int x = 2; x < shown.width() - 2; ++x) {
                for (int y = 2; y < shown.height() - 2; ++y) {
                    if (qAbs(qGray(shown.pixel(x, y)) - background) > 80) {
                        if (left < 0)
                            left = x;
                        right = x;
                        break;
                    }
                }
            }
            return std::make_tuple(left / shown.devicePixelRatio(),
                                   (shown.width() - 1 - right) / shown.devicePixelRatio());
        };
        const auto [hintLeft, hintRight] = inkColumns(Form().StatusBar1->Panel(0));
        QVERIFY2(hintLeft >= 0 && hintLeft <= 8, qPrintable(QString::number(hintLeft)));
        QVERIFY(hintRight > 100);
        const auto [clockLeft, clockRight] = inkColumns(Form().StatusBar1->Panel(1));
        QVERIFY2(clockLeft > 20 && qAbs(clockLeft - clockRight) <= 3,
                 qPrintable(QStringLiteral("%1 and %2").arg(clockLeft).arg(clockRight)));
    }

    void accessKeysFollowTheMenuRule_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the program's drop-down")
            << QStringList{"Lexikon", "Keresés", "Bemutatkozás", "", "Kilépés"}
            << QStringList{"&Lexikon", "&Keresés", "&Bemutatkozás", "", "K&ilépés"};
        QTest::newRow("accented letters never count")
            << QStringList{"Ébredés", "Őszi"} << QStringList{"É&bredés", "Ő&szi"};
        QTest::newRow("case is ignored") << QStringList{"alma", "Alma"} << QStringList{"&alma", "A&lma"};
        QTest::newRow("digits count") << QStringList{"1919", "1920"} << QStringList{"&1919", "1&920"};
        QTest::newRow("the first free letter") << QStringList{"ab", "ab"} << QStringList{"&ab", "a&b"};
        QTest::newRow("nothing free") << QStringList{"a", "a"} << QStringList{"&a", "a"};
        QTest::newRow("a literal ampersand") << QStringList{"A & B"} << QStringList{"&A && B"};
    }

    void accessKeysFollowTheMenuRule() {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        QCOMPARE(AssignAccessKeys(captions), expected);
    }

    void menuItemsCarryTheirCaptionsAndHints() {
        QCOMPARE(Form().Lehetsgek1->title(), QStringLiteral("&Lehetőségek"));
        QCOMPARE(HintOf(Form().Lehetsgek1->menuAction()), QStringLiteral("Kérem válasszon !"));
        const QList<QAction*> items = Form().Lehetsgek1->actions();
        QCOMPARE(items.size(), 5);
        QVERIFY(items.at(3)->isSeparator());
        const QList<std::pair<QString, QString>> expected{{"&Lexikon", "Adatok megtekintése !"},
                                                          {"&Keresés", "Adatok keresése !"},
                                                          {"&Bemutatkozás", "Névjegy !"},
                                                          {"", ""},
                                                          {"K&ilépés", "Program hasznáéatának befejezése !"}};
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(items.at(i)->text(), expected.at(i).first);
            QCOMPARE(HintOf(items.at(i)), expected.at(i).second);
            QVERIFY(items.at(i)->shortcut().isEmpty());
            QVERIFY(!items.at(i)->isCheckable());
            QVERIFY(items.at(i)->icon().isNull());
            QVERIFY(items.at(i)->isEnabled());
        }
    }

    void pageSwitchingMovesTheFocusOnlyFromInsideThePage() {
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
        Form().Keress1->trigger();
        QCOMPARE(Form().PageControl1->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form().Edit1));
        Form().Keress1->trigger();  // the page in front already: nothing changes
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form().Edit1));
        Form().Bemutatkozs1->trigger();
        QCOMPARE(Form().PageControl1->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), Form().TabSheet3);
        // With the focus on the tab strip, it stays there.
        Form().PageControl1->tabBar()->setFocus();
        Form().Lexikon1->trigger();
        QCOMPARE(Form().PageControl1->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form().PageControl1->tabBar()));
    }

    // Choosing the page that is already in front, through the menu as a
    // reader does (Alt+L, then the item's letter), changes nothing: the page
    // stays and so does the focus, wherever it was.
    void choosingThePageInFrontChangesNothing_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focused");  // a control's name, or "tabs" for the tab strip
        QTest::newRow("list page, grid") << 0 << "DBGrid1";
        QTest::newRow("list page, tab strip") << 0 << "tabs";
        QTest::newRow("search page, phrase field") << 1 << "Edit1";
        QTest::newRow("search page, search button") << 1 << "BitBtn1";
        QTest::newRow("search page, reset button") << 1 << "BitBtn2";
        QTest::newRow("search page, tab strip") << 1 << "tabs";
        QTest::newRow("About page, the page itself") << 2 << "TabSheet3";
    }

    void choosingThePageInFrontChangesNothing() {
        QFETCH(int, page);
        QFETCH(QString, focused);
        Form().PageControl1->setCurrentIndex(page);
        QWidget* control = focused == "tabs" ? static_cast<QWidget*>(Form().PageControl1->tabBar())
                                             : Form().findChild<QWidget*>(focused);
        QVERIFY(control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        const Qt::Key letters[] = {Qt::Key_L, Qt::Key_K, Qt::Key_B};
        QTest::keyClick(&Form(), Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(Form().Lehetsgek1->isVisible());
        QTest::keyClick(Form().Lehetsgek1, letters[page]);
        QTRY_VERIFY(!Form().Lehetsgek1->isVisible());
        QCOMPARE(Form().PageControl1->currentIndex(), page);
        // The closed drop-down hands the window's activation back.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&Form()));
        QCOMPARE(QApplication::focusWidget(), control);
    }

    void gridShowsTitleAndDateColumns() {
        QHeaderView* titles = Grid()->horizontalHeader();
        QCOMPARE(Grid()->model()->columnCount(), 2);
        QCOMPARE(Grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cím"));
        QCOMPARE(Grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Készült"));
        QVERIFY(Grid()->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        QCOMPARE(titles->sectionSize(0), 450);
        QCOMPARE(titles->sectionSize(1), 180);
        QCOMPARE(Grid()->Indicator()->width(), 11);
        QCOMPARE(Grid()->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(Grid()->model()->rowCount(), Cursor().RecordCount());
        QCOMPARE(Grid()->model()->index(0, 0).data().toString(), Cursor().FieldAsString("CIM"));
        QCOMPARE(Grid()->model()->index(0, 1).data().toString(), Cursor().FieldAsString("DATUM"));
        QCOMPARE(HintOf(Grid()), QStringLiteral("Dupla klikk: megtekintés.|Dupla klikk: aktuális tétel megtekintése."));
    }

    // Lines between the columns and between the rows; each row one text
    // line high.
    void gridDrawsLinesBetweenCellsAndOneLineRows() {
        const int rowHeight = Grid()->rowHeight(3);
        QVERIFY2(rowHeight >= Grid()->fontMetrics().height() && rowHeight < 2 * Grid()->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(rowHeight)));
        Grid()->viewport()->repaint();
        const QImage shown = Grid()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = shown.devicePixelRatio();
        const QColor cell = Grid()->palette().color(QPalette::Base);
        const int columnLine = Grid()->columnViewportPosition(1) - 1;
        const int rowLine = Grid()->rowViewportPosition(4) - 1;
        QStringList plain;
        for (int row = 3; row <= 6; ++row) {
            const int y = CellCentre(Grid(), row, 0).y();
            if (shown.pixelColor(qRound(columnLine * ratio), qRound(y * ratio)) == cell)
                plain.append(QStringLiteral("no line between the columns on row %1").arg(row));
        }
        for (const int x : {CellCentre(Grid(), 4, 0).x(), CellCentre(Grid(), 4, 1).x()}) {
            if (shown.pixelColor(qRound(x * ratio), qRound(rowLine * ratio)) == cell)
                plain.append(QStringLiteral("no line above row 4 at x %1").arg(x));
        }
        QCOMPARE(shown.pixelColor(qRound(CellCentre(Grid(), 4, 1).x() * ratio), qRound((rowLine + 3) * ratio)), cell);
        QVERIFY2(plain.isEmpty(), qPrintable(plain.join(QStringLiteral("; "))));
    }

    // The indicator column marks the current row, and only it, with a black
    // triangle pointing right, filled: in each pixel row of the mark its
    // black pixels run unbroken, where an outline leaves a gap.
    void indicatorMarksTheCurrentRow() {
        TIndicatorHeader* indicator = Grid()->Indicator();
        struct TMark {
            int black = 0;
            QList<int> columns;  // of each black pixel
            int brokenRows = 0;  // pixel rows whose black pixels have a gap
        };
        const auto markIn = [indicator](int row) {
            indicator->viewport()->repaint();
            const QRect cell(0, indicator->sectionViewportPosition(row), indicator->width(),
                             indicator->sectionSize(row));
            const QImage shown = indicator->viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
            TMark mark;
            for (int y = 0; y < shown.height(); ++y) {
                QList<int> inRow;
                for (int x = 0; x < shown.width(); ++x) {
                    if (qGray(shown.pixel(x, y)) < 40)
                        inRow.append(x);
                }
                mark.black += static_cast<int>(inRow.size());
                mark.columns.append(inRow);
                if (!inRow.isEmpty() && inRow.last() - inRow.first() + 1 != inRow.size())
                    ++mark.brokenRows;
            }
            return mark;
        };
        for (const int current : {0, 4}) {
            Cursor().First();
            Cursor().MoveBy(current);
            for (int row = 0; row < 7; ++row) {
                const TMark mark = markIn(row);
                if (row != current) {
                    QVERIFY2(mark.black == 0,
                             qPrintable(QStringLiteral("row %1 marked, current %2").arg(row).arg(current)));
                    continue;
                }
                const qreal ratio = indicator->devicePixelRatioF();
                QVERIFY2(mark.black >= 20 * ratio * ratio,
                         qPrintable(QStringLiteral("current row %1 unmarked").arg(row)));
                // Pointing right: the triangle is widest at its left edge.
                const int left = *std::min_element(mark.columns.begin(), mark.columns.end());
                QVERIFY(mark.columns.count(left) > mark.columns.count(left + qRound(4 * ratio)));
                QVERIFY2(mark.brokenRows == 0,
                         qPrintable(QStringLiteral("the triangle is hollow in %1 pixel rows").arg(mark.brokenRows)));
            }
        }
    }

    void firstScreenFetchesOneBatch() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        Grid()->viewport()->repaint();
        QCOMPARE(Cursor().FetchedCount(), 50);
        // The scroll bar spans the whole list, not the rows fetched so far:
        // its last position shows the last screenful of the 525 poems.
        QCOMPARE(Grid()->verticalScrollBar()->minimum(), 0);
        QCOMPARE(Grid()->verticalScrollBar()->maximum(), 525 - RowsFullyShown(Grid()));
    }

    // The full list is longer than the grid: a vertical scroll bar stands at
    // the grid's right edge, beside the rows, and follows the current poem to
    // the end of the list and back.
    void scrollBarFollowsTheCurrentPoem() {
        QScrollBar* bar = Grid()->verticalScrollBar();
        QVERIFY(Cursor().RecordCount() > RowsFullyShown(Grid()));
        QVERIFY2(bar->isVisible(), "the grid shows no scroll bar");
        const QRect onGrid(bar->mapTo(Grid(), QPoint(0, 0)), bar->size());
        QVERIFY2(Grid()->rect().contains(onGrid) && onGrid.left() > Grid()->viewport()->geometry().right() &&
                     onGrid.width() > 0 && onGrid.height() > Grid()->viewport()->height() / 2,
                 qPrintable(QStringLiteral("scroll bar at %1,%2 %3x%4")
                                .arg(onGrid.x())
                                .arg(onGrid.y())
                                .arg(onGrid.width())
                                .arg(onGrid.height())));
        QCOMPARE(bar->value(), bar->minimum());
        QTest::keyClick(Form().windowHandle(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Cursor().RecNo(), Cursor().RecordCount() - 1);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(Form().windowHandle(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(Cursor().RecNo(), 0);
        QCOMPARE(bar->value(), bar->minimum());
    }

    // Titles and dates reach the grid as single-byte text of code page 1250:
    // these shipped ones keep letters that code page lacks nowhere else in
    // the western pages ("Ő", "ű"), and the grid fetches past its first
    // batch to show them.
    void gridShowsAccentedTitlesAndDatesOfTheAnthology_data() { AddAccentedAnthologyRows(); }

    void gridShowsAccentedTitlesAndDatesOfTheAnthology() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        QFETCH(int, az);
        QFETCH(QString, title);
        QFETCH(QString, date);
        int row = 0;
        for (Cursor().First(); Cursor().FieldValue("AZ").toInt() != az; Cursor().Next())
            ++row;
        Cursor().First();
        Grid()->scrollTo(Grid()->model()->index(row, 0));
        QCOMPARE(Grid()->model()->index(row, 0).data().toString(), title);
        QCOMPARE(Grid()->model()->index(row, 1).data().toString(), date);
    }

    // A character that code page 1250 lacks does not survive in a title or
    // a date; the letters and the dash it has do.
    void gridLosesWhatTheCodePageLacks() {
        const QString path = F().folder.File("fixture.db");
        WriteFixtureDatabase(path,
                             {{QStringLiteral("Ещё ŐSZ"), QStringLiteral("Ещё"), QStringLiteral("1918 ősze — я"), 1}});
        F().ReopenOver(path);
        QCOMPARE(Grid()->model()->rowCount(), 1);
        QCOMPARE(Grid()->model()->index(0, 0).data().toString(), QStringLiteral("??? ŐSZ"));
        QCOMPARE(Grid()->model()->index(0, 1).data().toString(), QStringLiteral("1918 ősze — ?"));
    }

    void multiLineTitleShowsItsFirstLineInTheGrid() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        // The poem with the identifier 118 keeps a whole poem in its title.
        int row = 0;
        for (Cursor().First(); Cursor().FieldValue("AZ").toInt() != 118; Cursor().Next())
            ++row;
        const QString cell = Grid()->model()->index(row, 0).data().toString();
        QVERIFY(!cell.contains('\n'));
        QVERIFY(Cursor().FieldAsString("CIM").startsWith(cell + "\n"));
    }

    void keysMoveTheCurrentRow_data() {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expectedRow");  // a number, "top", "bottom", "page", "page back", "last" or "same"
        QTest::newRow("Down") << 3 << int(Qt::Key_Down) << 0 << "4";
        QTest::newRow("Up") << 3 << int(Qt::Key_Up) << 0 << "2";
        QTest::newRow("Up on the first row") << 0 << int(Qt::Key_Up) << 0 << "0";
        QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << 0 << "page";
        QTest::newRow("Page Up") << 60 << int(Qt::Key_PageUp) << 0 << "page back";
        QTest::newRow("Page Up near the top") << 5 << int(Qt::Key_PageUp) << 0 << "0";
        QTest::newRow("Ctrl+End") << 0 << int(Qt::Key_End) << int(Qt::ControlModifier) << "last";
        QTest::newRow("Ctrl+Home") << 40 << int(Qt::Key_Home) << int(Qt::ControlModifier) << "0";
        QTest::newRow("Ctrl+Down") << 2 << int(Qt::Key_Down) << int(Qt::ControlModifier) << "bottom";
        QTest::newRow("Ctrl+Page Down") << 2 << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << "bottom";
        QTest::newRow("Ctrl+Up") << 5 << int(Qt::Key_Up) << int(Qt::ControlModifier) << "top";
        QTest::newRow("Ctrl+Page Up") << 5 << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << "top";
        QTest::newRow("Insert changes nothing") << 3 << int(Qt::Key_Insert) << 0 << "same";
        QTest::newRow("Ctrl+Delete changes nothing") << 3 << int(Qt::Key_Delete) << int(Qt::ControlModifier) << "same";
        QTest::newRow("F2 changes nothing") << 3 << int(Qt::Key_F2) << 0 << "same";
        QTest::newRow("typing changes nothing") << 3 << int(Qt::Key_T) << 0 << "same";
    }

    void keysMoveTheCurrentRow() {
        QFETCH(int, startRow);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expectedRow);
        Cursor().MoveBy(startRow);
        const int top = Grid()->rowAt(0);
        const int visible = RowsFullyShown(Grid());
        const QString before = Cursor().FieldAsString("CIM");
        QTest::keyClick(Grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const int row = Cursor().RecNo();
        if (expectedRow == "last") {
            QCOMPARE(row, Cursor().RecordCount() - 1);
            QVERIFY(Cursor().Eof());
        } else if (expectedRow == "top") {
            QCOMPARE(row, top);
        } else if (expectedRow == "bottom") {
            QCOMPARE(row, top + visible - 1);
        } else if (expectedRow == "page") {
            QCOMPARE(row, visible);
        } else if (expectedRow == "page back") {
            QCOMPARE(row, startRow - visible);
        } else if (expectedRow == "same") {
            QCOMPARE(row, startRow);
            QCOMPARE(Cursor().FieldAsString("CIM"), before);
        } else {
            QCOMPARE(row, expectedRow.toInt());
        }
        QCOMPARE(Grid()->currentIndex().row(), row);
        QCOMPARE(Grid()->Indicator()->CurrentRow(), row);
        // The current row stays in view.
        const QRect shown = Grid()->visualRect(Grid()->currentIndex());
        QVERIFY2(Grid()->viewport()->rect().contains(shown), qPrintable(QStringLiteral("row %1 out of view").arg(row)));
    }

    void downOnTheLastRowChangesNothing() {
        QTest::keyClick(Grid(), Qt::Key_End, Qt::ControlModifier);
        const int last = Cursor().RecNo();
        QTest::keyClick(Grid(), Qt::Key_Down);
        QCOMPARE(Cursor().RecNo(), last);
        QCOMPARE(Grid()->currentIndex().row(), last);
    }

    void tabWrapsBetweenCellsAndRows() {
        QCOMPARE(Grid()->currentIndex(), Grid()->model()->index(0, 0));
        QTest::keyClick(Grid(), Qt::Key_Tab);
        QCOMPARE(Grid()->currentIndex(), Grid()->model()->index(0, 1));
        QTest::keyClick(Grid(), Qt::Key_Tab);
        QCOMPARE(Grid()->currentIndex(), Grid()->model()->index(1, 0));
        QCOMPARE(Cursor().RecNo(), 1);
        QTest::keyClick(Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Grid()->currentIndex(), Grid()->model()->index(0, 1));
        QCOMPARE(Cursor().RecNo(), 0);
        QTest::keyClick(Grid(), Qt::Key_Home);
        QCOMPARE(Grid()->currentIndex().column(), 0);
        QTest::keyClick(Grid(), Qt::Key_End);
        QCOMPARE(Grid()->currentIndex().column(), 1);
        QTest::keyClick(Grid(), Qt::Key_Left);
        QCOMPARE(Grid()->currentIndex().column(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
    }

    // Left, Right, Home and End move between the two columns, in the order
    // the reader sees them, and never leave the row.
    void columnKeysMoveBetweenTheColumns_data() {
        QTest::addColumn<bool>("swapped");     // the date column dragged before the title
        QTest::addColumn<int>("startColumn");  // visual
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expectedColumn");  // visual
        QTest::newRow("Right") << false << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("Right in the last column") << false << 1 << int(Qt::Key_Right) << 1;
        QTest::newRow("Left") << false << 1 << int(Qt::Key_Left) << 0;
        QTest::newRow("Left in the first column") << false << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("End") << false << 0 << int(Qt::Key_End) << 1;
        QTest::newRow("Home") << false << 1 << int(Qt::Key_Home) << 0;
        QTest::newRow("Right, columns swapped") << true << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("Left, columns swapped") << true << 1 << int(Qt::Key_Left) << 0;
        QTest::newRow("Home, columns swapped") << true << 1 << int(Qt::Key_Home) << 0;
        QTest::newRow("End, columns swapped") << true << 0 << int(Qt::Key_End) << 1;
    }

    void columnKeysMoveBetweenTheColumns() {
        QFETCH(bool, swapped);
        QFETCH(int, startColumn);
        QFETCH(int, key);
        QFETCH(int, expectedColumn);
        QHeaderView* titles = Grid()->horizontalHeader();
        if (swapped)
            titles->moveSection(1, 0);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                          CellCentre(Grid(), 2, titles->logicalIndex(startColumn)));
        QCOMPARE(titles->visualIndex(Grid()->currentIndex().column()), startColumn);
        QCOMPARE(Cursor().RecNo(), 2);
        QTest::keyClick(Form().windowHandle(), Qt::Key(key));
        QCOMPARE(titles->visualIndex(Grid()->currentIndex().column()), expectedColumn);
        QCOMPARE(Grid()->currentIndex().row(), 2);
        QCOMPARE(Cursor().RecNo(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
    }

    // One row per notch of 120, whichever way and however many notches one
    // turn of the wheel brings; the wheel stops at the first row.
    void wheelMovesOneRowANotch_data() {
        QTest::addColumn<int>("startRow");
        // The turn as the wheel hands it over, in eighths of a degree: 120 a
        // notch, up positive. A fine-stepping wheel or a touchpad hands a
        // notch over in parts.
        QTest::addColumn<QList<int>>("angles");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("a notch down") << 2 << QList<int>{-120} << 3;
        QTest::newRow("a notch up") << 2 << QList<int>{120} << 1;
        QTest::newRow("two notches down in one turn") << 2 << QList<int>{-240} << 4;
        QTest::newRow("three notches up in one turn") << 6 << QList<int>{360} << 3;
        QTest::newRow("a notch up on the first row") << 0 << QList<int>{120} << 0;
        QTest::newRow("two notches up on the second row") << 1 << QList<int>{240} << 0;
        QTest::newRow("a notch down in eight parts") << 2 << QList<int>(8, -15) << 3;
        QTest::newRow("a notch and a half up in parts") << 4 << QList<int>{40, 40, 40, 60} << 3;
        QTest::newRow("half a notch moves nothing") << 2 << QList<int>{-60} << 2;
        QTest::newRow("half a notch down, then up") << 2 << QList<int>{-60, 60, 60} << 2;
    }

    void wheelMovesOneRowANotch() {
        QFETCH(int, startRow);
        QFETCH(QList<int>, angles);
        QFETCH(int, expectedRow);
        Cursor().MoveBy(startRow);
        QCOMPARE(Cursor().RecNo(), startRow);
        // The turn reaches the main window as the window system hands it
        // over, and the event loop delivers it to what is under the pointer.
        const QPoint inGrid = CellCentre(Grid(), startRow, 0);
        const QPoint inWindow = Grid()->viewport()->mapTo(&Form(), inGrid);
        for (const int angle : angles)
            QCoreApplication::postEvent(
                Form().windowHandle(),
                new QWheelEvent(inWindow, Grid()->viewport()->mapToGlobal(inGrid), {}, QPoint(0, angle), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false));
        QTRY_COMPARE(Cursor().RecNo(), expectedRow);
        // Nothing more arrives later.
        QTest::qWait(50);
        QCOMPARE(Cursor().RecNo(), expectedRow);
        QCOMPARE(Grid()->currentIndex().row(), expectedRow);
    }

    void clicksWithEitherButtonSelectARow() {
        QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, CellCentre(Grid(), 4, 1));
        QCOMPARE(Cursor().RecNo(), 4);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(Grid(), 2, 0));
        QCOMPARE(Cursor().RecNo(), 2);
        // An indicator cell selects its row too.
        const QRect indicatorCell(0, Grid()->Indicator()->sectionViewportPosition(6), 11,
                                  Grid()->Indicator()->sectionSize(6));
        QTest::mouseClick(Grid()->Indicator()->viewport(), Qt::LeftButton, {}, indicatorCell.center());
        QCOMPARE(Cursor().RecNo(), 6);
        // A title does not sort and does not move the row.
        const QString firstTitle = Grid()->model()->index(0, 0).data().toString();
        QTest::mouseClick(Grid()->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
        QCOMPARE(Grid()->model()->index(0, 0).data().toString(), firstTitle);
        QCOMPARE(Cursor().RecNo(), 6);
    }

    void doubleClickOpensTheViewerFromEveryPlace_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("a data row") << "row" << 5;
        QTest::newRow("the title row") << "title" << 2;
        QTest::newRow("a title border") << "border" << 2;
        QTest::newRow("the indicator column") << "indicator" << 5;
    }

    void doubleClickOpensTheViewerFromEveryPlace() {
        QFETCH(QString, place);
        QFETCH(int, expectedRow);
        Cursor().MoveBy(2);
        QHeaderView* titles = Grid()->horizontalHeader();
        const TViewerOpening opening = WatchViewer(F(), [&] {
            if (place == "row") {
                DoubleClick(Grid()->viewport(), Qt::LeftButton, CellCentre(Grid(), 5, 0));
            } else if (place == "title") {
                DoubleClick(titles->viewport(), Qt::LeftButton, QPoint(60, titles->height() / 2));
            } else if (place == "border") {
                DoubleClick(titles->viewport(), Qt::LeftButton,
                            QPoint(titles->sectionViewportPosition(1), titles->height() / 2));
            } else {
                const QRect cell(0, Grid()->Indicator()->sectionViewportPosition(5), 11,
                                 Grid()->Indicator()->sectionSize(5));
                DoubleClick(Grid()->Indicator()->viewport(), Qt::LeftButton, cell.center());
            }
        });
        QVERIFY(opening.opened);
        QCOMPARE(opening.row, expectedRow);
        QCOMPARE(titles->sectionSize(0), 450);  // a double click on a border does not resize
        QVERIFY(!Form().Viewer()->BitBtn1->isEnabled());
        QVERIFY(!Form().Viewer()->BitBtn2->isEnabled());
    }

    void doubleClickBelowTheRowsAfterASearchOpensTheViewer() {
        Form().Edit1->setText("zzzqqq-nincs-ilyen");
        Form().BitBtn1Click();
        QCOMPARE(Grid()->model()->rowCount(), 0);
        const TViewerOpening opening =
            WatchViewer(F(), [&] { DoubleClick(Grid()->viewport(), Qt::LeftButton, QPoint(100, 100)); });
        QVERIFY(opening.opened);
        QCOMPARE(opening.row, -1);
    }

    void rightDoubleClickOpensNothing() {
        const TViewerOpening opening =
            WatchViewer(F(), [&] { DoubleClick(Grid()->viewport(), Qt::RightButton, CellCentre(Grid(), 3, 0)); });
        QVERIFY(!opening.opened);
        QCOMPARE(Cursor().RecNo(), 3);  // the first click selected the row
    }

    void aRowThatCannotBeReadIsReportedOnce() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        // A column that the engine fails to compute from the 120th poem on.
        AddFailsFromFunction(Form().FDConnection1->Handle());
        Cursor().Close();
        Cursor().ReplaceSQL("Select *, fails_from(AZ, 120) AS HIBA from tbl_Data");
        Cursor().Open();
        QCOMPARE(Grid()->model()->rowCount(), 525);

        TMessageBoxAnswerer answerer;
        // Scrolling to the end makes the view read rows the cursor cannot fetch.
        Grid()->verticalScrollBar()->setValue(Grid()->verticalScrollBar()->maximum());
        Grid()->viewport()->repaint();
        QTRY_COMPARE(answerer.Seen().size(), 1);
        QTest::qWait(50);
        QCOMPARE(answerer.Seen().size(), 1);
        QCOMPARE(answerer.Seen().first().text, QStringLiteral("[LantorStore][Phys][SQLite] ERROR: olvasási hiba."));
        QCOMPARE(answerer.Seen().first().icon, QMessageBox::Critical);
        // The rows fetched before the failure stay readable: the 116 poems
        // before identifier 120 (100, 111 and 117 are missing).
        QCOMPARE(Cursor().FetchedCount(), 116);
        QCOMPARE(Cursor().Value(115, Cursor().FieldIndex("AZ")).toInt(), 119);
        QCOMPARE(Grid()->model()->index(0, 0).data().toString(), Cursor().Value(0, 0).toString());
    }

    // A column title dragged onto the other moves its column there; the
    // border between two titles dragged widens the column on its left.
    void columnsAreMovedAndWidenedWithTheMouse() {
        QHeaderView* titles = Grid()->horizontalHeader();
        QWidget* surface = titles->viewport();
        const int y = titles->height() / 2;
        const QPoint date(titles->sectionViewportPosition(1) + 60, y);
        QTest::mousePress(surface, Qt::LeftButton, {}, date);
        for (int x = date.x(); x >= 20; x -= 20)
            QTest::mouseMove(surface, QPoint(x, y));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(20, y));
        QCOMPARE(titles->logicalIndex(0), 1);  // the date column comes first now
        QCOMPARE(titles->sectionSize(1), 180);

        const int border = titles->sectionViewportPosition(titles->logicalIndex(1)) - 1;
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(border, y));
        for (int x = border; x <= border + 40; x += 10)
            QTest::mouseMove(surface, QPoint(x, y));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(border + 40, y));
        QCOMPARE(titles->sectionSize(1), 220);
        QCOMPARE(titles->sectionSize(0), 450);
        QCOMPARE(Grid()->model()->index(0, 1).data().toString(), Cursor().FieldAsString("DATUM"));
    }

    // A cell shows as much of its text as fits, cut at the cell's edge: the
    // title column narrowed with the mouse shows the start of each title
    // exactly as the wide column showed it, with no "…" put in its place.
    void aNarrowedColumnCutsItsTextAtTheEdge() {
        QHeaderView* titles = Grid()->horizontalHeader();
        const int narrowed = 60;
        // A title far wider than the narrowed column, not on the current row,
        // whose highlight follows the focus.
        const auto titleWidth = [this](int row) {
            return Grid()->fontMetrics().horizontalAdvance(Grid()->model()->index(row, 0).data().toString());
        };
        int row = 1;
        while (row < RowsFullyShown(Grid()) && titleWidth(row) < narrowed + 30)
            ++row;
        QVERIFY(row < RowsFullyShown(Grid()));
        const auto cellPixels = [this, row] {
            Grid()->viewport()->repaint();
            const QRect cell = Grid()->visualRect(Grid()->model()->index(row, 0));
            return Grid()->viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage wide = cellPixels();
        QWidget* surface = titles->viewport();
        const int y = titles->height() / 2;
        const int border = titles->sectionViewportPosition(1) - 1;
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(border, y));
        for (int x = border; x >= narrowed; x -= 20)
            QTest::mouseMove(surface, QPoint(x, y));
        QTest::mouseMove(surface, QPoint(narrowed, y));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(narrowed, y));
        QCOMPARE(titles->sectionSize(0), 450 - (border - narrowed));
        const QImage narrow = cellPixels();
        QCOMPARE(narrow.height(), wide.height());
        QVERIFY(narrow.width() < wide.width());
        int differing = 0;
        for (int py = 0; py < narrow.height(); ++py) {
            for (int px = 0; px < narrow.width(); ++px)
                differing += narrow.pixel(px, py) != wide.pixel(px, py);
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels of \"%2\" differ from the wide column's")
                                                .arg(differing)
                                                .arg(Grid()->model()->index(row, 0).data().toString())));
    }

    void movedAndWidenedColumnsSurviveASearch() {
        QHeaderView* titles = Grid()->horizontalHeader();
        titles->moveSection(1, 0);
        titles->resizeSection(0, 300);
        Form().Edit1->setText("a");
        Form().BitBtn1Click();
        Form().BitBtn2Click();
        QCOMPARE(titles->logicalIndex(0), 1);
        QCOMPARE(titles->sectionSize(0), 300);
        // A new window starts with the layout of the table again.
        TForm1 fresh;
        QCOMPARE(fresh.DBGrid1->horizontalHeader()->logicalIndex(0), 0);
        QCOMPARE(fresh.DBGrid1->horizontalHeader()->sectionSize(0), 450);
    }
};

LANTOR_TEST_MAIN(TMainWindowTest)
#include "test_mainwindow.moc"
