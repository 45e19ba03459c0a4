// The viewer's text box: marked hits, a text size for the run, and room
// between the lines for every glyph.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TMemo.h"

#include "ui/controls/THitMarks.h"
#include "ui/controls/TRoomyTextLayout.h"

#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// One notch of a mouse wheel.
constexpr int WheelNotch = 120;

// What the anthology's texts are written with: the letters of the Hungarian
// alphabet, digits and punctuation, the typographic marks a poem may hold.
const QString& TextGlyphs() {
    static const QString glyphs = QStringLiteral(
        "ÁÉÍÓÖŐÚÜŰáéíóöőúüű ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 "
        ".,;:!?'\"()[]{}/\\|-_*&%$#@+=<>~^`„”“’‘«»–—…");
    return glyphs;
}

struct TLineRoom {
    qreal above = 0;
    qreal below = 0;
};

// How far those glyphs reach above and below a line of `font`, drawn at
// `ratio` device pixels to the pixel, in whole device pixels; then as much
// more below as makes a line's height and room a whole number of pixels and
// of device pixels, so that every line starts on a pixel row as the first
// one does. (A box scrolled by part of a pixel draws its lines part of a
// pixel higher, and cuts what reaches to its top edge.)
TLineRoom MeasuredLineRoom(const QFont& font, qreal ratio) {
    QTextLayout layout(TextGlyphs(), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();

    constexpr int margin = 64;  // whole device pixels at any quarter-step ratio
    QImage image(QSizeF(QSizeF(line.naturalTextWidth() + 2 * margin, line.height() + 2 * margin) * ratio).toSize(),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(margin, margin));
    }
    int firstInkRow = -1;
    int lastInkRow = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb pixel) { return pixel != qRgb(255, 255, 255); })) {
            if (firstInkRow < 0)
                firstInkRow = y;
            lastInkRow = y;
        }
    }
    TLineRoom room;
    if (firstInkRow >= 0) {
        room.above = std::ceil(std::max<qreal>(0, margin * ratio - firstInkRow)) / ratio;
        room.below = std::ceil(std::max<qreal>(0, lastInkRow + 1 - (margin + line.height()) * ratio)) / ratio;
    }
    const qreal needed = line.height() + room.above + room.below;
    qreal pitch = std::ceil(needed - 1e-6);
    for (int tries = 0; tries < 8 && std::abs(pitch * ratio - std::round(pitch * ratio)) > 1e-6; ++tries)
        pitch += 1;
    room.below += pitch - needed;
    return room;
}

TLineRoom LineRoomFor(const QFont& font, qreal ratio) {
    static QHash<QString, TLineRoom> measured;
    const QString key = font.key() + QLatin1Char('@') + QString::number(ratio);
    const auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    return *measured.insert(key, MeasuredLineRoom(font, ratio));
}

int NearestTextSize(int pixels) {
    const int steps = qRound(qreal(pixels - TMemo::SmallestTextSize) / TMemo::TextSizeStep);
    return std::clamp(TMemo::SmallestTextSize + steps * TMemo::TextSizeStep, TMemo::SmallestTextSize,
                      TMemo::LargestTextSize);
}

// The size a key asks for: Ctrl with plus (Ctrl+= too, where plus needs
// Shift), minus or 0, on the main keys or the keypad.
std::optional<int> TextSizeForKey(const QKeyEvent& event, int current) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::ControlModifier)
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return current + TMemo::TextSizeStep;
    case Qt::Key_Minus:
        return current - TMemo::TextSizeStep;
    case Qt::Key_0:
        return TMemo::SmallestTextSize;
    default:
        return std::nullopt;
    }
}

}  // namespace

TMemo::TMemo(const QString& text, QWidget* parent) : QPlainTextEdit(parent) {
    auto* document = new QTextDocument(this);
    v_layout = new TRoomyTextLayout(document);
    document->setDocumentLayout(v_layout);
    setDocument(document);
    v_layout->setPaintDevice(viewport());
    document->setDefaultFont(font());
    v_hitMarks = new THitMarks(verticalScrollBar());
    connect(v_layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, &TMemo::PlaceHitMarks);
    // Hits are stretches of the text they were found in: a new text drops
    // them, before its layout asks where the marks go.
    connect(document, &QTextDocument::contentsChange, this, [this] { MarkHits({}); });
    setPlainText(text);
}

TMemo::~TMemo() = default;

void TMemo::MarkHits(const TTextStretches& hits) {
    if (hits.isEmpty() && v_hits.isEmpty())
        return;
    v_hits = hits;
    viewport()->update();
    PlaceHitMarks();
}

// The hits' backgrounds go under the text of every line, before the text is
// drawn. (Marked as extra selections, the text of a marked line would be
// clipped to the line's box, cutting the accents that rise above it.)
void TMemo::paintEvent(QPaintEvent* event) {
    PaintHitBackgrounds(event->rect());
    QPlainTextEdit::paintEvent(event);
}

void TMemo::PaintHitBackgrounds(const QRect& area) {
    if (v_hits.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setClipRect(area);
    const QPointF offset = contentOffset();
    const qreal lineBreakWidth = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > area.bottom())
            break;
        if (!block.isVisible() || box.bottom() < area.top())
            continue;
        const int blockStart = block.position();
        const int textEnd = blockStart + block.length() - 1;  // where the line break is
        auto hit = std::lower_bound(v_hits.cbegin(), v_hits.cend(), blockStart,
                                    [](const TTextStretch& stretch, int at) { return stretch.End() <= at; });
        for (; hit != v_hits.cend() && hit->start <= textEnd; ++hit) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int lineStart = blockStart + line.textStart();
                const int lineEnd = lineStart + line.textLength();
                const int from = std::max(int(hit->start), lineStart);
                const int to = std::min(int(hit->End()), lineEnd);
                const bool holdsTheLineBreak = i == layout->lineCount() - 1 && hit->End() > textEnd;
                if (from >= to && !holdsTheLineBreak)
                    continue;
                const qreal left = line.cursorToX(std::min(from, to) - blockStart);
                const qreal right = line.cursorToX(to - blockStart) + (holdsTheLineBreak ? lineBreakWidth : 0);
                painter.fillRect(QRectF(left, line.y(), right - left, line.height()).translated(box.topLeft()),
                                 HitColor());
            }
        }
    }
}

int TMemo::TextSize() const {
    return font().pixelSize();
}

void TMemo::SetTextSize(int pixels) {
    const int size = NearestTextSize(pixels);
    if (size == TextSize())
        return;
    const int top = TopLinePosition();
    QFont resized = font();
    resized.setPixelSize(size);
    setFont(resized);
    v_layout->LayOutAll();
    ShowLineAtTop(top);
    PlaceHitMarks();
}

qreal TMemo::LineRoomAbove() const {
    return v_layout->RoomAbove();
}

qreal TMemo::LineRoomBelow() const {
    return v_layout->RoomBelow();
}

void TMemo::FitLineRoom() {
    const TLineRoom room = LineRoomFor(font(), devicePixelRatioF());
    v_layout->SetLineRoom(room.above, room.below);
}

// A mark stands at its hit's line as the scroll bar counts lines: the box
// lays out the lines it shows and counts each block it has not laid out yet
// as one line, and places the marks again whenever that count changes. So a
// mark is inside the slider whenever its line is at the top of the box.
// A hidden box is laid out again when it is shown, and marks then.
void TMemo::PlaceHitMarks() {
    if (v_hits.isEmpty()) {
        v_hitMarks->SetMarks({}, 0);
        return;
    }
    if (!isVisible())
        return;
    QList<int> lines;
    lines.reserve(v_hits.size());
    for (const TTextStretch& hit : std::as_const(v_hits)) {
        const QTextBlock block = document()->findBlock(int(hit.start));
        if (!block.isValid())
            continue;
        const QTextLayout* layout = block.layout();
        const QTextLine line =
            layout->lineCount() > 0 ? layout->lineForTextPosition(int(hit.start) - block.position()) : QTextLine();
        lines.append(block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0));
    }
    v_hitMarks->SetMarks(lines, document()->lineCount());
}

// The box's scroll value is the number of its top line.
int TMemo::TopLinePosition() const {
    const int topLine = verticalScrollBar()->value();
    const QTextBlock block = document()->findBlockByLineNumber(topLine);
    if (!block.isValid())
        return 0;
    v_layout->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineAt(topLine - block.firstLineNumber());
    return block.position() + (line.isValid() ? line.textStart() : 0);
}

void TMemo::ShowLineAtTop(int position) {
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return;
    v_layout->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    verticalScrollBar()->setValue(block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0));
}

void TMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitLineRoom();
}

// The scroll bar is part of the box: Ctrl with the wheel over it changes the
// text size too, where the bar alone would scroll by pages. The box sees the
// bar's events first: a scroll area filters the events of its scroll bars.
bool TMemo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            wheelEvent(wheel);
            return true;
        }
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<int> size = TextSizeForKey(*event, TextSize())) {
        event->accept();
        SetTextSize(*size);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    PlaceHitMarks();
}

void TMemo::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    FitLineRoom();
    PlaceHitMarks();
}

// A notch away from the reader makes the text larger; a wheel that turns in
// smaller steps changes the size once its turns add up to a notch.
void TMemo::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    event->accept();
    v_wheelAngle += event->angleDelta().y();
    const int notches = v_wheelAngle / WheelNotch;
    v_wheelAngle -= notches * WheelNotch;
    if (notches != 0)
        SetTextSize(TextSize() + notches * TextSizeStep);
}
