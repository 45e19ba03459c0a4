// Setting the scale the program is drawn at.
//
// Qt offers no public way to change the scale the program is drawn at once
// the platform is known and the screen can be measured: the environment's
// scale factor is read before that. The program uses the function behind that
// factor, Qt's own global scale, while no window exists yet, as it expects.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/platform/ProgramScale.h"

#include <QtGui/private/qhighdpiscaling_p.h>
#include <QScreen>

void SetProgramScale(const QScreen* screen, qreal scale) {
    const qreal desktopScale = screen->devicePixelRatio();
    const qreal toolkitFactor = QHighDpiScaling::factor(screen);
    QHighDpiScaling::setGlobalFactor(1);
    const qreal userFactor = toolkitFactor / QHighDpiScaling::factor(screen);
    QHighDpiScaling::setGlobalFactor(userFactor * scale / desktopScale);
}
