// In-place editing of an editable grid as a user meets it: what starts the editor (typing, F2,
// a double click; never a click alone, nor a timer after it), and a list laid over a cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/vcl/stdctrls.h"
#include "tests/vcl/grid_fixture.h"

namespace {

class GridEditing : public Grid {
protected:
    void SetUp() override
    {
        Grid::SetUp();
        // Short, so that waiting out Qt's "second click on a selected cell" takes little time.
        savedInterval = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(60);
        fillLikeTheTableEngine();  // editable
        gui::show(form);
        gui::focus(*grid);
    }
    void TearDown() override { QApplication::setDoubleClickInterval(savedInterval); }

    // Longer than any delayed edit Qt could start after a click.
    static void waitPastADoubleClick() { QTest::qWait(3 * QApplication::doubleClickInterval()); }
    // Types as a keyboard does: each key goes to whatever has the focus then.
    static void typeIntoFocus(const QString& text)
    {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, c.toLatin1());
        }
    }
    // Keys with letters the test keyboard has no keys for (Cyrillic), as a keyboard layout gives
    // them.
    static void typeLetters(QWidget* target, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
    // What a mouse sends for a double click: a click, then a second press that is also a double
    // click, then its release.
    void doubleClickCell(int col, int row)
    {
        const TRect r = grid->CellRect(col, row);
        QWidget* viewport = view()->viewport();
        const QPoint at = viewport->mapFrom(grid->widget(), QPoint(r.Left + 3, r.Top + 3));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    QLineEdit* openEditor() const
    {
        for (QLineEdit* editor : grid->widget()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    int savedInterval = 0;
};

TEST_F(GridEditing, KeysTypedRightAfterAClickGoIntoTheClickedCell)
{
    struct Case {
        const char* what;
        int col, row;
    };
    // Row 1, column 1 is the current cell after the fill; the others are a move.
    for (const Case& c : {Case{"the current cell", 1, 1}, Case{"another row", 2, 3},
                          Case{"another column", 3, 3}}) {
        SCOPED_TRACE(c.what);
        clickCell(c.col, c.row);
        typeIntoFocus("Ivanov");
        waitPastADoubleClick();
        EXPECT_EQ(grid->Cells(c.col, c.row), "Ivanov");
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "Ivanov") << "the same editor, not a late one that started empty";
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grid->Cells(c.col, c.row), "Ivanov");
        gui::focus(*grid);
    }
}

TEST_F(GridEditing, TextsTypedOverABlockFillStayInTheirOwnCells)
{
    // The editor writes each keystroke's text into its cell: a text longer than the one the
    // block gave must not run into the next cell's, nor a shorter one leave bytes behind.
    grid->setCellBlock(1, 1, 3, "абвгд", {{0, 2}, {2, 2}, {4, 6}});
    clickCell(2, 1);
    typeIntoFocus("Iva");
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeLetters(editor, "Чтение");
    EXPECT_EQ(grid->Cells(2, 1), "IvaЧтение");
    EXPECT_EQ(grid->Cells(1, 1), "а");
    EXPECT_EQ(grid->Cells(3, 1), "вгд");
    editor->selectAll();
    typeLetters(editor, "я");
    EXPECT_EQ(grid->Cells(2, 1), "я");
    EXPECT_EQ(grid->Cells(3, 1), "вгд");
    EXPECT_EQ(grid->Cells(2, 2), "2,2") << "the row below keeps its own";
}

TEST_F(GridEditing, AClickAloneNeverOpensTheEditorWhileDoubleClickAndF2Do)
{
    clickCell(2, 2);
    waitPastADoubleClick();
    EXPECT_EQ(openEditor(), nullptr);
    clickCell(2, 2);  // a second, slow click on the now current cell
    waitPastADoubleClick();
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(grid->Cells(2, 2), "2,2");

    doubleClickCell(3, 2);
    ASSERT_NE(openEditor(), nullptr) << "a double click edits";
    QTest::keyClick(openEditor(), Qt::Key_Escape);
    EXPECT_EQ(openEditor(), nullptr);
    gui::focus(*grid);
    QTest::keyClick(grid->widget(), Qt::Key_F2);
    EXPECT_NE(openEditor(), nullptr) << "F2 edits";
}

TEST_F(GridEditing, AListLaidOverTheClickedCellKeepsTheFocus)
{
    auto* list = new TComboBox(&form);
    list->setStyle(csDropDownList);
    list->Items().Assign({"Отдел кадров", "Бухгалтерия"});
    list->Hide();
    // What a window does on selecting a coded cell: the list covers the cell and takes the focus.
    grid->OnSelectCell = [&](TObject*, int col, int row, bool& canSelect) {
        canSelect = true;
        if (col != 2)
            return;
        const TRect cell = grid->CellRect(col, row);
        list->SetBounds(grid->Left() + cell.Left, grid->Top() + cell.Top + 1, cell.Width() + 1,
                        cell.Height() + 1);
        list->Show();
        list->BringToFront();
        list->SetFocus();
    };
    clickCell(2, 3);
    EXPECT_TRUE(list->Focused());
    waitPastADoubleClick();
    EXPECT_TRUE(list->Focused()) << "no late editor took the focus";
    EXPECT_EQ(openEditor(), nullptr);
    QTest::keyClick(list->widget(), Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 0) << "the keys reach the list";
}

}  // namespace
