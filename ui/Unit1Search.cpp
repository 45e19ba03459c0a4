// The search page: the phrase field, the search and reset buttons, and the
// hit counter.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit1.h"

#include "ui/controls/Fonts.h"
#include "ui/controls/Hints.h"
#include "ui/controls/Images.h"
#include "ui/controls/TBitBtn.h"

#include "app/TApplication.h"
#include "store/Statements.h"
#include "store/TFDQuery.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The database-wait pointer over all windows for as long as it lives.
class TDatabaseWaitCursor {
public:
    // Override cursors stack, so each wait object pushes one entry here and its destructor pops
    // that same entry, even when the scope is left by an exception.
    TDatabaseWaitCursor() { QApplication::setOverrideCursor(DatabaseWaitCursor()); }
    ~TDatabaseWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is barred so one push is never matched by two pops.
    TDatabaseWaitCursor(const TDatabaseWaitCursor&) = delete;
    TDatabaseWaitCursor& operator=(const TDatabaseWaitCursor&) = delete;
};

// The label is moved, not given a box: adjustSize fits its width and height to its text in the
// bold 11-pixel font.
QLabel* AddLabel(QWidget* page, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, page);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(TahomaFont(11, TFontStyle::Bold));
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A 3-pixel raised strip spanning x 48 to 617, the same span as the field and both buttons.
QFrame* AddDivider(QWidget* page, const char* name, int top) {
    auto* divider = new QFrame(page);
    divider->setObjectName(QString::fromLatin1(name));
    divider->setFrameStyle(QFrame::Panel | QFrame::Raised);
    divider->setLineWidth(1);
    divider->setGeometry(48, top, 569, 3);
    return divider;
}

TBitBtn* AddButton(QWidget* page, const char* name, const QString& caption, const QString& glyph, int top) {
    auto* button = new TBitBtn(page, name, caption, glyph, QRect(48, top, 569, 25));
    SetHint(button, QStringLiteral("Keresés indítása !"));
    return button;
}

}  // namespace

void TForm1::CreateSearchPage() {
    Label10 = AddLabel(TabSheet2, "Label10", QStringLiteral("Keresendő kifejezés:"), 48, 80);

    Edit1 = new QLineEdit(QStringLiteral("Edit1"), TabSheet2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(TahomaFont(11, TFontStyle::Bold));
    Edit1->setGeometry(48, 99, 569, 21);
    // 32767 * 1024 allows 33,553,408 characters.
    Edit1->setMaxLength(32767 * 1024);
    Label10->setBuddy(Edit1);
    // Screen readers get the field's name without the trailing colon the visible label carries.
    Edit1->setAccessibleName(QStringLiteral("Keresendő kifejezés"));

    BitBtn1 = AddButton(TabSheet2, "BitBtn1", QStringLiteral("Keresés indítása"),
                        QStringLiteral(":/images/search_hand_left.bmp"), 144);
    Panel1 = AddDivider(TabSheet2, "Panel1", 192);
    Label11 = AddLabel(TabSheet2, "Label11", QStringLiteral("Keresés eredménye /találat/:"), 48, 256);
    Label12 = AddLabel(TabSheet2, "Label12", QStringLiteral("0"), 240, 256);
    Panel2 = AddDivider(TabSheet2, "Panel2", 336);
    BitBtn2 = AddButton(TabSheet2, "BitBtn2", QStringLiteral("Korábbi keresés törlése /alaphelyzet/"),
                        QStringLiteral(":/images/reset_hand_up.bmp"), 400);

    // The labels and dividers take no focus, so Tab cycles only through the field and the two
    // buttons, in the order set below.
    for (QWidget* passive :
         {static_cast<QWidget*>(Label10), static_cast<QWidget*>(Label11), static_cast<QWidget*>(Label12),
          static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2)})
        passive->setFocusPolicy(Qt::NoFocus);
    QWidget::setTabOrder(Edit1, BitBtn1);
    QWidget::setTabOrder(BitBtn1, BitBtn2);

    connect(BitBtn1, &QPushButton::clicked, this, Handler(this, &TForm1::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, Handler(this, &TForm1::BitBtn2Click));
}

// The hit counter: the cursor's record count, sized to its digits.
void TForm1::ShowHitCount() {
    // The count comes from the reopened cursor, so it matches the statement just run. Example: 12
    // rows give "12", and adjustSize widens the label from its one-digit "0" width.
    Label12->setText(QString::number(FDQuery1->RecordCount()));
    Label12->adjustSize();
    // Heard alone, the number would say nothing of what it counts.
    Label12->setAccessibleName(Label11->text() + QLatin1Char(' ') + Label12->text());
}

// The wait pointer stays up until the function returns, across the close, reopen and count.
void TForm1::BitBtn1Click() {
    const TDatabaseWaitCursor wait;
    const QString phrase = Edit1->text();
    // The phrase is wrapped in SQL LIKE wildcards: "tavasz" becomes "%tavasz%".
    const QString pattern = QLatin1Char('%') + phrase + QLatin1Char('%');
    // The cursor is closed, its statement replaced and then reopened, in that order; the count is
    // read only after the reopen.
    FDQuery1->Close();
    FDQuery1->ReplaceSQL(SearchStatement(pattern), phrase);
    FDQuery1->Open();
    ShowHitCount();
    // The list page comes to the front so the grid shows the new rows.
    SelectPage(0);
}

// Runs the full-list statement again, empties the phrase field and resets the counter to the full
// row count.
void TForm1::BitBtn2Click() {
    const TDatabaseWaitCursor wait;
    FDQuery1->Close();
    FDQuery1->ReplaceSQL(FullListStatement);
    FDQuery1->Open();
    Edit1->clear();
    ShowHitCount();
    SelectPage(0);
}
