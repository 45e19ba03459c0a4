// The hint line and the tooltips: the long hint of whatever the pointer or
// the menu highlight is on, written into panel 0 only when it changes, in
// every window's event loop; tooltips only where the hint display setting
// is on.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProgramFixture.h"

#include "ui/Unit2.h"
#include "ui/controls/Hints.h"
#include "ui/controls/TDBGrid.h"
#include "ui/controls/TDBNavigator.h"
#include "ui/controls/THintLine.h"
#include "ui/controls/TStatusBar.h"
#include "ui/controls/TTooltips.h"

#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolTip>

namespace {

const QString GridHint = QStringLiteral("Dupla klikk: aktuális tétel megtekintése.");
const QString SearchHint = QStringLiteral("Keresés indítása !");
const QString WebHint = QStringLiteral("Cím behívása Internet programba !");
const QString MailHint = QStringLiteral("E-mail küldése a készítőnek !");

void PointAt(const QWidget* widget, QPoint local = QPoint(-1, -1)) {
    if (local == QPoint(-1, -1))
        local = widget->rect().center();
    QCursor::setPos(widget->mapToGlobal(local));
}

// Moves the pointer onto `widget` and then, one pixel on, hands a move to
// the widget's own window: the offscreen screen knows no stacking order and
// gives the pointer's moves to the window created first, here the main
// window under the modal viewer.
void RestOn(const QWidget* widget) {
    PointAt(widget);
    QCoreApplication::processEvents();
    const QWidget* window = widget->window();
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, widget->rect().center() + QPoint(1, 0)));
}

// Where the tooltip on the screen is.
QRect ShownTooltipGeometry() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            return window->geometry();
    }
    return {};
}

QString HintLine(const TForm1& form) {
    return form.StatusBar1->PanelText(0);
}

// A control with a hint of its own on each page, to point at first.
QString HintedControlOfPage(int page) {
    static const QStringList names = {"DBGrid1", "BitBtn1", "Label6"};
    return names.at(page);
}

// Runs `whileOpen` from inside the viewer's modal loop, then closes it.
void WithViewerOpen(TForm1& form, const std::function<void(TForm2&)>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, &form, [&] {
        TForm2* viewer = form.Viewer();
        QVERIFY(viewer->isVisible());
        whileOpen(*viewer);
        ran = true;
        viewer->reject();
    });
    form.DBGrid1DblClick();
    QVERIFY(ran);
}

}  // namespace

class THintLineTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QToolTip::hideText(); }

    void FollowsThePointerOverTheMainWindow_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("where");  // (-1, -1): the centre
        QTest::addColumn<QString>("expected");
        const QPoint centre(-1, -1);
        QTest::newRow("grid rows") << 0 << "DBGrid1" << centre << GridHint;
        QTest::newRow("grid title row") << 0 << "DBGrid1" << QPoint(200, 6) << GridHint;
        QTest::newRow("list page tab") << 0 << "PageControl1" << QPoint(20, 10) << "";
        QTest::newRow("status bar") << 0 << "StatusBar1" << centre << "";
        QTest::newRow("search button") << 1 << "BitBtn1" << centre << SearchHint;
        QTest::newRow("reset button") << 1 << "BitBtn2" << centre << SearchHint;
        QTest::newRow("label without hint") << 1 << "Label10" << centre << "";
        QTest::newRow("phrase field") << 1 << "Edit1" << centre << "";
        QTest::newRow("page area") << 1 << "TabSheet2" << QPoint(5, 5) << "";
        QTest::newRow("mail link") << 2 << "Label5" << centre << MailHint;
        QTest::newRow("web link") << 2 << "Label6" << centre << WebHint;
        QTest::newRow("store link") << 2 << "Label9" << centre << WebHint;
        QTest::newRow("title") << 2 << "Label1" << centre << "";
    }

    void FollowsThePointerOverTheMainWindow() {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QPoint, where);
        QFETCH(QString, expected);
        TProgramFixture fixture(TProgramStart::PointerAway);
        fixture.Main().PageControl1->setCurrentIndex(page);

        // Start from a different hint, so the expected one is a change.
        if (expected.isEmpty())
            PointAt(fixture.Control(HintedControlOfPage(page)));
        else
            PointNowhere(fixture.Main());
        RunIdleMoments();
        QVERIFY(HintLine(fixture.Main()) != expected);

        PointAt(fixture.Control(control), where);
        RunIdleMoments();
        QCOMPARE(HintLine(fixture.Main()), expected);
        QCOMPARE(fixture.Main().HintLine()->ApplicationHint(), expected);
    }

    void EmptyOverNoWindowOfTheProgram() {
        TProgramFixture fixture(TProgramStart::PointerAway);
        PointAt(fixture.Main().DBGrid1);
        RunIdleMoments();
        QCOMPARE(HintLine(fixture.Main()), GridHint);
        PointNowhere(fixture.Main());
        RunIdleMoments();
        QCOMPARE(HintLine(fixture.Main()), QString());
        QCOMPARE(LongHintAt(QCursor::pos()), QString());
    }

    void WritesOnlyWhenTheHintChanges() {
        TProgramFixture fixture(TProgramStart::PointerAway);
        PointAt(fixture.Main().DBGrid1);
        RunIdleMoments();
        QCOMPARE(HintLine(fixture.Main()), GridHint);

        // Someone else writes the line; the pointer stays where it was.
        fixture.Main().StatusBar1->SetPanelText(0, QStringLiteral("más szöveg"));
        RunIdleMoments();
        PointAt(fixture.Main().DBGrid1, QPoint(30, 60));
        RunIdleMoments();
        QCOMPARE(HintLine(fixture.Main()), QStringLiteral("más szöveg"));

        PointAt(fixture.Main().StatusBar1);
        RunIdleMoments();
        QCOMPARE(HintLine(fixture.Main()), QString());
    }

    void FollowsTheMenuHighlight() {
        TProgramFixture fixture(TProgramStart::PointerAway);
        TForm1& form = fixture.Main();
        PointAt(form.DBGrid1);
        RunIdleMoments();
        QCOMPARE(HintLine(form), GridHint);

        form.MainMenu1->setActiveAction(form.Lehetsgek1->menuAction());
        QTRY_VERIFY(form.Lehetsgek1->isVisible());
        QCOMPARE(HintLine(form), QStringLiteral("Kérem válasszon !"));
        // The pointer is still on the grid; idle moments leave the menu's hint.
        RunIdleMoments();
        QCOMPARE(HintLine(form), QStringLiteral("Kérem válasszon !"));

        const QList<std::pair<QAction*, QString>> highlights = {
            {form.Lexikon1, QStringLiteral("Adatok megtekintése !")},
            {form.Keress1, QStringLiteral("Adatok keresése !")},
            {form.Bemutatkozs1, QStringLiteral("Névjegy !")},
            {form.Kilps1, QStringLiteral("Program hasznáéatának befejezése !")},
        };
        for (const auto& [action, hint] : highlights) {
            form.Lehetsgek1->setActiveAction(action);
            QCOMPARE(HintLine(form), hint);
            RunIdleMoments();
            QCOMPARE(HintLine(form), hint);
        }

        // The pointer on the separator highlights nothing.
        PointAt(form.Lehetsgek1, form.Lehetsgek1->actionGeometry(form.N1).center());
        RunIdleMoments();
        QCOMPARE(HintLine(form), QString());
        // The pointer on an entry highlights it.
        PointAt(form.Lehetsgek1, form.Lehetsgek1->actionGeometry(form.Keress1).center());
        RunIdleMoments();
        QCOMPARE(HintLine(form), QStringLiteral("Adatok keresése !"));

        // The keys skip the separator.
        form.Lehetsgek1->setActiveAction(form.Kilps1);
        QTest::keyClick(form.Lehetsgek1, Qt::Key_Up);
        QCOMPARE(form.Lehetsgek1->activeAction(), form.Bemutatkozs1);
        QCOMPARE(HintLine(form), QStringLiteral("Névjegy !"));

        form.Lehetsgek1->hide();
        QCOMPARE(HintLine(form), QString());
        QCOMPARE(form.PageControl1->currentIndex(), 0);

        // Once the menu is closed the pointer decides again.
        PointAt(form.DBGrid1);
        RunIdleMoments();
        QCOMPARE(HintLine(form), GridHint);
    }

    void MenuOpenedByItsAccessKey() {
        TProgramFixture fixture(TProgramStart::PointerAway);
        TForm1& form = fixture.Main();
        QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(form.Lehetsgek1->isVisible());
        // The keyboard opens the drop-down with its first entry highlighted.
        QCOMPARE(form.Lehetsgek1->activeAction(), form.Lexikon1);
        QCOMPARE(HintLine(form), QStringLiteral("Adatok megtekintése !"));
        QTest::keyClick(form.Lehetsgek1, Qt::Key_Down);
        QCOMPARE(HintLine(form), QStringLiteral("Adatok keresése !"));
        // Escape closes the drop-down back to the highlighted bar item; leaving
        // the menu mode empties the line before the pointer (on the grid) is
        // looked at again.
        PointAt(form.DBGrid1);
        QTest::keyClick(form.Lehetsgek1, Qt::Key_Escape);
        QVERIFY(!form.Lehetsgek1->isVisible());
        QCOMPARE(HintLine(form), QStringLiteral("Kérem válasszon !"));
        QTest::keyClick(form.MainMenu1, Qt::Key_Escape);
        QCOMPARE(HintLine(form), QString());
        RunIdleMoments();
        QCOMPARE(HintLine(form), GridHint);
    }

    void ExitPromptStaysWhileTheQuestionIsOpen_data() {
        QTest::addColumn<bool>("throughTheMenu");
        QTest::newRow("menu exit") << true;
        QTest::newRow("closing the window") << false;
    }

    void ExitPromptStaysWhileTheQuestionIsOpen() {
        QFETCH(bool, throughTheMenu);
        TProgramFixture fixture(TProgramStart::PointerAway);
        TForm1& form = fixture.Main();
        PointAt(form.DBGrid1, QPoint(40, 40));
        RunIdleMoments();
        QCOMPARE(HintLine(form), GridHint);

        QStringList seenWhileOpen;
        TMessageBoxAnswerer answerer(TMessageBoxAnswerer::Always(QMessageBox::No), [&](TSeenMessage& seen) {
            // Idle moments with the pointer on the grid, then on the box itself,
            // then outside every window: the question's prompt stays.
            RunIdleMoments(60);
            seenWhileOpen.append(HintLine(form));
            auto* box = QApplication::activeModalWidget();
            PointAt(box);
            RunIdleMoments(60);
            seenWhileOpen.append(HintLine(form));
            PointNowhere(form);
            RunIdleMoments(60);
            seenWhileOpen.append(HintLine(form));
            seen.hintLineWhileOpen = HintLine(form);
        });
        if (throughTheMenu)
            form.Kilps1Click();
        else
            form.close();

        QCOMPARE(answerer.Seen().size(), 1);
        QCOMPARE(answerer.Seen().first().caption, QStringLiteral("Figyelem:"));
        QCOMPARE(seenWhileOpen, QStringList(3, QStringLiteral("Program használatásan befejezése ?")));
        QVERIFY(form.isVisible());
        QCOMPARE(HintLine(form), QString());
    }

    void FollowsThePointerInsideTheOpenViewer_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first (disabled)") << int(TNavigateBtn::nbFirst) << "Első rekord !";
        QTest::newRow("prior (disabled)") << int(TNavigateBtn::nbPrior) << "Előző rekord !";
        QTest::newRow("next") << int(TNavigateBtn::nbNext) << "Következő rekord !";
        QTest::newRow("last") << int(TNavigateBtn::nbLast) << "Utolsó rekord !";
    }

    void FollowsThePointerInsideTheOpenViewer() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        TProgramFixture fixture(TProgramStart::PointerAway);
        TForm1& form = fixture.Main();

        QStringList seen;
        WithViewerOpen(form, [&](TForm2& viewer) {
            QWidget* button = viewer.DBNavigator1->Button(TNavigateBtn(kind));
            PointAt(button);
            RunIdleMoments(60);
            seen.append(HintLine(form));
            // Anywhere else in the viewer the line is empty.
            PointAt(viewer.Memo1);
            RunIdleMoments(60);
            seen.append(HintLine(form));
            PointAt(button);
            RunIdleMoments(60);
            seen.append(HintLine(form));
        });
        QCOMPARE(seen, (QStringList{expected, QString(), expected}));
    }

    void FollowsThePointerInAnyModalWindow() {
        // A window the main window does not know about, run by its own modal
        // loop: the line still follows the pointer there.
        TProgramFixture fixture(TProgramStart::PointerAway);
        TForm1& form = fixture.Main();
        QDialog dialog(&form);
        dialog.resize(200, 120);
        SetHint(&dialog, QStringLiteral("ablak|Az ablak súgója"));
        auto* hinted = new QPushButton(QStringLiteral("a"), &dialog);
        hinted->setGeometry(10, 10, 80, 30);
        // Split at the first "|": what follows it, bars included, is the long part.
        SetHint(hinted, QStringLiteral("gomb|A gomb|súgója"));
        auto* plain = new QLabel(QStringLiteral("b"), &dialog);
        plain->setGeometry(10, 60, 80, 30);

        QStringList seen;
        QTimer::singleShot(0, &dialog, [&] {
            PointAt(hinted);
            QTimer::singleShot(60, &dialog, [&] {
                seen.append(HintLine(form));
                PointAt(plain);  // no hint of its own: the window's counts
                QTimer::singleShot(60, &dialog, [&] {
                    seen.append(HintLine(form));
                    dialog.reject();
                });
            });
        });
        dialog.exec();
        QCOMPARE(seen, (QStringList{"A gomb|súgója", "Az ablak súgója"}));
    }

    void HintSplitsAtItsFirstBar_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shortPart");
        QTest::addColumn<QString>("longPart");
        QTest::newRow("short and long") << "Első rekord|Első rekord !"
                                        << "Első rekord"
                                        << "Első rekord !";
        QTest::newRow("no bar: both parts") << "Névjegy !"
                                            << "Névjegy !"
                                            << "Névjegy !";
        QTest::newRow("two bars") << "a|b|c"
                                  << "a"
                                  << "b|c";
        QTest::newRow("nothing before the bar") << "|hosszú"
                                                << ""
                                                << "hosszú";
        QTest::newRow("nothing after the bar") << "rövid|"
                                               << "rövid"
                                               << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void HintSplitsAtItsFirstBar() {
        QFETCH(QString, hint);
        QFETCH(QString, shortPart);
        QFETCH(QString, longPart);
        const THint parts = SplitHint(hint);
        QCOMPARE(parts.shortPart, shortPart);
        QCOMPARE(parts.longPart, longPart);
    }

    void TooltipsOnlyWhereTheSettingIsOn_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grid") << 0 << "DBGrid1"
                              << "";
        QTest::newRow("tabs") << 0 << "PageControl1"
                              << "";
        QTest::newRow("search button") << 1 << "BitBtn1"
                                       << "";
        QTest::newRow("reset button") << 1 << "BitBtn2"
                                      << "";
        QTest::newRow("title") << 2 << "Label1"
                               << "";
        QTest::newRow("mail link") << 2 << "Label5" << MailHint;
        QTest::newRow("web link") << 2 << "Label8" << WebHint;
        QTest::newRow("store link") << 2 << "Label9" << WebHint;
    }

    void TooltipsOnlyWhereTheSettingIsOn() {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, expected);
        TProgramFixture fixture(TProgramStart::PointerAway);
        fixture.Main().PageControl1->setCurrentIndex(page);
        QWidget* widget = fixture.Control(control);
        QCOMPARE(TooltipFor(widget), expected);

        // The request the application makes when the pointer rests there.
        const QPoint local = widget->rect().center();
        QHelpEvent request(QEvent::ToolTip, local, widget->mapToGlobal(local));
        QCoreApplication::sendEvent(widget, &request);
        QCOMPARE(QToolTip::isVisible(), !expected.isEmpty());
        if (!expected.isEmpty())
            QCOMPARE(QToolTip::text(), expected);
    }

    void TooltipComesUpAfterTheRestAndGoesAway() {
        TProgramFixture fixture(TProgramStart::PointerAway);
        TForm1& form = fixture.Main();
        form.PageControl1->setCurrentIndex(2);
        RunIdleMoments();

        // The platform asks the style how long the pointer must rest.
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);

        // The times seen are the timers' own, give or take a few milliseconds
        // each way (timers may fire up to 5 % early), plus the polling of the
        // checks and the lateness of a busy machine: the windows below allow
        // that, and nothing that is another figure.
        QElapsedTimer sinceRest;
        PointAt(form.Label6);
        sinceRest.start();
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        const qint64 upAfter = sinceRest.elapsed();
        QCOMPARE(QToolTip::text(), WebHint);
        QVERIFY2(upAfter >= 475 && upAfter < 900, qPrintable(QString::number(upAfter)));
        // Just below the pointer.
        const QPoint pointer = QCursor::pos();
        const QRect tip = ShownTooltipGeometry();
        QVERIFY2(tip.top() > pointer.y() && tip.top() <= pointer.y() + 40 && qAbs(tip.left() - pointer.x()) <= 20,
                 qPrintable(QStringLiteral("pointer at %1, %2; tooltip at %3, %4")
                                .arg(pointer.x())
                                .arg(pointer.y())
                                .arg(tip.left())
                                .arg(tip.top())));

        QElapsedTimer shown;
        shown.start();
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);
        const qint64 stayed = shown.elapsed();
        QVERIFY2(stayed >= 2250 && stayed < 3000, qPrintable(QString::number(stayed)));
        // The hint line showed the same text meanwhile.
        RunIdleMoments();
        QCOMPARE(HintLine(form), WebHint);
    }

    void NextTooltipComesAtOnceAndLeavingHidesIt() {
        TProgramFixture fixture(TProgramStart::PointerAway);
        TForm1& form = fixture.Main();
        form.PageControl1->setCurrentIndex(2);
        RunIdleMoments();

        PointAt(form.Label6);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        QCOMPARE(QToolTip::text(), WebHint);

        // On to the next link while this one shows: no new wake-up delay.
        QElapsedTimer moved;
        PointAt(form.Label5);
        moved.start();
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible() && QToolTip::text() == MailHint, 3000);
        QVERIFY2(moved.elapsed() < 400, qPrintable(QString::number(moved.elapsed())));

        // Leaving for a label without a tooltip takes it away, long before it
        // would expire.
        PointAt(form.Label13);
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1500);
    }

    // On the first row first and prior are disabled: their tooltips come up all
    // the same, as their hints reach the hint line.
    void NavigatorShowsItsShortHintAsTooltip_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("expectedTooltip");
        QTest::addColumn<QString>("expectedLine");
        QTest::newRow("first (disabled)") << int(TNavigateBtn::nbFirst) << false << "Első rekord"
                                          << "Első rekord !";
        QTest::newRow("prior (disabled)") << int(TNavigateBtn::nbPrior) << false << "Előző rekord"
                                          << "Előző rekord !";
        QTest::newRow("next") << int(TNavigateBtn::nbNext) << true << "Következő rekord"
                              << "Következő rekord !";
        QTest::newRow("last") << int(TNavigateBtn::nbLast) << true << "Utolsó rekord"
                              << "Utolsó rekord !";
    }

    void NavigatorShowsItsShortHintAsTooltip() {
        QFETCH(int, kind);
        QFETCH(bool, enabled);
        QFETCH(QString, expectedTooltip);
        QFETCH(QString, expectedLine);
        TProgramFixture fixture(TProgramStart::PointerAway);
        TForm1& form = fixture.Main();
        QString tooltip;
        QString line;
        WithViewerOpen(form, [&](TForm2& viewer) {
            QVERIFY(QTest::qWaitForWindowActive(&viewer));
            QWidget* button = viewer.DBNavigator1->Button(TNavigateBtn(kind));
            QCOMPARE(button->isEnabled(), enabled);
            RestOn(button);
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (QToolTip::isVisible())
                    loop.quit();
            });
            poll.start(20);
            QTimer::singleShot(3000, &loop, &QEventLoop::quit);
            loop.exec();
            tooltip = QToolTip::isVisible() ? QToolTip::text() : QString();
            line = HintLine(form);
        });
        QCOMPARE(tooltip, expectedTooltip);
        QCOMPARE(line, expectedLine);
    }
};

LANTOR_TEST_MAIN(THintLineTest)
#include "test_hintline.moc"
