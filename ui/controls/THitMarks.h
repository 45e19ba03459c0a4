#pragma once

// The marks of a search's hits: the background of a hit in the text, and a
// small mark on the text box's vertical scroll bar at the height of each
// hit's line.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

class QScrollBar;

// A marker pen's yellow: black text on it reads at a contrast of 16:1, and
// it is nothing like the blue of a selection.
inline QColor HitColor() {
    return QColor(255, 228, 92);
}

// The edge of a mark on the scroll bar, dark enough to stand out from the
// bar's light grey groove and slider.
inline QColor HitMarkEdgeColor() {
    return QColor(122, 92, 0);
}

// Drawn over a vertical scroll bar, as its child of the same size: the bar
// below works and looks as before, and the pointer goes through to it. A
// text of N lines maps onto the bar's groove as the slider does, line k to
// the k-th N-th of it, so a mark lies inside the slider while its line is
// at the top of the box.
class THitMarks : public QWidget {
    Q_OBJECT

public:
    explicit THitMarks(QScrollBar* bar);

    // Marks `lines` of a text of `lineCount` lines; with none, no mark.
    void SetMarks(const QList<int>& lines, int lineCount);
    const QList<int>& MarkedLines() const { return v_lines; }
    int LineCount() const { return v_lineCount; }

    // Where the mark of `line` is drawn, in the bar's coordinates: its
    // share of the groove, at least three pixels high, inset at the sides.
    QRect MarkRect(int line) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect Groove() const;

    QScrollBar* v_bar;
    QList<int> v_lines;
    int v_lineCount = 0;
};
