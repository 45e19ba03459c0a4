// The program's style hints and the highlighted menu bar entry.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TProgramStyle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

void TProgramStyle::Install() {
    // A style already wrapped is left alone, so a second call adds no second layer.
    if (qobject_cast<TProgramStyle*>(QApplication::style()))
        return;
    // A fresh instance of the current style, made by its name, becomes the base that every hint
    // not handled here falls back to.
    QApplication::setStyle(new TProgramStyle(QStyleFactory::create(QApplication::style()->name())));
}

void TProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    // The menu bar has the focus only while the keyboard works it.
    if (element == CE_MenuBarItem && (option->state & State_Selected) && widget && widget->hasFocus()) {
        QStyleOptionMenuItem highlighted = *qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // Sunken draws the entry the keyboard is on as it is drawn while its menu is open.
        highlighted.state |= State_Sunken;
        QProxyStyle::drawControl(element, &highlighted, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int TProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        // Both delays are in milliseconds.
        return TooltipWakeUpDelay;
    case SH_ToolTip_FallAsleepDelay:
        return TooltipDisplayTime;
    case SH_MenuBar_AltKeyNavigation:
        return true;
    case SH_DialogButtonLayout:
        // The Windows order puts the affirmative button first, whatever the desktop's theme asks.
        return QDialogButtonBox::WinLayout;
    case SH_DialogButtonBox_ButtonsHaveIcons:
        // The buttons show their captions alone.
        return false;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
