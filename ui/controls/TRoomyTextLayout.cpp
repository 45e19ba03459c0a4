// Lines with room for the glyphs that reach beyond them.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TRoomyTextLayout.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

TRoomyTextLayout::TRoomyTextLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

void TRoomyTextLayout::SetLineRoom(qreal above, qreal below) {
    if (above == v_above && below == v_below)
        return;
    v_above = above;
    v_below = below;
    // The lines break where they did: each block's lines are placed anew
    // when the box next asks for the block.
    emit documentSizeChanged(documentSize());
    requestUpdate();
}

// The box hears of the new size once, not once for each block whose line
// count changes.
void TRoomyTextLayout::LayOutAll() {
    {
        const QSignalBlocker quiet(this);
        for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
            blockBoundingRect(block);
    }
    emit documentSizeChanged(documentSize());
}

// Every text box question about a block comes here first, so this is where
// a block laid out by the plain layout gets its lines moved apart. Placing
// them again gives the same places.
QRectF TRoomyTextLayout::blockBoundingRect(const QTextBlock& block) const {
    QPlainTextDocumentLayout::blockBoundingRect(block);  // lays the block out if it is not yet
    PlaceLines(block);
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (!rect.isNull())
        rect.setBottom(rect.bottom() + v_below);
    return rect;
}

void TRoomyTextLayout::PlaceLines(const QTextBlock& block) const {
    QTextLayout* layout = block.layout();
    qreal top = v_above;
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        line.setPosition(QPointF(line.position().x(), top));
        top += line.height() + v_below + v_above;
    }
}
