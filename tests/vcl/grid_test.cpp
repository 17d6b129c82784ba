// The string grid: a table engine's fill, hidden columns, row select without editing, the
// selection event, cells beyond the counts, keys, owner drawing and cell rectangles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <map>
#include <set>

#include "platform/os/errors.h"
#include "tests/vcl/grid_fixture.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

TEST_F(Grid, TheFirstFillRaisesNothingAndAClickOnRowOneRaisesTheSelection)
{
    // The fill makes (1,1) current from code without raising OnSelectCell.
    fillLikeTheTableEngine();
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Cells(2, 0), "F2") << "the caption row is readable";
    EXPECT_EQ(grid->Cells(3, 4), "3,4");

    gui::show(form);
    clickCell(2, 1);
    EXPECT_EQ(selections, (Cells{{2, 1}})) << "the already current row raises it too";
    clickCell(0, 3);
    EXPECT_EQ(selections.size(), 1u) << "fixed cells cannot be selected";
    // A point 5 px above the viewport's bottom lies below the four 18 px data rows.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                      QPoint(20, view()->viewport()->height() - 5));
    EXPECT_EQ(selections.size(), 1u) << "nor the empty area below the last row";
    EXPECT_EQ(grid->Row(), 1);

    int doubleClicks = 0;
    grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
    // (30,5) lies in the caption header. Neither this double click nor the one below the rows
    // selects a cell, yet both reach OnDblClick.
    QTest::mouseDClick(view()->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(30, 5));
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {},
                       QPoint(20, view()->viewport()->height() - 5));
    EXPECT_EQ(doubleClicks, 2) << "a double click on the captions or the empty area counts too";
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(Grid, MouseCellTellsADoubleClickHandlerWhereTheClickWas)
{
    fillLikeTheTableEngine();
    // (-1,-1) stands for no cell.
    EXPECT_EQ(grid->MouseCell(), (TGridCoord{-1, -1})) << "before any click";
    std::vector<TGridCoord> seen;
    grid->OnDblClick = [&](TObject*) { seen.push_back(grid->MouseCell()); };
    gui::show(form);
    clickCell(2, 3);
    // Sent after a click, as a real mouse does; the expected list holds a single (2,3) entry, so
    // OnDblClick fires once for the pair.
    clickCell(2, 3, true);
    QHeaderView* header = view()->horizontalHeader();
    // Header section 3 yields column 3 with row 0, the caption row.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       QPoint(header->sectionViewportPosition(3) + 3, 5));
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {},
                       QPoint(20, view()->viewport()->height() - 5));
    EXPECT_EQ(seen, (std::vector<TGridCoord>{{2, 3}, {3, 0}, {-1, -1}}));
    EXPECT_EQ(grid->Row(), 3) << "the captions and the empty area leave the current row";
}

TEST_F(Grid, CellsBeyondTheCountsReadEmptyAndAreNotWritten)
{
    fillLikeTheTableEngine();
    // Column 4 and row 5 are each one past ColCount 4 and RowCount 5; negative and far indices are
    // checked in the same way.
    for (auto [c, r] : Cells{{4, 1}, {1, 5}, {-1, 0}, {0, -1}, {100, 100}}) {
        grid->setCells(c, r, "x");
        EXPECT_EQ(grid->Cells(c, r), "") << c << "," << r;
    }
    // Shrinking to 2 columns drops column 3's texts, so growing back shows empty cells instead of
    // the old ones.
    grid->setColCount(2);
    grid->setColCount(4);
    EXPECT_EQ(grid->Cells(3, 2), "") << "a column that comes back is empty";
    EXPECT_EQ(grid->Cells(1, 2), "1,2");
    grid->setRowCount(3);
    grid->setRowCount(5);
    EXPECT_EQ(grid->Cells(1, 4), "");
}

TEST_F(Grid, RowsNeverGivenATextReadEmptyThroughEveryResize)
{
    // Many rows, only some of them written: the rest read empty, also after the columns grow
    // and shrink, and the written ones keep their texts; an empty text written, then a text.
    grid->setColCount(3);
    // 100000 rows with only a few cells ever written; every other row must still read empty.
    grid->setRowCount(100000);
    grid->setCells(2, 70000, "a");
    grid->setCells(0, 5, "");
    grid->setCells(1, 6, "b");
    grid->setCells(1, 6, "");
    // Growing to 5 columns, writing column 4 and then shrinking to 4 removes that text. (4,99999)
    // is then outside the grid and reads empty.
    grid->setColCount(5);
    grid->setCells(4, 99999, "c");
    grid->setColCount(4);
    const std::map<std::pair<int, int>, std::string> expected = {
        {{2, 70000}, "a"}, {{0, 5}, ""}, {{1, 6}, ""}, {{3, 99999}, ""}, {{4, 99999}, ""}};
    for (const auto& [at, text] : expected)
        EXPECT_EQ(grid->Cells(at.first, at.second), text) << at.first << "," << at.second;
    for (int r : {0, 1, 69999, 70001, 99998, 99999})
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid->Cells(c, r), "") << c << "," << r;
    // Row 70000 is cut off at RowCount 70000 (rows 0..69999) and comes back empty at 80000.
    grid->setRowCount(70000);
    grid->setRowCount(80000);
    EXPECT_EQ(grid->Cells(2, 70000), "") << "a row that comes back is empty";
    grid->setCells(2, 70000, "d");
    EXPECT_EQ(grid->Cells(2, 70000), "d");
    EXPECT_EQ(grid->Cells(3, 70000), "");
    // Zero columns drop every text, so (1,6) reads empty after the columns grow back.
    grid->setColCount(0);
    grid->setColCount(2);
    EXPECT_EQ(grid->Cells(1, 6), "");
}

TEST_F(Grid, AWidthOfMinusOneHidesTheColumnButKeepsItsCells)
{
    fillLikeTheTableEngine();
    // The QTableView hides the column while ColWidths keeps reporting -1. Its texts stay readable
    // and writable, and its cells have an empty rectangle.
    grid->setColWidths(2, -1);
    EXPECT_EQ(grid->ColWidths(2), -1);
    EXPECT_TRUE(view()->isColumnHidden(2));
    EXPECT_TRUE(grid->CellRect(2, 1).isEmpty());
    grid->setCells(2, 1, "скрыто");
    EXPECT_EQ(grid->Cells(2, 1), "скрыто");

    gui::show(form);
    gui::focus(*grid);
    // From (1,1), Right lands on column 3, and the single selection event names that target.
    QTest::keyClick(grid->widget(), Qt::Key_Right);
    EXPECT_EQ(selections, (Cells{{3, 1}})) << "the keyboard skips the hidden column";
    EXPECT_EQ(grid->Col(), 3);

    grid->setColWidths(2, 40);
    EXPECT_FALSE(view()->isColumnHidden(2));
    EXPECT_EQ(grid->ColWidths(2), 40);
}

TEST_F(Grid, RowSelectNeverEditsInPlaceEvenWithEditing)
{
    fillLikeTheTableEngine();  // adds goEditing
    grid->setOptions(grid->Options() | goRowSelect);
    int doubleClicks = 0;
    grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
    gui::show(form);
    gui::focus(*grid);
    // Without row select, F2 and typed keys would start an editor. Here neither opens one, and
    // (1,1) keeps its text.
    QTest::keyClick(grid->widget(), Qt::Key_F2);
    QTest::keyClicks(grid->widget(), "zz");
    // The double click still reaches OnDblClick once and makes row 2 current.
    clickCell(1, 2, true);
    EXPECT_EQ(grid->widget()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), "1,1");
    EXPECT_EQ(grid->Cells(1, 2), "1,2");
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(grid->Row(), 2);

    // The same grid without row select edits.
    grid->setOptions(grid->Options() & ~goRowSelect);
    gui::focus(*grid);
    QTest::keyClick(grid->widget(), Qt::Key_F2);
    EXPECT_NE(grid->widget()->findChild<QLineEdit*>(), nullptr);
}

TEST_F(Grid, SelectCellRunsWhenRowIsSetAndWhenFewerRowsMoveIt)
{
    fillLikeTheTableEngine();
    grid->setRow(4);
    EXPECT_EQ(selections, (Cells{{1, 4}}));
    selections.clear();
    // Setting the same count changes nothing. Cutting to 3 rows (0..2) moves the current row from
    // 4 to 2, the new last data row, and raises OnSelectCell for (1,2).
    grid->setRowCount(5);
    grid->setRowCount(3);
    EXPECT_EQ(selections, (Cells{{1, 2}})) << "the current row moves to the new last row";
    EXPECT_EQ(grid->Row(), 2);

    selections.clear();
    // From here on the handler refuses every move.
    allow = false;
    grid->setRow(1);
    EXPECT_EQ(grid->Row(), 2) << "a refused move from code does not happen";
    // With 2 rows the current row 2 falls outside the grid, so it moves to 1 despite the refusal;
    // only moves asked for by code are blocked.
    grid->setRowCount(2);
    EXPECT_EQ(grid->Row(), 1) << "a move forced by fewer rows happens even when refused";

    // RowCount is now 2, so row 5 is past the end and row 0 is the caption row; both throw.
    EXPECT_THROW(grid->setRow(5), os::RangeError);
    EXPECT_THROW(grid->setRow(0), os::RangeError) << "the caption row is not a data row";
}

TEST_F(Grid, ARowSetFromCodeStaysInViewWhenTheFillBeforeItAddsAScrollBar)
{
    // Three rows of two shown columns in a grid with room for one row more.
    grid->SetBounds(0, 0, 497, 108);
    grid->setDefaultRowHeight(20);
    grid->setColCount(4);
    grid->setRowCount(4);
    grid->setColWidths(0, -1);
    grid->setColWidths(1, 150);
    grid->setColWidths(2, 310);
    grid->setColWidths(3, -1);
    gui::show(form);
    ASSERT_FALSE(view()->horizontalScrollBar()->isVisible());
    ASSERT_FALSE(view()->verticalScrollBar()->isVisible());

    // As a refill after an add: a fourth row, which fits, and a fourth column, whose scroll bar
    // then takes the room of that row; the new row chosen.
    grid->setRowCount(5);
    // Showing column 3 at 140 px brings the total to 600 px, wider than 497. A horizontal scroll
    // bar then appears and shortens the viewport.
    grid->setColWidths(3, 140);
    grid->setRow(4);
    // Lets the layout settle so the scroll bar is shown before the cell's position is read.
    QApplication::processEvents();
    ASSERT_TRUE(view()->horizontalScrollBar()->isVisible());
    // Model rows are grid rows less one, because the caption row is the header; model row 3 is
    // therefore grid row 4. Columns keep their numbers.
    const QRect cell = view()->visualRect(view()->model()->index(3, 1));
    EXPECT_TRUE(view()->viewport()->rect().contains(cell))
        << "row 4 at " << cell.top() << ".." << cell.bottom() << " in a viewport "
        << view()->viewport()->height() << " high";
}

// A control laid over a cell follows the cell as the grid scrolls, sideways as up and down: each
// scroll raises OnTopLeftChanged, and a cell scrolled out of view has no rectangle, so nothing is
// laid over the other columns (an in-cell list stayed where its cell had been).
TEST_F(Grid, AScrollRaisesOnTopLeftChangedAndACellOutOfViewHasNoRectangle)
{
    // Twelve 100 px columns in a 500 px grid and 60 rows both overflow, so the grid scrolls both
    // ways.
    grid->setColCount(12);
    grid->setRowCount(60);
    for (int c = 0; c < 12; ++c)
        grid->setColWidths(c, 100);
    gui::show(form);
    int moves = 0;
    grid->OnTopLeftChanged = [&](TObject*) { ++moves; };
    const TRect caption = grid->CellRect(2, 0);
    const TRect cell = grid->CellRect(2, 2);
    ASSERT_FALSE(cell.isEmpty());
    // Row 2's top equals the caption's bottom plus row 1's height: adjacent rectangles share edges
    // with no gap.
    EXPECT_EQ(cell.Top, caption.Bottom + grid->RowHeights(1));

    QScrollBar* sideways = view()->horizontalScrollBar();
    sideways->setValue(sideways->maximum());  // as the user drags the bar
    EXPECT_GE(moves, 1);
    EXPECT_TRUE(grid->CellRect(2, 2).isEmpty()) << "scrolled out to the left";
    EXPECT_TRUE(grid->CellRect(2, 0).isEmpty()) << "with its caption";
    const TRect last = grid->CellRect(11, 2);
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(last.Top, cell.Top) << "the row stays where it was";
    EXPECT_LT(last.Left, grid->ClientWidth());

    moves = 0;
    gui::focus(*grid);
    grid->setCol(11);
    // Ctrl+End goes to the last row, scrolling row 2 out of view upwards while the fixed caption
    // row stays put.
    QTest::keyClick(grid->widget(), Qt::Key_End, Qt::ControlModifier);  // the user goes down
    EXPECT_GE(moves, 1);
    EXPECT_TRUE(grid->CellRect(11, 2).isEmpty()) << "scrolled out upwards";
    EXPECT_FALSE(grid->CellRect(11, 0).isEmpty());
    EXPECT_EQ(grid->CellRect(11, 0).Top, caption.Top) << "the caption row stays";
    const TRect bottom = grid->CellRect(11, grid->RowCount() - 1);
    ASSERT_FALSE(bottom.isEmpty());
    EXPECT_LE(bottom.Bottom, grid->ClientHeight());

    moves = 0;
    // Putting the top row back to 1 returns row 2 to its place before any scroll.
    grid->setTopRow(1);  // from code too
    EXPECT_GE(moves, 1);
    EXPECT_EQ(grid->CellRect(11, 2).Top, cell.Top);
}

TEST_F(Grid, AMoveForcedByFewerRowsHappensEvenWhenItsHandlerFails)
{
    fillLikeTheTableEngine();
    grid->setRow(4);
    // The handler throws on every call, and the exception passes out of setRowCount and setRow to
    // the caller.
    grid->OnSelectCell = [](TObject*, int, int, bool&) { throw std::runtime_error("photo"); };
    // The forced move from row 4 to row 2 still takes effect before the exception escapes.
    EXPECT_THROW(grid->setRowCount(3), std::runtime_error);
    EXPECT_EQ(grid->Row(), 2) << "the current row never stays outside the grid";
    EXPECT_THROW(grid->setRow(1), std::runtime_error);
    EXPECT_EQ(grid->Row(), 2) << "a move from code whose handler fails does not happen";
}

TEST_F(Grid, AUsersRefusedMoveKeepsTheCurrentCell)
{
    fillLikeTheTableEngine();
    gui::show(form);
    allow = false;
    // Both the click on (1,3) and Down from (1,1) to (1,2) ask the handler, which refuses each
    // one, so row 1 stays current.
    clickCell(1, 3);
    gui::focus(*grid);
    QTest::keyClick(grid->widget(), Qt::Key_Down);
    EXPECT_EQ(selections, (Cells{{1, 3}, {1, 2}}));
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(Grid, EnterReachesOnKeyPressAsThirteenWithoutMovingTheRow)
{
    fillLikeTheTableEngine();
    // Options are replaced by row select alone, with no editing. Return and keypad Enter both
    // arrive as char 13, leave row 1 current and raise no selection event.
    grid->setOptions(goRowSelect);
    std::vector<int> keys;
    grid->OnKeyPress = [&](TObject*, char& key) { keys.push_back(key); };
    gui::show(form);
    gui::focus(*grid);
    QTest::keyClick(grid->widget(), Qt::Key_Return);
    QTest::keyClick(grid->widget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(keys, (std::vector<int>{13, 13}));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(selections.empty());
}

TEST_F(Grid, OwnerDrawingPaintsThroughTheCanvasAtTheCellRectangle)
{
    fillLikeTheTableEngine();
    grid->setColWidths(0, 20);
    TRect drawnAt;
    // Only the fixed cell (0,2) is painted red. The rectangle passed equals CellRect, so its
    // middle pixel turns red while that of (0,3) does not.
    grid->OnDrawCell = [&](TObject*, int c, int r, TRect rect, TGridDrawState state) {
        if (c != 0 || r != 2)
            return;
        EXPECT_TRUE(state & gdFixed);
        drawnAt = rect;
        grid->Canvas().setBrushColor(clRed);
        grid->Canvas().FillRect(rect);
    };
    gui::show(form);
    QImage image(grid->widget()->size(), QImage::Format_RGB32);
    // Rendering into the image runs OnDrawCell for the visible cells before the checks read it.
    grid->widget()->render(&image);
    const TRect cell = grid->CellRect(0, 2);
    EXPECT_EQ(drawnAt, cell);
    EXPECT_EQ(grid->CellRect(0, 3).Top - cell.Top, 18) << "rows are DefaultRowHeight apart";
    EXPECT_EQ(QColor(image.pixel(cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 2)),
              QColor(Qt::red));
    const TRect other = grid->CellRect(0, 3);
    EXPECT_NE(QColor(image.pixel(other.Left + other.Width() / 2, other.Top + other.Height() / 2)),
              QColor(Qt::red));
}

TEST_F(Grid, AFailingDrawHandlerShowsItsErrorOnceAndLeavesItsCellsPlain)
{
    fillLikeTheTableEngine();  // 4 x 5 cells
    // Every cell is filled red first, then each column-2 cell throws a ConversionError naming its
    // text.
    grid->OnDrawCell = [&](TObject*, int c, int r, TRect rect, TGridDrawState) {
        grid->Canvas().setBrushColor(clRed);
        grid->Canvas().FillRect(rect);
        if (c == 2)
            throw os::ConversionError("«" + grid->Cells(c, r) + "» не является целым числом");
    };
    gui::show(form);
    auto paint = [&] {
        QImage image(grid->widget()->size(), QImage::Format_RGB32);
        grid->widget()->render(&image);
        QApplication::processEvents();  // the box opens after the paint
        return image;
    };
    auto middle = [&](const QImage& image, int c, int r) {
        const TRect cell = grid->CellRect(c, r);
        return QColor(image.pixel(cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 2));
    };
    QImage image = paint();
    // One paint opens one box, carrying the first failure; the expected text names (2,1), the
    // first failing cell.
    ASSERT_EQ(dialogs.errors().size(), 1u) << "one box for the paint, not one per cell";
    EXPECT_EQ(dialogs.errors()[0], "«2,1» не является целым числом")
        << "the first failure of the paint";
    // The red fill made by a throwing cell does not survive in the image.
    EXPECT_NE(middle(image, 2, 3), QColor(Qt::red)) << "a failed cell is drawn plainly";
    EXPECT_EQ(middle(image, 3, 3), QColor(Qt::red)) << "the others keep the handler's drawing";

    // Repaints with unchanged texts open no new box.
    paint();
    paint();
    EXPECT_EQ(dialogs.errors().size(), 1u) << "repaints do not flood the user";

    // Changing a cell's text from code lets the next paint report its failure again.
    grid->setCells(2, 1, "новое");  // the grid is filled again from code
    paint();
    EXPECT_EQ(dialogs.errors().size(), 2u);
}

// The state each cell was drawn with, by (col, row), from one full paint of the grid.
std::map<std::pair<int, int>, TGridDrawState> drawnStates(TStringGrid& grid)
{
    std::map<std::pair<int, int>, TGridDrawState> states;
    // Records the last state seen for each cell. Afterwards OnDrawCell is cleared, so any handler
    // set earlier is lost.
    grid.OnDrawCell = [&](TObject*, int c, int r, TRect, TGridDrawState state) {
        states[{c, r}] = state;
    };
    QImage image(grid.widget()->size(), QImage::Format_RGB32);
    grid.widget()->render(&image);
    grid.OnDrawCell = nullptr;
    return states;
}

TEST_F(Grid, TheCurrentRowIsHighlightedAcrossItsDataColumnsWithRowSelect)
{
    // The main list's order: options first, then the table engine's fill; no row chosen yet.
    grid->setOptions(goRowSelect | goColSizing);
    fillLikeTheTableEngine();
    // Column 2 is hidden, so only columns 1 and 3 are drawn as data.
    grid->setColWidths(2, -1);
    gui::show(form);
    struct Case {
        const char* what;
        TGridOptions options;
        int row;
        std::set<std::pair<int, int>> highlighted;
    };
    const Case cases[] = {
        {"right after the first fill", goRowSelect | goColSizing, -1, {{1, 1}, {3, 1}}},
        {"after a move from code", goRowSelect | goColSizing, 3, {{1, 3}, {3, 3}}},
        {"without row select", goColSizing, 3, {{1, 3}}},
    };
    for (const Case& c : cases) {
        // Each case sets its options before any setRow, so a case without a row keeps the current
        // row from the case before.
        grid->setOptions(c.options);
        if (c.row > 0)
            grid->setRow(c.row);
        const auto states = drawnStates(*grid);
        for (int r = 1; r < grid->RowCount(); ++r) {
            // Fixed cells are drawn with gdFixed alone, never gdSelected.
            EXPECT_EQ(states.at({0, r}), TGridDrawState(gdFixed))
                << c.what << ": the marker cell of row " << r;
            EXPECT_FALSE(states.count({2, r})) << c.what << ": the hidden column is not drawn";
            for (int col : {1, 3})
                EXPECT_EQ(bool(states.at({col, r}) & gdSelected),
                          c.highlighted.count({col, r}) == 1)
                    << c.what << ": cell " << col << "," << r;
        }
        // The view's row selection follows goRowSelect; model row is grid row less one.
        EXPECT_EQ(view()->selectionModel()->isRowSelected(grid->Row() - 1, {}),
                  bool(c.options & goRowSelect))
            << c.what;
    }
    EXPECT_EQ(selections, (Cells{{1, 3}})) << "only the move from code raised the selection";

    grid->setOptions(goRowSelect);
    QImage image(grid->widget()->size(), QImage::Format_RGB32);
    grid->widget()->render(&image);
    auto middle = [&](int col, int row) {
        const TRect cell = grid->CellRect(col, row);
        // Samples 1 px inside the cell's left edge at half its height.
        return QColor(image.pixel(cell.Left + 1, cell.Top + cell.Height() / 2));
    };
    EXPECT_EQ(middle(1, 3), middle(3, 3)) << "the whole row is painted alike";
    EXPECT_NE(middle(3, 3), middle(3, 2)) << "and differs from the other rows";
}

TEST_F(Grid, AnEditHandlerMayRefillTheGridWhileTheEditorIsOpen)
{
    fillLikeTheTableEngine();
    std::vector<std::string> seen;
    // The handler changes rows, cells and options during each keystroke's edit.
    grid->OnSetEditText = [&](TObject*, int c, int, const std::string& value) {
        seen.push_back(value);
        // What the automatic add does: a new last row, its cells, the options again.
        grid->setRowCount(grid->RowCount() + 1);
        grid->setCells(1, grid->RowCount() - 1, "новая");
        // Setting options again while the editor is open leaves it open; the second key still
        // reaches it.
        grid->setOptions(goEditing | goColSizing);
        grid->setCells(c, 0, "F" + std::to_string(c));
    };
    gui::show(form);
    gui::focus(*grid);
    QTest::keyClick(grid->widget(), Qt::Key_F2);
    QLineEdit* editor = grid->widget()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selects the "1,1" text so that the first key replaces it.
    editor->selectAll();
    QTest::keyClicks(editor, "ab");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab"}));
    EXPECT_EQ(grid->Cells(1, 1), "ab");
    EXPECT_EQ(grid->RowCount(), 7);
    EXPECT_EQ(grid->Cells(1, 6), "новая");
    // Return closes the editor, and the cell keeps "ab" without doubling it.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), "ab") << "closing the editor keeps the text, typed once";
}

TEST_F(Grid, AGridMayHoldOnlyItsFixedColumn)
{
    fillLikeTheTableEngine();
    // ColCount 1 leaves only the fixed column, and FixedCols stays 1 both then and after growing.
    grid->setColCount(1);
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);
    grid->setColCount(3);
    EXPECT_EQ(grid->FixedCols(), 1) << "the marker column stays fixed when columns come back";
}

TEST_F(Grid, WithRowSizingTheUserDragsARowsLowerLineInTheFixedColumn)
{
    struct Case {
        const char* what;
        bool rowSizing;
        int grabX;  // where on the line the press is, in the grid's coordinates
        int expectedHeight;
    };
    fillLikeTheTableEngine();  // row sizing on, fixed column 10 px wide
    const TRect marker = grid->CellRect(0, 2);
    const TRect data = grid->CellRect(2, 2);
    // The drag moves the line down 15 px, so row 2 grows from the default 18 to 33. A press in a
    // data column, or one without goRowSizing, leaves 18.
    const Case cases[] = {
        {"row sizing, in the fixed column", true, marker.Left + 4, 18 + 15},
        {"row sizing, in a data column", true, data.Left + 10, 18},
        {"no row sizing", false, marker.Left + 4, 18},
    };
    gui::show(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->setOptions(c.rowSizing ? (grid->Options() | goRowSizing)
                                     : (grid->Options() & ~goRowSizing));
        // View row 1 is grid row 2; it is reset in each case so an earlier drag does not carry
        // over.
        view()->setRowHeight(1, 18);  // row 2 of the grid as it was
        selections.clear();
        const int rowBelowTop = grid->CellRect(1, 3).Top;
        QWidget* viewport = view()->viewport();
        const TRect line = grid->CellRect(0, 2);
        // The press lands on row 2's bottom edge, the line between rows 2 and 3.
        const QPoint from = viewport->mapFrom(grid->widget(), QPoint(c.grabX, line.Bottom));
        QTest::mouseMove(viewport, from);
        EXPECT_EQ(viewport->cursor().shape() == Qt::SplitVCursor, c.expectedHeight != 18)
            << "the pointer shows the grip";
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(0, 8));
        QTest::mouseMove(viewport, from + QPoint(0, 15));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, 15));
        EXPECT_EQ(grid->RowHeights(2), c.expectedHeight);
        EXPECT_EQ(grid->CellRect(1, 3).Top, rowBelowTop + c.expectedHeight - 18)
            << "the rows below move down";
        EXPECT_EQ(grid->RowHeights(3), 18) << "only the dragged row";
        // Only a real resize is checked for no selection; the other presses may select a cell.
        if (c.expectedHeight != 18) {
            EXPECT_TRUE(selections.empty()) << "dragging a line selects no cell";
            EXPECT_EQ(grid->Row(), 1);
        }
    }
    EXPECT_EQ(grid->RowHeights(0), 18) << "the caption row";
    // Row 9 lies beyond the five rows and reads a height of 0.
    EXPECT_EQ(grid->RowHeights(9), 0) << "outside the grid";
}

}  // namespace
