// The engine's LIKE in the program: the match of a whole value, and the
// stretches of a text that a search phrase finds.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/LikeMatch.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char16_t AnyRun = u'%';
constexpr char16_t AnyCharacter = u'_';

// What the engine sees of a text: everything before its first U+0000.
QStringView UpToNul(QStringView text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.first(nul);
}

// The code units of the character at `at`: two for a surrogate pair.
qsizetype CharacterLength(QStringView text, qsizetype at) {
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

char16_t FoldedAsciiLetter(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
}

// A code unit of the pattern against one of the value. Comparing units one
// by one compares whole characters: a surrogate pair only equals itself.
bool SameUnit(QChar patternUnit, QChar valueUnit) {
    return FoldedAsciiLetter(patternUnit.unicode()) == FoldedAsciiLetter(valueUnit.unicode());
}

bool OnlyWildcards(QStringView phrase) {
    return std::ranges::all_of(phrase, [](QChar unit) { return unit == AnyRun || unit == AnyCharacter; });
}

// The end of `segment` (literal units and "_") placed at `at` in `text`,
// or -1 when it does not match there.
qsizetype SegmentEndAt(QStringView segment, QStringView text, qsizetype at) {
    for (const QChar unit : segment) {
        if (at >= text.size())
            return -1;
        if (unit == AnyCharacter)
            at += CharacterLength(text, at);
        else if (SameUnit(unit, text[at]))
            ++at;
        else
            return -1;
    }
    return at;
}

// The earliest place at or after `from` where `segment` matches, as a
// stretch; none when it matches nowhere there.
std::optional<TTextStretch> FindSegment(QStringView segment, QStringView text, qsizetype from) {
    for (qsizetype start = from; start < text.size(); start += CharacterLength(text, start)) {
        const qsizetype end = SegmentEndAt(segment, text, start);
        if (end >= 0)
            return TTextStretch{start, end - start};
    }
    return std::nullopt;
}

// The runs between the "%" of the phrase, none of them empty.
QList<QStringView> Segments(QStringView phrase) {
    QList<QStringView> segments;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= phrase.size(); ++at) {
        if (at == phrase.size() || phrase[at] == AnyRun) {
            if (at > start)
                segments.append(phrase.sliced(start, at - start));
            start = at + 1;
        }
    }
    return segments;
}

}  // namespace

// The two-pointer match that remembers the last "%" and, on a mismatch,
// lets it take one more character of the value.
bool LikeMatches(QStringView pattern, QStringView value) {
    pattern = UpToNul(pattern);
    value = UpToNul(value);
    qsizetype p = 0;
    qsizetype v = 0;
    qsizetype afterLastRun = -1;  // where the pattern goes on after its last "%" seen
    qsizetype runTakesUpTo = 0;   // how far into the value that "%" reaches
    while (v < value.size()) {
        if (p < pattern.size() && pattern[p] == AnyRun) {
            afterLastRun = ++p;
            runTakesUpTo = v;
        } else if (p < pattern.size() && pattern[p] == AnyCharacter) {
            ++p;
            v += CharacterLength(value, v);
        } else if (p < pattern.size() && SameUnit(pattern[p], value[v])) {
            ++p;
            ++v;
        } else if (afterLastRun >= 0) {
            p = afterLastRun;
            runTakesUpTo += CharacterLength(value, runTakesUpTo);
            v = runTakesUpTo;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == AnyRun)
        ++p;
    return p == pattern.size();
}

// Each segment placed where it first fits after the one before gives the
// shortest stretch from the first segment's place. When the later segments
// find no place from the leftmost start, they find none from a later start
// either, so the search ends there.
TTextStretches FindLikeStretches(QStringView phrase, QStringView text) {
    phrase = UpToNul(phrase);
    text = UpToNul(text);
    TTextStretches stretches;
    if (OnlyWildcards(phrase))
        return stretches;
    const QList<QStringView> segments = Segments(phrase);
    qsizetype from = 0;
    while (const std::optional<TTextStretch> first = FindSegment(segments.first(), text, from)) {
        qsizetype end = first->End();
        for (qsizetype next = 1; next < segments.size(); ++next) {
            const std::optional<TTextStretch> placed = FindSegment(segments.at(next), text, end);
            if (!placed)
                return stretches;
            end = placed->End();
        }
        stretches.append({first->start, end - first->start});
        from = end;
    }
    return stretches;
}
