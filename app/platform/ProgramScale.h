#pragma once

// The scale the program is drawn at, set once the screen is known.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtGlobal>

class QScreen;

// Draws the program `scale` times larger than its layout on `screen`, in
// place of the desktop's scale, keeping what the user's own scale settings
// contribute in proportion. Called before the first window is made.
void SetProgramScale(const QScreen* screen, qreal scale);
