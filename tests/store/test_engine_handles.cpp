// The engine's owning handles, and the connection and cursor built on them:
// a failure leaves nothing open, a cursor outliving its connection is closed
// and cannot reopen.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Fixtures.h"
#include "support/TestSupport.h"

#include "store/EngineHandles.h"
#include "store/TDatabaseError.h"
#include "store/TFDConnection.h"
#include "store/TFDQuery.h"

#include <sqlite3.h>

#include <memory>

class TEngineHandlesTest : public QObject {
    Q_OBJECT

private slots:
    // After a failed open the handle still owns the engine's connection,
    // whose message says why.
    void aFailedOpenKeepsItsMessage() {
        TScopedWorkingFolder folder;
        TEngineConnection connection;
        const int rc = OpenEngineConnection(folder.Path().toUtf8().constData(), SQLITE_OPEN_READWRITE, connection);
        QCOMPARE(rc, SQLITE_CANTOPEN);
        QVERIFY(connection);
        QCOMPARE(QString::fromUtf8(sqlite3_errmsg(connection.get())), QStringLiteral("unable to open database file"));
    }

    void preparingGivesAStatementOnlyForOneThatCompiles_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("rc");
        QTest::addColumn<bool>("statement");
        QTest::newRow("a statement") << QByteArray("select 1") << SQLITE_OK << true;
        QTest::newRow("no statement at all") << QByteArray("  -- nothing") << SQLITE_OK << false;
        QTest::newRow("a syntax error") << QByteArray("selec 1") << SQLITE_ERROR << false;
    }

    void preparingGivesAStatementOnlyForOneThatCompiles() {
        QFETCH(QByteArray, text);
        QFETCH(int, rc);
        QFETCH(bool, statement);
        TEngineConnection connection;
        QCOMPARE(OpenEngineConnection(":memory:", SQLITE_OPEN_READWRITE, connection), SQLITE_OK);
        TEngineStatement prepared;
        QCOMPARE(PrepareEngineStatement(connection.get(), text.constData(), static_cast<int>(text.size()), prepared),
                 rc);
        QCOMPARE(static_cast<bool>(prepared), statement);
    }

    // A connection refused part way, by a pragma the engine cannot run while
    // another connection holds the file, stays disconnected with the
    // engine's tagged text, and connects once the file is free.
    void aRefusedPragmaLeavesTheConnectionDisconnected() {
        TScopedWorkingFolder folder;
        const QString path = folder.File("LR_ov.db");
        WriteFixtureDatabase(path, {{"EGY", "egy", "1920", 1}});
        TEngineConnection holder;
        QCOMPARE(OpenEngineConnection(path.toUtf8().constData(), SQLITE_OPEN_READWRITE, holder), SQLITE_OK);
        QCOMPARE(
            sqlite3_exec(holder.get(), "PRAGMA locking_mode = Exclusive; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);

        TFDConnection connection;
        connection.SetDatabase(path);
        try {
            connection.Connect();
            QFAIL("connected to a file another connection holds");
        } catch (const EDatabaseError& error) {
            QCOMPARE(error.Text(), QStringLiteral("[LantorStore][Phys][SQLite] ERROR: database is locked"));
        }
        QVERIFY(!connection.Connected());
        QCOMPARE(connection.Handle(), nullptr);

        holder.reset();
        connection.Connect();
        QVERIFY(connection.Connected());
    }

    // The cursor's connection is guarded: once it is destroyed the cursor is
    // closed, knows no connection, and refuses to open instead of reaching
    // for the connection that is gone.
    void aCursorOutlivingItsConnectionIsClosedAndCannotReopen() {
        TScopedWorkingFolder folder;
        const QString path = folder.File("LR_ov.db");
        WriteFixtureDatabase(path, {{"EGY", "egy", "1920", 1}, {"KETTŐ", "kettő", "1921", 2}});
        auto connection = std::make_unique<TFDConnection>();
        connection->SetDatabase(path);
        TFDQuery query;
        query.SetConnection(connection.get());
        query.Open();
        QVERIFY(query.Active());

        connection.reset();
        QVERIFY(!query.Active());
        QCOMPARE(query.Connection(), nullptr);
        try {
            query.Open();
            QFAIL("a cursor without its connection opened");
        } catch (const EDatabaseError& error) {
            QCOMPARE(error.Text(), QStringLiteral("A lekérdezéshez nincs adatkapcsolat megadva"));
        }
        QVERIFY(!query.Active());
    }
};

LANTOR_TEST_MAIN(TEngineHandlesTest)
#include "test_engine_handles.moc"
