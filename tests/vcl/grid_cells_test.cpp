// The string grid's cell texts: whatever is written, one cell at a time or as a block, reads back
// exactly through every change of texts, rows and columns, and nothing written to one cell shows
// in another.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/vcl/grid_fixture.h"

namespace {

using Bounds = std::vector<std::pair<size_t, size_t>>;

// What the grid must hold: the non-empty texts by (col, row), with the counts.
struct Expected {
    int cols = 0, rows = 0;
    std::map<std::pair<int, int>, std::string> texts;

    void set(int c, int r, const std::string& text)
    {
        if (c < 0 || r < 0 || c >= cols || r >= rows)
            return;
        if (text.empty())
            texts.erase({c, r});
        else
            texts[{c, r}] = text;
    }
    void resize(int newCols, int newRows)
    {
        cols = newCols;
        rows = newRows;
        std::erase_if(
            texts, [&](const auto& t) { return t.first.first >= cols || t.first.second >= rows; });
    }
    std::string at(int c, int r) const
    {
        auto i = texts.find({c, r});
        return i == texts.end() ? std::string() : i->second;
    }
};

void expectSame(const TStringGrid& grid, const Expected& expected, int step)
{
    ASSERT_EQ(grid.ColCount(), expected.cols) << "step " << step;
    ASSERT_EQ(grid.RowCount(), expected.rows) << "step " << step;
    for (int r = 0; r < expected.rows; ++r)
        for (int c = 0; c < expected.cols; ++c)
            ASSERT_EQ(grid.Cells(c, r), expected.at(c, r)) << c << "," << r << ", step " << step;
}

// A text of the given length, different for each call: Cyrillic (two bytes a letter) and ASCII.
std::string text(std::mt19937& random, size_t length)
{
    static const std::vector<std::string> pieces = {"а", "Ж", "я", "b", "7", " "};
    std::string t;
    while (t.size() < length)
        t += pieces[random() % pieces.size()];
    return t;
}

TEST_F(Grid, EveryCellReadsWhatWasLastWrittenThroughWritesBlocksAndResizes)
{
    // Texts of every length (empty, shorter and longer than the cell's last, long enough to
    // make the grid take its unused room back many times), blocks partly outside the grid, and
    // rows and columns cut and given back, each step checked against a plain map of texts.
    std::mt19937 random(36);
    Expected expected;
    grid->setColCount(6);
    grid->setRowCount(40);
    expected.resize(6, 40);
    for (int step = 0; step < 600; ++step) {
        const unsigned kind = random() % 20;
        if (kind < 12) {
            const int c = static_cast<int>(random() % 8) - 1,
                      r = static_cast<int>(random() % 44) - 1;
            const std::string t = random() % 5 == 0 ? "" : text(random, random() % 300);
            grid->setCells(c, r, t);
            expected.set(c, r, t);
        } else if (kind < 17) {
            const int cols = 1 + static_cast<int>(random() % 7);
            const int blockRows = static_cast<int>(random() % 45);
            const int c0 = static_cast<int>(random() % 8) - 2,
                      r0 = static_cast<int>(random() % 44) - 2;
            std::string all = "lead";  // bytes no cell shows
            Bounds bounds;
            std::vector<std::string> texts;
            for (int i = 0; i < cols * blockRows; ++i) {
                texts.push_back(random() % 4 == 0 ? "" : text(random, random() % 200));
                bounds.push_back({all.size(), texts.back().size()});
                all += texts.back();
            }
            grid->setCellBlock(c0, r0, cols, all, bounds);
            for (int i = 0; i < cols * blockRows; ++i)
                expected.set(c0 + i % cols, r0 + i / cols, texts[static_cast<size_t>(i)]);
        } else if (kind < 19) {
            const int rows = 2 + static_cast<int>(random() % 50);
            grid->setRowCount(rows);
            expected.resize(expected.cols, rows);
        } else {
            const int cols = 2 + static_cast<int>(random() % 7);
            grid->setColCount(cols);
            expected.resize(cols, expected.rows);
        }
        expectSame(*grid, expected, step);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(Grid, AListRefilledOverAndOverReadsItsLatestCellsAndKeepsTheOthers)
{
    // A list's refills: captions in row 0, a marker column 0 given texts now and then, and a
    // block of every data row and column from (1, 1), of more or fewer rows each time, between
    // single cells made longer or shorter. The block is mostly written over itself; a marker
    // text or a row below the block kept in it makes the grid write elsewhere.
    std::mt19937 random(3610);
    Expected expected;
    constexpr int kCols = 5;
    grid->setColCount(kCols);
    grid->setRowCount(1);
    expected.resize(kCols, 1);
    for (int c = 1; c < kCols; ++c) {
        grid->setCells(c, 0, "Поле " + std::to_string(c));
        expected.set(c, 0, "Поле " + std::to_string(c));
    }
    for (int step = 0; step < 300; ++step) {
        const unsigned kind = random() % 10;
        if (kind < 5) {
            const int rows = static_cast<int>(random() % 30);
            if (rows + 1 > grid->RowCount() || random() % 2 == 0) {
                grid->setRowCount(rows + 1);
                expected.resize(kCols, rows + 1);
            }
            std::string all;
            Bounds bounds;
            std::vector<std::string> texts;
            for (int i = 0; i < rows * (kCols - 1); ++i) {
                texts.push_back(random() % 6 == 0 ? "" : text(random, random() % 40));
                bounds.push_back({all.size(), texts.back().size()});
                all += texts.back();
            }
            grid->setCellBlock(1, 1, kCols - 1, all, bounds);
            for (int i = 0; i < rows * (kCols - 1); ++i)
                expected.set(1 + i % (kCols - 1), 1 + i / (kCols - 1), texts[size_t(i)]);
        } else {
            const int r = static_cast<int>(random() % static_cast<unsigned>(grid->RowCount()));
            const int c = kind < 7 ? 0 : 1 + static_cast<int>(random() % (kCols - 1));
            // Marker texts are mostly taken away again, so that most refills find none.
            const bool empty = c == 0 ? random() % 3 != 0 : random() % 4 == 0;
            const std::string t = empty ? "" : text(random, random() % 60);
            grid->setCells(c, r, t);
            expected.set(c, r, t);
        }
        expectSame(*grid, expected, step);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(Grid, ABlockReplacesTheCellsItCoversAndLeavesTheOthers)
{
    fillLikeTheTableEngine();  // 4 x 5, captions F1..F3, cells "c,r"
    // Two columns from column 2 of rows 1 to 3, cells in any order in the text and sharing
    // bytes; its empty cells empty the cells they cover.
    const std::string all = "xЯблокоyz";
    const Bounds bounds = {{1, 12}, {0, 1}, {13, 0}, {13, 1}, {0, 0}, {13, 2}};
    grid->setCellBlock(2, 1, 2, all, bounds);
    const std::vector<std::vector<std::string>> rows = {{"", "F1", "F2", "F3"},
                                                        {"", "1,1", "Яблоко", "x"},
                                                        {"", "1,2", "", "y"},
                                                        {"", "1,3", "", "yz"},
                                                        {"", "1,4", "2,4", "3,4"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid->Cells(c, r), rows[size_t(r)][size_t(c)]) << c << "," << r;

    // Starting left of and above the grid, and running below it: only the cells inside are
    // written, each from its own place in the block.
    Bounds many;
    for (int i = 0; i < 3 * 7; ++i)
        many.push_back({size_t(i % 10), 1});
    grid->setCellBlock(-1, -1, 3, "0123456789", many);
    EXPECT_EQ(grid->Cells(0, 0), "4");
    EXPECT_EQ(grid->Cells(1, 0), "5");
    EXPECT_EQ(grid->Cells(2, 0), "F2") << "beyond the block's columns";
    EXPECT_EQ(grid->Cells(1, 3), "4") << "block cell 14";
    EXPECT_EQ(grid->Cells(0, 4), "6") << "block cell 16";
}

TEST_F(Grid, ABlockWhoseCellsLieOutsideItsTextChangesNothing)
{
    fillLikeTheTableEngine();
    for (const Bounds& bad :
         {Bounds{{0, 2}, {3, 2}}, Bounds{{0, 1}, {5, 0}}, Bounds{{0, 1}, {std::string::npos, 2}}}) {
        EXPECT_THROW(grid->setCellBlock(1, 1, 2, "abcd", bad), std::out_of_range);
        EXPECT_EQ(grid->Cells(1, 1), "1,1");
        EXPECT_EQ(grid->Cells(2, 1), "2,1");
    }
}

}  // namespace
