// The poem cursor: statements, batches of rows, the record count, moves and fields.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/TFDQuery.h"

#include "store/CodePage.h"
#include "store/Statements.h"
#include "store/TDatabaseError.h"
#include "store/TFDConnection.h"

#include <sqlite3.h>

#include <optional>

namespace {

// Builds the tagged text from the connection's latest error, so it has to be called right after
// the engine call that failed and before any other call on that connection.
QString EngineMessage(sqlite3* handle) {
    return EngineErrorText(QString::fromUtf8(sqlite3_errmsg(handle)));
}

// The first "(digits)" of a declared type, blanks allowed inside the
// parentheses: the digits, or nothing.
std::optional<QStringView> DeclaredWidth(QStringView type) {
    // Tries every "(" in turn until one is followed by digits and ")". For example, " ( 40 )"
    // gives "40", while "(10,2)" gives nothing: its digits are followed by "," and no later "("
    // exists.
    for (qsizetype open = type.indexOf(u'('); open >= 0; open = type.indexOf(u'(', open + 1)) {
        qsizetype at = open + 1;
        // Captures `at` by reference, so both calls move the same position forward: once past the
        // "(" and once past the digits.
        auto skipBlanks = [&] {
            while (at < type.size() && type.at(at).isSpace())
                ++at;
        };
        skipBlanks();
        const qsizetype digitsStart = at;
        while (at < type.size() && type.at(at).isDigit())
            ++at;
        // The view points into `type`, so the caller must keep that string alive while it uses the
        // width; FieldDefFor keeps `type` in scope until its last use.
        const QStringView digits = type.sliced(digitsStart, at - digitsStart);
        skipBlanks();
        if (!digits.isEmpty() && at < type.size() && type.at(at) == u')')
            return digits;
    }
    return std::nullopt;
}

// A field's kind and width from the column's declared type.
TFieldDef FieldDefFor(const QString& name, const char* declaredType) {
    // Any declared type that none of the tests below matches, including a missing one, is read as
    // Unicode text of any length, with width 0.
    TFieldDef def{name, TFieldKind::WideMemo, 0};
    // sqlite3_column_decltype gives null for a column with no declared type, such as an
    // expression. The text is trimmed and upper-cased so that the prefix tests ignore leading
    // blanks and case.
    const QString type = QString::fromUtf8(declaredType ? declaredType : "").trimmed().toUpper();
    const std::optional<QStringView> width = DeclaredWidth(type);
    // "VARCHAR" has to be tested before "CHAR", which is a prefix of it. INT is found anywhere in
    // the name, so both "INTEGER" and "BIGINT" become Integer.
    if (type.startsWith(QLatin1String("VARCHAR"))) {
        def.kind = TFieldKind::AnsiString;
    } else if (type.startsWith(QLatin1String("CHAR"))) {
        def.kind = TFieldKind::FixedAnsiString;
    } else if (type.contains(QLatin1String("INT"))) {
        def.kind = TFieldKind::Integer;
    } else if (type.startsWith(QLatin1String("BLOB"))) {
        def.kind = TFieldKind::Blob;
    }
    // Only the two single-byte kinds carry a width: "CHAR(10)" gives 10, and "VARCHAR" without a
    // width gives 255.
    if (def.kind == TFieldKind::AnsiString || def.kind == TFieldKind::FixedAnsiString)
        def.width = width ? width->toInt() : 255;
    return def;
}

// Text values lose their trailing blanks and control characters.
QString TrimTrailing(QString text) {
    // Every code unit below 0x21 counts as trailing, so "vers \t\r\n" becomes "vers". A trailing
    // non-breaking space is kept.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() < 0x21)
        --end;
    text.truncate(end);
    return text;
}

}  // namespace

// A new cursor holds the full-list statement, so an Open before any ReplaceSQL lists every poem.
TFDQuery::TFDQuery(QObject* parent) : QObject(parent), v_sql{FullListStatement} {}

TFDQuery::~TFDQuery() = default;

// Drops every link from the old connection's signals to this cursor, so closing the old connection
// no longer closes this cursor. Following AboutToDisconnect makes Close finish the statement
// before the engine handle goes.
void TFDQuery::SetConnection(TFDConnection* connection) {
    if (v_connection)
        disconnect(v_connection, nullptr, this, nullptr);
    v_connection = connection;
    if (v_connection)
        connect(v_connection, &TFDConnection::AboutToDisconnect, this, &TFDQuery::Close);
}

// Leaves an open cursor as it is: the new text takes effect at the next Open. CountStatement,
// however, uses it at once.
void TFDQuery::ReplaceSQL(const QString& statement, const QString& searchPhrase) {
    v_sql.clear();
    v_sql.append(statement);
    v_searchPhrase = searchPhrase;
}

// The global CountStatement, given the lines of the current text.
QString TFDQuery::CountStatement() const {
    return ::CountStatement(v_sql);
}

// Opening an active cursor does nothing; Connect also does nothing when the connection is already
// connected.
void TFDQuery::Open() {
    if (v_active)
        return;
    if (!v_connection)
        throw EDatabaseError(QStringLiteral("A lekérdezéshez nincs adatkapcsolat megadva"));
    v_connection->Connect();

    // Any failure from prepare to count finishes the statement and drops the rows and fields.
    // v_active stays false, and the exception still reaches the caller.
    try {
        PrepareStatement();
        ReadFieldDefs();
        // With 30 rows, the first batch reaches the end and the count is 30 with no second
        // statement. With 120 rows, 50 are fetched and the count comes from the count statement.
        FetchMore();
        // A first batch that reached the end of the result has counted its
        // rows already: the count statement would only scan them again.
        v_recordCount = AllFetched() ? FetchedCount() : ReadRecordCount();
    } catch (...) {
        FinishStatement();
        v_rows.clear();
        v_fields.clear();
        throw;
    }
    // A non-empty result starts on row 0 with Bof set. An empty one has no current row and both
    // marks set.
    v_active = true;
    v_current = v_rows.isEmpty() ? -1 : 0;
    v_bof = true;
    v_eof = v_rows.isEmpty();
    emit ActiveChanged();
    emit RecordChanged();
}

// Also runs on the connection's AboutToDisconnect, before the engine handle is released.
void TFDQuery::Close() {
    if (!v_active)
        return;
    FinishStatement();
    v_rows.clear();
    // squeeze also gives back the memory the fetched rows took, not just their count.
    v_rows.squeeze();
    v_fields.clear();
    v_recordCount = 0;
    v_current = -1;
    v_bof = true;
    v_eof = true;
    v_active = false;
    emit ActiveChanged();
    emit RecordChanged();
}

void TFDQuery::PrepareStatement() {
    sqlite3* handle = v_connection->Handle();
    // The lines are joined with CR LF and sent as UTF-8, together with their byte count.
    const QByteArray text = v_sql.join(QStringLiteral("\r\n")).toUtf8();
    if (PrepareEngineStatement(handle, text.constData(), static_cast<int>(text.size()), v_statement) != SQLITE_OK)
        throw EDatabaseError(EngineMessage(handle));
    // A text of only blanks or comments prepares without error but yields no statement. Turning
    // that into an error makes Open fail instead of opening on nothing.
    if (!v_statement)  // an empty statement yields no result at all
        throw EDatabaseError(EngineErrorText(QStringLiteral("not an error: empty statement")));
}

// A null statement is what AllFetched tests, so after this the cursor counts as fully fetched and
// FetchMore returns 0.
void TFDQuery::FinishStatement() {
    v_statement.reset();
}

// One field per result column, in column order, so a field's index is the engine column index that
// ReadColumn uses.
void TFDQuery::ReadFieldDefs() {
    v_fields.clear();
    const int columns = sqlite3_column_count(v_statement.get());
    for (int column = 0; column < columns; ++column) {
        v_fields.append(FieldDefFor(QString::fromUtf8(sqlite3_column_name(v_statement.get(), column)),
                                    sqlite3_column_decltype(v_statement.get(), column)));
    }
}

// Uses a handle of its own, separate from the cursor's, which is finished on return. The first
// column of the first row is the count, and a count that yields no row is an error.
int TFDQuery::ReadRecordCount() {
    sqlite3* handle = v_connection->Handle();
    const QByteArray text = CountStatement().toUtf8();
    TEngineStatement count;
    if (PrepareEngineStatement(handle, text.constData(), static_cast<int>(text.size()), count) != SQLITE_OK)
        throw EDatabaseError(EngineMessage(handle));
    // A failed step leaves its message on the connection.
    if (sqlite3_step(count.get()) != SQLITE_ROW)
        throw EDatabaseError(EngineMessage(handle));
    return sqlite3_column_int(count.get(), 0);
}

// The null test comes first, so NULL in any column becomes an invalid QVariant, whatever the
// field's kind.
QVariant TFDQuery::ReadColumn(int column) const {
    if (sqlite3_column_type(v_statement.get(), column) == SQLITE_NULL)
        return {};
    const TFieldDef& def = v_fields.at(column);
    switch (def.kind) {
    case TFieldKind::Integer:
        return static_cast<qint32>(sqlite3_column_int64(v_statement.get(), column));
    case TFieldKind::Blob: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(v_statement.get(), column));
        // A zero-length blob may give a null data pointer with size 0, which makes an empty byte
        // array.
        return QByteArray(data, sqlite3_column_bytes(v_statement.get(), column));
    }
    case TFieldKind::WideMemo:
    case TFieldKind::AnsiString:
    case TFieldKind::FixedAnsiString:
        break;
    }
    // The text kinds reach this point. The byte count is taken after sqlite3_column_text, as the
    // engine requires, so the whole value is converted before trimming.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(v_statement.get(), column));
    QString text = TrimTrailing(QString::fromUtf8(utf8, sqlite3_column_bytes(v_statement.get(), column)));
    if (def.kind == TFieldKind::WideMemo)
        return text;
    // The single-byte kinds are cut to their width after trimming. A VARCHAR(3) holding "körte"
    // becomes "kör"; a CHAR(5) holding "alma   " becomes "alma", with nothing cut.
    return ToSystemCodePage(text.left(def.width));
}

// Returns 0 with no statement, that is, when closed or fully fetched, which ends the loops in
// EnsureFetched and Last.
int TFDQuery::FetchMore() {
    if (!v_statement)
        return 0;
    int added = 0;
    const int columns = static_cast<int>(v_fields.size());
    // Steps at most FetchBatchSize rows. DONE finishes the statement at once, which marks the
    // cursor fully fetched.
    while (added < FetchBatchSize) {
        const int rc = sqlite3_step(v_statement.get());
        if (rc == SQLITE_DONE) {
            FinishStatement();
            break;
        }
        // The message is read before the statement is finished. Rows appended earlier in this call
        // stay in v_rows.
        if (rc != SQLITE_ROW) {
            const QString message = EngineMessage(v_connection->Handle());
            FinishStatement();
            throw EDatabaseError(message);
        }
        QVector<QVariant> row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.append(ReadColumn(column));
        v_rows.append(std::move(row));
        ++added;
    }
    return added;
}

// With 50 rows fetched and index 120, this fetches batches until 121 rows exist or the result
// ends. It returns false when the result has 120 rows or fewer. Each FetchMore either adds rows,
// finishes the statement or throws, so the loop ends.
bool TFDQuery::EnsureFetched(int index) {
    while (index >= FetchedCount() && !AllFetched())
        FetchMore();
    return index < FetchedCount();
}

void TFDQuery::CheckActive() const {
    if (!v_active)
        throw EDatabaseError(QStringLiteral("A művelet zárt adathalmazon nem hajtható végre"));
}

// Signals only on a real change, so a move against a mark that is already set stays silent.
void TFDQuery::SetPosition(int current, bool bof, bool eof) {
    if (current == v_current && bof == v_bof && eof == v_eof)
        return;
    v_current = current;
    v_bof = bof;
    v_eof = eof;
    emit RecordChanged();
}

// Needs no fetch: the rows are kept from Open, so row 0 is present whenever any row exists.
void TFDQuery::First() {
    CheckActive();
    if (v_rows.isEmpty())
        SetPosition(-1, true, true);
    else
        SetPosition(0, true, false);
}

// Fetches the whole remaining result, batch by batch. Afterwards the current row is the last row
// of the result.
void TFDQuery::Last() {
    CheckActive();
    while (!AllFetched())
        FetchMore();
    if (v_rows.isEmpty())
        SetPosition(-1, true, true);
    else
        SetPosition(FetchedCount() - 1, false, true);
}

// With 120 rows, 50 fetched and current row 48, MoveBy(5) fetches a batch, lands on 53 and returns
// 5. From 118, MoveBy(5) stops at 119, sets Eof and returns 1. From 2, MoveBy(-5) stops at 0, sets
// Bof and returns -2.
int TFDQuery::MoveBy(int distance) {
    CheckActive();
    // An empty result has Eof set, so forward moves on it return 0 without fetching.
    if (distance == 0 || (distance > 0 && v_eof) || (distance < 0 && v_bof))
        return 0;
    int target = v_current;
    bool bof = false;
    bool eof = false;
    if (distance > 0) {
        const bool reached = EnsureFetched(v_current + distance);
        target = reached ? v_current + distance : FetchedCount() - 1;
        eof = !reached;
    } else {
        target = qMax(0, v_current + distance);
        bof = v_current + distance < 0;
    }
    const int moved = target - v_current;
    SetPosition(target, bof, eof);
    return moved;
}

// Ignores case, and the first of two columns with one name wins.
int TFDQuery::FieldIndex(const QString& name) const {
    for (int i = 0; i < v_fields.size(); ++i) {
        if (v_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant TFDQuery::FieldValue(const QString& name) const {
    const int field = FieldIndex(name);
    // On a closed cursor the fields are empty, so every name is unknown; that gives a null value,
    // not an error.
    if (field < 0 && v_active)
        throw EDatabaseError(QStringLiteral("Ismeretlen mező: %1").arg(name));
    return Value(v_current, field);
}

QString TFDQuery::FieldAsString(const QString& name) const {
    const QVariant value = FieldValue(name);
    // Null becomes the empty text explicitly, not through QVariant's own conversion.
    return value.isNull() ? QString() : value.toString();
}

// An out-of-range row or field, including -1 when there is no current row, gives an invalid
// QVariant and never throws.
QVariant TFDQuery::Value(int row, int field) const {
    if (row < 0 || row >= v_rows.size() || field < 0 || field >= v_fields.size())
        return {};
    return v_rows.at(row).at(field);
}
