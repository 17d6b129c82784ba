#pragma once
// What the table engine needs of a grid to show a table in it. The table engine and the control
// layer know nothing of each other: the engine fills this interface, the control layer's string
// grid implements it, and tests implement it with a plain recording grid.
#include <string>

namespace os {

class GridTarget {
public:
    virtual ~GridTarget() = default;

    virtual void setColCount(int count) = 0;
    virtual void setRowCount(int count) = 0;
    virtual void setFixedCols(int count) = 0;
    virtual void setFixedRows(int count) = 0;
    // Width in pixels; -1 hides the column.
    virtual void setColWidth(int col, int width) = 0;
    // Lets the user resize rows and columns and edit cells in place (the other options stay).
    virtual void allowSizingAndEditing() = 0;
    // Cell text in UTF-8; fixed cells included.
    virtual void setCellText(int col, int row, const std::string& text) = 0;
};

}  // namespace os
