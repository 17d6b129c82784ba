#pragma once
// Inside the layer: the string grid's model, view and cell delegate.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vcl/grid.h"
#include "platform/vcl/grid_cells.h"

class TStringGrid;

// The grid's cells (GridCells) as a Qt model. Qt rows are the grid's data rows (below the fixed
// caption row, which the horizontal header shows); Qt columns are all grid columns.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(TStringGrid* grid) : grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    std::string_view cell(int col, int row) const { return cells_.cell(col, row); }
    void setCell(int col, int row, std::string_view text) { cells_.setCell(col, row, text); }
    void setBlock(int col, int row, int cols, std::string_view text,
                  const std::vector<std::pair<size_t, size_t>>& bounds)
    {
        cells_.setBlock(col, row, cols, text, bounds);
    }
    void resizeRows(int rows);
    void resizeCols(int cols);
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    int cols() const { return cells_.cols(); }
    int rows() const { return cells_.rows(); }

private:
    TStringGrid* grid_;
    GridCells cells_;
};

class GridView : public QTableView {
public:
    explicit GridView(TStringGrid* grid);
    // Viewport and header geometry now, also for a grid that was never shown.
    void layOut() { updateGeometries(); }
    void scheduleRepaint();
    // Ends in-place editing (keeping what was typed).
    void closeOpenEditor()
    {
        if (state() == EditingState) {
            if (QWidget* editor = indexWidget(currentIndex()))
                commitData(editor), closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // With row sizing: the data row (Qt's numbering) whose lower line lies under the point in the
    // fixed columns, where the user drags a row's height; -1 elsewhere.
    int rowLineAt(const QPoint& at) const;
    TStringGrid* grid_;
    bool repaintPending_ = false;
    int sizingRow_ = -1;  // the row whose height the user is dragging
    int sizingGrab_ = 0;  // how far below the row's line the user took hold of it
};

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TStringGrid* grid) : grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    // The grid's own drawing of the cell; returns the state the draw handler is given.
    TGridDrawState drawPlain(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const;
    TStringGrid* grid_;
};
