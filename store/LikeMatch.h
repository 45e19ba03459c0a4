#pragma once

// The engine's LIKE, modelled in the program: whether a value matches a
// pattern, and where in a text the phrase of a search stands.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QList>
#include <QStringView>

// A stretch of a text, in UTF-16 code units.
struct TTextStretch {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype End() const { return start + length; }
    friend bool operator==(const TTextStretch&, const TTextStretch&) = default;
};

using TTextStretches = QList<TTextStretch>;

// Whether the whole of `value` matches `pattern` as the engine's built-in
// LIKE decides it: "%" matches any run of characters, the empty run
// included, "_" exactly one character (a code point, not a code unit);
// letters fold case within A to Z only; every other character, line breaks
// included, matches only itself; no character escapes. Like the engine,
// which reads both as C strings, it sees each only up to a U+0000.
bool LikeMatches(QStringView pattern, QStringView value);

// The stretches of `text` that match the search phrase `phrase` under those
// rules, in order: the leftmost stretch that matches, the shortest from its
// start, then the same again after its end, so that none overlap.
//
// A search wraps the phrase in "%" on both sides, so a "%" at either end of
// the phrase adds nothing to what is found and takes no part in a stretch:
// the stretches are those of the phrase without them. A phrase of wildcards
// only (empty, "%", "_", "%_%") matches everywhere and marks nothing.
TTextStretches FindLikeStretches(QStringView phrase, QStringView text);
