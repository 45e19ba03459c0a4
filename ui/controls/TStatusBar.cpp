// The status bar's two fixed panels.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TStatusBar.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

namespace {

struct TPanelLayout {
    int width;
    Qt::Alignment alignment;
};

// Indexed by panel number, so entry 0 is the hint panel and entry 1 the clock panel; each width
// counts the spacing before the next panel.
constexpr TPanelLayout PanelLayouts[2] = {
    {500, Qt::AlignLeft | Qt::AlignVCenter},
    {200, Qt::AlignHCenter | Qt::AlignVCenter},
};

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // The hint panel loses the 2-pixel spacing, so 498 + 2 + 200 places the clock panel at x =
        // 500 and ends it at 700.
        panel->setFixedWidth(PanelLayouts[i].width - (i == 0 ? 2 : 0));
        panel->setAlignment(PanelLayouts[i].alignment);
        panel->setIndent(2);
        panel->setTextFormat(Qt::PlainText);
        layout->addWidget(panel);
        v_panels[i] = panel;
    }
    // The stretch takes any extra width, so both panels keep their fixed widths at the left.
    layout->addStretch(1);
}

// The index is not checked; it must be 0 or 1.
QLabel* TStatusBar::Panel(int index) const {
    return v_panels[index];
}

QString TStatusBar::PanelText(int index) const {
    return v_panels[index]->text();
}

// The label gets the text only when it differs from what is shown.
void TStatusBar::SetPanelText(int index, const QString& text) {
    if (v_panels[index]->text() != text)
        v_panels[index]->setText(text);
}
