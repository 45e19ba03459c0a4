// Drawing the program's own title bar and answering its mouse.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/platform/wayland/TTitleBar.h"

#include "app/platform/TWindowSystem.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Buttons are laid out from the bar's right edge: close stands RightMargin in from it, and
// minimise stands ButtonGap further left. With BarHeight 24 and a button height of 18, both sit 3
// pixels below the top.
constexpr QSize ButtonSize(22, 18);
constexpr int ButtonGap = 2;
constexpr int RightMargin = 3;
constexpr int IconSize = 16;
// The red of a close button under the pointer.
constexpr QRgb CloseHotColour = 0xffc42b1c;

}  // namespace

// The bar filters its window's events, so it follows the window's size and repaints when the
// caption, icon, activation or palette changes. FollowWindow sets the first geometry before any
// resize arrives. Opaque painting is allowed because paintEvent fills the whole rect.
TTitleBar::TTitleBar(QWidget* window) : QWidget(window), v_window(window) {
    setObjectName(QStringLiteral("TitleBar"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    window->installEventFilter(this);
    FollowWindow();
}

bool TTitleBar::HasMinimiseButton() const {
    return TWindowSystem::IsMinimisable(v_window);
}

// For a bar 300 wide, close is at x = 300 - 3 - 22 = 275, y = 3, and minimise moves 22 + 2 left to
// x = 251. A null rect for minimise means the window has none, and callers test that with isNull.
QRect TTitleBar::ButtonRect(TButton button) const {
    const int top = (BarHeight - ButtonSize.height()) / 2;
    const QRect close(QPoint(width() - RightMargin - ButtonSize.width(), top), ButtonSize);
    switch (button) {
    case TButton::Close:
        return close;
    case TButton::Minimise:
        return HasMinimiseButton() ? close.translated(-ButtonSize.width() - ButtonGap, 0) : QRect();
    case TButton::None:
        break;
    }
    return {};
}

QRect TTitleBar::IconRect() const {
    // The icon is centred vertically, (24 - 16) / 2 = 4, so its box is 4,4 and 16 square.
    const int margin = (BarHeight - IconSize) / 2;
    return {margin, margin, IconSize, IconSize};
}

TTitleBar::TButton TTitleBar::ButtonAt(const QPoint& position) const {
    // A null rect contains no point, so a missing minimise button is never hit.
    for (const TButton button : {TButton::Minimise, TButton::Close}) {
        if (ButtonRect(button).contains(position))
            return button;
    }
    return TButton::None;
}

void TTitleBar::FollowWindow() {
    // The bar sits inside the one-pixel outline: x and y are both the left inset, 1, and the width
    // loses the left and right insets. raise keeps the bar above the window's content.
    setGeometry(WindowInsets.left(), WindowInsets.left(),
                v_window->width() - WindowInsets.left() - WindowInsets.right(), BarHeight);
    raise();
    update();
}

bool TTitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == v_window) {
        switch (event->type()) {
        case QEvent::Resize:
            FollowWindow();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange:
        case QEvent::PaletteChange:
            update();
            break;
        default:
            break;
        }
    }
    // The base result is returned, so the window still handles every event itself.
    return QWidget::eventFilter(watched, event);
}

void TTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool active = v_window->isActiveWindow();
    const QPalette colours = v_window->palette();
    // The background is the window colour darkened by 118 when active and by 106 otherwise. A Mid
    // line closes the bottom edge.
    painter.fillRect(rect(), colours.color(QPalette::Window).darker(active ? 118 : 106));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);

    const QRect icon = IconRect();
    v_window->windowIcon().paint(&painter, icon);

    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colours.color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int buttonsLeft =
        HasMinimiseButton() ? ButtonRect(TButton::Minimise).left() : ButtonRect(TButton::Close).left();
    // The caption is centred on the bar, in the room the icon and the buttons
    // leave on either side.
    const int side = qMax(icon.right() + 1, width() - buttonsLeft) + 4;
    // On a 300-pixel bar with both buttons, 300 - 251 = 49 beats the icon's 20, so side is 53 and
    // the caption gets 194 pixels, elided on the right. qMax keeps the width at zero on a bar too
    // narrow for it.
    const QRect room(side, 0, qMax(0, width() - 2 * side), height());
    painter.drawText(room, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(v_window->windowTitle(), Qt::ElideRight, room.width()));

    for (const TButton button : {TButton::Minimise, TButton::Close}) {
        // Minimise is skipped when its rect is null.
        if (!ButtonRect(button).isNull())
            PaintButton(painter, button);
    }
}

void TTitleBar::PaintButton(QPainter& painter, TButton button) const {
    const QRect box = ButtonRect(button);
    const QPalette colours = v_window->palette();
    QColor glyph =
        colours.color(v_window->isActiveWindow() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    // Pressed and hovered darkens the box, and hovered alone lightens it. A press whose pointer
    // has moved off shows plain, so a release there visibly does nothing. Close uses red, with a
    // white glyph whenever it is hovered.
    if (v_pressed == button && v_hovered == button) {
        painter.fillRect(box,
                         button == TButton::Close ? QColor(CloseHotColour).darker(120) : colours.color(QPalette::Mid));
    } else if (v_hovered == button) {
        painter.fillRect(box, button == TButton::Close ? QColor(CloseHotColour) : colours.color(QPalette::Light));
    }
    if (button == TButton::Close && v_hovered == button)
        glyph = Qt::white;

    // save and restore leave the caller's painter without this antialiasing and pen.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(glyph, 1.5));
    const QPointF centre = QRectF(box).center();
    if (button == TButton::Close) {
        constexpr qreal half = 4.5;
        painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
        painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
    } else {
        painter.drawLine(centre + QPointF(-5, 4), centre + QPointF(5, 4));
    }
    painter.restore();
}

void TTitleBar::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // A right click opens the menu at the pointer anywhere on the bar. A left click on a button
    // only arms it, on the icon it opens the menu below the bar's left edge, and elsewhere it
    // hands the drag to the window system, which needs a native handle.
    if (event->button() == Qt::RightButton) {
        ShowSystemMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (const TButton button = ButtonAt(position); button != TButton::None) {
        v_pressed = button;
        update();
    } else if (IconRect().contains(position)) {
        ShowSystemMenu(mapToGlobal(QPoint(0, height())));
    } else if (QWindow* window = v_window->windowHandle()) {
        window->startSystemMove();
    }
}

void TTitleBar::mouseReleaseEvent(QMouseEvent* event) {
    // A button acts only when the left button is released over the same button it was pressed on.
    // v_pressed is cleared first, so the repaint shows the button released.
    if (event->button() != Qt::LeftButton || v_pressed == TButton::None)
        return;
    const TButton pressed = v_pressed;
    v_pressed = TButton::None;
    update();
    if (ButtonAt(event->position().toPoint()) == pressed)
        Press(pressed);
}

void TTitleBar::mouseMoveEvent(QMouseEvent* event) {
    const TButton hovered = ButtonAt(event->position().toPoint());
    // Repainting happens only when the hovered button changes, not on every move. The mouse
    // tracking set in the constructor delivers these moves without a button held.
    if (hovered != v_hovered) {
        v_hovered = hovered;
        update();
    }
}

// A window of fixed size has nothing to do on a double click of its title.
void TTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void TTitleBar::leaveEvent(QEvent*) {
    // Clearing the hover stops a button from staying lit after the pointer leaves the bar.
    v_hovered = TButton::None;
    update();
}

void TTitleBar::Press(TButton button) {
    // The buttons and the system menu both act through here.
    if (button == TButton::Minimise)
        v_window->showMinimized();
    else if (button == TButton::Close)
        v_window->close();
}

void TTitleBar::ShowSystemMenu(const QPoint& globalPosition) {
    // The menu lives on the stack, and exec blocks until a choice or a dismissal. A dismissal
    // returns null, which matches neither action. The minimise entry stays in the menu but is
    // disabled where the window has no minimise button.
    QMenu menu(this);
    QAction* minimise = menu.addAction(QStringLiteral("Kis méret"));
    minimise->setEnabled(HasMinimiseButton());
    menu.addSeparator();
    QAction* close = menu.addAction(QStringLiteral("Bezárás"));
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    const QAction* chosen = menu.exec(globalPosition);
    if (chosen == minimise)
        Press(TButton::Minimise);
    else if (chosen == close)
        Press(TButton::Close);
}
