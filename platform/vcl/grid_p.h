#pragma once
// Inside the layer: the string grid's model, view and cell delegate.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/grid.h"

class TStringGrid;

// The cells, row by row, fixed ones included. Qt rows are the grid's data rows (below the fixed
// caption row, which the horizontal header shows); Qt columns are all grid columns. A row holds
// no cells until one of them is given a text, so that a grid of many rows costs little until it
// is filled, and a cell never given one reads empty.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(TStringGrid* grid) : grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const std::string& cell(int col, int row) const;
    // Copies into the cell's own buffer, so a refill of the same grid allocates little.
    void setCell(int col, int row, const std::string& text);
    void setCell(int col, int row, std::string&& text);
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
    std::string* cellToSet(int col, int row, bool empty);
    TStringGrid* grid_;
    std::vector<std::unique_ptr<std::string[]>> rows_;  // null: a row of empty cells
    int cols_ = 0;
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
