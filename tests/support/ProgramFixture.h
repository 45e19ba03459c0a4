#pragma once

// The window fixture of the widget tests: a fresh working folder with both
// windows made as the program entry makes them, taken as far into the
// start as a test needs, and the helpers several tests drive them with.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestSupport.h"

#include "store/TDataSource.h"
#include "store/TFDConnection.h"
#include "store/TFDQuery.h"
#include "ui/Forms.h"
#include "ui/controls/TDBGrid.h"
#include "ui/controls/TDBNavigator.h"

#include <QCursor>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QUrl>

#include <functional>

// Runs a real event loop for a while, so that it goes idle as the program's
// own loops do.
inline void RunIdleMoments(int milliseconds = 30) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Puts the pointer on a point of the screen outside every window of the
// program, below and right of the main window `form`.
inline void PointNowhere(const QWidget& form) {
    QCursor::setPos(form.frameGeometry().bottomRight() + QPoint(20, 20));
}

// How far a fixture takes the program before the test goes on. Each of the
// first five includes the ones before it.
enum class TProgramStart {
    Made,         // both windows made, neither shown: the start-up has not run
    Shown,        // the main window shown, which runs the start-up sequence
    OnScreen,     // ... and exposed on the screen
    Active,       // ... and the active window
    PointerAway,  // ... with the pointer outside every window, idle moments run
    // What the links hand over recorded instead of opened, the main window
    // shown and the About page in front.
    AboutPage,
};

// The main window and the viewer made by CreateForms in a fresh working
// folder, as the program entry makes them. A message box the start shows
// is unexpected and fails the test; a test that answers the start's boxes
// uses StartProgram (support/StartedProgram.h).
struct TProgramFixture {
    TScopedWorkingFolder folder;
    TForms forms = CreateForms();
    // What the links handed over, in order, after RecordOpenedLinks.
    QList<QUrl> openedLinks;

    explicit TProgramFixture(TProgramStart start = TProgramStart::Made) {
        TApplication::Instance()->ClearEndRequest();
        Start(start);
    }

    TProgramFixture(const TProgramFixture&) = delete;
    TProgramFixture& operator=(const TProgramFixture&) = delete;
    TProgramFixture(TProgramFixture&&) = delete;
    TProgramFixture& operator=(TProgramFixture&&) = delete;
    ~TProgramFixture() = default;

    // Takes the program, made and not yet shown, as far as `start` says.
    void Start(TProgramStart start = TProgramStart::OnScreen) {
        switch (start) {
        case TProgramStart::Made:
            return;
        case TProgramStart::AboutPage:
            RecordOpenedLinks();
            Main().show();
            Main().Bemutatkozs1Click();
            return;
        default:
            break;
        }
        Main().show();
        if (start == TProgramStart::Shown)
            return;
        QVERIFY(QTest::qWaitForWindowExposed(&Main()));
        if (start == TProgramStart::OnScreen)
            return;
        Activate();
        if (start == TProgramStart::Active)
            return;
        PointNowhere(Main());
        RunIdleMoments();
    }

    TForm1& Main() const { return *forms.form1; }
    TForm2& Viewer() const { return *forms.form2; }
    TFDQuery& Query() const { return *forms.form1->FDQuery1; }

    // Asks the window system to activate the main window and waits until it
    // is the active window.
    void Activate() const {
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
    }

    // The desktop replaced by a recorder of what the links hand over.
    void RecordOpenedLinks() {
        Main().SetUrlOpener([this](const QUrl& url) { openedLinks.append(url); });
    }

    // Points the main window's cursor at another anthology file and opens
    // it again there.
    void ReopenOver(const QString& path) const {
        Query().Close();
        Main().FDConnection1->Disconnect();
        Main().FDConnection1->SetDatabase(path);
        Query().Open();
    }

    // A control of the main window by its name.
    QWidget* Control(const QString& name) const { return Main().findChild<QWidget*>(name); }

    TNavButton* Button(TNavigateBtn kind) const { return Viewer().DBNavigator1->Button(kind); }

    // The enabled states of first, prior, next and last as "1"/"0" letters.
    QString NavigatorStates() const {
        QString states;
        for (const TNavigateBtn kind :
             {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext, TNavigateBtn::nbLast})
            states += Button(kind)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    // A search for `phrase` started by the search button's handler.
    void Search(const QString& phrase) const {
        Main().Edit1->setText(phrase);
        Main().BitBtn1Click();
    }

    // A field of any row of the cursor, fetching as far as needed.
    QString FieldOfRow(int row, const char* field) const {
        Query().EnsureFetched(row);
        return Query().Value(row, Query().FieldIndex(QString::fromLatin1(field))).toString();
    }
    int RowCount() const { return Query().RecordCount(); }

    // Makes `row` the grid's current row with a real click, then double
    // clicks it: the viewer opens modally on it. `whileOpen` runs with the
    // viewer on screen; the viewer is closed afterwards if it is still open.
    // Returns whether the viewer was seen open.
    bool OpenViewerOnRow(int row, const std::function<void()>& whileOpen) const {
        TDBGrid* grid = Main().DBGrid1;
        QPoint where(grid->viewport()->width() - 20, grid->viewport()->height() - 5);
        if (row >= 0) {
            const QModelIndex index = grid->model()->index(row, 0);
            grid->scrollTo(index);
            where = grid->visualRect(index).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, where);
        }
        return OpenViewerByDoubleClick(grid->viewport(), where, whileOpen);
    }

    bool OpenViewerByDoubleClick(QWidget* target, const QPoint& where, const std::function<void()>& whileOpen) const {
        bool seenOpen = false;
        QPointer<TForm2> viewer = &Viewer();
        QTimer::singleShot(0, viewer, [&, viewer] {
            seenOpen = viewer->isVisible() && QApplication::activeModalWidget() == viewer &&
                       QTest::qWaitFor([&] { return QApplication::activeWindow() == viewer; });
            if (seenOpen)
                whileOpen();
            if (viewer && viewer->isVisible())
                viewer->close();
        });
        // A viewer that never comes back would hang the whole run.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, viewer, [viewer] {
            if (viewer)
                viewer->close();
        });
        watchdog.start(60000);
        QTest::mouseDClick(target, Qt::LeftButton, {}, where);
        QTest::mouseRelease(target, Qt::LeftButton, {}, where);
        return seenOpen;
    }
};
