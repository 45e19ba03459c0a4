// The program's model of the engine's LIKE: a table of phrases against
// texts with the stretches each marks, and thousands of random patterns and
// texts judged by the engine itself, so the model cannot drift from it.
//
// The random runs are seeded and print their seed; LANTOR_LIKE_SEED replays one.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Stretches.h"
#include "support/TestSupport.h"

#include "store/EngineHandles.h"
#include "store/LikeMatch.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <random>

namespace {

// The engine's own answer to "value LIKE pattern", from an in-memory database.
class TEngineLike {
public:
    // Opens a private in-memory database and prepares the one statement that every later question
    // reuses. The statement is prepared only when the open succeeds. Ready() reports whether the
    // statement exists, and initTestCase checks it before any test asks anything.
    TEngineLike() {
        if (OpenEngineConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, v_db) == SQLITE_OK)
            PrepareEngineStatement(v_db.get(), "SELECT ?1 LIKE ?2", -1, v_statement);
    }

    bool Ready() const { return v_statement != nullptr; }

    // The value is bound as ?1 and the pattern as ?2, so the query reads "value LIKE pattern" in
    // the engine's own order. Both lengths are UTF-8 byte counts taken from the converted arrays,
    // not QString sizes.
    bool Matches(const QString& pattern, const QString& value) {
        const QByteArray valueBytes = value.toUtf8();
        const QByteArray patternBytes = pattern.toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the bytes, because valueBytes and patternBytes
        // are gone when this call returns.
        sqlite3_bind_text(v_statement.get(), 1, valueBytes.constData(), int(valueBytes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(v_statement.get(), 2, patternBytes.constData(), int(patternBytes.size()), SQLITE_TRANSIENT);
        // An error and a NULL result both count as no match. Only a row whose value is exactly 1
        // is a match.
        const bool matched =
            sqlite3_step(v_statement.get()) == SQLITE_ROW && sqlite3_column_int(v_statement.get(), 0) == 1;
        // The reset after every step lets the next call bind new values to the same statement and
        // step it again.
        sqlite3_reset(v_statement.get());
        return matched;
    }

private:
    // v_db is declared before v_statement. Members are destroyed in reverse order, so this is what
    // lets the statement go first.
    TEngineConnection v_db;
    TEngineStatement v_statement;  // finalized before the connection closes
};

// The characters of a text, each as its code units: a surrogate pair is one.
QStringList Characters(const QString& text) {
    // Each step takes one code unit, or two when it is a high surrogate with another unit after
    // it. Example: "a🔥b" has four code units and gives "a", "🔥", "b". A lone high surrogate at the
    // very end becomes a one-unit character.
    QStringList characters;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        characters.append(text.mid(at, length));
        // The loop's own ++at adds the last step, so after a pair the index lands just past it.
        at += length - 1;
    }
    return characters;
}

// The stretches by their definition alone, each decided by the engine: from
// the end of the stretch before, the leftmost start from which some stretch
// matches the phrase (its "%" at either end left off), and from there the
// shortest one.
TTextStretches StretchesByTheEngine(TEngineLike& engine, const QString& phrase, const QString& text) {
    // Leading and trailing "%" are stripped because a shortest stretch for "%tűz" would start at
    // the first character of the text. For example, "%tűz%" becomes "tűz", so "A tűz ég" marks
    // only "tűz".
    QString core = phrase;
    while (core.startsWith(QLatin1Char('%')))
        core.remove(0, 1);
    while (core.endsWith(QLatin1Char('%')))
        core.chop(1);
    // An empty core, or one made only of "%" and "_", marks nothing: it holds no character of its
    // own to mark. So "%_%__%" gives no stretches, as the table's wildcard rows expect.
    if (core.isEmpty() || core.count(QLatin1Char('%')) + core.count(QLatin1Char('_')) == core.size())
        return {};
    // indexOf gives -1 when there is no U+0000, and left(-1) keeps the whole text. Otherwise the
    // text is cut at its first NUL, the way the engine reads it.
    const QStringList characters = Characters(text.left(text.indexOf(QChar(u'\0'))));
    // offsets holds the code-unit offset of each character, plus one entry past the last. That
    // extra entry is why offsets.at(end) is valid when end equals characters.size(). Example:
    // "a🔥b" gives 0, 1, 3, 4.
    QList<qsizetype> offsets{0};
    for (const QString& character : characters)
        offsets.append(offsets.last() + character.size());
    TTextStretches stretches;
    // For each start, ends grow one character at a time and the first match wins, so the stretch
    // is the shortest one. A text of n characters can take up to n(n+1)/2 engine calls. Example:
    // "aa" in "aaaaa" gives [0,2) and [2,4); from 4 only one character is left, so the result is
    // "[aa][aa]a".
    for (qsizetype start = 0; start < characters.size(); ++start) {
        for (qsizetype end = start + 1; end <= characters.size(); ++end) {
            if (engine.Matches(core, characters.mid(start, end - start).join(QString()))) {
                stretches.append({offsets.at(start), offsets.at(end) - offsets.at(start)});
                // Set to end - 1 because the loop's ++start follows. The next search then begins
                // where this stretch ends, so no two stretches overlap.
                start = end - 1;
                break;
            }
        }
    }
    return stretches;
}

// Short texts and patterns from an alphabet that holds every kind of
// character the rules tell apart.
class TRandomText {
public:
    explicit TRandomText(quint64 seed) : v_random(seed) {}

    // The length is uniform from 0 to maxLength, so empty strings occur too. With wildcards, each
    // position is a wildcard one time in four, "%" or "_" equally often. The alphabet holds
    // folding and non-folding letters in both cases, two apostrophes, CR, LF, tab and other
    // whitespace, punctuation, a digit, and one code point that needs a surrogate pair.
    QString Make(int maxLength, bool wildcards) {
        static const QStringList alphabet{"a", "A",  "b",  "B",  "ő", "Ő", "é", "É", "'",         "’",
                                          " ", "\n", "\r", "\t", "-", "!", "ä", "0", "\U0001F525"};
        QString text;
        const int length = std::uniform_int_distribution<int>(0, maxLength)(v_random);
        for (int i = 0; i < length; ++i) {
            if (wildcards && Chance(0.25))
                text += Chance(0.5) ? QLatin1Char('%') : QLatin1Char('_');
            else
                text += alphabet.at(std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(v_random));
        }
        return text;
    }

private:
    // Each call builds a fresh distribution but draws from the shared generator, so the whole
    // sequence depends only on the seed and the order of calls.
    bool Chance(double p) { return std::bernoulli_distribution(p)(v_random); }

    std::mt19937_64 v_random;
};

// If the variable is unset or not a number, toULongLong fails and a fresh value from
// std::random_device is used instead.
quint64 Seed() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("LANTOR_LIKE_SEED").toULongLong(&ok);
    return ok ? seed : std::random_device()();
}

// With no stretches, Bracketed adds no brackets and only writes control characters as backslash
// escapes (the table shows "\n" written as "\\n"). This keeps failure messages on one line.
QString Escaped(const QString& text) {
    return Bracketed(text, {});
}

}  // namespace

class TLikeMatchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TEngineLike> v_engine;
    // Stays 0 until initTestCase sets it. The two random tests derive their generators from it.
    quint64 v_seed = 0;

private slots:
    // A failed QVERIFY in initTestCase makes Qt Test skip every other test. Later tests can
    // therefore dereference v_engine without checking it.
    void initTestCase() {
        v_engine = std::make_unique<TEngineLike>();
        QVERIFY(v_engine->Ready());
        v_seed = Seed();
        // The seed is printed so that a failing random run can be replayed through
        // LANTOR_LIKE_SEED.
        qInfo("seed %llu (LANTOR_LIKE_SEED replays it)", static_cast<unsigned long long>(v_seed));
    }

    // Control characters in the expected text are written as backslash escapes, for example "\\n"
    // and "\\0", the way Bracketed prints them.
    void stretchesOfAPhrase_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");  // the text with its stretches in brackets

        QTest::newRow("every hit") << "tűz"
                                   << "A tűz ég, a tűz lobog"
                                   << "A [tűz] ég, a [tűz] lobog";
        QTest::newRow("A to Z fold their case") << "tavasz"
                                                << "Új TAVASZ, tavasz, Tavasz"
                                                << "Új [TAVASZ], [tavasz], [Tavasz]";
        // "Tűz" is marked because only T and t fold. "TŰZ" is not, because Ű and ű stay different.
        QTest::newRow("an accented letter is only itself") << "tűz"
                                                           << "TŰZ, Tűz, tűz"
                                                           << "TŰZ, [Tűz], [tűz]";
        // "Ősz" is marked because S and Z fold and Ő equals Ő. "őSZ" fails on its first letter.
        QTest::newRow("an accented capital is only itself") << "ŐSZ"
                                                            << "ősz, ŐSZ, Ősz, őSZ"
                                                            << "ősz, [ŐSZ], [Ősz], őSZ";
        QTest::newRow("umlaut and double acute differ") << "ö"
                                                        << "ő ö ó o"
                                                        << "ő [ö] ó o";
        QTest::newRow("the apostrophe") << "'"
                                        << "s 'te' csillag"
                                        << "s [']te['] csillag";
        QTest::newRow("the apostrophe inside a phrase") << "'te'"
                                                        << "s 'te' csillag"
                                                        << "s ['te'] csillag";
        QTest::newRow("a typographic apostrophe is another character") << "'"
                                                                       << "s’te"
                                                                       << "s’te";
        // "tz" has only two characters, so "_" has nothing to take.
        QTest::newRow("_ is one character") << "t_z"
                                            << "tűz taz tz"
                                            << "[tűz] [taz] tz";
        // The fire emoji is two code units but one character, so "_" takes all of it.
        QTest::newRow("_ is a whole code point") << "a_b"
                                                 << "a\U0001F525b"
                                                 << "[a\U0001F525b]";
        QTest::newRow("% inside: the shortest stretch") << "a%z"
                                                        << "abz abz"
                                                        << "[abz] [abz]";
        QTest::newRow("% inside: the empty run") << "ég%tűz"
                                                 << "égtűz"
                                                 << "[égtűz]";
        QTest::newRow("no stretch overlaps the one before") << "aa"
                                                            << "aaaaa"
                                                            << "[aa][aa]a";
        // No "q" appears anywhere, so "a" alone never becomes a stretch.
        QTest::newRow("a later part that fits nowhere") << "a%q"
                                                        << "abc abc"
                                                        << "abc abc";
        QTest::newRow("% at the ends adds nothing") << "%tűz%"
                                                    << "A tűz ég"
                                                    << "A [tűz] ég";
        // The leading space is part of the core, so the "tűz" at the start of the text has no
        // space before it and is not marked.
        QTest::newRow("spaces belong to the phrase") << " tűz"
                                                     << "tűz, a tűz"
                                                     << "tűz, a[ tűz]";
        QTest::newRow("a hit in the title line") << "pitvar"
                                                 << "PITVAR\n\nSzegény dalom a pitvarban"
                                                 << "[PITVAR]\\n\\nSzegény dalom a [pitvar]ban";
        QTest::newRow("no hit") << "hó"
                                << "A tűz ég"
                                << "A tűz ég";
        QTest::newRow("empty text") << "tűz"
                                    << ""
                                    << "";
        QTest::newRow("empty phrase") << ""
                                      << "A tűz ég"
                                      << "A tűz ég";
        QTest::newRow("% alone") << "%"
                                 << "A tűz ég"
                                 << "A tűz ég";
        QTest::newRow("_ alone") << "_"
                                 << "A tűz ég"
                                 << "A tűz ég";
        QTest::newRow("wildcards only") << "%_%__%"
                                        << "A tűz ég"
                                        << "A tűz ég";
        // "\\%" is a backslash then "%". The trailing "%" is stripped, and the core, a single
        // backslash, matches the backslash itself.
        QTest::newRow("a backslash escapes nothing") << "\\%"
                                                     << "a\\b"
                                                     << "a[\\]b";
    }
    // Each row is checked two ways: against FindLikeStretches, and against the brute-force
    // definition built on the engine.
    void stretchesOfAPhrase() {
        QFETCH(QString, phrase);
        QFETCH(QString, text);
        QFETCH(QString, marked);
        QCOMPARE(Bracketed(text, FindLikeStretches(phrase, text)), marked);
        // The table itself says what the engine says.
        QCOMPARE(Bracketed(text, StretchesByTheEngine(*v_engine, phrase, text)), marked);
    }

    // As stored, a text keeps its line breaks, CR LF or LF: a phrase spans
    // one only when it holds the same characters, and "_" is one of them.
    void lineBreaksAreOrdinaryCharacters_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");
        QTest::newRow("LF phrase, LF text") << "ég\nA"
                                            << "ég\nA tűz"
                                            << "[ég\\nA] tűz";
        QTest::newRow("LF phrase, CR LF text") << "ég\nA"
                                               << "ég\r\nA tűz"
                                               << "ég\\r\\nA tűz";
        QTest::newRow("CR LF phrase, CR LF text") << "ég\r\nA"
                                                  << "ég\r\nA tűz"
                                                  << "[ég\\r\\nA] tűz";
        QTest::newRow("CR LF phrase, LF text") << "ég\r\nA"
                                               << "ég\nA tűz"
                                               << "ég\\nA tűz";
        // The CR of the CR LF is left unmarked, because the phrase starts at the LF.
        QTest::newRow("LF phrase finds the LF of a CR LF") << "\nA"
                                                           << "ég\r\nA tűz"
                                                           << "ég\\r[\\nA] tűz";
        QTest::newRow("CR phrase finds the CR of a CR LF") << "ég\r"
                                                           << "ég\r\nA tűz"
                                                           << "[ég\\r]\\nA tűz";
        QTest::newRow("a space does not stand for a line break") << "ég A"
                                                                 << "ég\r\nA tűz"
                                                                 << "ég\\r\\nA tűz";
        QTest::newRow("_ for the LF of an LF text") << "g_A"
                                                    << "ég\nA"
                                                    << "é[g\\nA]";
        // "_" takes one character, but CR LF is two, so "g_A" cannot span it.
        QTest::newRow("_ is not a CR LF") << "g_A"
                                          << "ég\r\nA"
                                          << "ég\\r\\nA";
        QTest::newRow("__ is a CR LF") << "g__A"
                                       << "ég\r\nA"
                                       << "é[g\\r\\nA]";
        QTest::newRow("% runs over line breaks") << "ég%tűz"
                                                 << "ég\r\nA\r\ntűz"
                                                 << "[ég\\r\\nA\\r\\ntűz]";
        QTest::newRow("a tab is ordinary") << "\tkék"
                                           << "ég\n\tkék"
                                           << "ég\\n[\\tkék]";
    }
    // QFETCH reads columns of the current data row by name. The data function above defines the
    // same three columns, so the body of stretchesOfAPhrase can be reused as it is.
    void lineBreaksAreOrdinaryCharacters() { stretchesOfAPhrase(); }

    // The engine reads both as C strings: nothing after a U+0000 counts.
    void nothingCountsAfterANul() {
        // Five code units: "ab", a NUL, then "ab" again.
        const QString text = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("ab");
        QCOMPARE(Bracketed(text, FindLikeStretches(u"ab", text)), QStringLiteral("[ab]\\0ab"));
        QCOMPARE(LikeMatches(u"ab", text), v_engine->Matches(QStringLiteral("ab"), text));
        // The whole value matches "ab" because only the two characters before the NUL count.
        QVERIFY(LikeMatches(u"ab", text));
        // If the NUL counted, "b" followed by the NUL would satisfy "%b_%". Since it does not, the
        // "b" is the last character and "_" has nothing left to take.
        QVERIFY(!LikeMatches(u"%b_%", text));
    }

    void wholeValueMatchAgreesWithTheEngine() {
        TRandomText random(v_seed);
        QStringList disagreements;
        // Patterns hold up to 7 characters with wildcards, and values up to 12 without. The loop
        // stops after 20 disagreements so the failure message stays readable.
        for (int i = 0; i < 20000 && disagreements.size() < 20; ++i) {
            const QString pattern = random.Make(7, true);
            const QString value = random.Make(12, false);
            const bool engine = v_engine->Matches(pattern, value);
            if (LikeMatches(pattern, value) != engine)
                disagreements.append(QStringLiteral("\"%1\" LIKE \"%2\": the engine says %3")
                                         .arg(Escaped(value), Escaped(pattern), engine ? "yes" : "no"));
        }
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(QLatin1Char('\n'))));
    }

    void stretchesAgreeWithTheEngine() {
        // Adding 1 gives this test a different stream from the same printed seed, so replaying
        // that one seed reproduces both random tests.
        TRandomText random(v_seed + 1);
        QStringList disagreements;
        // There are fewer rounds than the whole-value test, because each StretchesByTheEngine call
        // costs many engine queries.
        for (int i = 0; i < 3000 && disagreements.size() < 20; ++i) {
            const QString phrase = random.Make(4, true);
            const QString text = random.Make(14, false);
            const QString expected = Bracketed(text, StretchesByTheEngine(*v_engine, phrase, text));
            const QString found = Bracketed(text, FindLikeStretches(phrase, text));
            if (found != expected)
                disagreements.append(
                    QStringLiteral("phrase \"%1\": found %2, the engine's %3").arg(Escaped(phrase), found, expected));
            // A text with a stretch is a text the search finds.
            const bool wildcardsOnly = phrase.count(QLatin1Char('%')) + phrase.count(QLatin1Char('_')) == phrase.size();
            // A disagreement is recorded either when there are no stretches but the engine
            // matches, or when there are stretches but the engine does not match.
            if (!wildcardsOnly && FindLikeStretches(phrase, text).isEmpty() ==
                                      v_engine->Matches(QLatin1Char('%') + phrase + QLatin1Char('%'), text))
                disagreements.append(QStringLiteral("phrase \"%1\" in \"%2\": stretches and search disagree")
                                         .arg(Escaped(phrase), Escaped(text)));
        }
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(QLatin1Char('\n'))));
    }
};

LANTOR_TEST_MAIN(TLikeMatchTest)
#include "test_like_match.moc"
