// Closing, finalizing, opening and preparing through the engine's owning handles.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/EngineHandles.h"

#include <sqlite3.h>

// Puts each connection or statement the engine makes straight into its owning handle; open and
// prepare reset the handle with whatever came back and return the engine's result code unchanged.
void TEngineConnectionCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void TEngineStatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

int OpenEngineConnection(const char* path, int flags, TEngineConnection& connection) {
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(path, &opened, flags, nullptr);
    // Taken even when rc reports a failure, since the engine may still return a connection that
    // must be closed.
    connection.reset(opened);
    return rc;
}

int PrepareEngineStatement(sqlite3* connection, const char* text, int bytes, TEngineStatement& statement) {
    sqlite3_stmt* prepared = nullptr;
    const int rc = sqlite3_prepare_v2(connection, text, bytes, &prepared, nullptr);
    statement.reset(prepared);
    return rc;
}
