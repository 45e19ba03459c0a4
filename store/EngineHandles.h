#pragma once

// Owning handles of the database engine's connections and statements.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// Closes a connection of the engine. sqlite3_close_v2 never refuses: a
// connection whose statements are still unfinalized closes with the last of them.
struct TEngineConnectionCloser {
    void operator()(sqlite3* connection) const;
};

// Finalizes a prepared statement of the engine.
struct TEngineStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

// A connection of the engine, closed when its owner lets go of it.
using TEngineConnection = std::unique_ptr<sqlite3, TEngineConnectionCloser>;
// A prepared statement of the engine, finalized when its owner lets go of it.
using TEngineStatement = std::unique_ptr<sqlite3_stmt, TEngineStatementFinalizer>;

// Opens the file `path` (UTF-8) with sqlite3_open_v2 and `flags`; returns the
// engine's result code. `connection` owns whatever the engine made, also
// after a failure, when the engine's message can still be read from it.
int OpenEngineConnection(const char* path, int flags, TEngineConnection& connection);

// Prepares the first statement of `text`, `bytes` long (-1: up to its
// terminating zero), with sqlite3_prepare_v2; returns the engine's result
// code. `statement` owns the result: null after a failure and for a text
// that holds no statement.
int PrepareEngineStatement(sqlite3* connection, const char* text, int bytes, TEngineStatement& statement);
