#pragma once

// The plain text box's layout with room between its lines for the glyphs
// that reach beyond the font's ascent and descent.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPlainTextDocumentLayout>

// The accents of capitals such as Ő and Ú rise above the ascent of the
// program's Tahoma, and brackets reach below its descent, by a pixel or two
// at the larger sizes. A plain text box stacks its lines at the font's
// height, so such a glyph reaches into the line next to it, and is cut
// wherever only one of the two is drawn again (a strip scrolled into view,
// the top line of a box scrolled down) or where the other's background is
// filled over it. This layout keeps every line's glyphs in a band of its
// own: the room above and below each line. With no room it lays the lines
// out exactly as the plain layout does.
class TRoomyTextLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit TRoomyTextLayout(QTextDocument* document);

    // The room above and below every line, in pixels.
    void SetLineRoom(qreal above, qreal below);
    qreal RoomAbove() const { return v_above; }
    qreal RoomBelow() const { return v_below; }

    // Lays out every line of the text now, instead of as the box reaches
    // them, so that the line count and the scroll range are exact; then
    // tells the box the document's size.
    void LayOutAll();

    QRectF blockBoundingRect(const QTextBlock& block) const override;

private:
    void PlaceLines(const QTextBlock& block) const;

    qreal v_above = 0;
    qreal v_below = 0;
};
