#pragma once

// Stretches of a text written the way a reader marks them on paper: the text
// with each stretch in square brackets, so a table of cases reads at a glance.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/LikeMatch.h"

#include <QString>

// `text` with "[" before and "]" after every stretch; control characters
// are written as \r, \n, \t and \0 so that a failure message shows them.
inline QString Bracketed(const QString& text, const TTextStretches& stretches) {
    QString marked;
    qsizetype at = 0;
    auto copyUpTo = [&](qsizetype end) {
        for (; at < end && at < text.size(); ++at) {
            const QChar c = text.at(at);
            if (c == QLatin1Char('\r'))
                marked += QStringLiteral("\\r");
            else if (c == QLatin1Char('\n'))
                marked += QStringLiteral("\\n");
            else if (c == QLatin1Char('\t'))
                marked += QStringLiteral("\\t");
            else if (c == QChar(u'\0'))
                marked += QStringLiteral("\\0");
            else
                marked += c;
        }
    };
    for (const TTextStretch& stretch : stretches) {
        copyUpTo(stretch.start);
        marked += QLatin1Char('[');
        copyUpTo(stretch.End());
        marked += QLatin1Char(']');
    }
    copyUpTo(text.size());
    return marked;
}
