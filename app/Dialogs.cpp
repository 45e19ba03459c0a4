// The start-up failure report and the exit question.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Dialogs.h"

#include "app/TApplication.h"
#include "app/platform/TWindowSystem.h"

#include <QMessageBox>

// The box has no parent, so it can show before any window exists; Terminate then ends the program
// in the outermost event loop, or before that loop starts.
void FailureReport(const QString& text) {
    TApplication* application = TApplication::Instance();
    QMessageBox box(QMessageBox::NoIcon, application->Title(), text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    TWindowSystem::Current().PrepareFixedWindow(&box);
    box.exec();
    application->Terminate();
}

bool AskExitQuestion() {
    QMessageBox box(QMessageBox::NoIcon, ExitQuestionCaption, ExitQuestionText, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    TWindowSystem::Current().PrepareFixedWindow(&box);
    // The box belongs to the active window, if there is one; any answer but Yes, closing the box
    // included, returns false.
    return box.exec() == QMessageBox::Yes;
}
