/*
 * Implements a string grid on a QTableView. GridModel holds the cells and presents only the rows
 * below the fixed rows; the first fixed row becomes the horizontal header's captions, so model row
 * r is grid row r + FixedRows throughout. GridView and GridDelegate handle the mouse, the
 * keyboard, row sizing and painting, while TStringGrid keeps its own current cell (row_, col_) as
 * the truth and pushes it into Qt through syncCurrent. The syncing_ flag marks changes that
 * TStringGrid makes itself, so that currentChanged does not push them back. User handlers run from
 * view events, and OnDrawCell failures are collected during painting and shown after it.
 */
#include "platform/vcl/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "platform/os/errors.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/grid_p.h"
#include "platform/vcl/guard.h"
#include "platform/vcl/qt_util.h"

namespace {
QString toQtText(std::string_view text)
{
    // The explicit size is passed, so the text need not be null-terminated.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

// ---------------------------------------------------------------- GridModel

int GridModel::rowCount(const QModelIndex& parent) const
{
    // Fixed rows are not model rows: with 5 grid rows and 1 fixed row, Qt sees 4. The max guards
    // against a count below FixedRows.
    return parent.isValid() ? 0 : std::max(0, rows() - grid_->FixedRows());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = index.row() + grid_->FixedRows();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return toQtText(cell(col, row));
    case Qt::BackgroundRole:
        // Fixed columns are ordinary model columns; they get the button-face background, and
        // drawPlain also fills them itself.
        if (col < grid_->FixedCols())
            return toQColor(clBtnFace);
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Captions come from grid row 0 only while a fixed row exists.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && grid_->FixedRows() > 0)
        return toQtText(cell(section, 0));
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int col = index.column();
    const int row = index.row() + grid_->FixedRows();
    // Fixed cells are enabled but neither selectable nor editable.
    if (col < grid_->FixedCols())
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // isEditable also refuses hidden columns and whole-row selection.
    if (grid_->isEditable(col, row))
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The model index is mapped back to grid coordinates before the text is stored, and an edit
    // always reports success.
    setCell(index.column(), index.row() + grid_->FixedRows(), fromQt(value.toString()));
    return true;
}

// Only data rows are announced to Qt: going from 3 to 6 grid rows with 1 fixed row inserts model
// rows 2 to 4. When both counts are at or below the fixed rows, nothing is announced, yet the
// storage is still resized.
void GridModel::resizeRows(int rows)
{
    const int fixed = grid_->FixedRows();
    const int oldData = std::max(0, this->rows() - fixed);
    const int newData = std::max(0, rows - fixed);
    if (newData > oldData)
        beginInsertRows({}, oldData, newData - 1);
    else if (newData < oldData)
        beginRemoveRows({}, newData, oldData - 1);
    // The storage changes between the begin and end calls, as Qt's model protocol requires.
    cells_.resizeRows(rows);
    if (newData > oldData)
        endInsertRows();
    else if (newData < oldData)
        endRemoveRows();
}

void GridModel::resizeCols(int cols)
{
    const int old = this->cols();
    // A negative count becomes zero, and an unchanged count returns before any signal is sent.
    cols = std::max(cols, 0);
    if (cols == old)
        return;
    const bool inserting = cols > old;
    if (inserting)
        beginInsertColumns({}, old, cols - 1);
    else
        beginRemoveColumns({}, cols, old - 1);
    cells_.resizeCols(cols);
    if (inserting)
        endInsertColumns();
    else
        endRemoveColumns();
}

// ---------------------------------------------------------------- GridView

GridView::GridView(TStringGrid* grid) : grid_(grid)
{
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    // Header clicks never select a column; the header only shows the captions of the fixed row.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab moves the focus out of the grid instead of from cell to cell.
    setTabKeyNavigation(false);
}

// Repaints are coalesced: once an update is queued, further calls do nothing until paintEvent
// clears the flag. The header's viewport is updated too, since its captions are the cells of row
// 0.
void GridView::scheduleRepaint()
{
    if (repaintPending_)
        return;
    repaintPending_ = true;
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void GridView::paintEvent(QPaintEvent* event)
{
    repaintPending_ = false;
    QTableView::paintEvent(event);
    // A failure noted by the delegate is reported only after Qt has painted every cell.
    grid_->reportDrawFailure();
}

int GridView::rowLineAt(const QPoint& at) const
{
    // Rows can be sized only with goRowSizing, and only over the fixed columns, whose right edge
    // is found below.
    if (!(grid_->Options() & goRowSizing) || grid_->FixedCols() == 0)
        return -1;
    int fixedRight = -1;
    // Finds the right edge of the rightmost visible fixed column; hidden columns are skipped, and
    // the edge stays -1 if none is visible.
    for (int c = 0; c < std::min(grid_->FixedCols(), model()->columnCount()); ++c)
        if (!isColumnHidden(c))
            fixedRight = std::max(fixedRight, columnViewportPosition(c) + columnWidth(c));
    if (at.x() >= fixedRight)
        return -1;
    constexpr int kGrip = 2;  // pixels either side of the line
    const int row = rowAt(at.y());
    // Below the last row, rowAt gives -1, yet the last row's lower line can still be grabbed from
    // there.
    if (row < 0) {
        const int last = model()->rowCount() - 1;
        const bool nearLast =
            last >= 0 && std::abs(at.y() - (rowViewportPosition(last) + rowHeight(last))) <= kGrip;
        return nearLast ? last : -1;
    }
    // Near a row's lower line, that row is sized; near its upper line, the row above is. With
    // 20-pixel rows, y = 41 lies in row 2, one pixel below row 1's line, so the result is 1.
    if (std::abs(at.y() - (rowViewportPosition(row) + rowHeight(row))) <= kGrip)
        return row;
    if (row > 0 && at.y() - rowViewportPosition(row) <= kGrip)
        return row - 1;
    return -1;
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are accepted and ignored, so they never change the current cell.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    sizingRow_ = rowLineAt(event->position().toPoint());
    if (sizingRow_ >= 0) {
        // sizingGrab_ is the pointer's offset from the line, so the line does not jump to the
        // pointer when the drag starts.
        sizingGrab_ = event->position().toPoint().y()
                      - (rowViewportPosition(sizingRow_) + rowHeight(sizingRow_));
        // The user drags the row's lower line: no cell is selected.
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    // In a grid made only of fixed columns, the current column is kept and the click chooses only
    // the row.
    const bool onlyFixed = grid_->FixedCols() >= grid_->ColCount();
    if (!index.isValid() || (index.column() < grid_->FixedCols() && !onlyFixed)) {
        // Fixed cells and the empty area cannot be selected; in a grid of its fixed columns
        // alone (a list of its marker column) a click selects the row.
        event->accept();
        return;
    }
    const int col = onlyFixed ? grid_->Col() : index.column();
    const int row = index.row() + grid_->FixedRows();
    // When OnSelectCell refuses the cell, Qt never sees the press.
    if (!grid_->userSelects(col, row)) {
        event->accept();
        return;
    }
    if (row >= grid_->RowCount() || col >= grid_->ColCount())
        return;  // the handler refilled the grid
    // The grid moves its current cell first, so Qt's own handling of the press finds that cell
    // already current and selected.
    grid_->moveCurrent(col, row, false);
    QTableView::mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (sizingRow_ >= 0) {
        // The height follows the pointer minus the grab offset, with at least 1 pixel: a row whose
        // top is at 40, with a grab of 1 and the pointer at 71, becomes 30 pixels high.
        setRowHeight(sizingRow_,
                     std::max(1, at.y() - sizingGrab_ - rowViewportPosition(sizingRow_)));
        event->accept();
        return;
    }
    // Dragging does not select a range or move the current cell.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    // The cursor changes only while no button is held, and it is unset only when it shows the
    // split shape, so other cursors are left alone.
    if (rowLineAt(at) >= 0)
        viewport()->setCursor(Qt::SplitVCursor);
    else if (viewport()->cursor().shape() == Qt::SplitVCursor)
        viewport()->unsetCursor();
    QTableView::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends row sizing; the release does not reach Qt, just as the press did not.
    if (sizingRow_ >= 0) {
        sizingRow_ = -1;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    // Qt computes the keyboard move; it is then checked against the fixed columns and
    // OnSelectCell, and a refused move returns an index that leaves the cursor where it was.
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || next == current)
        return current;
    const bool onlyFixed = grid_->FixedCols() >= grid_->ColCount();
    const int col = onlyFixed ? grid_->Col() : next.column();
    const int row = next.row() + grid_->FixedRows();
    if (col < grid_->FixedCols() && !onlyFixed)
        return current;
    // currentIndex is read again after the handler, because the handler may have moved the current
    // cell or refilled the grid.
    if (!grid_->userSelects(col, row))
        return currentIndex();
    if (row >= grid_->RowCount() || col >= grid_->ColCount())
        return currentIndex();
    // On acceptance the grid moves itself, and the index returned is the one syncCurrent has just
    // set.
    grid_->moveCurrent(col, row, false);
    return currentIndex();
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The grid's Row and Col are the truth; a change Qt made on its own is put back.
    if (!grid_->syncing_)
        grid_->syncCurrent();
}

// ---------------------------------------------------------------- GridDelegate

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row() + grid_->FixedRows();
    // The cell is always drawn plainly first, and OnDrawCell draws on top of that.
    const TGridDrawState state = drawPlain(painter, option, index);
    if (!grid_->OnDrawCell)
        return;
    // The handler draws in the grid's coordinates, as CellRect gives them.
    const QPoint offset = grid_->view_->viewport()->pos();
    const TRect rect = fromQRect(option.rect.translated(offset));
    painter->save();
    painter->translate(-offset);
    TCanvas canvas(*painter);
    // canvas_ is set only for the handler call; Canvas() throws outside it, and it is cleared
    // before a failure is handled.
    grid_->canvas_ = &canvas;
    std::string failure;
    // No exception may leave painting, so the message is kept and shown later by
    // reportDrawFailure.
    try {
        callHandler(grid_->OnDrawCell, grid_, col, row, rect, state);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "Неизвестная ошибка";
    }
    grid_->canvas_ = nullptr;
    // restore runs before the plain redraw, so that redraw uses the untranslated painter.
    painter->restore();
    if (failure.empty())
        return;
    // Whatever the handler drew before it failed is drawn over: the cell shows plainly.
    drawPlain(painter, option, index);
    // Only the first failure of a paint is kept.
    grid_->noteDrawFailure(std::move(failure));
}

TGridDrawState GridDelegate::drawPlain(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row() + grid_->FixedRows();
    const bool fixed = col < grid_->FixedCols();
    // Draws the background and single-line text with 2 pixels of padding on each side, and returns
    // the flags OnDrawCell receives: gdFixed for fixed columns, and gdSelected and gdFocused
    // otherwise.
    TGridDrawState state = 0;
    if (fixed) {
        painter->fillRect(option.rect, toQColor(clBtnFace));
        painter->save();
        painter->setPen(option.palette.color(QPalette::ButtonText));
        painter->drawText(option.rect.adjusted(2, 0, -2, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
        state |= gdFixed;
    } else {
        // Drawn directly rather than through the style: a list repaints hundreds of cells.
        // The highlight follows the grid's own Row and Col, as the grid draws its selection.
        const bool selected = grid_->isHighlighted(col, row);
        const QPalette::ColorGroup group =
            (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        painter->fillRect(option.rect, option.palette.color(group, selected ? QPalette::Highlight
                                                                            : QPalette::Base));
        painter->save();
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 0, -2, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
        if (selected)
            state |= gdSelected;
        // gdFocused comes from Qt's focus state, whereas gdSelected comes from the grid's Row and
        // Col.
        if (option.state & QStyle::State_HasFocus)
            state |= gdFocused;
    }
    return state;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // A persistent index follows row insertions and removals while the editor is open, and becomes
    // invalid if its row goes away.
    const QPersistentModelIndex at(index);
    // FixedRows is captured once, when the editor opens.
    const int fixedRows = grid_->FixedRows();
    TStringGrid* grid = grid_;
    // textEdited fires on every user keystroke but not on setText, so each typed change reaches
    // the cells and OnSetEditText at once, before the editor commits.
    QObject::connect(editor, &QLineEdit::textEdited, editor,
                     [grid, at, fixedRows](const QString& text) {
                         if (!at.isValid())
                             return;
                         grid->editorTextChanged(at.column(), at.row() + fixedRows, fromQt(text));
                     });
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // createEditor makes only QLineEdit editors, so the cast holds.
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const
{
    // The commit goes through setData, which maps the index back to grid coordinates.
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

// ---------------------------------------------------------------- MouseCellTracker

// Notes the cell under each mouse press and double click on the cells or the captions, before the
// control's own handlers run (a filter installed later is asked first).
class MouseCellTracker : public QObject {
public:
    MouseCellTracker(const TStringGrid* grid, GridView* view, TGridCoord& cell)
        : QObject(view), grid_(grid), view_(view), cell_(cell)
    {
        view->viewport()->installEventFilter(this);
        view->horizontalHeader()->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is never consumed; only the pressed cell is recorded, and a press on the empty
        // area leaves the default TGridCoord.
        if (event->type() != QEvent::MouseButtonPress
            && event->type() != QEvent::MouseButtonDblClick)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        cell_ = TGridCoord{};
        if (watched == view_->viewport()) {
            const QModelIndex index = view_->indexAt(at);
            if (index.isValid())
                cell_ = TGridCoord{index.column(), index.row() + grid_->FixedRows()};
        } else {
            // A press on a caption gives grid row 0, the fixed row that the header shows.
            const int col = view_->horizontalHeader()->logicalIndexAt(at);
            if (col >= 0)
                cell_ = TGridCoord{col, 0};
        }
        return false;
    }

private:
    const TStringGrid* grid_;
    GridView* view_;
    // cell_ refers to the grid's mouseCell_; the tracker is a child of the view and is destroyed
    // with it.
    TGridCoord& cell_;
};

// ---------------------------------------------------------------- TStringGrid

static GridView* makeView(TStringGrid* grid)
{
    // The view is made before TControl's constructor runs, while the grid is not yet constructed;
    // GridView's constructor only stores the pointer.
    return new GridView(grid);
}

TStringGrid::TStringGrid(TWinControl* parent) : TControl(parent, makeView(this))
{
    // widget() is the view passed to TControl, so the cast goes to its real type.
    view_ = static_cast<GridView*>(widget());
    model_ = new GridModel(this);
    delegate_ = new GridDelegate(this);
    // Model and delegate are parented to the view, so Qt deletes them together with it.
    model_->setParent(view_);
    delegate_->setParent(view_);
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    watch(view_->viewport());
    watch(view_->horizontalHeader()->viewport());
    new MouseCellTracker(this, view_, mouseCell_);
    // Any scroll in either direction counts as a change of the top-left cell; the handler is
    // skipped once the grid is being destroyed.
    for (QScrollBar* bar : {view_->horizontalScrollBar(), view_->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, view_, [this] {
            if (!dying())
                runUserHandler(OnTopLeftChanged, this);
        });
    // The grid starts with 5 by 5 cells, every column at the default width.
    model_->resizeCols(5);
    model_->resizeRows(5);
    colWidths_.assign(5, defaultColWidth_);
    setDefaultRowHeight(defaultRowHeight_);
    applyOptions();
    for (int c = 0; c < 5; ++c)
        view_->setColumnWidth(c, defaultColWidth_);
    // The initial current cell is pushed into Qt once the model has its rows.
    syncCurrent();
}

TStringGrid::~TStringGrid()
{
    // The view goes with the widget; nothing may call back into the grid from now on.
    view_->setModel(nullptr);
}

int TStringGrid::ColCount() const
{
    return model_->cols();
}
int TStringGrid::RowCount() const
{
    return model_->rows();
}

static void applyWidth(GridView* view, int col, int width)
{
    if (width < 0) {
        view->setColumnHidden(col, true);
    } else {
        view->setColumnHidden(col, false);
        view->setColumnWidth(col, width);
    }
}

void TStringGrid::setColCount(int count)
{
    // There is always at least one column, and an unchanged count does nothing, not even clearing
    // the shown draw failures.
    count = std::max(1, count);
    if (count == ColCount())
        return;
    // New contents may draw without the earlier failures, so each failure may be shown again.
    contentsChanged();
    // syncing_ blocks syncCurrent while Qt moves its current index during the resize.
    syncing_ = true;
    model_->resizeCols(count);
    // New columns take the default width, and every column's stored width is reapplied, with -1
    // hiding the column.
    colWidths_.resize(static_cast<size_t>(count), defaultColWidth_);
    for (int c = 0; c < count; ++c)
        applyWidth(view_, c, colWidths_[static_cast<size_t>(c)]);
    syncing_ = false;
    // A current column past the new end moves to the last column and raises OnSelectCell, which
    // cannot refuse this move.
    if (col_ >= count)
        moveCurrent(std::max(count - 1, 0), row_, true);
    else
        syncCurrent();
}

void TStringGrid::setRowCount(int count)
{
    count = std::max(1, count);
    if (count == RowCount())
        return;
    contentsChanged();
    // With 1 fixed row, shrinking to 1 row sets FixedRows to 0, and the model is reset before the
    // resize so Qt sees the new mapping.
    if (count <= fixedRows_) {
        // As the original library does: no fewer ordinary rows than one.
        fixedRows_ = count - 1;
        model_->reset();
        // The header shows the fixed row, so it is visible only while that row exists.
        view_->horizontalHeader()->setVisible(fixedRows_ > 0);
        for (int c = 0; c < ColCount(); ++c)
            applyWidth(view_, c, colWidths_[static_cast<size_t>(c)]);
    }
    syncing_ = true;
    model_->resizeRows(count);
    syncing_ = false;
    // A current row past the new end moves to the last row, and that move cannot be refused.
    if (row_ >= count)
        moveCurrent(col_, count - 1, true);
    else
        syncCurrent();
}

void TStringGrid::setFixedCols(int count)
{
    count = std::max(0, count);
    if (count == fixedCols_)
        return;
    fixedCols_ = count;
    // Col is pushed to the right of the new fixed columns only when an ordinary column exists; a
    // grid of fixed columns alone keeps its column.
    if (col_ < fixedCols_ && fixedCols_ < ColCount())
        col_ = fixedCols_;
    view_->scheduleRepaint();
    syncCurrent();
}

void TStringGrid::setFixedRows(int count)
{
    // FixedRows is only ever 0 or 1, and it is 0 when there is a single row: for RowCount 1 the
    // upper bound is 0.
    count = std::clamp(count, 0, std::min(1, RowCount() - 1));
    if (count == fixedRows_)
        return;
    syncing_ = true;
    fixedRows_ = count;
    // A reset is used instead of row signals, because every model row shifts by one.
    model_->reset();
    view_->horizontalHeader()->setVisible(fixedRows_ > 0);
    for (int c = 0; c < ColCount(); ++c)
        applyWidth(view_, c, colWidths_[static_cast<size_t>(c)]);
    syncing_ = false;
    // row_ moves off the fixed row directly, without OnSelectCell.
    if (row_ < fixedRows_)
        row_ = fixedRows_;
    syncCurrent();
}

std::string TStringGrid::Cells(int col, int row) const
{
    return std::string(model_->cell(col, row));
}

void TStringGrid::setCells(int col, int row, const std::string& text)
{
    // Writes outside the grid are ignored without an error.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    // Written over the cell's old text when it is no longer.
    model_->setCell(col, row, text);
    contentsChanged();
    view_->scheduleRepaint();
}

void TStringGrid::setCellBlock(int col, int row, int cols, std::string_view text,
                               const std::vector<std::pair<size_t, size_t>>& cells)
{
    // A single repaint is scheduled for the whole block.
    model_->setBlock(col, row, cols, text, cells);
    contentsChanged();
    view_->scheduleRepaint();
}

int TStringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= ColCount())
        return 0;
    return colWidths_[static_cast<size_t>(col)];
}

void TStringGrid::setColWidths(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    // Every negative width is stored as -1, which hides the column, makes it non-editable and is
    // what ColWidths returns.
    colWidths_[static_cast<size_t>(col)] = width < 0 ? -1 : width;
    applyWidth(view_, col, colWidths_[static_cast<size_t>(col)]);
}

void TStringGrid::setDefaultColWidth(int width)
{
    // The new default also becomes the width of every existing column, overriding widths set one
    // by one; a non-negative width also shows hidden columns.
    defaultColWidth_ = width;
    for (int c = 0; c < ColCount(); ++c)
        setColWidths(c, width);
}

int TStringGrid::RowHeights(int row) const
{
    if (row < 0 || row >= RowCount())
        return 0;
    // A fixed row's height is the header's, which setDefaultRowHeight fixes to the default height.
    if (row < fixedRows_)
        return view_->horizontalHeader()->height();
    return view_->rowHeight(row - fixedRows_);
}

void TStringGrid::setDefaultRowHeight(int height)
{
    // The height is at least 1 pixel, since VisibleRowCount divides by it.
    defaultRowHeight_ = std::max(1, height);
    view_->verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    view_->horizontalHeader()->setFixedHeight(defaultRowHeight_);
}

void TStringGrid::setOptions(TGridOptions options)
{
    options_ = options;
    applyOptions();
}

void TStringGrid::allowSizingAndEditing()
{
    // These flags are added to the current options, and the other flags are kept.
    setOptions(options_ | goRowSizing | goColSizing | goEditing);
}

void TStringGrid::applyOptions()
{
    const bool rowSelect = options_ & goRowSelect;
    view_->setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows
                                          : QAbstractItemView::SelectItems);
    // With whole-row selection the grid never edits in place, whatever goEditing says. Editing
    // starts by typing, F2 or a double click only: the grid makes a clicked cell current before
    // Qt sees the press, so Qt's "click on a selected cell" would open an editor by itself a
    // moment after every single click, swallowing the keys typed meanwhile and taking the focus
    // from a list laid over the cell.
    if ((options_ & goEditing) && !rowSelect)
        view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    else
        view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Turning on whole-row selection closes any editor that is still open.
    if (rowSelect)
        view_->closeOpenEditor();
    view_->horizontalHeader()->setSectionResizeMode(
        (options_ & goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
    // The pointer shows the row grip as it passes over a row's line.
    view_->viewport()->setMouseTracking(options_ & goRowSizing);
    syncCurrent();
}

bool TStringGrid::isHighlighted(int col, int row) const
{
    // Only the current row is highlighted, and within it only the current column unless
    // goRowSelect is set; fixed cells never are.
    if (col < fixedCols_ || row < fixedRows_ || row != row_)
        return false;
    return (options_ & goRowSelect) || col == col_;
}

bool TStringGrid::isEditable(int col, int row) const
{
    // Hidden columns, with width -1, are not editable.
    return (options_ & goEditing) && !(options_ & goRowSelect) && col >= fixedCols_
           && row >= fixedRows_ && col < ColCount() && colWidths_[static_cast<size_t>(col)] >= 0;
}

static void checkCell(int value, int low, int count, const char* what)
{
    // Throws os::RangeError for values outside [low, count); setRow passes FixedRows as low, so a
    // fixed row can never become current.
    if (value < low || value >= count)
        throw os::RangeError(std::string("Номер ") + what + " вне таблицы (" + std::to_string(value)
                             + ")");
}

void TStringGrid::setRow(int row)
{
    checkCell(row, fixedRows_, RowCount(), "строки");
    // When the row is already current, there is no move and no OnSelectCell call.
    if (row == row_)
        return;
    // OnSelectCell may refuse the move, but the scroll to the current cell is queued either way.
    moveCurrent(col_, row, true);
    keepCurrentInView();
}

void TStringGrid::keepCurrentInView()
{
    // The ranges are set now, so that Qt's own (queued) showing of a scroll bar comes before
    // the scroll below.
    view_->layOut();
    // The scroll waits for the event loop; with the view as the context object, it is dropped if
    // the view is destroyed first.
    QTimer::singleShot(0, view_, [view = view_] {
        const QModelIndex current = view->currentIndex();
        if (current.isValid())
            view->scrollTo(current);
    });
}

void TStringGrid::setCol(int col)
{
    checkCell(col, fixedCols_, ColCount(), "колонки");
    if (col == col_)
        return;
    // Unlike setRow, a change of column does not scroll.
    moveCurrent(col, row_, true);
}

bool TStringGrid::userSelects(int col, int row)
{
    bool allowed = true;
    // While the grid is being destroyed, every cell is allowed; when runUserHandler returns false,
    // the cell is refused.
    if (!dying() && !runUserHandler(OnSelectCell, this, col, row, allowed))
        allowed = false;
    return allowed;
}

void TStringGrid::moveCurrent(int col, int row, bool raise)
{
    // place clamps into the grid, so row 10 in a 5-row grid lands on row 4.
    auto place = [this, col, row] {
        row_ = std::clamp(row, 0, RowCount() - 1);
        col_ = std::clamp(col, 0, ColCount() - 1);
        syncCurrent();
    };
    // Only raised moves ask OnSelectCell here; mouse and keyboard moves have already asked through
    // userSelects.
    if (raise && OnSelectCell) {
        // A move forced by fewer rows or columns happens even when refused or when the handler
        // fails: the current cell never stays outside the grid.
        auto forced = [this] { return row_ >= RowCount() || col_ >= ColCount(); };
        bool allowed = true;
        try {
            callHandler(OnSelectCell, this, col, row, allowed);
        } catch (...) {
            if (forced())
                place();
            throw;
        }
        // A refusal holds only when the target lies inside the grid and the current cell is not
        // outside it; otherwise the move goes ahead.
        if (!allowed && row < RowCount() && col < ColCount() && !forced())
            return;
    }
    place();
}

void TStringGrid::syncCurrent()
{
    // Nothing happens while syncing_ is set, so the currentChanged that this call causes does not
    // recurse.
    if (syncing_ || dying())
        return;
    const QModelIndex index = model_->index(row_ - fixedRows_, col_);
    // A fixed current row or an empty model gives no valid index, and Qt keeps whatever it had.
    if (!index.isValid())
        return;
    // Qt's selection is kept to the current row (or cell) too: it is checked again after a
    // change of options or columns, which leaves the current index where it was.
    QItemSelectionModel* selection = view_->selectionModel();
    const bool rowSelect = options_ & goRowSelect;
    const qsizetype cellsSelected = selection->selectedIndexes().size();
    // The selection is accepted only when it is exactly the current row's ordinary cells (4
    // indexes for 5 columns with 1 fixed) or exactly the current cell.
    const bool selected = rowSelect ? selection->isRowSelected(index.row(), {})
                                          && cellsSelected == ColCount() - fixedCols_
                                    : selection->isSelected(index) && cellsSelected == 1;
    if (view_->currentIndex() == index && selected)
        return;
    syncing_ = true;
    // ClearAndSelect drops any other selection, and Rows extends it across the whole row.
    const auto command = rowSelect ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                   : QItemSelectionModel::ClearAndSelect;
    selection->setCurrentIndex(index, command);
    syncing_ = false;
}

void TStringGrid::noteDrawFailure(std::string message)
{
    // The first failure is kept until the next report.
    if (drawFailure_.empty())
        drawFailure_ = std::move(message);
}

void TStringGrid::reportDrawFailure()
{
    if (drawFailure_.empty())
        return;
    std::string failure = std::move(drawFailure_);
    drawFailure_.clear();
    // A message that has already been shown is not shown again until contentsChanged clears the
    // list, so a handler failing on every paint opens one box.
    if (std::find(shownDrawFailures_.begin(), shownDrawFailures_.end(), failure)
        != shownDrawFailures_.end())
        return;
    shownDrawFailures_.push_back(failure);
    // A message box cannot open inside painting: it is shown once painting is over.
    QTimer::singleShot(0, [failure] { runGuarded([&] { dialogs().showError(failure); }); });
}

void TStringGrid::contentsChanged()
{
    if (!shownDrawFailures_.empty())
        shownDrawFailures_.clear();
}

void TStringGrid::editorTextChanged(int col, int row, const std::string& text)
{
    if (dying())
        return;
    // The typed text is stored before the handler runs, so Cells inside OnSetEditText already
    // returns it.
    model_->setCell(col, row, text);
    runUserHandler(OnSetEditText, this, col, row, text);
}

int TStringGrid::TopRow() const
{
    // rowAt(0) is the model row at the top of the viewport, or -1 for an empty view, and is mapped
    // back to a grid row.
    const int first = view_->rowAt(0);
    return (first < 0 ? 0 : first) + fixedRows_;
}

void TStringGrid::setTopRow(int row)
{
    // Scrolls the row to the top in the current column (0 if there is none); a fixed or
    // out-of-range row gives an invalid index and no scroll.
    const QModelIndex index = model_->index(row - fixedRows_, std::max(col_, 0));
    if (index.isValid())
        view_->scrollTo(index, QAbstractItemView::PositionAtTop);
}

int TStringGrid::VisibleRowCount() const
{
    // layOut runs first so the viewport height is current; the count assumes the default height,
    // so 100 pixels at 20 per row give 5.
    view_->layOut();
    return std::max(0, view_->viewport()->height() / defaultRowHeight_);
}

TRect TStringGrid::CellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return {};
    if (view_->isColumnHidden(col))
        return {};
    view_->layOut();
    // origin converts viewport coordinates to the grid widget's, as the delegate does for
    // OnDrawCell.
    const QPoint origin = view_->viewport()->pos();
    // The cell without its grid line, as it is drawn (and as OnDrawCell gets it).
    const int line = view_->showGrid() ? 1 : 0;
    const int viewX = view_->columnViewportPosition(col);
    const int w = view_->columnWidth(col) - line;
    const QRect viewport = view_->viewport()->rect();
    // A cell wholly outside the viewport gives an empty TRect, while a partly visible cell keeps
    // its full size.
    if (viewX + w <= viewport.left() || viewX >= viewport.right() + 1)
        return {};  // scrolled out of view sideways
    const int x = origin.x() + viewX;
    if (row < fixedRows_) {
        const QRect header = view_->horizontalHeader()->geometry();
        // A cell of the fixed row takes the header's top and full height.
        return TRect{x, header.top(), x + w, header.top() + header.height()};
    }
    const int viewY = view_->rowViewportPosition(row - fixedRows_);
    const int h = view_->rowHeight(row - fixedRows_) - line;
    if (viewY + h <= viewport.top() || viewY >= viewport.bottom() + 1)
        return {};  // scrolled out of view up or down
    const int y = origin.y() + viewY;
    return TRect{x, y, x + w, y + h};
}

TCanvas& TStringGrid::Canvas()
{
    if (!canvas_)
        throw std::logic_error("Canvas is available only inside OnDrawCell");
    return *canvas_;
}
