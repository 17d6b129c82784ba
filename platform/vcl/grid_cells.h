#pragma once
// Inside the layer: the string grid's cell texts, row by row, fixed ones included.
//
// A row holds no cells until one of them is given a text, so that a grid of many rows costs
// little until it is filled, and a cell never given one reads empty. A row's cells are one piece
// of memory: the bytes left unused, where each cell's text starts and how long it is, then the
// texts.
//
// A block of cells (a whole list at once) writes every row into one buffer, one row after
// another, rather than into one piece of memory per row: a fill of tens of thousands of rows then
// takes one allocation, in large pages, instead of one per row, each faulted in afresh. The
// buffer of the block before is kept and written over by the next, so that a refill takes no new
// memory either. A single cell's text no longer than the cell's last is written in its place,
// wherever the row lies; a longer one moves the row into a piece of its own, where it goes at
// the row's end, and the row is packed once more than half its text room is left unused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GridCells {
public:
    int cols() const { return cols_; }
    int rows() const { return static_cast<int>(rows_.size()); }

    // Empty outside the grid. Valid until the next change of the cells or counts.
    std::string_view cell(int col, int row) const;
    // Outside the grid: nothing.
    void setCell(int col, int row, std::string_view text);
    // The cells of a block `cols` wide from (col, row) on, row by row: cell i's text is
    // text.substr(bounds[i].first, bounds[i].second); cells outside the grid are left out. A
    // bound outside the text throws std::out_of_range and changes nothing.
    void setBlock(int col, int row, int cols, std::string_view text,
                  const std::vector<std::pair<size_t, size_t>>& bounds);
    // Rows and columns cut off lose their texts; new ones are empty.
    void resizeRows(int rows);
    void resizeCols(int cols);

private:
    // A row lies in its own piece of memory when `own` is not empty; else in the block, at `at`
    // for `size` bytes, or nowhere (a row of empty cells) when `size` is 0.
    // `filled` has bit c set for each column c < 31 whose cell may hold a text, bit 31 for the
    // columns from 31 on: a rewrite reads no cell whose bit is clear.
    struct Row {
        std::string own;
        size_t at = 0;
        uint32_t size = 0;
        uint32_t filled = 0;
    };

    // The row's bytes, wherever they lie; empty for a row of empty cells.
    std::string_view bytesOf(const Row& row) const;
    char* writableBytesOf(Row& row);
    // Writes every row anew and makes the result the block: row r is the bytes `kept(r)` gives
    // when it gives any, else a row of `cols` cells whose texts `text(r, c)` gives. Both read
    // the rows as they stand. `room` is at least the bytes all rows will take. The spare buffer
    // is written, unless `overBlock`, which writes over the block itself and is right only when
    // neither reads from it. A failure changes nothing.
    template <class Kept, class Text>
    void rewriteAll(int cols, size_t room, bool overBlock, Kept kept, Text text);
    // The bytes all rows will take; throws when one would be too long.
    template <class Kept, class Text>
    size_t measureAll(int cols, Kept kept, Text text) const;

    int cols_ = 0;
    std::vector<Row> rows_;
    std::string block_;
    std::string spare_;  // the block before the last, written over by the next
};
