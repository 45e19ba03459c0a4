#pragma once

// The one seam between the program's windows and the window system they run
// on: what the windows need beyond what Qt gives every platform alike. The
// implementation is picked at run time by the platform Qt runs on: X11, a
// Wayland compositor, or anything else (offscreen, for the tests), which
// needs nothing beyond Qt.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;

    // The window system of the platform Qt runs on. Call it once a
    // QGuiApplication exists.
    static TWindowSystem& Current();

    // Makes a top-level window of fixed size ready for its first showing,
    // once its controls are all there: the window keeps its size and state,
    // a maximise or full-screen request, from whatever the window system
    // offers, is answered by returning to the normal state, and so is a
    // minimise request to a window without a minimise button. Where the
    // program draws the window's title bar itself, it is added here, and the
    // window grows by it.
    virtual void PrepareFixedWindow(QWidget* window);

    // Asks the window manager, without waiting, what frame it will draw
    // around `window`, so that the answer is there when the window is placed.
    virtual void AskForFrameMargins(QWidget* window);

    // The frame drawn, or to be drawn, around `window`: what the window has
    // on screen; before its first showing, what the window manager said it
    // would draw; no margins when that cannot be known.
    virtual QMargins ExpectedFrameMargins(QWidget* window);

    // How much of the screen, in the screen's own pixels, a window of fixed
    // `size` (in the layout's pixels) takes with the frame drawn around it
    // when the program is drawn `scale` times larger than its layout; none
    // where the window system keeps that from the program. May ask the
    // window manager, and wait briefly for its answer.
    virtual std::optional<QSize> FramedScreenSize(const QSize& size, qreal scale);

    // Whether `window` has a minimise button: its own window flags' say, as
    // they were when the window was prepared.
    static bool IsMinimisable(const QWidget* window);

    // Whether the program may choose where its windows appear. A Wayland
    // compositor places every window itself.
    virtual bool PlacesWindows() const { return true; }

    // The primary screen's work area: the screen less the panels and docks
    // the desktop keeps on it, in the layout's pixels; none without a screen.
    virtual std::optional<QRect> WorkArea() const;

    // Places a window of fixed size for its showing, where the program may
    // choose where its windows appear (elsewhere nothing happens): its client
    // area at `clientPosition` when one is given, otherwise its frame centred
    // in the work area, never further left or up than the work area's top
    // left corner. The frame is the one ExpectedFrameMargins tells; when the
    // window manager does not tell it before the window is framed, the frame
    // of the window's owner stands in for it.
    void PlaceFixedWindow(QWidget* window, const std::optional<QPoint>& clientPosition = std::nullopt);

protected:
    TWindowSystem() = default;
};

// `size` drawn `scale` times larger, in whole pixels.
QSize ScaledSize(const QSize& size, qreal scale);
