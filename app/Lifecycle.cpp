// Writing, opening, closing and deleting the extracted anthology, and the
// developer's log of the start-up's failures.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Lifecycle.h"

#include "app/Dialogs.h"
#include "store/EmbeddedDatabase.h"
#include "store/TDatabaseError.h"
#include "store/TFDConnection.h"
#include "store/TFDQuery.h"

#include <exception>
#include <memory>

Q_LOGGING_CATEGORY(StartupLog, "lantor.startup", QtWarningMsg)

namespace {

// The texts each failed step shows the user. The errors' own texts are never
// shown; they go to the start-up log.
const QString NoResourceMessage = QStringLiteral("Hiba történt - 1 !");
const QString NotWrittenMessage = QStringLiteral("Hiba történt - 2 !");
const QString NoFileMessage = QStringLiteral("Nem található az adatállomány !");
const QString NotConnectedMessage = QStringLiteral("Adatállomány nem nyitható meg !");
const QString NotOpenedMessage = QStringLiteral("Lekérdezés nem hajtható végre !");

// The text of the error being handled; called from inside a catch block.
QString CurrentErrorText() {
    try {
        throw;
    } catch (const EDatabaseError& error) {
        return error.Text();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("an error that carries no text");
    }
}

// A failed step: its error's text to the log, its fixed message to the user.
// Called from inside the step's catch block.
void ReportFailedStep(const char* step, const QString& message) {
    qCInfo(StartupLog).noquote() << step << "failed:" << CurrentErrorText();
    FailureReport(message);
}

void ExtractAnthology(const QString& databasePath) {
    std::unique_ptr<TResourceStream> stream;
    try {
        stream = std::make_unique<TResourceStream>(TResourceStream::AnthologyResourceName);
    } catch (...) {
        ReportFailedStep("reading the embedded anthology", NoResourceMessage);
    }
    // Without a stream there is nothing to write either: that step fails as
    // well and says so, so a missing resource shows both messages.
    if (!stream) {
        qCInfo(StartupLog) << "writing the anthology failed: there is no anthology to write";
        FailureReport(NotWrittenMessage);
        return;
    }
    try {
        WriteFileExclusively(databasePath, stream->Bytes());
    } catch (...) {
        ReportFailedStep("writing the anthology", NotWrittenMessage);
    }
}

}  // namespace

void OpenAnthology(const QString& databasePath, TFDConnection& connection, TFDQuery& query) {
    ExtractAnthology(databasePath);
    if (FileExists(databasePath)) {
        connection.SetDatabase(databasePath);
    } else {
        qCInfo(StartupLog).noquote() << "finding the anthology failed: no regular file of its own at" << databasePath;
        FailureReport(NoFileMessage);
    }
    try {
        connection.Connect();
    } catch (...) {
        ReportFailedStep("connecting", NotConnectedMessage);
    }
    try {
        query.Open();
    } catch (...) {
        ReportFailedStep("opening the list", NotOpenedMessage);
    }
}

void CloseAnthology(TFDQuery& query, TFDConnection& connection, const QString& databasePath) {
    query.Close();
    connection.Disconnect();
    DeleteDatabaseFile(databasePath);
}
