// Work deferred until the program has painted its first window.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestSupport.h"

#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Writes what happened, in order, into a shared log: "paint" for every paint
// event of the widget it watches.
class TPaintLog : public QObject {
public:
    // Parented to the widget, so it is destroyed with it. The log it writes to must outlive the
    // widget.
    TPaintLog(QWidget* widget, QStringList& log) : QObject(widget), v_log(log) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            v_log.append(QStringLiteral("paint"));
        // Returns the base result, so the paint still reaches the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    QStringList& v_log;
};

// Lets queued events and zero-delay timers run.
void SpinEventLoop() {
    // Several rounds, each with a short wait, let work that posts further work, such as a
    // zero-delay timer queuing an event, run to the end.
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

}  // namespace

class TAfterFirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    // A widget that is never shown gets no paint, so the action must not run. Showing it lets the
    // action run once.
    void waitsForAPaint() {
        QObject context;
        int runs = 0;
        AfterFirstPaint(&context, [&runs] { ++runs; });
        QWidget hidden;
        hidden.resize(50, 50);
        SpinEventLoop();
        QCOMPARE(runs, 0);
        // Clean up the watcher by letting it see a paint.
        hidden.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hidden));
        QTRY_COMPARE(runs, 1);
    }

    // With two windows, the second is shown after the action has run, so its first paint must not
    // run the action again.
    void runsOnceAfterTheFirstPaintOfAnyWindow_data() {
        QTest::addColumn<int>("windows");
        QTest::newRow("one window") << 1;
        QTest::newRow("a second window shown later") << 2;
    }

    void runsOnceAfterTheFirstPaintOfAnyWindow() {
        QFETCH(int, windows);
        QStringList log;
        QObject context;
        AfterFirstPaint(&context, [&log] { log.append(QStringLiteral("action")); });

        std::vector<std::unique_ptr<QWidget>> shown;
        for (int i = 0; i < windows; ++i) {
            shown.push_back(std::make_unique<QWidget>());
            // The log filter is owned by the widget, which frees it.
            new TPaintLog(shown.back().get(), log);
            shown.back()->resize(80, 40);
            shown.back()->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown.back().get()));
            // For the second window the action is already logged, so this passes at once.
            QTRY_VERIFY(log.contains(QStringLiteral("action")));
        }
        // repaint paints the first window again at once, one more chance for a second run.
        shown.front()->repaint();
        SpinEventLoop();

        QCOMPARE(log.count(QStringLiteral("action")), 1);
        // The log starts with a paint, so the action came after a paint, not before one.
        QCOMPARE(log.first(), QStringLiteral("paint"));
    }

    // The context is destroyed before any paint, and the action must be dropped with it.
    void neverRunsOnceItsContextIsGone() {
        int runs = 0;
        auto context = std::make_unique<QObject>();
        AfterFirstPaint(context.get(), [&runs] { ++runs; });
        context.reset();
        QWidget window;
        window.resize(80, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.repaint();
        SpinEventLoop();
        QCOMPARE(runs, 0);
    }
};

LANTOR_TEST_MAIN(TAfterFirstPaintTest)
#include "test_after_first_paint.moc"
