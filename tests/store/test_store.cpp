// The anthology store: connection settings, the poem cursor's fetching,
// record count, moves and fields, the search statement's matching, errors.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Fixtures.h"
#include "support/TestSupport.h"

#include "store/CodePage.h"
#include "store/EmbeddedDatabase.h"
#include "store/EngineHandles.h"
#include "store/Statements.h"
#include "store/TDataSource.h"
#include "store/TDatabaseError.h"
#include "store/TFDConnection.h"
#include "store/TFDQuery.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <iconv.h>
#include <unistd.h>

#include <sqlite3.h>

#include <memory>

namespace {

// The whole text an EDatabaseError carries when the engine refuses a LIKE pattern over its length
// limit. The pattern-limit test compares the full string, so both prefix and wording must match
// exactly.
const QString TooComplex = QStringLiteral("[LantorStore][Phys][SQLite] ERROR: LIKE or GLOB pattern too complex");

// A connection and cursor over a file, as the main window wires them.
struct TStore {
    // Declared before the query, so it is constructed first and destroyed last; the query keeps a
    // pointer to it through SetConnection and so never outlives it.
    TFDConnection connection;
    TFDQuery query;
    // Only the path and the wiring are set here. Nothing connects until Connect or the query's
    // Open, which is what lets later cases observe a store that is not yet connected.
    explicit TStore(const QString& path) {
        connection.SetDatabase(path);
        query.SetConnection(&connection);
    }
    void Search(const QString& phrase) {
        // The cursor is closed before its SQL is swapped, so the text never changes under an open
        // result. Open then runs the new statement from its first row.
        query.Close();
        // The phrase is wrapped in '%' on both sides so it matches anywhere in a field: "dal"
        // becomes "%dal%", and an empty phrase becomes "%%", which matches every row.
        // SearchStatement quotes the pattern and builds the statement, as
        // quotingDoublesSingleQuotes shows.
        query.ReplaceSQL(SearchStatement(QLatin1Char('%') + phrase + QLatin1Char('%')));
        query.Open();
    }
    QVector<int> AllIds() {
        // First rewinds, so the ids are read from row 0 whatever moves came before. The loop then
        // walks to Eof, which fetches every remaining batch on the way. On an empty result First
        // leaves Eof set and the vector stays empty.
        QVector<int> ids;
        query.First();
        while (!query.Eof()) {
            ids.append(query.FieldValue(QStringLiteral("AZ")).toInt());
            query.Next();
        }
        return ids;
    }
};

// Writes the embedded anthology to the working folder's path plus DatabaseFileSuffix and returns
// that path. WriteFileExclusively throws EFileWriteError where it cannot write, for example while
// the engine holds the file.
QString ExtractAnthology(const TScopedWorkingFolder& folder) {
    const TResourceStream stream(TResourceStream::AnthologyResourceName);
    const QString path = folder.Path() + DatabaseFileSuffix;
    WriteFileExclusively(path, stream.Bytes());
    return path;
}

// Another program holding the anthology's file: a Python process that takes
// the engine's exclusive lock on it and lets go when told to or, at the
// latest, after three seconds, well within the time an engine that waits for
// a lock would wait.
class THoldingProgram {
public:
    explicit THoldingProgram(const QString& path) {
        // The script connects with isolation_level None so that BEGIN EXCLUSIVE is sent exactly as
        // written. It prints "locked" only after the lock is taken, then waits on stdin for at
        // most three seconds. select returns early once LetGo writes a line or closes the channel,
        // and close() then releases the lock.
        static const QString Script = QStringLiteral(
            "import select, sqlite3, sys\n"
            "held = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
            "held.execute('BEGIN EXCLUSIVE')\n"
            "print('locked', flush=True)\n"
            "select.select([sys.stdin], [], [], 3)\n"
            "held.close()\n");
        // Merged channels put a Python error message on the same stream as the "locked" line, so
        // Holds can report the message when the lock was not taken.
        v_process.setProcessChannelMode(QProcess::MergedChannels);
        v_process.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
                        {QStringLiteral("-c"), Script, path});
    }
    THoldingProgram(const THoldingProgram&) = delete;
    THoldingProgram& operator=(const THoldingProgram&) = delete;
    // Kill and wait, so a program still holding the lock is gone before the working folder is
    // removed. After LetGo the process has already finished and kill has nothing left to do.
    ~THoldingProgram() {
        v_process.kill();
        v_process.waitForFinished();
    }

    // Whether the program took the lock; what it said otherwise.
    bool Holds(QString* said) {
        // Waits up to 15 seconds for the first output. Only the exact first line "locked" counts;
        // anything else, such as a traceback, makes Holds return false with the process error and
        // the rest of the output.
        const bool locked = v_process.waitForReadyRead(15000) && v_process.readLine().trimmed() == "locked";
        if (!locked)
            *said = v_process.errorString() + QLatin1Char(' ') + QString::fromUtf8(v_process.readAll());
        return locked;
    }

    void LetGo() {
        // The newline wakes the script's select at once, and closing the channel also gives it end
        // of input. Waiting for the finish means held.close() has run before the caller tries the
        // file again.
        v_process.write("\n");
        v_process.closeWriteChannel();
        v_process.waitForFinished(15000);
    }

private:
    QProcess v_process;
};

QString PragmaValue(sqlite3* handle, const char* pragma) {
    TEngineStatement statement;
    PrepareEngineStatement(handle, (QByteArray("PRAGMA ") + pragma).constData(), -1, statement);
    QString value;
    if (sqlite3_step(statement.get()) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    return value;
}

// What a case puts at the database path before the exit deletes it.
enum class TAtExit {
    OwnFile,
    LinkToFileOutside,
    LinkToNowhere,
    LinkToFolderOutside,
    // A second directory entry for the victim's own file. Removing this name must leave the
    // victim's content readable through its other name.
    HardLinkToFileOutside,
    // A folder bearing the database file's name. Deletion leaves it where it is and reports
    // nothing removed.
    EmptyFolder,
    Nothing
};

}  // namespace

// Registers TAtExit with Qt's meta-type system so QTest::addColumn<TAtExit> and QFETCH can carry
// it through the data table.
Q_DECLARE_METATYPE(TAtExit)

class TStoreTest : public QObject {
    Q_OBJECT

private slots:
    // The total comes from the count statement only when the first batch
    // has not reached the end of the result; either way it is the total.
    void theCountStatementRunsOnlyWhenTheFirstBatchIsNotTheWholeResult_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("counted");
        // The phrases and their hit counts belong to the shipped anthology. The "counted" column
        // is what the trace must show and also what total > 50 must give, 50 being the batch size.
        QTest::newRow("no hit") << "nincs ilyen szó sehol" << false;
        QTest::newRow("fewer hits than a batch") << "könyörög" << false;
        QTest::newRow("more hits than a batch") << "szív" << true;
        QTest::newRow("every poem") << "" << true;
    }
    void theCountStatementRunsOnlyWhenTheFirstBatchIsNotTheWholeResult() {
        QFETCH(QString, phrase);
        QFETCH(bool, counted);
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        // Connect comes first so there is a handle to install the trace on before Search runs any
        // statement.
        store.connection.Connect();
        QStringList statements;
        // With SQLITE_TRACE_STMT the callback runs as each statement starts. The lambda captures
        // nothing, so it converts to the C function pointer, and the list reaches it through the
        // context pointer. sqlite3_sql gives the statement's text as prepared.
        sqlite3_trace_v2(
            store.connection.Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* context, void* statement, void*) {
                static_cast<QStringList*>(context)->append(
                    QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
                return 0;
            },
            &statements);
        store.Search(phrase);
        // The count statement is recognised by the prefix that CountStatement builds, "SELECT
        // COUNT(*) FROM (...) A".
        const QStringList counts = statements.filter(QStringLiteral("SELECT COUNT(*)"));
        QCOMPARE(counts.size(), counted ? 1 : 0);
        // The total agrees with a count of the same statement's rows.
        int total = 0;
        // The loop counts the row indices for which EnsureFetched returns true and stops at the
        // first index it cannot reach. total therefore ends as the number of rows the statement
        // returns, fetched batch by batch.
        while (store.query.EnsureFetched(total))
            ++total;
        QCOMPARE(store.query.RecordCount(), total);
        QCOMPARE(counted, total > 50);
    }

    void connectSendsTheFivePragmasInOrder() {
        TFDConnection connection;
        QCOMPARE(connection.Params(),
                 QStringList({"DriverID=SQLite", "CacheSize=500", "Database=:memory:", "JournalMode=Off"}));
        QCOMPARE(connection.ConnectPragmas(),
                 QStringList({"PRAGMA cache_size = 500", "PRAGMA locking_mode = Exclusive", "PRAGMA synchronous = Off",
                              "PRAGMA journal_mode = Off", "PRAGMA foreign_keys = On"}));
        TScopedWorkingFolder folder;
        connection.SetDatabase(ExtractAnthology(folder));
        connection.Connect();
        // The engine reports the settings back in its own forms: synchronous Off reads as "0",
        // foreign_keys On as "1", and the modes in lower case.
        QCOMPARE(PragmaValue(connection.Handle(), "cache_size"), QStringLiteral("500"));
        QCOMPARE(PragmaValue(connection.Handle(), "locking_mode"), QStringLiteral("exclusive"));
        QCOMPARE(PragmaValue(connection.Handle(), "synchronous"), QStringLiteral("0"));
        QCOMPARE(PragmaValue(connection.Handle(), "journal_mode"), QStringLiteral("off"));
        QCOMPARE(PragmaValue(connection.Handle(), "foreign_keys"), QStringLiteral("1"));
    }

    void fullListCountsBeforeTheSecondBatch() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        store.query.Open();
        // Open has fetched only one batch of 50 yet already reports 525 rows, so the total came
        // from the count statement and not from fetching.
        QCOMPARE(store.query.RecordCount(), 525);
        QCOMPARE(store.query.FetchedCount(), 50);
        QVERIFY(store.query.Bof());
        QVERIFY(!store.query.Eof());
        QCOMPARE(store.query.FieldValue("AZ").toInt(), 1);
    }

    void fullListRunsInAscendingIdsSkippingTheMissingOnes() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        store.query.Open();
        const QVector<int> ids = store.AllIds();
        // The ids run from 1 to 541 with these 16 gaps, so 541 − 16 = 525 rows, the total the
        // other shipped-anthology cases expect.
        const QSet<int> missing{100, 111, 117, 149, 155, 156, 157, 158, 159, 240, 324, 325, 418, 443, 501, 504};
        QVector<int> expected;
        for (int az = 1; az <= 541; ++az) {
            if (!missing.contains(az))
                expected.append(az);
        }
        QCOMPARE(ids, expected);
        // Walking to Eof in AllIds fetched every row, so the fetched count equals the total.
        QCOMPARE(store.query.FetchedCount(), 525);
        QVERIFY(store.query.AllFetched());
    }

    // 120 rows: two full batches and a short third one.
    void fetchesFiftyRowsABatchAsTheMovesNeedThem() {
        TScopedWorkingFolder folder;
        const QString path = folder.File("fixture.db");
        QVector<TPoemRow> rows;
        // The titles run from "CÍM 1" to "CÍM 120" and AZ equals the index plus one, so the row at
        // RecNo n has AZ n + 1.
        for (int az = 1; az <= 120; ++az)
            rows.append({QStringLiteral("CÍM %1").arg(az), QStringLiteral("vers"), QStringLiteral("1920"), az});
        WriteFixtureDatabase(path, rows);
        TStore store(path);
        store.query.Open();
        QCOMPARE(store.query.RecordCount(), 120);
        QCOMPARE(store.query.FetchedCount(), 50);
        QCOMPARE(store.query.MoveBy(49), 49);  // the last fetched row: nothing more is needed yet
        QCOMPARE(store.query.FetchedCount(), 50);
        store.query.Next();  // one past it: the second batch
        // RecNo counts from 0: RecNo 50 is the 51st row, AZ 51, and the first row of the second
        // batch.
        QCOMPARE(store.query.RecNo(), 50);
        QCOMPARE(store.query.FieldValue("AZ").toInt(), 51);
        QCOMPARE(store.query.FetchedCount(), 100);
        QVERIFY(!store.query.AllFetched());
        // FetchMore returns how many rows it added: 120 − 100 = 20. Once AllFetched is true, it
        // returns 0.
        QCOMPARE(store.query.FetchMore(), 20);  // what is left of the result
        QCOMPARE(store.query.FetchedCount(), 120);
        QVERIFY(store.query.AllFetched());
        QCOMPARE(store.query.FetchMore(), 0);

        // Going to the last row fetches everything at once.
        store.query.Close();
        store.query.Open();
        QCOMPARE(store.query.FetchedCount(), 50);
        // Last has to fetch the whole result to reach the final row. It lands on RecNo 119, AZ
        // 120, with Eof set at once, as movesFollowTheBrowseRules also shows.
        store.query.Last();
        QCOMPARE(store.query.FetchedCount(), 120);
        QCOMPARE(store.query.RecNo(), 119);
        QCOMPARE(store.query.FieldValue("AZ").toInt(), 120);
        QVERIFY(store.query.AllFetched());
    }

    void fieldsHaveTheirKindsFromTheDeclaredTypes() {
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        store.query.Open();
        // The fields come in table column order. Text fields carry their declared width, while the
        // memo, blob and integer fields carry 0.
        const QVector<TFieldDef>& fields = store.query.Fields();
        QCOMPARE(fields.size(), 5);
        const QList<std::tuple<QString, TFieldKind, int>> expected{{"CIM", TFieldKind::AnsiString, 1200},
                                                                   {"VERS", TFieldKind::WideMemo, 0},
                                                                   {"DATUM", TFieldKind::FixedAnsiString, 150},
                                                                   {"FOTO", TFieldKind::Blob, 0},
                                                                   {"AZ", TFieldKind::Integer, 0}};
        for (int i = 0; i < fields.size(); ++i) {
            QCOMPARE(fields.at(i).name, std::get<0>(expected.at(i)));
            QCOMPARE(fields.at(i).kind, std::get<1>(expected.at(i)));
            QCOMPARE(fields.at(i).width, std::get<2>(expected.at(i)));
        }
        // The first row's FOTO holds no value, and FieldValue reports it as a null value rather
        // than an empty array.
        QVERIFY(store.query.FieldValue("FOTO").isNull());
    }

    // The width of a text field is the first "(n)" of its declared type.
    void textFieldWidthsComeFromTheFirstNumberInParentheses_data() {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        // The kinds are carried as plain ints in the data table and compared as ints in the test
        // below.
        const int varying = static_cast<int>(TFieldKind::AnsiString);
        const int fixed = static_cast<int>(TFieldKind::FixedAnsiString);
        QTest::newRow("plain") << "VARCHAR(1200)" << varying << 1200;
        QTest::newRow("lower case") << "varchar(30)" << varying << 30;
        QTest::newRow("blanks inside") << "CHAR ( 7 )" << fixed << 7;
        // A type with no parenthesised number gets the default width 255, as do the malformed
        // forms below. "CHAR VARYING NATIONAL" still counts as fixed here, and an INTEGER
        // declaration keeps width 0 whatever number it carries.
        QTest::newRow("no width") << "CHAR" << fixed << 255;
        QTest::newRow("words before the width") << "CHAR VARYING NATIONAL(24)" << fixed << 24;
        QTest::newRow("two numbers are no width") << "VARCHAR(10, 2)" << varying << 255;
        QTest::newRow("a signed number is no width") << "VARCHAR(+30)" << varying << 255;
        QTest::newRow("a number type has no width") << "INTEGER(8)" << static_cast<int>(TFieldKind::Integer) << 0;
    }

    void textFieldWidthsComeFromTheFirstNumberInParentheses() {
        QFETCH(QString, declared);
        QFETCH(int, kind);
        QFETCH(int, width);
        TScopedWorkingFolder folder;
        const QString path = folder.File("types.db");
        {
            TEngineConnection db;
            QCOMPARE(OpenEngineConnection(path.toUtf8().constData(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db),
                     SQLITE_OK);
            // A one-column table with one row, so Open has a column to describe and a row to read.
            const QByteArray schema = QStringLiteral("CREATE TABLE tbl_Data (F %1); INSERT INTO tbl_Data VALUES ('x');")
                                          .arg(declared)
                                          .toUtf8();
            QCOMPARE(sqlite3_exec(db.get(), schema.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        TStore store(path);
        store.query.Open();
        QCOMPARE(store.query.Fields().size(), 1);
        QCOMPARE(static_cast<int>(store.query.Fields().at(0).kind), kind);
        QCOMPARE(store.query.Fields().at(0).width, width);
    }

    void textFieldsLoseTrailingControlsAndTitlesPassTheCodePage() {
        TScopedWorkingFolder folder;
        const QString path = folder.File("fixture.db");
        // The title has a leading blank, a tab, blanks and CR LF at its end; the poem has an inner
        // CR LF and trailing line breaks; the date has trailing blanks. The second row's title is
        // Cyrillic only, and its poem is an empty string.
        WriteFixtureDatabase(path,
                             {{" CÍM Ő\t \r\n", "első sor\r\nŐsz ŰR я\n\n", "1931. ősze  ", 1}, {"Ещё", "", "", 2}});
        TStore store(path);
        store.query.Open();
        // Trailing blanks and controls go while the leading blank stays. Ő lies in the code page,
        // so it survives: " CÍM Ő\t \r\n" becomes " CÍM Ő".
        QCOMPARE(store.query.FieldAsString("CIM"), QStringLiteral(" CÍM Ő"));
        // The poem keeps its inner "\r\n" and the Cyrillic я: only the title is passed through the
        // code page.
        QCOMPARE(store.query.FieldAsString("VERS"), QStringLiteral("első sor\r\nŐsz ŰR я"));
        QCOMPARE(store.query.FieldAsString("DATUM"), QStringLiteral("1931. ősze"));
        store.query.Next();
        // Cyrillic has no place in the Central European code page: the title
        // loses it; an empty text stays an empty text, not a null.
        QCOMPARE(store.query.FieldAsString("CIM"), QStringLiteral("???"));
        QVERIFY(!store.query.FieldValue("VERS").isNull());
        QCOMPARE(store.query.FieldAsString("VERS"), QString());
    }

    // Every code point of the Basic Multilingual Plane, against the C
    // library's own table of code page 1250: what it can encode and decode
    // back unchanged passes, everything else becomes "?".
    void theCodePageKeepsExactlyWhatCodePage1250Encodes() {
        // iconv_open takes the target encoding first: UTF-16LE input is converted into CP1250
        // bytes.
        iconv_t toCodePage = iconv_open("CP1250", "UTF-16LE");
        // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value is (iconv_t)-1
        QVERIFY2(toCodePage != reinterpret_cast<iconv_t>(-1), "the C library has no CP1250 conversion");
        QString mismatches;
        int kept = 0;
        // The loop starts at 1, leaving NUL out, and covers every code unit below 0x10000.
        for (char32_t code = 1; code < 0x10000; ++code) {
            if (code >= 0xD800 && code < 0xE000)
                continue;  // surrogates are no characters
            char16_t in = static_cast<char16_t>(code);
            char out[4] = {};
            char* inPtr = reinterpret_cast<char*>(&in);
            size_t inLeft = sizeof in;
            char* outPtr = out;
            size_t outLeft = sizeof out;
            // A character counts as encodable only if iconv does not fail and it produced exactly
            // one byte, a single code-page byte.
            const bool encodes = iconv(toCodePage, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
                                 sizeof out - outLeft == 1;
            // Passing null input resets the converter's state, so a failed character cannot affect
            // the next conversion.
            iconv(toCodePage, nullptr, nullptr, nullptr, nullptr);
            const QString character(QChar(static_cast<char16_t>(code)));
            const QString expected = encodes ? character : QStringLiteral("?");
            // The list stops growing at 200 characters so a broad failure still gives a readable
            // message. Each entry is 7 characters, such as "U+00E9 ", so at most 29 codes are
            // listed.
            if (ToSystemCodePage(character) != expected && mismatches.size() < 200)
                mismatches += QStringLiteral("U+%1 ").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0'));
            // The bool adds 1 or 0.
            kept += encodes;
        }
        iconv_close(toCodePage);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches));
        QCOMPARE(kept, 127 + 123);  // ASCII without NUL, and the upper half less its five holes
        // The rose lies outside the Basic Multilingual Plane and is a surrogate pair in a QString,
        // yet it becomes a single "?", while Ő and ű pass through.
        QCOMPARE(ToSystemCodePage(QStringLiteral("Ő\U0001F339ű")), QStringLiteral("Ő?ű"));
    }

    void searchMatchesAsTheEngineDoes_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QVector<int>>("expected");
        // Fixture rows: 1 "TAVASZ", 2 "ŐSZI ESTE", 3 "Őszi dal", 4 apostrophe, 5 "50%", 6 specials.
        QTest::newRow("empty phrase matches every row") << "" << QVector<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("percent is a wildcard") << "%" << QVector<int>{1, 2, 3, 4, 5, 6};
        // '_' stands for exactly one character: "t_vasz" matches "TAVASZ" and "Tavasz" in row 1
        // and nothing else.
        QTest::newRow("underscore is one character") << "t_vasz" << QVector<int>{1};
        QTest::newRow("A-Z folds case") << "tavasz" << QVector<int>{1};
        // The engine's LIKE folds case only for A to Z, so lower-case ő never matches capital Ő,
        // and every "Ősz…" in the fixture is capitalised.
        QTest::newRow("accented lower does not match capital") << "őszi" << QVector<int>{};
        // Ő matches itself and "szi" folds against "SZI", so both "ŐSZI ESTE" and "Őszi dal" are
        // found.
        QTest::newRow("accented capital matches itself, A-Z fold") << "Őszi" << QVector<int>{2, 3};
        // The statement's quoting doubles the apostrophe, so the engine sees one literal quote:
        // "szív'" finds row 4's "A szív' dobog".
        QTest::newRow("apostrophe is searched as typed") << "szív'" << QVector<int>{4};
        QTest::newRow("lone quote") << "'" << QVector<int>{4};
        // Only % and _ are wildcards and the statement has no ESCAPE clause, so backslash, the
        // brace and the rest match themselves.
        QTest::newRow("specials are literal") << "!&:{?\\" << QVector<int>{6};
        QTest::newRow("comment markers are literal") << "--/*" << QVector<int>{6};
        // "%fán %" needs a blank after "fán", but row 3's poem ends at "fán".
        QTest::newRow("trailing space: only followed by a space") << "fán " << QVector<int>{};
        QTest::newRow("trailing space: found where a space follows") << "dal " << QVector<int>{3};
        QTest::newRow("leading space belongs to the phrase") << " dal" << QVector<int>{3};
        // Row 2's poem has a line break between "sor" and "második", and a blank does not match
        // it.
        QTest::newRow("no phrase spans a line break") << "sor második" << QVector<int>{};
        QTest::newRow("a line break in the phrase") << "sor\nmásodik" << QVector<int>{2};
        // Only row 5 has 1931 as its date, and no other field holds it.
        QTest::newRow("date field is searched") << "1931" << QVector<int>{5};
        QTest::newRow("nothing matches") << "zzqq" << QVector<int>{};
    }

    void searchMatchesAsTheEngineDoes() {
        QFETCH(QString, phrase);
        QFETCH(QVector<int>, expected);
        TScopedWorkingFolder folder;
        const QString path = folder.File("fixture.db");
        WriteFixtureDatabase(path, {{"TAVASZ", "Tavasz van.", "1920", 1},
                                    {"ŐSZI ESTE", "első sor\nmásodik sor", "1921", 2},
                                    {"Őszi dal", "Őszi dal a fán", "1922", 3},
                                    {"SZÍV", "A szív' dobog", "1923", 4},
                                    {"SZÁZALÉK", "50% esély", "1931", 5},
                                    {"JELEK", "ez !&:{?\\ és --/* meg", "1924", 6}});
        TStore store(path);
        store.Search(phrase);
        // The count path and the fetch path must agree, and AllIds also checks that the hits come
        // in ascending id order.
        QCOMPARE(store.query.RecordCount(), expected.size());
        QCOMPARE(store.AllIds(), expected);
    }

    void searchInTheShippedAnthology_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<int>("hits");
        QTest::newRow("empty") << "" << 525;
        QTest::newRow("percent") << "%" << 525;
        // "%_%" needs at least one character in some field, and all 525 rows have one.
        QTest::newRow("underscore") << "_" << 525;
        QTest::newRow("quote, found nowhere") << "'" << 0;
        QTest::newRow("no hits") << "zzzqqq" << 0;
    }

    void searchInTheShippedAnthology() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        QFETCH(QString, phrase);
        QFETCH(int, hits);
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        store.Search(phrase);
        QCOMPARE(store.query.RecordCount(), hits);
        QCOMPARE(store.query.IsEmpty(), hits == 0);
    }

    void lowerCaseWordFindsCapitalTitlesButAccentedDoesNot() {
        SKIP_UNLESS_SHIPPED_ANTHOLOGY();
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        // "tavasz" is in capital titles; the titles match through A-Z folding.
        store.Search("tavasz");
        // 41 poems match "tavasz"; the 12 counted below are found through their capital titles and
        // the other 29 elsewhere.
        QCOMPARE(store.query.RecordCount(), 41);
        int capitalTitles = 0;
        for (store.query.First(); !store.query.Eof(); store.query.Next())
            capitalTitles += store.query.FieldAsString("CIM").contains("TAVASZ");
        QCOMPARE(capitalTitles, 12);  // every title of the anthology with "TAVASZ"
        // "ősz" never matches the capital "ŐSZ" of a title: every hit holds
        // the lower-case word somewhere, and the five poems that have "ŐSZ"
        // in their title only are not among the hits.
        store.Search("ősz");
        // The check runs over every hit, so a single hit that holds "ősz" only as "ŐSZ" fails the
        // case and names its title.
        QCOMPARE(store.query.RecordCount(), 95);
        for (store.query.First(); !store.query.Eof(); store.query.Next()) {
            const bool lowerSomewhere = store.query.FieldAsString("VERS").contains("ősz") ||
                                        store.query.FieldAsString("DATUM").contains("ősz") ||
                                        store.query.FieldAsString("CIM").contains("ősz");
            QVERIFY2(lowerSomewhere, qPrintable(store.query.FieldAsString("CIM")));
        }
    }

    void emptyResultHasNoCurrentRowAndBothMarks() {
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        store.Search("zzzqqq-nincs-ilyen");
        QVERIFY(store.query.Active());
        QCOMPARE(store.query.RecordCount(), 0);
        // RecNo −1 marks that there is no current row. Both Bof and Eof are set, FieldValue gives
        // null, and MoveBy reports 0 steps.
        QCOMPARE(store.query.RecNo(), -1);
        QVERIFY(store.query.Bof() && store.query.Eof());
        QVERIFY(store.query.FieldValue("CIM").isNull());
        QCOMPARE(store.query.MoveBy(1), 0);
        store.query.Last();
        QVERIFY(store.query.Bof() && store.query.Eof());
    }

    void patternLimitIsFiftyThousandBytes() {
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        // 49,998 bytes of phrase + the two "%" = exactly the limit: accepted.
        store.Search(QString(49998, QLatin1Char('x')));
        QCOMPARE(store.query.RecordCount(), 0);
        // Accented letters count two bytes each: 25,000 of them pass it.
        try {
            // 25,000 × 2 bytes = 50,000, and the two '%' make the pattern 50,002 bytes, which the
            // engine refuses with TooComplex.
            store.Search(QString(25000, QChar(0x00E9)));
            QFAIL("a pattern over 50,000 bytes was accepted");
        } catch (const EDatabaseError& error) {
            QCOMPARE(error.Text(), TooComplex);
        }
        // The failed Open leaves the cursor closed with count 0, not holding the previous search's
        // 0-row result.
        QVERIFY(!store.query.Active());
        QCOMPARE(store.query.RecordCount(), 0);
    }

    void movesFollowTheBrowseRules() {
        TScopedWorkingFolder folder;
        const QString path = folder.File("fixture.db");
        WriteFixtureDatabase(path, {{"A", "a", "1920", 1}, {"B", "b", "1921", 2}, {"C", "c", "1922", 3}});
        TStore store(path);
        store.query.Open();
        // RecNo, Bof and Eof are read together so each step is checked as one triple.
        auto state = [&] { return std::make_tuple(store.query.RecNo(), store.query.Bof(), store.query.Eof()); };
        QCOMPARE(state(), std::make_tuple(0, true, false));
        store.query.Prior();  // towards a mark that is set: nothing at all
        QCOMPARE(state(), std::make_tuple(0, true, false));
        store.query.Next();
        QCOMPARE(state(), std::make_tuple(1, false, false));
        store.query.Next();  // the last row reached step by step: no mark yet
        QCOMPARE(state(), std::make_tuple(2, false, false));
        store.query.Next();  // runs out: the row stays, Eof is set
        QCOMPARE(state(), std::make_tuple(2, false, true));
        store.query.Next();
        QCOMPARE(state(), std::make_tuple(2, false, true));
        store.query.Prior();
        QCOMPARE(state(), std::make_tuple(1, false, false));
        QCOMPARE(store.query.MoveBy(-5), -1);  // stops on the first row it reached
        QCOMPARE(state(), std::make_tuple(0, true, false));
        // Unlike reaching the last row step by step, Last sets Eof at once.
        store.query.Last();
        QCOMPARE(state(), std::make_tuple(2, false, true));
        store.query.First();
        QCOMPARE(state(), std::make_tuple(0, true, false));
        // From row 0, MoveBy(7) moves only 2 rows and then runs out, setting Eof; it returns the
        // number of rows actually moved.
        QCOMPARE(store.query.MoveBy(7), 2);
        QCOMPARE(state(), std::make_tuple(2, false, true));
    }

    // A single row is both first and last: Next only sets Eof without moving, and Prior clears Eof
    // and sets Bof again.
    void oneRowList() {
        TScopedWorkingFolder folder;
        const QString path = folder.File("fixture.db");
        WriteFixtureDatabase(path, {{"EGY", "egy", "1920", 7}});
        TStore store(path);
        store.query.Open();
        QVERIFY(store.query.Bof() && !store.query.Eof());
        store.query.Next();
        QCOMPARE(store.query.RecNo(), 0);
        QVERIFY(!store.query.Bof() && store.query.Eof());
        store.query.Prior();
        QCOMPARE(store.query.RecNo(), 0);
        QVERIFY(store.query.Bof() && !store.query.Eof());
    }

    void dataSourceTellsItsObservers() {
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        TDataSource source;
        source.SetDataSet(&store.query);
        // StateChange fires when the query opens and when it closes. DataChange is cleared after
        // Open, so only the signal of the Next is counted, whatever Open emits itself.
        QSignalSpy state(&source, &TDataSource::StateChange);
        QSignalSpy data(&source, &TDataSource::DataChange);
        store.query.Open();
        QCOMPARE(state.count(), 1);
        data.clear();
        store.query.Next();
        QCOMPARE(data.count(), 1);
        store.query.Close();
        QCOMPARE(state.count(), 2);
    }

    void reopeningStartsFromTheFirstRow() {
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        store.query.Open();
        store.query.Last();
        store.query.Close();
        // Close drops the count to 0. After reopening, the cursor is back on row 0 with one batch
        // fetched, or every row where the result has fewer than 50.
        QCOMPARE(store.query.RecordCount(), 0);
        QVERIFY(!store.query.Active());
        store.query.Open();
        QCOMPARE(store.query.RecNo(), 0);
        QVERIFY(store.query.Bof());
        QCOMPARE(store.query.FetchedCount(), qMin(store.query.RecordCount(), 50));
    }

    void openingWhileDisconnectedConnectsFirst() {
        TScopedWorkingFolder folder;
        TStore store(ExtractAnthology(folder));
        QVERIFY(!store.connection.Connected());
        store.query.Open();
        QVERIFY(store.connection.Connected());
        store.connection.Disconnect();
        // After Disconnect, Open connects again by itself, as it did the first time.
        QVERIFY(!store.query.Active());  // disconnecting closes the cursor first
        store.query.Open();
        QVERIFY(store.query.Active());
    }

    void pathWithoutTheFileConnectsButCannotOpen() {
        TScopedWorkingFolder folder;
        const QString path = folder.File("LR_ov.db");
        TStore store(path);
        // Connect creates an empty file where none existed, so the failure only shows at Open, as
        // the engine's "no such table" for tbl_Data.
        store.connection.Connect();
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);
        try {
            store.query.Open();
            QFAIL("opening a cursor over an empty file succeeded");
        } catch (const EDatabaseError& error) {
            QCOMPARE(error.Text(), QStringLiteral("[LantorStore][Phys][SQLite] ERROR: no such table: tbl_Data"));
        }
        QVERIFY(!store.query.Active());
        QCOMPARE(store.query.RecordCount(), 0);
    }

    // The engine waits for no lock: while another program holds the file,
    // connecting and opening fail at once with the engine's message, though
    // the other program lets go of it within seconds; once it has, they work.
    void aFileAnotherProgramHoldsFailsAtOnce_data() {
        QTest::addColumn<bool>("connectedBefore");
        // The lock is met in two places: while Open connects by itself, or by a connection already
        // made before the lock was taken.
        QTest::newRow("connecting") << false;
        QTest::newRow("opening over a connection made before") << true;
    }
    void aFileAnotherProgramHoldsFailsAtOnce() {
        QFETCH(bool, connectedBefore);
        TScopedWorkingFolder folder;
        const QString path = folder.File("LR_ov.db");
        WriteFixtureDatabase(path, {{"EGY", "egy", "1920", 1}, {"KETTŐ", "kettő", "1921", 2}});
        TStore store(path);
        if (connectedBefore)
            store.connection.Connect();
        // The program starts after the optional Connect, so in the second row the store's
        // connection was made before the file was locked.
        THoldingProgram other(path);
        QString said;
        // Open is tried only once the lock is known to be held; otherwise the case stops with what
        // the script printed.
        QVERIFY2(other.Holds(&said), qPrintable(said));
        try {
            store.query.Open();
            QFAIL("the cursor opened over a file another program held: the engine waited for it");
        } catch (const EDatabaseError& error) {
            QCOMPARE(error.Text(), QStringLiteral("[LantorStore][Phys][SQLite] ERROR: database is locked"));
        }
        QVERIFY(!store.query.Active());
        QCOMPARE(store.query.RecordCount(), 0);
        // A failed Open leaves the connection as it found it, so it stays unconnected if Open had
        // to connect.
        QCOMPARE(store.connection.Connected(), connectedBefore);
        // LetGo waits for the program to finish, so the lock is released before the second Open.
        other.LetGo();
        store.query.Open();
        QCOMPARE(store.query.RecordCount(), 2);
    }

    // A link put at the path after the start-up's file test: the engine
    // refuses it rather than open the file it leads to, outside the folder.
    void connectRefusesASymbolicLink() {
        TScopedWorkingFolder elsewhere;
        // The anthology lies in a separate folder, so the link's target is outside the store's
        // folder.
        const QString anthology = ExtractAnthology(elsewhere);
        TScopedWorkingFolder folder;
        const QString link = folder.File("LR_ov.db");
        QVERIFY(QFile::link(anthology, link));
        TStore store(link);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, store.connection.Connect());
        QVERIFY(!store.connection.Connected());
        // The link is still a link after the failed Connect; nothing replaced it with a file.
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void folderThatDoesNotExistFailsToConnect() {
        TScopedWorkingFolder folder;
        // The subfolder "nincs" was never created, so the engine has nowhere to create the file.
        TStore store(folder.File("nincs/LR_ov.db"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, store.connection.Connect());
        QVERIFY(!store.connection.Connected());
    }

    void quotingDoublesSingleQuotes() {
        // QuotedStr wraps the text in single quotes and doubles each quote inside it: a'b''c
        // becomes 'a''b''''c'.
        QCOMPARE(QuotedStr("a'b''c"), QStringLiteral("'a''b''''c'"));
        QCOMPARE(SearchStatement("%x%"),
                 QStringLiteral("Select * FROM tbl_Data WHERE CIM like '%x%' or DATUM like '%x%' or VERS like '%x%'"));
        TFDQuery query;
        query.ReplaceSQL("Select 1");
        // CountStatement wraps the SQL as a subquery, placed between CR LF line breaks and named
        // A.
        QCOMPARE(query.CountStatement(), QStringLiteral("SELECT COUNT(*) FROM (\r\nSelect 1\r\n) A"));
    }

    // The embedded resource and its extraction.

    void embeddedResourceYieldsTheAssetBytes() {
        const TResourceStream stream(QStringLiteral("resource_1"));  // names match without regard to case
        const QByteArray asset = ReadWholeFile(QStringLiteral(LANTOR_ANTHOLOGY_PATH));
        QVERIFY(!asset.isEmpty());
        QVERIFY(stream.Bytes() == QByteArrayView(asset));
        // The exact size is checked only when the shipped anthology itself is the embedded asset.
        if (ShippedAnthologyEmbedded())
            QCOMPARE(stream.Bytes().size(), 540672);
    }

    void extractionReplacesALongerFileExactly() {
        TScopedWorkingFolder folder;
        const QString path = folder.Path() + DatabaseFileSuffix;
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // 2 MiB, longer than the resource, so the exact comparison below shows that the write
            // also removed the old tail.
            old.write(QByteArray(qsizetype{2} * 1024 * 1024, 'x'));
        }
        const TResourceStream stream(TResourceStream::AnthologyResourceName);
        WriteFileExclusively(path, stream.Bytes());
        QVERIFY(ReadWholeFile(path) == QByteArray(stream.Bytes().data(), stream.Bytes().size()));
    }

    void extractionNeverTouchesAFileTheEngineHolds() {
        TScopedWorkingFolder folder;
        const QString path = ExtractAnthology(folder);
        const QByteArray before = ReadWholeFile(path);
        TStore holder(path);
        holder.query.Open();  // the engine now holds its lock on the file
        // The engine holds the file under exclusive locking, so the write is refused with
        // EFileWriteError and the bytes stay unchanged.
        QVERIFY_THROWS_EXCEPTION(EFileWriteError, WriteFileExclusively(path, QByteArrayView("short")));
        QVERIFY(ReadWholeFile(path) == before);
        holder.query.Next();  // and the holder goes on reading an intact file
        QCOMPARE(holder.query.RecNo(), 1);
    }

    // The exit removes the name in the working folder and nothing else: what
    // a link leads to, another name of the file and a folder all stay.
    void exitDeletionRemovesTheNameOnly_data() {
        QTest::addColumn<TAtExit>("kind");
        QTest::addColumn<bool>("removed");
        QTest::newRow("the program's own file") << TAtExit::OwnFile << true;
        QTest::newRow("symbolic link to a file outside") << TAtExit::LinkToFileOutside << true;
        QTest::newRow("symbolic link to nowhere") << TAtExit::LinkToNowhere << true;
        QTest::newRow("symbolic link to a folder outside") << TAtExit::LinkToFolderOutside << true;
        QTest::newRow("hard link to a file outside") << TAtExit::HardLinkToFileOutside << true;
        QTest::newRow("empty folder") << TAtExit::EmptyFolder << false;
        QTest::newRow("nothing") << TAtExit::Nothing << false;
    }

    void exitDeletionRemovesTheNameOnly() {
        QFETCH(TAtExit, kind);
        QFETCH(bool, removed);
        // The victim file and folder sit in a separate temporary folder, so anything deletion
        // touches outside the working folder shows in the final listing.
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral("victim"));
        const QString folderOutside = outside.filePath(QStringLiteral("folder"));
        QVERIFY(QDir(outside.path()).mkdir(QStringLiteral("folder")));
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("precious\n");
        }
        TScopedWorkingFolder folder;
        const QString path = folder.Path() + DatabaseFileSuffix;
        switch (kind) {
        case TAtExit::OwnFile:
            ExtractAnthology(folder);
            break;
        case TAtExit::LinkToFileOutside:
            QVERIFY(QFile::link(victim, path));
            break;
        case TAtExit::LinkToNowhere:
            QVERIFY(QFile::link(outside.filePath(QStringLiteral("missing")), path));
            break;
        case TAtExit::LinkToFolderOutside:
            QVERIFY(QFile::link(folderOutside, path));
            break;
        case TAtExit::HardLinkToFileOutside:
            QVERIFY(::link(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()) == 0);
            break;
        case TAtExit::EmptyFolder:
            QVERIFY(QDir(folder.Path()).mkdir(QStringLiteral("LR_ov.db")));
            break;
        case TAtExit::Nothing:
            break;
        }

        // DeleteDatabaseFile returns true only when it removed a name at the path. An empty
        // folder, or nothing at all, gives false.
        QCOMPARE(DeleteDatabaseFile(path), removed);
        const QFileInfo left(path);
        // isSymLink is needed because exists() follows links and is false for one that leads
        // nowhere. Only the empty folder should remain.
        QCOMPARE(left.exists() || left.isSymLink(), kind == TAtExit::EmptyFolder);
        QCOMPARE(ReadWholeFile(victim), QByteArray("precious\n"));
        QVERIFY(QFileInfo(folderOutside).isDir());
        // The listing catches any entry created or removed outside; QDir::System also lists broken
        // links.
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList({"folder", "victim"}));
    }

    void extractionFailsWhereNoFileCanBeCreated() {
        TScopedWorkingFolder folder;
        QDir(folder.Path()).mkdir("LR_ov.db");  // a folder stands where the file should
        // With a folder in its place, the exclusive write throws EFileWriteError, and FileExists
        // does not count the folder as the database file.
        QVERIFY_THROWS_EXCEPTION(EFileWriteError, WriteFileExclusively(folder.Path() + DatabaseFileSuffix, "x"));
        QVERIFY(!FileExists(folder.Path() + DatabaseFileSuffix));
    }
};

LANTOR_TEST_MAIN(TStoreTest)
#include "test_store.moc"
