// Fitting the program's scale to the screen.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ScreenScale.h"

#include "app/platform/ProgramScale.h"
#include "app/platform/TWindowSystem.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Room that any window manager's frame fits in, in the screen's pixels: a
// window that fits with this much to spare needs no question about its frame.
constexpr QSize GenerousFrame(64, 96);

constexpr qreal ScaleStep = 0.01;

bool Fits(const QSize& framed, const QSize& area) {
    return framed.width() <= area.width() && framed.height() <= area.height();
}

// Whether every window, framed, fits `area` at `scale`.
bool AllFit(const QList<QSize>& sizes, qreal scale, const QSize& area, TWindowSystem& windowSystem) {
    return std::all_of(sizes.begin(), sizes.end(), [&](const QSize& size) {
        const std::optional<QSize> framed = windowSystem.FramedScreenSize(size, scale);
        return !framed || Fits(*framed, area);
    });
}

}  // namespace

void FitScaleToScreen(const QList<QSize>& fixedWindowSizes) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const qreal desktopScale = screen->devicePixelRatio();
    if (desktopScale <= 1)
        return;
    TWindowSystem& windowSystem = TWindowSystem::Current();
    const std::optional<QRect> workArea = windowSystem.WorkArea();
    if (!workArea)
        return;
    const QSize area = ScaledSize(workArea->size(), desktopScale);
    const bool roomToSpare = std::all_of(fixedWindowSizes.begin(), fixedWindowSizes.end(), [&](const QSize& size) {
        return Fits(ScaledSize(size, desktopScale) + GenerousFrame, area);
    });
    if (roomToSpare)
        return;
    qreal scale = desktopScale;
    while (scale > 1 && !AllFit(fixedWindowSizes, scale, area, windowSystem))
        scale = std::max<qreal>(1, std::floor((scale - ScaleStep) / ScaleStep + 0.5) * ScaleStep);
    if (scale < desktopScale)
        SetProgramScale(screen, scale);
}
