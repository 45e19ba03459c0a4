#pragma once

// Where a window of fixed size goes when it is first shown: its frame, the
// title bar and borders drawn around it, centred in the screen's work area.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QMargins>
#include <QRect>
#include <QSize>

// The geometry of a client area of `clientSize` whose frame of `frame` is
// centred in `area`. A frame larger than `area` starts at its left or top
// edge, so the title bar and the menu stay on the screen.
QRect CentredClientGeometry(const QSize& clientSize, const QMargins& frame, const QRect& area);
