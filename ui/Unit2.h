#pragma once

// The poem viewer window TForm2.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TBindSourceDB.h"
#include "ui/controls/TBitBtn.h"
#include "ui/controls/TCaptionLabel.h"
#include "ui/controls/TMemo.h"

#include <QDialog>
#include <QPoint>

class QFrame;
class QPushButton;
class TDataSource;
class TDBNavigator;
class TFDQuery;

// The poem viewer: the current poem's title, date and text, and a navigator
// that steps through the listed poems. It is handed the program's one poem
// cursor and the data source over it, and knows nothing else of the main
// window: it follows every move made on the cursor, also while hidden, and
// every step taken here moves whatever else follows the cursor (the grid).
class TForm2 : public QDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 410;
    static constexpr int ClientHeight = 512;

    // Whether the controls are made with the window, or later by
    // EnsureBuilt: the program makes them once its first picture is on the
    // screen, since the viewer stays hidden until then.
    enum class TContents { Now, Later };

    // `cursor` feeds the bound title, date and text; the navigator steps it
    // through `dataSource`. Both must outlive the viewer.
    TForm2(TFDQuery& cursor, TDataSource& dataSource, QWidget* parent = nullptr, TContents contents = TContents::Now);

    // Makes the controls and the bindings, once; the bound controls show the
    // cursor's current row from then on.
    void EnsureBuilt();
    ~TForm2() override;

    // Shows the viewer modally and returns when the user closes it: at the
    // first showing centred on the primary screen, later where it was last.
    void ShowModal();

    // --- members, named as the window describes them ---
    QFrame* Panel1 = nullptr;
    TCaptionLabel* Label1 = nullptr;
    TCaptionLabel* Label2 = nullptr;
    QFrame* Panel2 = nullptr;
    TMemo* Memo1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    TBindSourceDB* BindSourceDB1 = nullptr;
    QObject* BindingsList1 = nullptr;
    TLinkPropertyToField* LinkPropertyToFieldCaption = nullptr;
    TLinkPropertyToField* LinkPropertyToFieldCaption2 = nullptr;
    TLinkControlToField* LinkControlToField1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateHeader();
    void CreateBody();
    void CreateBindings();
    void PlaceForShowing();

    TFDQuery& v_cursor;
    TDataSource& v_dataSource;
    bool v_placed = false;
    QPoint v_lastPosition;
};
