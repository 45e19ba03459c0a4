// The tagged text of the engine's errors.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/TDatabaseError.h"

QString EngineErrorText(const QString& engineMessage) {
    return QStringLiteral("[LantorStore][Phys][SQLite] ERROR: ") + engineMessage;
}
