// Picking the window system's implementation, and what every one of them
// does for a window of fixed size: it stays at its size and in its state,
// and it first appears centred in the work area where the program chooses.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/platform/TWindowSystem.h"

#include "app/platform/WindowPlacement.h"
#include "app/platform/wayland/TWaylandWindowSystem.h"
#include "app/platform/x11/TX11WindowSystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <memory>

namespace {

// A window system that needs nothing beyond Qt: the offscreen platform of
// the tests, a plain frame buffer.
class TPlainWindowSystem : public TWindowSystem {};

std::unique_ptr<TWindowSystem> MakeWindowSystem(const QString& platform) {
    if (platform == QLatin1String("xcb"))
        return MakeX11WindowSystem();
    if (platform.startsWith(QLatin1String("wayland")))
        return MakeWaylandWindowSystem();
    return std::make_unique<TPlainWindowSystem>();
}

constexpr const char* PreparedProperty = "lantorFixedWindow";
constexpr const char* MinimisableProperty = "lantorMinimisable";

// Whether `window` is in a state that a window of fixed size does not take:
// maximised or full-screen, or minimised without a minimise button.
bool IsRefusedState(const QWidget* window) {
    const Qt::WindowStates state = window->windowState();
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return true;
    return (state & Qt::WindowMinimized) && !TWindowSystem::IsMinimisable(window);
}

// Answers a state the window does not take by returning to the normal state.
// The answer waits for the event loop, after the window system's own change
// has been handled to its end.
class TFixedStateKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (IsRefusedState(window)) {
                QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
                    if (window && IsRefusedState(window))
                        window->showNormal();
                });
            }
        }
        return false;
    }
};

}  // namespace

TWindowSystem& TWindowSystem::Current() {
    static const std::unique_ptr<TWindowSystem> current = MakeWindowSystem(QGuiApplication::platformName());
    return *current;
}

void TWindowSystem::PrepareFixedWindow(QWidget* window) {
    if (window->property(PreparedProperty).toBool())
        return;
    window->setProperty(PreparedProperty, true);
    window->setProperty(MinimisableProperty, bool(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    window->installEventFilter(new TFixedStateKeeper(window));
}

bool TWindowSystem::IsMinimisable(const QWidget* window) {
    const QVariant minimisable = window->property(MinimisableProperty);
    return minimisable.isValid() ? minimisable.toBool() : bool(window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

void TWindowSystem::AskForFrameMargins(QWidget*) {}

std::optional<QSize> TWindowSystem::FramedScreenSize(const QSize&, qreal) {
    return std::nullopt;
}

QSize ScaledSize(const QSize& size, qreal scale) {
    return {int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))};
}

QMargins TWindowSystem::ExpectedFrameMargins(QWidget* window) {
    if (window->isVisible() && window->windowHandle())
        return window->windowHandle()->frameMargins();
    return {};
}

std::optional<QRect> TWindowSystem::WorkArea() const {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return std::nullopt;
}

void TWindowSystem::PlaceFixedWindow(QWidget* window, const std::optional<QPoint>& clientPosition) {
    if (!PlacesWindows())
        return;
    if (clientPosition) {
        window->setGeometry(QRect(*clientPosition, window->size()));
        return;
    }
    const std::optional<QRect> area = WorkArea();
    if (!area)
        return;
    QMargins frame = ExpectedFrameMargins(window);
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (frame.isNull() && owner && owner->windowHandle())
        frame = owner->windowHandle()->frameMargins();
    window->setGeometry(CentredClientGeometry(window->size(), frame, *area));
}
