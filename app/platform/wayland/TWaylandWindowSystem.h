#pragma once

// The Wayland window system. A compositor places every window itself, and
// on a compositor that leaves the title bar to the program (most do), the
// toolkit's own title bar would offer maximise and minimise buttons that a
// window of fixed size does not have. So the program draws the title bar of
// its fixed windows itself, and keeps them out of the maximised state that a
// compositor may still ask for.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/platform/TWindowSystem.h"

#include <memory>

std::unique_ptr<TWindowSystem> MakeWaylandWindowSystem();
