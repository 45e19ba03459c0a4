#pragma once

// The viewer's text box: a poem's text, the hits of the last search marked
// in it, and a text size the reader can change for the run.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/LikeMatch.h"

#include <QPlainTextEdit>

class THitMarks;
class TRoomyTextLayout;

// A plain text box that
// - marks hits, stretches of the text it shows: a background drawn under
//   the text that is no selection (the caret, the selection and what Ctrl+C
//   copies stay the reader's), and a mark on the vertical scroll bar at each
//   hit's line;
// - makes its text larger and smaller with Ctrl and plus or minus, or Ctrl
//   and the mouse wheel (over its scroll bar too), from 15 to 30 pixels in steps of 3, and back to
//   15 with Ctrl+0, keeping the line at the top of the box at the top. The
//   size is the box's own: nothing else changes, and nothing keeps it once
//   the program ends;
// - keeps room between its lines for the accents and brackets that reach
//   beyond the font's ascent and descent, so every glyph is drawn whole.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int SmallestTextSize = 15;
    static constexpr int LargestTextSize = 30;
    static constexpr int TextSizeStep = 3;

    explicit TMemo(const QString& text, QWidget* parent = nullptr);
    ~TMemo() override;

    // Marks `hits` of the text shown, replacing the marks before.
    void MarkHits(const TTextStretches& hits);
    const TTextStretches& Hits() const { return v_hits; }
    const THitMarks* HitMarks() const { return v_hitMarks; }

    // The text's size in pixels at 96 dpi.
    int TextSize() const;
    // The nearest size of the steps; the line at the top stays at the top.
    void SetTextSize(int pixels);

    // The room kept above and below each line, in pixels.
    qreal LineRoomAbove() const;
    qreal LineRoomBelow() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FitLineRoom();
    void PaintHitBackgrounds(const QRect& area);
    void PlaceHitMarks();
    int TopLinePosition() const;
    void ShowLineAtTop(int position);

    TRoomyTextLayout* v_layout;
    THitMarks* v_hitMarks;
    TTextStretches v_hits;
    int v_wheelAngle = 0;  // the wheel's turn towards the next size step
};
