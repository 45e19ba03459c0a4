// The program's Tahoma at a size and style.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/Fonts.h"

#include "app/TApplication.h"

QFont TahomaFont(int pixelSize, TFontStyle style) {
    QFont font(TApplication::Instance()->FontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    // Bold and italic are set independently, so BoldItalic turns on both; only Underlined sets
    // underline, so no style combines underline with bold or italic.
    font.setBold(style == TFontStyle::Bold || style == TFontStyle::BoldItalic);
    font.setItalic(style == TFontStyle::Italic || style == TFontStyle::BoldItalic);
    font.setUnderline(style == TFontStyle::Underlined);
    return font;
}
