/*
 * Builds a form whose client area is filled by one string grid, records every OnSelectCell call in
 * selections and answers each with allow, and offers a fill that matches the table engine's plus
 * mouse clicks aimed inside a cell. Tests use grid, form and view() after SetUp, call
 * fillLikeTheTableEngine when they need data, and show the form before clicking.
 */
#pragma once
// A form with a 500 x 400 grid whose selections are recorded, filled as the table engine fills
// grids, and a user's clicks on its cells.
#include <gtest/gtest.h>

#include <QTableView>

#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/grid.h"
#include "platform/vcl/scripted_dialogs.h"
#include "tests/support/gui.h"

class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setClientWidth(500);
        form.setClientHeight(400);
        grid = new TStringGrid(&form);
        grid->SetBounds(0, 0, 500, 400);
        grid->setDefaultRowHeight(18);
        // Each selection attempt is appended before the answer is given, so refused moves are
        // recorded too.
        grid->OnSelectCell = [this](TObject*, int c, int r, bool& can) {
            selections.push_back({c, r});
            can = allow;
        };
    }
    // What pokazBazy does to a grid through GridTarget: 3 fields, 4 records.
    void fillLikeTheTableEngine()
    {
        // Goes through the GridTarget interface rather than TStringGrid's own setters, so the fill
        // takes the engine's path. The result is one fixed 10 px column, one caption row reading
        // "F1".."F3", and data cells reading "c,r", e.g. cell (3,4) reads "3,4".
        os::GridTarget& target = *grid;
        target.setColCount(4);
        target.setRowCount(5);
        target.setFixedCols(1);
        target.setFixedRows(1);
        target.setColWidth(0, 10);
        for (int c = 1; c < 4; ++c)
            target.setColWidth(c, 70);
        target.allowSizingAndEditing();
        for (int c = 1; c < 4; ++c)
            target.setCellText(c, 0, "F" + std::to_string(c));
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < 4; ++c)
                target.setCellText(c, r, std::to_string(c) + "," + std::to_string(r));
    }
    QTableView* view() const { return static_cast<QTableView*>(grid->widget()); }
    // Aims 3 px inside the cell's top-left corner, mapped from grid to viewport coordinates. With
    // twice set it sends a double click instead of a click.
    void clickCell(int col, int row, bool twice = false)
    {
        const TRect r = grid->CellRect(col, row);
        QWidget* viewport = view()->viewport();
        const QPoint at = viewport->mapFrom(grid->widget(), QPoint(r.Left + 3, r.Top + 3));
        if (twice)
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    }

    // Declared before form, so the scripted dialog service is in place for the whole life of the
    // form and grid.
    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TForm form;
    TStringGrid* grid = nullptr;
    std::vector<std::pair<int, int>> selections;
    bool allow = true;
};
