#pragma once

// The program's application object and its real main window and viewer,
// started in a fresh working folder the way the program entry starts them,
// for the in-process benchmarks (offscreen).
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/StartedProgram.h"

#include "store/TDataSource.h"
#include "store/TFDQuery.h"
#include "ui/controls/TDBGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPlainTextEdit>

namespace bench {

struct TRunningProgram {
    TApplication application;
    TScopedWorkingFolder folder;
    TStartedProgram program;

    TRunningProgram(int& argc, char** argv) : application(argc, argv), program(StartProgram()) {
        QCoreApplication::processEvents();
    }
    TForm1& Form1() { return *program.form1; }
    TForm2& Form2() { return *program.form2; }
    TFDQuery& Query() { return *program.form1->FDQuery1; }
};

// The main of a benchmark of the main window and the viewer: starts the
// program and runs `measure` on the main window, the viewer and the cursor.
template <typename TMeasure>
int RunProgram(int& argc, char** argv, TMeasure measure) {
    TRunningProgram running(argc, argv);
    measure(running.Form1(), running.Form2(), running.Query());
    return 0;
}

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int Count() const { return v_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++v_count;
        return false;
    }

private:
    int v_count = 0;
};

// Lets the pending events run, which paints what changed; when that did not
// paint `widget`, paints it at once. Either way `widget` has painted when
// this returns, once.
inline void ProcessEventsUntilPainted(QWidget* widget) {
    static QHash<QWidget*, TPaintCounter*> counters;
    TPaintCounter*& counter = counters[widget];
    if (!counter)
        counter = new TPaintCounter(widget);
    const int before = counter->Count();
    QCoreApplication::processEvents();
    if (counter->Count() == before)
        widget->repaint();
}

// The grid's data area painted, so the rows on its first screen have been read.
inline void PaintGrid(TForm1& form) {
    ProcessEventsUntilPainted(form.DBGrid1->viewport());
}

// The viewer's text painted.
inline void PaintViewerText(TForm2& viewer) {
    ProcessEventsUntilPainted(viewer.Memo1->viewport());
}

}  // namespace bench
