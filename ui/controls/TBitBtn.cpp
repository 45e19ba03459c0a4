// Drawing a picture button and pressing it with Enter.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TBitBtn.h"

#include "ui/controls/Images.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

TBitBtn::TBitBtn(QWidget* parent, const char* name, const QString& caption, const QString& glyph, const QRect& geometry)
    : QPushButton(TwoStateGlyph(glyph), caption, parent) {
    setObjectName(QString::fromLatin1(name));
    setIconSize(QSize(16, 16));
    setAutoDefault(false);
    setDefault(false);
    setGeometry(geometry);
}

// The bevel comes from the style, but the picture and caption are placed here and centred together
// as one block, instead of by QPushButton's own layout.
void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // While pressed or checked, the contents shift by the style's offsets, so the picture and
    // caption look pushed in.
    if (isDown() || isChecked())
        content.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const QSize picture = iconSize();
    // The "&" markers are left out of the width because they are not drawn. For example, with
    // content 80 wide, a 40-pixel caption, a 16-pixel picture and spacing 4, left is
    // content.left() + (80 - 16 - 4 - 40) / 2, that is 10 pixels in.
    const int captionWidth = fontMetrics().horizontalAdvance(QString(text()).remove(QLatin1Char('&')));
    const int left = content.left() + (content.width() - picture.width() - Spacing - captionWidth) / 2;
    const QRect pictureRect(QPoint(left, content.top() + (content.height() - picture.height()) / 2), picture);
    // A disabled button draws the icon's Disabled pixmap, which is the greyed right half from
    // TwoStateGlyph.
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    painter.drawPixmap(pictureRect, icon().pixmap(picture, devicePixelRatioF(), mode));
    const QRect captionRect(pictureRect.right() + 1 + Spacing, content.top(), captionWidth + 1, content.height());
    // TextShowMnemonic underlines the access key instead of showing "&", and TextDontClip lets
    // glyphs reach past the rectangle.
    painter.drawItemText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip,
                         palette(), isEnabled(), text(), QPalette::ButtonText);

    // The focus frame is drawn last, over the picture and caption, and only while the button has
    // focus.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    // Auto-repeats are ignored, so a held Enter clicks once. animateClick shows the button pressed
    // briefly before it emits clicked.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        animateClick();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
