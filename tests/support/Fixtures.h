#pragma once

// Small anthology files made by the tests themselves, with the real schema,
// and what the tests know of the shipped anthology.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QVector>

#include "store/EngineHandles.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

struct TPoemRow {
    QString cim;
    QString vers;
    QString datum;
    int az;
};

inline const char* const AnthologySchema =
    "CREATE TABLE \"tbl_Data\" (\n\t\"CIM\"\tVARCHAR(1200),\n\t\"VERS\"\tTEXT,\n\t\"DATUM\"\tCHAR(150),"
    "\n\t\"FOTO\"\tBLOB,\n\t\"AZ\"\tINTEGER PRIMARY KEY AUTOINCREMENT\n)";

// The fixture writer's own failures: the engine's message, with what it was
// asked to do, so that a broken fixture never passes for a finding.
class EFixtureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace fixture_detail {

// Throws unless the engine answered `expected` to the step `what`.
inline void Check(sqlite3* db, int result, int expected, const char* what) {
    if (result != expected)
        throw EFixtureError(std::string("fixture database: ") + what + ": " + sqlite3_errstr(result) + ": " +
                            (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace fixture_detail

// Gives the connection the engine function fails_from(value, limit): 0 while
// value is below limit, a read error from there on. A column computed by it
// is a column that cannot be read from one row on.
inline void AddFailsFromFunction(sqlite3* db) {
    const int added = sqlite3_create_function(
        db, "fails_from", 2, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value** arguments) {
            if (sqlite3_value_int(arguments[0]) >= sqlite3_value_int(arguments[1]))
                sqlite3_result_error(context, "olvasási hiba", -1);
            else
                sqlite3_result_int(context, 0);
        },
        nullptr, nullptr);
    fixture_detail::Check(db, added, SQLITE_OK, "add the function fails_from");
}

// Writes an anthology file with `rows` at `path`, replacing what is there.
// Every call of the engine is checked; a failure throws EFixtureError.
inline void WriteFixtureDatabase(const QString& path, const QVector<TPoemRow>& rows) {
    using fixture_detail::Check;
    if (QFile::exists(path) && !QFile::remove(path))
        throw EFixtureError("fixture database: cannot remove the file already at " + path.toStdString());
    TEngineConnection db;
    // Opened first: the check reads the message from what the open made.
    const int opened = OpenEngineConnection(path.toUtf8().constData(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
    Check(db.get(), opened, SQLITE_OK, "open");
    Check(db.get(), sqlite3_exec(db.get(), AnthologySchema, nullptr, nullptr, nullptr), SQLITE_OK, "create the table");
    TEngineStatement insert;
    Check(db.get(),
          PrepareEngineStatement(
              db.get(), "insert into tbl_Data (CIM, VERS, DATUM, FOTO, AZ) values (?, ?, ?, NULL, ?)", -1, insert),
          SQLITE_OK, "prepare the insert");
    for (const TPoemRow& row : rows) {
        const QByteArray cim = row.cim.toUtf8();
        const QByteArray vers = row.vers.toUtf8();
        const QByteArray datum = row.datum.toUtf8();
        Check(db.get(),
              sqlite3_bind_text(insert.get(), 1, cim.constData(), static_cast<int>(cim.size()), SQLITE_TRANSIENT),
              SQLITE_OK, "bind CIM");
        Check(db.get(),
              sqlite3_bind_text(insert.get(), 2, vers.constData(), static_cast<int>(vers.size()), SQLITE_TRANSIENT),
              SQLITE_OK, "bind VERS");
        Check(db.get(),
              sqlite3_bind_text(insert.get(), 3, datum.constData(), static_cast<int>(datum.size()), SQLITE_TRANSIENT),
              SQLITE_OK, "bind DATUM");
        Check(db.get(), sqlite3_bind_int(insert.get(), 4, row.az), SQLITE_OK, "bind AZ");
        Check(db.get(), sqlite3_step(insert.get()), SQLITE_DONE, "insert a row");
        Check(db.get(), sqlite3_reset(insert.get()), SQLITE_OK, "reset the insert");
    }
    Check(db.get(), sqlite3_finalize(insert.release()), SQLITE_OK, "finalize the insert");
    // Closed here rather than by the handle, so that a close the engine
    // refuses fails the fixture; a refused connection goes back to the handle.
    sqlite3* const closing = db.release();
    const int closed = sqlite3_close(closing);
    if (closed != SQLITE_OK)
        db.reset(closing);
    Check(db.get(), closed, SQLITE_OK, "close");
}

// The whole content of a file.
inline QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True when the embedded anthology is the shipped one, whose profile some
// tests rely on.
inline bool ShippedAnthologyEmbedded() {
#if LANTOR_ANTHOLOGY_IS_FOREIGN
    return false;
#else
    return true;
#endif
}

#define SKIP_UNLESS_SHIPPED_ANTHOLOGY()                                                            \
    do {                                                                                           \
        if (!ShippedAnthologyEmbedded())                                                           \
            QSKIP("relies on the shipped anthology's profile; a different anthology is embedded"); \
    } while (false)

// Rows of the shipped anthology whose title or date holds letters that code
// page 1250 has and the western pages lack ("Ő", "ű"), past the cursor's
// first batch: the columns "az", "title" and "date" of a data-driven test.
inline void AddAccentedAnthologyRows() {
    QTest::addColumn<int>("az");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("date");
    QTest::newRow("SZELLŐ") << 67 << QStringLiteral("SZELLŐ") << QStringLiteral("1918 ősze");
    QTest::newRow("ÚJ FŰ A RÉTEN") << 51 << QStringLiteral("ÚJ FŰ A RÉTEN") << QStringLiteral("1917. máj. 1.");
    QTest::newRow("A HÁZ ELŐTT") << 199 << QStringLiteral("A HÁZ ELŐTT") << QStringLiteral("1925 ősze [?]");
}
