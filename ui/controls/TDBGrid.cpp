// The poem grid: following the cursor, keys, wheel and double clicks.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TDBGrid.h"

#include "app/TApplication.h"
#include "store/TFDQuery.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent),
      v_model(new TPoemTableModel(this)),
      v_indicator(new TIndicatorHeader(this)),
      v_titles(new TTitleHeader(this)) {
    setVerticalHeader(v_indicator);
    setHorizontalHeader(v_titles);
    setModel(v_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);

    QHeaderView* titles = horizontalHeader();
    titles->setSectionsMovable(true);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setStretchLastSection(false);
    titles->setSortIndicatorShown(false);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont titleFont = titles->font();
    titleFont.setBold(true);
    titles->setFont(titleFont);
    for (int column = 0; column < TPoemTableModel::Columns().size(); ++column)
        titles->resizeSection(column, TPoemTableModel::Columns().at(column).width);

    v_indicator->setDefaultSectionSize(fontMetrics().height() + 5);
    v_indicator->setMinimumSectionSize(fontMetrics().height() + 5);

    for (QWidget* part : {static_cast<QWidget*>(titles), titles->viewport(), static_cast<QWidget*>(v_indicator),
                          v_indicator->viewport()})
        part->installEventFilter(this);
    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(this);

    connect(v_model, &TPoemTableModel::ReadFailed, this, &TDBGrid::ShowReadFailure, Qt::QueuedConnection);
}

void TDBGrid::SetDataSource(TDataSource* dataSource) {
    v_model->SetDataSource(dataSource);
    v_link.Follow(dataSource, this, {&TDataSource::StateChange, &TDataSource::DataChange}, [this] { FollowCursor(); });
}

// Makes the cursor's current row the grid's current row and keeps it in view.
void TDBGrid::FollowCursor() {
    const TFDQuery* query = v_model->DataSet();
    const int row = query && query->Active() ? query->RecNo() : -1;
    v_indicator->SetCurrentRow(row);
    if (row < 0 || row >= v_model->rowCount())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    v_following = true;
    setCurrentIndex(v_model->index(row, column));
    v_following = false;
    scrollTo(currentIndex());
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (v_following || !current.isValid())
        return;
    TFDQuery* query = v_model->DataSet();
    if (!query || !query->Active() || current.row() == query->RecNo())
        return;
    MoveCursorBy(current.row() - query->RecNo());
}

void TDBGrid::MoveCursorBy(int rows) {
    TFDQuery* query = v_model->DataSet();
    if (!query || !query->Active())
        return;
    RunHandler([&] { query->MoveBy(rows); });
    FollowCursor();
}

int TDBGrid::TopVisibleRow() const {
    return qMax(0, rowAt(0));
}

int TDBGrid::FullyVisibleRows() const {
    const int height = qMax(1, v_indicator->defaultSectionSize());
    return qMax(1, viewport()->height() / height);
}

int TDBGrid::CurrentVisualColumn() const {
    const int logical = currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    return horizontalHeader()->visualIndex(logical);
}

void TDBGrid::MoveToColumn(int visualColumn) {
    const TFDQuery* query = v_model->DataSet();
    if (!query || query->RecNo() < 0)
        return;
    const int clamped = qBound(0, visualColumn, v_model->columnCount() - 1);
    v_following = true;
    setCurrentIndex(v_model->index(query->RecNo(), horizontalHeader()->logicalIndex(clamped)));
    v_following = false;
    scrollTo(currentIndex());
}

int TDBGrid::BottomVisibleRow() const {
    return qMin(v_model->rowCount() - 1, TopVisibleRow() + FullyVisibleRows() - 1);
}

int TDBGrid::LastColumn() const {
    return v_model->columnCount() - 1;
}

void TDBGrid::MoveToRow(int row) {
    const TFDQuery* query = v_model->DataSet();
    MoveCursorBy(row - (query ? query->RecNo() : -1));
}

void TDBGrid::MoveToEnd(void (TFDQuery::*end)()) {
    TFDQuery* query = v_model->DataSet();
    if (query && query->Active())
        RunHandler([&] { (query->*end)(); });
}

// Tab: the next column, after the last one the first column of the next row.
void TDBGrid::MoveToNextCell() {
    const TFDQuery* query = v_model->DataSet();
    if (CurrentVisualColumn() < LastColumn()) {
        MoveToColumn(CurrentVisualColumn() + 1);
    } else if (query && query->Active() && !query->Eof() && query->RecNo() + 1 < v_model->rowCount()) {
        MoveCursorBy(1);
        MoveToColumn(0);
    }
}

// Shift+Tab: the column before, before the first one the last column of the
// row before.
void TDBGrid::MoveToPriorCell() {
    const TFDQuery* query = v_model->DataSet();
    if (CurrentVisualColumn() > 0) {
        MoveToColumn(CurrentVisualColumn() - 1);
    } else if (query && query->RecNo() > 0) {
        MoveCursorBy(-1);
        MoveToColumn(LastColumn());
    }
}

// What a key does: its move, its move with Ctrl when that is another one,
// and whether the repeats of a held key move again.
struct TDBGrid::TKeyMove {
    using TMove = void (*)(TDBGrid&);
    int key;
    TMove plain;
    TMove withCtrl = nullptr;
    bool onAutoRepeat = true;
};

const TDBGrid::TKeyMove* TDBGrid::FindKeyMove(int key) {
    using TMove = TKeyMove::TMove;
    static constexpr TMove StepUp = [](TDBGrid& grid) { grid.MoveCursorBy(-1); };
    static constexpr TMove StepDown = [](TDBGrid& grid) { grid.MoveCursorBy(1); };
    static constexpr TMove PageUp = [](TDBGrid& grid) { grid.MoveCursorBy(-grid.FullyVisibleRows()); };
    static constexpr TMove PageDown = [](TDBGrid& grid) { grid.MoveCursorBy(grid.FullyVisibleRows()); };
    static constexpr TMove ToTopRow = [](TDBGrid& grid) { grid.MoveToRow(grid.TopVisibleRow()); };
    static constexpr TMove ToBottomRow = [](TDBGrid& grid) { grid.MoveToRow(grid.BottomVisibleRow()); };
    static constexpr TMove ToFirstRow = [](TDBGrid& grid) { grid.MoveToEnd(&TFDQuery::First); };
    static constexpr TMove ToLastRow = [](TDBGrid& grid) { grid.MoveToEnd(&TFDQuery::Last); };
    static constexpr TMove ToFirstColumn = [](TDBGrid& grid) { grid.MoveToColumn(0); };
    static constexpr TMove ToLastColumn = [](TDBGrid& grid) { grid.MoveToColumn(grid.LastColumn()); };
    static constexpr TMove ToLeftColumn = [](TDBGrid& grid) { grid.MoveToColumn(grid.CurrentVisualColumn() - 1); };
    static constexpr TMove ToRightColumn = [](TDBGrid& grid) { grid.MoveToColumn(grid.CurrentVisualColumn() + 1); };
    static constexpr TMove ToNextCell = [](TDBGrid& grid) { grid.MoveToNextCell(); };
    static constexpr TMove ToPriorCell = [](TDBGrid& grid) { grid.MoveToPriorCell(); };
    // A reader with the keyboard alone opens the current poem as a double
    // click does, once however long the key is held.
    static constexpr TMove Open = [](TDBGrid& grid) { emit grid.DblClick(); };

    static constexpr TKeyMove Moves[] = {
        {Qt::Key_Up, StepUp, ToTopRow},
        {Qt::Key_Down, StepDown, ToBottomRow},
        {Qt::Key_PageUp, PageUp, ToTopRow},
        {Qt::Key_PageDown, PageDown, ToBottomRow},
        {Qt::Key_Home, ToFirstColumn, ToFirstRow},
        {Qt::Key_End, ToLastColumn, ToLastRow},
        {Qt::Key_Left, ToLeftColumn},
        {Qt::Key_Right, ToRightColumn},
        {Qt::Key_Tab, ToNextCell},
        {Qt::Key_Backtab, ToPriorCell},
        {Qt::Key_Return, Open, nullptr, false},
        {Qt::Key_Enter, Open, nullptr, false},
    };
    for (const TKeyMove& move : Moves) {
        if (move.key == key)
            return &move;
    }
    return nullptr;
}

// Read-only: a key without a move (Insert, Delete, F2, a typed character)
// changes nothing.
void TDBGrid::keyPressEvent(QKeyEvent* event) {
    event->accept();
    const TKeyMove* move = FindKeyMove(event->key());
    if (!move || (event->isAutoRepeat() && !move->onAutoRepeat))
        return;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    (ctrl && move->withCtrl ? move->withCtrl : move->plain)(*this);
}

void TDBGrid::keyboardSearch(const QString&) {
    // Typing never moves the grid.
}

void TDBGrid::wheelEvent(QWheelEvent* event) {
    // A fine-stepping wheel or a touchpad hands a notch over in parts: they
    // add up to the notch, and a turn the other way takes back what is left.
    v_wheelTurn += event->angleDelta().y();
    const int notches = v_wheelTurn / WheelNotch;
    v_wheelTurn -= notches * WheelNotch;
    if (notches != 0)
        MoveCursorBy(-notches);
    event->accept();
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool onIndicator = watched == v_indicator || watched == v_indicator->viewport();
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // The title row, its borders, the indicator column and the corner
        // belong to the grid too: a left double click there opens the viewer.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit DblClick();
        return true;
    case QEvent::MouseButtonPress:
        if (onIndicator) {
            // A click with any button on an indicator cell makes its row current.
            const int row = v_indicator->logicalIndexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            const TFDQuery* query = v_model->DataSet();
            if (row >= 0 && query && query->Active())
                MoveCursorBy(row - query->RecNo());
            setFocus(Qt::MouseFocusReason);
            return true;
        }
        break;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

// A failed fetch finishes the cursor's statement, so later reads of the same
// paint find no more rows and the failure is reported once.
void TDBGrid::ShowReadFailure(const QString& message) {
    TApplication::Instance()->ShowErrorText(message);
}
