#pragma once

// The poem grid over the data source.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/TDataSource.h"
#include "ui/controls/TGridHeaders.h"
#include "ui/controls/TPoemTableModel.h"

#include <QTableView>

// The poem grid: read-only, its current row is the cursor's current row in
// both directions, and a left double click anywhere in it raises DblClick.
class TDBGrid : public QTableView {
    Q_OBJECT

public:
    explicit TDBGrid(QWidget* parent = nullptr);

    void SetDataSource(TDataSource* dataSource);
    TIndicatorHeader* Indicator() const { return v_indicator; }

    // Rows wholly inside the data area.
    int FullyVisibleRows() const;

    void keyboardSearch(const QString& search) override;

signals:
    // A left double click anywhere in the grid, or Enter while it has the focus.
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    struct TKeyMove;
    // The move of `key`, or null when the key moves nothing.
    static const TKeyMove* FindKeyMove(int key);

    void FollowCursor();
    void MoveCursorBy(int rows);
    void MoveToRow(int row);
    // The cursor's First or Last, when it is open.
    void MoveToEnd(void (TFDQuery::*end)());
    void MoveToColumn(int visualColumn);
    void MoveToNextCell();
    void MoveToPriorCell();
    int TopVisibleRow() const;
    int BottomVisibleRow() const;
    int CurrentVisualColumn() const;
    int LastColumn() const;
    void ShowReadFailure(const QString& message);

    TPoemTableModel* v_model;
    TIndicatorHeader* v_indicator;
    TTitleHeader* v_titles;
    TDataLink<TDataSource> v_link;
    bool v_following = false;
    // What the wheel turned short of a whole notch, in eighths of a degree.
    static constexpr int WheelNotch = 120;
    int v_wheelTurn = 0;
};
