// The hits' marks on a text box's vertical scroll bar.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/THitMarks.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// The shortest mark, in pixels, so that a line whose share of the groove is under three pixels
// still shows.
constexpr int LeastMarkHeight = 3;
// Pixels left clear between a mark and each side of the groove.
constexpr int MarkInset = 2;

// The style's description of the bar, as the bar makes it for itself.
QStyleOptionSlider OptionOf(const QScrollBar& bar) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    // No sub-control is active or asked for: the option only serves to ask the style where the
    // groove lies.
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return option;
}

}  // namespace

THitMarks::THitMarks(QScrollBar* bar) : QWidget(bar), v_bar(bar) {
    setObjectName(QStringLiteral("HitMarks"));
    // The pointer goes through to the bar below, so the bar still scrolls and drags as before.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(bar->rect());
    // The filter makes the marks follow the bar's size from then on.
    bar->installEventFilter(this);
}

void THitMarks::SetMarks(const QList<int>& lines, int lineCount) {
    // An unchanged list skips the repaint.
    if (lines == v_lines && lineCount == v_lineCount)
        return;
    v_lines = lines;
    v_lineCount = lineCount;
    update();
}

QRect THitMarks::Groove() const {
    const QStyleOptionSlider option = OptionOf(*v_bar);
    return v_bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, v_bar);
}

QRect THitMarks::MarkRect(int line) const {
    // With no lines there is nothing to map onto, so the rect is empty.
    if (v_lineCount <= 0)
        return {};
    const QRect groove = Groove();
    const int top = groove.top() + int(qint64(line) * groove.height() / v_lineCount);
    const int bottom = groove.top() + int(qint64(line + 1) * groove.height() / v_lineCount);
    const int height = std::max(LeastMarkHeight, bottom - top);
    // In that example the height rises to 3, and the mark's top is (24+26-3)/2 = 23; the clamp
    // keeps marks at either end inside the groove.
    const int centredTop = std::clamp((top + bottom - height) / 2, groove.top(), groove.bottom() + 1 - height);
    return QRect(groove.left() + MarkInset, centredTop, groove.width() - 2 * MarkInset, height);
}

bool THitMarks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == v_bar && event->type() == QEvent::Resize)
        setGeometry(v_bar->rect());
    return QWidget::eventFilter(watched, event);
}

void THitMarks::paintEvent(QPaintEvent*) {
    if (v_lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(HitMarkEdgeColor());
    painter.setBrush(HitColor());
    QRect last;
    for (const int line : std::as_const(v_lines)) {
        const QRect mark = MarkRect(line);
        if (mark == last)
            continue;  // hits on one line, or on lines that share a pixel row
        // The rect shrinks by one so that the pen's outline stays within the mark's pixels.
        painter.drawRect(mark.adjusted(0, 0, -1, -1));
        last = mark;
    }
}
