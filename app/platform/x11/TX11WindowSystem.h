#pragma once

// The X11 window system: the frame a window manager draws, asked of it
// before a window is first mapped.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/platform/TWindowSystem.h"

#include <memory>

std::unique_ptr<TWindowSystem> MakeX11WindowSystem();
