// Centring a window's frame in a work area.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/platform/WindowPlacement.h"

#include <QPoint>

// Example: a 400x300 client whose frame adds 30 at the top, in a 1000x800 area at 0,0, gives a
// 400x330 frame at 300,235 and the client at 300,265.
QRect CentredClientGeometry(const QSize& clientSize, const QMargins& frame, const QRect& area) {
    const QSize framed = clientSize.grownBy(frame);
    const QPoint framePosition(qMax(area.left(), area.left() + (area.width() - framed.width()) / 2),
                               qMax(area.top(), area.top() + (area.height() - framed.height()) / 2));
    return {framePosition + QPoint(frame.left(), frame.top()), clientSize};
}
