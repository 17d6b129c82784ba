#pragma once
// The string grid: cells stored in a model of its own behind a Qt table view, so ten thousand
// rows fill fast. Columns and rows count from 0 and include the fixed ones: Cells(c, r) with
// r = 0 is the caption row. It is the grid the table engine's pokazBazy fills (GridTarget).
//
// Events:
//   setRow/setCol (when the cell changes; also when a smaller RowCount/ColCount moves it)
//       -> OnSelectCell, run directly (an exception goes on to the caller);
//   a user's click on a data cell (also the current one) or keyboard move
//       -> OnSelectCell before the move; canSelect = false refuses it;
//   setCells, setCellBlock -> nothing; the user's typing in the in-place editor -> OnSetEditText per keystroke
//       with the cell already holding the new text;
//   a double click anywhere in the grid (captions and empty area too) -> OnDblClick;
//   a typed key -> OnKeyPress (Enter as 13; Key = 0 swallows it);
//   the cells shown move (a scroll by the user or from code, either way) -> OnTopLeftChanged,
//       in the guard; a control laid over a cell follows it from there.
// With goEditing (and without goRowSelect) the in-place editor opens on a typed character (which
// it takes as its first), on F2 and on a double click; a single click only makes the cell
// current, so keys typed right after it start the editor and a control laid over the cell in
// OnSelectCell keeps the focus.
// After the first fill Row is 1 and no OnSelectCell has run.
// OnDrawCell runs in the guard's way without a box per cell: a handler that fails leaves its
// cell drawn plainly, and its message is shown once after the paint; the same message is not
// shown again (however often the grid repaints) until cells or counts are changed from code.
// Drawn highlighted (gdSelected for OnDrawCell): with goRowSelect the current row's data cells,
// also right after the first fill; without it the current cell. Fixed cells never are.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/grid_target.h"
#include "platform/vcl/control.h"
#include "platform/vcl/graphics.h"

class GridModel;
class GridView;
class GridDelegate;

enum TGridOption : unsigned {
    goRowSelect = 1,  // whole rows are selected; no in-place editing then, whatever goEditing says
    goEditing = 2,    // cells can be edited in place
    goColSizing = 4,  // the user may resize columns (dragging a line between captions)
    goRowSizing = 8,  // the user may resize rows (dragging a row's lower line in the fixed columns)
};
using TGridOptions = unsigned;

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

// A cell of the grid by column (X) and row (Y), fixed ones included; -1, -1 for no cell.
struct TGridCoord {
    int X = -1;
    int Y = -1;
    bool operator==(const TGridCoord&) const = default;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TSetEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
// The cell has been drawn by the grid; the handler may paint over it through Canvas().
using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;

class TStringGrid : public TControl, public os::GridTarget {
public:
    explicit TStringGrid(TWinControl* parent);
    ~TStringGrid() override;

    int ColCount() const;
    int RowCount() const;
    // Fewer rows than Row moves Row to the new last row and raises OnSelectCell. RowCount not
    // above FixedRows lowers FixedRows (as the original library does); ColCount may equal
    // FixedCols (a grid of its marker column alone), which keeps the column fixed; such a grid
    // still selects rows by a click or the arrow keys, with Col on its last column.
    void setColCount(int count) override;
    void setRowCount(int count) override;
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    // FixedRows is 0 or 1 (the caption row).
    void setFixedCols(int count) override;
    void setFixedRows(int count) override;

    // Text of a cell, fixed ones included; outside the counts: "" (reading) / nothing (writing).
    std::string Cells(int col, int row) const;
    void setCells(int col, int row, const std::string& text);
    // A block of cells `cols` wide from (col, row) on, row by row, all at once: cell i's text is
    // text.substr(cells[i].first, cells[i].second) (start and length); cells outside the counts
    // are left out. A fill of many cells takes at most one piece of memory per row, none for a
    // row refilled within its own.
    void setCellBlock(int col, int row, int cols, std::string_view text,
                      const std::vector<std::pair<size_t, size_t>>& cells);
    void setCellText(int col, int row, const std::string& text) override
    {
        setCells(col, row, text);
    }

    // Width in pixels; -1 hides the column (not painted, not reachable; Cells still work).
    int ColWidths(int col) const;
    void setColWidths(int col, int width);
    void setColWidth(int col, int width) override { setColWidths(col, width); }
    int DefaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    // A row's height in pixels: DefaultRowHeight unless the user changed it (with goRowSizing,
    // by dragging the row's lower line in the fixed columns); 0 outside the grid.
    int RowHeights(int row) const;
    void setDefaultRowHeight(int height);

    TGridOptions Options() const { return options_; }
    void setOptions(TGridOptions options);
    void allowSizingAndEditing() override;

    // The current cell (a data cell). Setting a different one raises OnSelectCell (which may
    // refuse it); outside the grid raises os::RangeError. A row set is scrolled into view, also
    // when the fill before it gave the grid a scroll bar that takes the room of its last rows.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setRow(int row);
    void setCol(int col);
    // The first row shown below the caption row.
    int TopRow() const;
    void setTopRow(int row);
    int VisibleRowCount() const;

    // The cell's rectangle in the grid's coordinates (for laying a control over it from the
    // grid's Left/Top); empty for a hidden column, a cell out of the counts and a cell scrolled
    // out of view (a cell partly in view has its whole rectangle).
    TRect CellRect(int col, int row) const;

    // The cell under the mouse at the grid's last mouse press or double click, the caption row
    // included (row 0); -1, -1 over the empty area and before any. A double-click handler asks it
    // where the click was.
    TGridCoord MouseCell() const { return mouseCell_; }

    // The canvas of the cell being drawn; valid only inside OnDrawCell.
    TCanvas& Canvas();

    TSelectCellEvent OnSelectCell;
    TSetEditEvent OnSetEditText;
    TDrawCellEvent OnDrawCell;
    // The first row or column shown changed.
    TNotifyEvent OnTopLeftChanged;
    // OnDblClick and OnKeyPress come from TControl.

    GridView* view() const { return view_; }

private:
    friend class GridView;
    friend class GridDelegate;
    friend class GridModel;
    // A user's move to (col, row): asks OnSelectCell in the guard; true when allowed.
    bool userSelects(int col, int row);
    void moveCurrent(int col, int row, bool raise);
    void syncCurrent();
    // Scrolls the current cell into view once Qt has shown or hidden the scroll bars that the
    // grid's new size asks for (it does so only after the present event).
    void keepCurrentInView();
    void applyOptions();
    void editorTextChanged(int col, int row, const std::string& text);
    // Drawn highlighted: the current row's data cells with row select, else the current cell.
    bool isHighlighted(int col, int row) const;
    bool isEditable(int col, int row) const;
    // A draw handler that fails draws its cell plainly; the first failure of a paint is shown
    // once the paint is over, and the same message not again until the cells change from code.
    void noteDrawFailure(std::string message);
    void reportDrawFailure();
    void contentsChanged();

    GridModel* model_;
    GridView* view_;
    GridDelegate* delegate_;
    TCanvas* canvas_ = nullptr;
    std::vector<int> colWidths_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int row_ = 1;
    int col_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    TGridOptions options_ = 0;
    bool syncing_ = false;
    TGridCoord mouseCell_;
    std::string drawFailure_;
    std::vector<std::string> shownDrawFailures_;
};
