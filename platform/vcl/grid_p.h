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

class TStringGrid;

// The cells, row by row, fixed ones included. Qt rows are the grid's data rows (below the fixed
// caption row, which the horizontal header shows); Qt columns are all grid columns. A row holds
// no cells until one of them is given a text, so that a grid of many rows costs little until it
// is filled, and a cell never given one reads empty. A row's cells are one piece of memory: where
// each cell's text starts and how long it is, then the texts. A fill takes one piece per row, not
// one per cell, and a refill of the same grid writes over the rows' own memory. A text no longer
// than the cell's last is written in its place; a longer one goes at the row's end, and the row
// is packed once more than half its text room is left unused.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(TStringGrid* grid) : grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Valid until the next change of the cells or counts.
    std::string_view cell(int col, int row) const;
    void setCell(int col, int row, std::string_view text);
    // The cells of a block `cols` wide from (col, row) on, row by row: cell i's text is
    // text.substr(bounds[i].first, bounds[i].second); cells outside the grid are left out.
    void setBlock(int col, int row, int cols, std::string_view text,
                  const std::vector<std::pair<size_t, size_t>>& bounds);
    void resizeRows(int rows);
    void resizeCols(int cols);
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    int cols() const { return cols_; }
    int rows() const { return static_cast<int>(rows_.size()); }

private:
    // Rebuilds the row with `cols` columns whose texts `text(c)` gives (never from the row
    // itself), in place of its own.
    template <class Text>
    void rebuildRow(std::string& row, int cols, Text text);

    TStringGrid* grid_;
    int cols_ = 0;
    // Per row: empty for a row of empty cells; else the bytes left unused (4 bytes), each cell's
    // start after the heads and length (4 bytes each), then the texts.
    std::vector<std::string> rows_;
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
