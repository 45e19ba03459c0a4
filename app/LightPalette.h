#pragma once

// The light system colours the program's windows are drawn in, whatever the
// desktop's theme: the grid's pure blue, the About page's teal and purple and
// the black pictures were chosen against them, and a dark theme would leave
// them unreadable.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPalette>

// The palette of a desktop without a theme of its own: window and buttons in
// light grey, text black on white.
QPalette LightSystemPalette();

// Whether `palette` holds the light system colours already, role by role.
bool HasLightSystemColours(const QPalette& palette);
