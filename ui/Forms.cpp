// Making the main window and the viewer.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Forms.h"

#include <QMenuBar>

TForms& TForms::operator=(TForms&& other) noexcept {
    Reset();
    form1 = std::move(other.form1);
    form2 = std::move(other.form2);
    return *this;
}

void TForms::Reset() {
    form2.reset();
    form1.reset();
}

QList<QSize> FixedWindowSizes() {
    // The main window's menu bar, with its one menu, measured on its own.
    QMenuBar menuBar;
    menuBar.addMenu(QStringLiteral("&Lehetőségek"));
    return {TForm1::FixedSizeFor(menuBar.sizeHint().height()), QSize(TForm2::ClientWidth, TForm2::ClientHeight)};
}

TForms CreateForms(TForm2::TContents viewerContents) {
    TForms forms;
    forms.form1 = std::make_unique<TForm1>();
    TForm1& form1 = *forms.form1;
    forms.form2 = std::make_unique<TForm2>(*form1.FDQuery1, *form1.DataSource1, &form1, viewerContents);
    forms.form1->SetViewer(forms.form2.get());
    return forms;
}
