#pragma once

// The title bar the program draws for its windows where the window system
// leaves that to it: the window's icon and caption, a minimise button where
// the window has one, a close button, and a system menu.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QMargins>
#include <QWidget>

class TTitleBar : public QWidget {
    Q_OBJECT

public:
    // The room the title bar and the window's one-pixel outline take:
    // the window's content moves in by these margins.
    static constexpr int BarHeight = 24;
    static constexpr QMargins WindowInsets{1, 1 + BarHeight, 1, 1};

    // A title bar along the top of `window`, which it follows in size,
    // caption, icon and activation.
    explicit TTitleBar(QWidget* window);

    enum class TButton { None, Minimise, Close };
    QRect ButtonRect(TButton button) const;

    // The system menu at `globalPosition`: "Kis méret" where the window can
    // be minimised, and "Bezárás".
    void ShowSystemMenu(const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool HasMinimiseButton() const;
    TButton ButtonAt(const QPoint& position) const;
    QRect IconRect() const;
    void Press(TButton button);
    void FollowWindow();
    void PaintButton(QPainter& painter, TButton button) const;

    QWidget* v_window;
    TButton v_hovered = TButton::None;
    TButton v_pressed = TButton::None;
};
