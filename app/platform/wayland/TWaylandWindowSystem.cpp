// The Wayland window system: the program's own title bar and outline for its
// windows of fixed size, the keys a title bar stands for, and a size the
// compositor may change without breaking the protocol.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/platform/wayland/TWaylandWindowSystem.h"

#include "app/platform/wayland/TTitleBar.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The one-pixel outline around a window without the compositor's frame,
// drawn over the window's edge, where no control lies.
class TWindowOutline : public QWidget {
public:
    explicit TWindowOutline(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("WindowOutline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        window->installEventFilter(this);
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            Follow();
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    void Follow() {
        setGeometry(parentWidget()->rect());
        raise();
    }
};

// Lets the compositor give a window of fixed size any size. A compositor may
// still ask a window to take the whole screen (a maximise key of its own, a
// window menu), and the protocol requires the window to take the size it is
// given there: one whose size cannot change would break the protocol and
// lose the connection, and with it the program. So the native window may
// take any size, while the window's own size stays fixed; it asks at once to
// return to the normal state (see TWindowSystem::PrepareFixedWindow), and the
// compositor's answer gives it its own size back. The program never resizes
// the window itself: a size it chose could cross a request of the
// compositor's that it has already agreed to.
class TNativeSizeFreedom : public QObject {
public:
    explicit TNativeSizeFreedom(QWidget* window) : QObject(window), v_window(window) {
        window->installEventFilter(this);
        Lift();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // After the window's own handling, which may fix its size again.
        if (watched == v_window && (event->type() == QEvent::Show || event->type() == QEvent::PlatformSurface))
            QTimer::singleShot(0, this, [this] { Lift(); });
        return false;
    }

private:
    void Lift() {
        if (QWindow* native = v_window->windowHandle())
            native->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    QWidget* v_window;
};

// Moves the window's content in by `insets` and grows a window of fixed size
// by them: a window laid out by a layout through its content margins, one
// whose controls stand at fixed places by moving each of them.
void MakeRoomForTitleBar(QWidget* window, const QMargins& insets) {
    const bool fixedSize = window->minimumSize() == window->maximumSize();
    const QSize size = window->minimumSize();
    if (window->layout()) {
        window->setContentsMargins(window->contentsMargins() + insets);
    } else {
        for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow())
                child->move(child->pos() + QPoint(insets.left(), insets.top()));
        }
    }
    if (fixedSize && !size.isEmpty())
        window->setFixedSize(size.grownBy(insets));
}

class TWaylandWindowSystem : public TWindowSystem {
public:
    void PrepareFixedWindow(QWidget* window) override {
        TWindowSystem::PrepareFixedWindow(window);
        if (window->findChild<TTitleBar*>(QString(), Qt::FindDirectChildrenOnly))
            return;
        // A frameless window is one whose title bar the toolkit leaves alone;
        // its buttons are known from the flags it had before.
        window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
        MakeRoomForTitleBar(window, TTitleBar::WindowInsets);
        auto* titleBar = new TTitleBar(window);
        new TWindowOutline(window);
        new TNativeSizeFreedom(window);
        // The keys of a title bar, which the compositor leaves to the program.
        auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window);
        QObject::connect(closeKey, &QShortcut::activated, window, &QWidget::close);
        auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
        QObject::connect(menuKey, &QShortcut::activated, titleBar, [titleBar] {
            titleBar->ShowSystemMenu(titleBar->mapToGlobal(QPoint(0, titleBar->height())));
        });
    }

    QMargins ExpectedFrameMargins(QWidget*) override { return {}; }

    // The title bar and outline the program draws are part of the window and
    // grow with it; the compositor draws nothing around it.
    std::optional<QSize> FramedScreenSize(const QSize& size, qreal scale) override {
        return ScaledSize(size.grownBy(TTitleBar::WindowInsets), scale);
    }

    bool PlacesWindows() const override { return false; }
};

}  // namespace

std::unique_ptr<TWindowSystem> MakeWaylandWindowSystem() {
    return std::make_unique<TWaylandWindowSystem>();
}
