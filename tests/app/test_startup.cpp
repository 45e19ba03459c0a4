// Start-up and shutdown with real files in temporary folders.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Fixtures.h"
#include "support/StartedProgram.h"

#include "app/Dialogs.h"
#include "store/EmbeddedDatabase.h"
#include "store/TFDConnection.h"
#include "store/TFDQuery.h"
#include "ui/controls/TStatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>

namespace {

// The embedded anthology's bytes, compared with the file that start-up writes, to show it was
// written whole.
QByteArray EmbeddedBytes() {
    const TResourceStream stream(TResourceStream::AnthologyResourceName);
    return QByteArray(stream.Bytes().data(), stream.Bytes().size());
}

// True when some process holds a lock on the file that an exclusive lock
// would conflict with.
bool FileIsLockedByOther(const QString& path) {
    // A file that cannot be opened counts as not locked.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe {};
    // Asks whether any lock would block a write lock on the whole file: zeroed l_start and l_len
    // mean the whole file. l_type comes back as F_UNLCK when none would.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// A file's inode and the time it was last written, to the nanosecond.
struct TFileStamp {
    ino_t inode = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // Nanoseconds make a rewrite within the same second show as a different stamp, on file systems
    // that keep them.
    return {status.st_ino, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

enum class TExitPath { CloseWindow, MenuExit };
enum class TAnswer { Yes, No };

// What a case puts at the database path in place of a file of the program's own.
enum class TStandIn { LinkToFileOutside, LinkToNowhere, HardLinkToFileOutside, Fifo, Socket };

// Written to the victim and read back afterwards to show it was never changed.
const QByteArray Precious = QByteArrayLiteral("precious\n");

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool BindSocket(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // sun_path needs room for the terminating zero that the zeroed address supplies, so a name as
    // long as sun_path or longer is refused.
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, native.constData(), native.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket's entry in the folder. Closing the descriptor leaves that entry in
    // place.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);  // the socket's name stays in the folder
    return bound;
}

// Puts `kind` at `path`; links lead to `victim`, a path in another folder.
bool PlaceStandIn(TStandIn kind, const QString& path, const QString& victim) {
    const QByteArray native = QFile::encodeName(path);
    const QByteArray target = QFile::encodeName(victim);
    switch (kind) {
    case TStandIn::LinkToFileOutside:
        // The victim is written first, so a link leads to a real file with known bytes.
        return WriteFile(victim, Precious) && ::symlink(target.constData(), native.constData()) == 0;
    case TStandIn::LinkToNowhere:
        return ::symlink(target.constData(), native.constData()) == 0;
    case TStandIn::HardLinkToFileOutside:
        // A hard link shares the victim's inode, so writing through the program's path would
        // change Precious.
        return WriteFile(victim, Precious) && ::link(target.constData(), native.constData()) == 0;
    case TStandIn::Fifo:
        return ::mkfifo(native.constData(), 0644) == 0;
    case TStandIn::Socket:
        return BindSocket(path);
    }
    // Reached only with a value outside the enumeration.
    return false;
}

// The kind and inode of what stands at `path`, the link itself for a link.
QPair<mode_t, ino_t> Identity(const QString& path) {
    // lstat does not follow links, so a link that was replaced or removed shows as a different
    // identity. When nothing stands at the path the result is {0, 0}.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {0, 0};
    return {status.st_mode & S_IFMT, status.st_ino};
}

}  // namespace

// These declarations let QTest columns and QFETCH carry the enumerations.
Q_DECLARE_METATYPE(TExitPath)
Q_DECLARE_METATYPE(TAnswer)
Q_DECLARE_METATYPE(TStandIn)

class TStartupTest : public QObject {
    Q_OBJECT

private slots:
    // Start-up in an empty working folder, with no messages. The count label shows the cursor's
    // record count.
    void goodStartListsEveryPoem() {
        TScopedWorkingFolder folder;
        TStartedProgram program = StartProgram();
        TForm1& form = *program.form1;
        QCOMPARE(program.messages, QStringList());
        QVERIFY(!TApplication::Instance()->Terminated());
        QVERIFY(form.isVisible());
        QCOMPARE(form.v_prdir, folder.Path());
        QCOMPARE(form.FDConnection1->Database(), folder.Path() + "/LR_ov.db");
        QVERIFY(ReadWholeFile(folder.File("LR_ov.db")) == EmbeddedBytes());
        QVERIFY(form.FDQuery1->Active());
        QCOMPARE(form.Label12->text(), QString::number(form.FDQuery1->RecordCount()));
        // The exact count is checked only when ShippedAnthologyEmbedded says so.
        if (ShippedAnthologyEmbedded())
            QCOMPARE(form.Label12->text(), QStringLiteral("525"));
        QCOMPARE(form.Edit1->text(), QString());
        QCOMPARE(form.PageControl1->currentIndex(), 0);
    }

    // Whatever the working folder is called, the file goes into it, the engine
    // opens it there, and the exit deletes it from there.
    void anyFolderNameWorks_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("accented letters") << QStringLiteral("Versek és írások ŐŰ őű");
        QTest::newRow("quotes and blanks") << QStringLiteral(" it's \"mine\" ");
        QTest::newRow("characters of web addresses") << QStringLiteral("%20 ? # & = ;");
        QTest::newRow("looks like an engine address") << QStringLiteral("file:x.db?mode=ro");
        QTest::newRow("backslash and line break") << QStringLiteral("a\\b\nc");
        // Four nested folders of 40 characters each, all outside ASCII, so the name takes more
        // bytes than characters.
        QTest::newRow("long path") << QStringList(4, QString(40, QChar(0x0151))).join(QLatin1Char('/'));
    }

    void anyFolderNameWorks() {
        QFETCH(QString, name);
        QTemporaryDir parent;
        // mkpath also creates the nested folders of the long path.
        QVERIFY(QDir(parent.path()).mkpath(name));
        TScopedWorkingFolder folder(parent.path() + QLatin1Char('/') + name);
        {
            TStartedProgram program = StartProgram();
            TForm1& form = *program.form1;
            QCOMPARE(program.messages, QStringList());
            QVERIFY(ReadWholeFile(folder.File("LR_ov.db")) == EmbeddedBytes());
            QVERIFY(form.FDQuery1->Active());
            QVERIFY(form.FDQuery1->RecordCount() > 0);
            QCOMPARE(form.Label12->text(), QString::number(form.FDQuery1->RecordCount()));

            // Answers every question with Yes, so closing the form asks once and then ends.
            TMessageBoxAnswerer answerer(TMessageBoxAnswerer::Always(QMessageBox::Yes));
            form.close();
            QCOMPARE(answerer.Texts().size(), 1);
            // The file is gone as soon as the answer is Yes, before the program object is
            // destroyed.
            QVERIFY(!QFile::exists(folder.File("LR_ov.db")));
        }
        // Nothing else was written anywhere beside it.
        QCOMPARE(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The engine takes file names of up to about 500 bytes. In a deeper
    // folder the file is written but cannot be opened: the start says so and
    // ends, as with any file the engine cannot open.
    void aFolderTooDeepForTheEngineEndsTheProgram() {
        QTemporaryDir parent;
        // Six folders of 50 characters outside ASCII give a path of more than 600 bytes.
        const QString deep = parent.path() + QLatin1Char('/') + QStringList(6, QString(50, QChar(0x0151))).join('/');
        QVERIFY(QDir(parent.path()).mkpath(deep));
        QVERIFY(QFile::encodeName(deep).size() > 600);
        TScopedWorkingFolder folder(deep);
        TStartedProgram program = StartProgram();
        // The two failure messages, in this order; the file was written, so only the engine's open
        // fails.
        QCOMPARE(program.messages, QStringList({"Adatállomány nem nyitható meg !", "Lekérdezés nem hajtható végre !"}));
        QVERIFY(TApplication::Instance()->Terminated());
        QVERIFY(!program.form1->isVisible());
        // A failed Connect leaves the connection disconnected.
        QVERIFY(!program.form1->FDConnection1->Connected());
        QCOMPARE(program.form1->Label12->text(), QStringLiteral("0"));
    }

    // A file of other bytes already at the path must be replaced whole: comparing the full
    // contents shows that nothing of the old file is left.
    void anOldLongerFileIsReplacedByTheAnthology() {
        TScopedWorkingFolder folder;
        {
            QFile old(folder.File("LR_ov.db"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(qsizetype{3} * 540672, '\x5a'));
        }
        TStartedProgram program = StartProgram();
        QCOMPARE(program.messages, QStringList());
        QVERIFY(ReadWholeFile(folder.File("LR_ov.db")) == EmbeddedBytes());
    }

    // Minimising and showing again must not rerun start-up: the cursor keeps the row Next gave it
    // instead of reopening at 0.
    void showingAgainDoesNotStartAgain() {
        TScopedWorkingFolder folder;
        TStartedProgram program = StartProgram();
        program.form1->FDQuery1->Next();
        program.form1->showMinimized();
        program.form1->showNormal();
        QCOMPARE(program.form1->FDQuery1->RecNo(), 1);
    }

    void anUnwritableFolderEndsTheProgram() {
        // Nobody, root included, can create a file in /proc.
        TScopedWorkingFolder folder(QStringLiteral("/proc"));
        TStartedProgram program = StartProgram();
        QCOMPARE(program.messages, QStringList({"Hiba történt - 2 !", "Nem található az adatállomány !",
                                                "Lekérdezés nem hajtható végre !"}));
        QVERIFY(TApplication::Instance()->Terminated());
        QVERIFY(!program.form1->isVisible());
        // Database still holds the in-memory default, so no file path was ever given to the
        // engine.
        QCOMPARE(program.form1->FDConnection1->Database(), TFDConnection::DefaultDatabase);
        QCOMPARE(program.form1->Label12->text(), QStringLiteral("0"));
        QVERIFY(!QFile::exists("/proc/LR_ov.db"));
    }

    // Nothing but a regular file under this one name is ever written, tested
    // as present or given to the engine: anything else is refused as an
    // unwritable file is, and what a link leads to is never reached.
    void whatStandsAtTheDatabasePathIsNotWrittenThrough_data() {
        QTest::addColumn<TStandIn>("kind");
        QTest::newRow("symbolic link to a file outside") << TStandIn::LinkToFileOutside;
        QTest::newRow("symbolic link to nowhere") << TStandIn::LinkToNowhere;
        QTest::newRow("hard link to a file outside") << TStandIn::HardLinkToFileOutside;
        QTest::newRow("fifo") << TStandIn::Fifo;
        QTest::newRow("socket") << TStandIn::Socket;
    }

    void whatStandsAtTheDatabasePathIsNotWrittenThrough() {
        QFETCH(TStandIn, kind);
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral("victim"));
        TScopedWorkingFolder folder;
        const QString path = folder.File("LR_ov.db");
        QVERIFY(PlaceStandIn(kind, path, victim));
        const auto before = Identity(path);

        TStartedProgram program = StartProgram();
        QCOMPARE(program.messages, QStringList({"Hiba történt - 2 !", "Nem található az adatállomány !",
                                                "Lekérdezés nem hajtható végre !"}));
        QVERIFY(TApplication::Instance()->Terminated());
        QCOMPARE(program.form1->FDConnection1->Database(), TFDConnection::DefaultDatabase);
        QCOMPARE(Identity(path), before);
        const bool leadsToAFile = kind == TStandIn::LinkToFileOutside || kind == TStandIn::HardLinkToFileOutside;
        // QDir::System also lists fifos and sockets. The outside folder holds only the victim when
        // the case made one, and nothing otherwise, so no file was created through a dangling
        // link.
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 leadsToAFile ? QStringList({"victim"}) : QStringList());
        if (leadsToAFile)
            QCOMPARE(ReadWholeFile(victim), Precious);
    }

    void failureMessagesLookAsTheyShould() {
        TScopedWorkingFolder folder(QStringLiteral("/proc"));
        TApplication::Instance()->ClearEndRequest();
        TForm1 form;
        TMessageBoxAnswerer answerer;
        // Showing the form runs start-up here, so the failure messages are already seen once show
        // returns.
        form.show();
        QVERIFY(!answerer.Seen().isEmpty());
        for (const TSeenMessage& seen : answerer.Seen()) {
            QCOMPARE(seen.caption, TApplication::Instance()->Title());
            QCOMPARE(seen.icon, QMessageBox::NoIcon);
            QCOMPARE(seen.buttons, QStringList({"OK"}));
            QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
        }
    }

    void aFileHeldByAnotherRunningCopyIsLeftAlone() {
        TScopedWorkingFolder folder;
        QProcess other;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the second copy run without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        other.setProcessEnvironment(environment);
        other.setWorkingDirectory(folder.Path());
        other.start(QStringLiteral(LANTOR_PROGRAM_PATH), {});
        QVERIFY(other.waitForStarted());
        const QString database = folder.File("LR_ov.db");
        // The other copy locks the file before it empties it and writes the
        // anthology: wait until it holds the lock over the whole anthology.
        QTRY_VERIFY_WITH_TIMEOUT(FileIsLockedByOther(database) && ReadWholeFile(database) == EmbeddedBytes(), 15000);
        // Stamped only after the other copy has written the whole anthology.
        const TFileStamp before = StampOf(database);

        TStartedProgram program = StartProgram();
        // Only the first message is checked here.
        QCOMPARE(program.messages.value(0), QStringLiteral("Hiba történt - 2 !"));
        QVERIFY(TApplication::Instance()->Terminated());
        // Neither emptied nor written again: the same bytes, never touched.
        QVERIFY(ReadWholeFile(database) == EmbeddedBytes());
        // The same inode and time prove the file was neither emptied nor rewritten, not just that
        // its bytes match.
        QVERIFY(StampOf(database) == before);
        // The other copy still runs, so this start did not end it. It is killed so that it does
        // not outlive the test.
        QCOMPARE(other.state(), QProcess::Running);
        other.kill();
        other.waitForFinished();
    }

    // The application title, the caption of the failure messages and of the
    // general error message: the program file's name without its folder,
    // cut at its first ".", every character after the first in lower case.
    void applicationTitleComesFromTheProgramFilesName_data() {
        QTest::addColumn<QString>("programFile");
        QTest::addColumn<QString>("title");
        QTest::newRow("as installed") << "/usr/bin/Lantor"
                                      << "Lantor";
        QTest::newRow("capitals") << "/opt/LANTOR"
                                  << "Lantor";
        QTest::newRow("the first letter stays small") << "/opt/lantor"
                                                      << "lantor";
        QTest::newRow("cut at the first dot") << "/opt/LANTOR.EXE.bak"
                                              << "Lantor";
        QTest::newRow("a dot in the folder counts for nothing") << "/opt/v1.2/Lantor"
                                                                << "Lantor";
        // Lower case applies beyond ASCII as well.
        QTest::newRow("accented capitals") << "/opt/ÁRVÍZTŰRŐ"
                                           << "Árvíztűrő";
        // A name starting with "." leaves an empty title.
        QTest::newRow("nothing before the dot") << "/opt/.lantor"
                                                << "";
    }

    void applicationTitleComesFromTheProgramFilesName() {
        QFETCH(QString, programFile);
        QFETCH(QString, title);
        QCOMPARE(TApplication::TitleFor(programFile), title);
    }

    // The general error message: the error's text, a full stop appended
    // when its last character comes after "." in code order, the title as
    // caption, an error icon and one "OK".
    void generalErrorMessageEndsTheTextWithAFullStop_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a letter") << "olvasási hiba"
                                  << "olvasási hiba.";
        QTest::newRow("an accented letter") << "nincs ilyen mező"
                                            << "nincs ilyen mező.";
        QTest::newRow("a full stop already") << "hiba."
                                             << "hiba.";
        QTest::newRow("an exclamation mark") << "hiba!"
                                             << "hiba!";
        QTest::newRow("a closing bracket") << "hiba (1)"
                                           << "hiba (1)";
        QTest::newRow("a hyphen") << "hiba -"
                                  << "hiba -";
        QTest::newRow("a blank") << "hiba "
                                 << "hiba ";
        // "/" comes right after "." in code order and gets a full stop; "-" and " " come before
        // "." and get none.
        QTest::newRow("a slash comes after the full stop") << "a/b/"
                                                           << "a/b/.";
        QTest::newRow("a question mark too") << "hiba?"
                                             << "hiba?.";
        QTest::newRow("a digit") << "hiba 2"
                                 << "hiba 2.";
        // An empty text stays empty, with no full stop.
        QTest::newRow("nothing") << ""
                                 << "";
    }

    void generalErrorMessageEndsTheTextWithAFullStop() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TMessageBoxAnswerer answerer;
        TApplication::Instance()->ShowErrorText(text);
        QCOMPARE(answerer.Seen().size(), 1);
        const TSeenMessage& message = answerer.Seen().first();
        QCOMPARE(message.text, shown);
        // The title comes from this test program's file name.
        QCOMPARE(message.caption, QStringLiteral("test_startup"));
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.buttons, QStringList({"OK"}));
    }

    void exits_data() {
        QTest::addColumn<TExitPath>("path");
        QTest::addColumn<TAnswer>("answer");
        QTest::newRow("close window, No") << TExitPath::CloseWindow << TAnswer::No;
        QTest::newRow("close window, Yes") << TExitPath::CloseWindow << TAnswer::Yes;
        QTest::newRow("menu exit, No") << TExitPath::MenuExit << TAnswer::No;
        QTest::newRow("menu exit, Yes") << TExitPath::MenuExit << TAnswer::Yes;
    }

    void exits() {
        QFETCH(TExitPath, path);
        QFETCH(TAnswer, answer);
        TScopedWorkingFolder folder;
        TStartedProgram program = StartProgram();
        TForm1& form = *program.form1;
        // Moved to row 3, so the No cases can show that the position is kept.
        form.FDQuery1->MoveBy(3);

        const auto button = answer == TAnswer::Yes ? QMessageBox::Yes : QMessageBox::No;
        // Runs while the question is open. processEvents lets idle work update the status bar, and
        // the first panel is recorded.
        TMessageBoxAnswerer answerer(TMessageBoxAnswerer::Always(button), [&](TSeenMessage& seen) {
            QCoreApplication::processEvents();  // idle moments while the question is open
            seen.hintLineWhileOpen = form.StatusBar1->PanelText(0);
        });
        if (path == TExitPath::CloseWindow)
            form.close();
        else
            form.Kilps1->trigger();

        QCOMPARE(answerer.Seen().size(), 1);  // asked once, on either path
        const TSeenMessage& question = answerer.Seen().first();
        QCOMPARE(question.caption, QStringLiteral("Figyelem:"));
        QCOMPARE(question.text, QStringLiteral("Biztosan be kívánja fejezni a program használatát ?"));
        QCOMPARE(question.icon, QMessageBox::NoIcon);
        QCOMPARE(question.buttonsLeftToRight, (QStringList{QStringLiteral("&Igen"), QStringLiteral("&Nem")}));
        QCOMPARE(question.buttonsWithPictures, 0);
        QCOMPARE(question.defaultButton, QStringLiteral("&Igen"));
        QCOMPARE(question.hintLineWhileOpen, QStringLiteral("Program használatásan befejezése ?"));
        // Once the question closes, the hint panel is empty, whichever answer was given.
        QCOMPARE(form.StatusBar1->PanelText(0), QString());

        // No leaves everything in place: the file, the open cursor and row 3.
        if (answer == TAnswer::No) {
            QVERIFY(form.isVisible());
            QVERIFY(QFile::exists(folder.File("LR_ov.db")));
            QVERIFY(form.FDQuery1->Active());
            QCOMPARE(form.FDQuery1->RecNo(), 3);
            QVERIFY(!TApplication::Instance()->Terminated());
        } else {
            // Yes closes the cursor, disconnects and deletes the file. The menu path also ends the
            // application, while closing the window only hides the form.
            QVERIFY(!QFile::exists(folder.File("LR_ov.db")));
            QVERIFY(!form.FDQuery1->Active());
            QVERIFY(!form.FDConnection1->Connected());
            if (path == TExitPath::MenuExit)
                QVERIFY(TApplication::Instance()->Terminated());
            else
                QVERIFY(!form.isVisible());
        }
    }
};

LANTOR_TEST_MAIN(TStartupTest)
#include "test_startup.moc"
