#pragma once

// The scale the program is drawn at, fitted to a screen too small for its
// windows at the desktop's scale.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QList>
#include <QSize>

// Called once, before the first window is made. When a window of one of
// `fixedWindowSizes` (in the layout's pixels), framed, would not fit the
// primary screen's work area at the desktop's scale, the program is drawn
// at the largest smaller scale, in hundredths, at which every one of them
// fits; never smaller than the layout itself (scale 1). Where the window
// system does not tell what a framed window takes, nothing changes.
void FitScaleToScreen(const QList<QSize>& fixedWindowSizes);
