// The start-up log: the text of each failed step's error, which the user
// never sees, for a developer who switches the log on.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/LogCapture.h"
#include "support/StartedProgram.h"

#include "app/Lifecycle.h"
#include "store/EmbeddedDatabase.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// What the extraction's error says about writing to `path`.
QString WriteErrorText(const QString& path) {
    try {
        WriteFileExclusively(path, "x");
    } catch (const EFileWriteError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no error writing %1").arg(path);
}

const QString NoTable = QStringLiteral("[LantorStore][Phys][SQLite] ERROR: no such table: tbl_Data");
const QString CannotOpen = QStringLiteral("[LantorStore][Phys][SQLite] ERROR: unable to open database file");

}  // namespace

class TStartupLogTest : public QObject {
    Q_OBJECT

private slots:
    void theLogIsNamedAndSilentUnlessSwitchedOn() {
        QCOMPARE(QByteArray(StartupLog().categoryName()), QByteArray("lantor.startup"));
        // The test runs without logging rules, as the program does by default.
        if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
            QSKIP("QT_LOGGING_RULES is set in this test's environment");
        QVERIFY(!StartupLog().isDebugEnabled());
        QVERIFY(!StartupLog().isInfoEnabled());
    }

    // Each failed step logs what its error said; the user still sees only
    // the fixed messages.
    void eachFailedStepLogsItsErrorsText_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("logged");

        // Nobody, root included, can create a file in /proc.
        QTest::newRow("unwritable folder")
            << QStringLiteral("/proc")
            << QStringList({"Hiba történt - 2 !", "Nem található az adatállomány !", "Lekérdezés nem hajtható végre !"})
            << QStringList({"writing the anthology failed: " + WriteErrorText("/proc/LR_ov.db"),
                            "finding the anthology failed: no regular file of its own at /proc/LR_ov.db",
                            "opening the list failed: " + NoTable});
        // The engine takes file names of up to about 500 bytes.
        const QString deep = QStringList(6, QString(50, QChar(0x0151))).join(QLatin1Char('/'));
        QTest::newRow("folder too deep for the engine")
            << deep << QStringList({"Adatállomány nem nyitható meg !", "Lekérdezés nem hajtható végre !"})
            << QStringList({"connecting failed: " + CannotOpen, "opening the list failed: " + CannotOpen});
        QTest::newRow("good start") << QString() << QStringList() << QStringList();
    }

    void eachFailedStepLogsItsErrorsText() {
        QFETCH(QString, folder);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, logged);
        QTemporaryDir parent;
        QString path = parent.path();
        if (folder.startsWith(QLatin1Char('/')))
            path = folder;
        else if (!folder.isEmpty())
            path += QLatin1Char('/') + folder;
        QVERIFY(QDir().mkpath(path));
        const TScopedWorkingFolder working(path);

        const TLogCapture log("lantor.startup");
        const TStartedProgram program = StartProgram();
        QCOMPARE(program.messages, messages);
        QCOMPARE(log.Lines(), logged);
    }
};

LANTOR_TEST_MAIN(TStartupLogTest)
#include "test_startup_log.moc"
