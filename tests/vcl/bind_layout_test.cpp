// Windows built the way the program's windows are: controls placed one row a line at exact
// bounds, and each event bound to a method of the window, driven as a user drives them.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/bind.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/scripted_dialogs.h"
#include "platform/vcl/toolbars.h"
#include "tests/support/gui.h"

namespace {

// A method every window of a family shares, declared in their common base.
class WindowBase : public TForm {
public:
    // Bound to Button1 through &RecordingWindow::SharedClick, which names this base method, so
    // handler has to accept a method declared in a base class.
    void SharedClick(TObject* Sender) { sharedSenders.push_back(Sender); }
    std::vector<TObject*> sharedSenders;
};

class RecordingWindow : public WindowBase {
public:
    // Builds the window the program's way: each control placed at fixed bounds and each event
    // bound with handler to a method of this object, so the tests reach those methods through the
    // controls alone.
    RecordingWindow()
    {
        setClientWidth(400);
        setClientHeight(300);
        MainMenu1 = new TMainMenu(this);
        // Add returns the new item, so the command item hangs under the top-level "Команды" item.
        N1 = MainMenu1->Items()->Add("Команды");
        N1_1 = N1->Add("Выполнить", handler(this, &RecordingWindow::N1_1Click));
        // The label's top-left is {8, 12}; the edit's bounds are left, top, width and height.
        Edit1 = placeLabeled<TEdit>(this, "Фамилия", {8, 12}, {80, 8, 120, 21});
        Edit1->OnKeyPress = handler(this, &RecordingWindow::Edit1KeyPress);
        Button1 = place<TButton>(this, "Сохранить", {210, 8, 90, 25});
        Button1->OnClick = handler(this, &RecordingWindow::SharedClick);
        Grid1 = place<TStringGrid>(this, {8, 40, 380, 200});
        Grid1->setDefaultRowHeight(20);
        // goEditing lets F2 open the in-cell editor that the grid test types into.
        Grid1->setOptions(goEditing);
        Grid1->OnSelectCell = handler(this, &RecordingWindow::Grid1SelectCell);
        Grid1->OnDrawCell = handler(this, &RecordingWindow::Grid1DrawCell);
        Grid1->OnSetEditText = handler(this, &RecordingWindow::Grid1SetEditText);
        OnClose = handler(this, &RecordingWindow::FormClose);
    }

    void N1_1Click(TObject* Sender) { menuSenders.push_back(Sender); }
    // Key comes by reference: setting it to 0 keeps the key out of the edit, while the method has
    // still recorded it.
    void Edit1KeyPress(TObject* Sender, char& Key)
    {
        keySenders.push_back(Sender);
        keys += Key;
        if (Key == 'x')
            Key = 0;
    }
    // Refusing row 3 leaves the current cell where it was.
    void Grid1SelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
    {
        asked.push_back({ACol, ARow});
        CanSelect = ARow != 3;
    }
    // Only cell (2, 2) is painted red, which the grid test checks in a screenshot.
    void Grid1DrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState)
    {
        if (ACol != 2 || ARow != 2)
            return;
        Grid1->Canvas().setBrushColor(clRed);
        Grid1->Canvas().FillRect(Rect);
    }
    // Called on each change of the editor's text, so typing "ok" records "2,2=o" and then
    // "2,2=ok".
    void Grid1SetEditText(TObject*, int ACol, int ARow, const std::string& Value)
    {
        edits.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Value);
    }
    // caNone keeps the window visible; otherwise Action stays as passed and the window hides.
    void FormClose(TObject*, TCloseAction& Action)
    {
        ++closes;
        if (keepOpen)
            Action = caNone;
    }

    TMainMenu* MainMenu1;
    TMenuItem *N1, *N1_1;
    TEdit* Edit1;
    TButton* Button1;
    TStringGrid* Grid1;

    // What each bound method saw, for the tests to compare.
    std::vector<TObject*> menuSenders, keySenders;
    std::string keys;
    std::vector<std::pair<int, int>> asked;
    std::vector<std::string> edits;
    int closes = 0;
    bool keepOpen = false;
};

class BoundWindow : public ::testing::Test {
protected:
    // CellRect is in the grid widget's coordinates, while a QTableView takes mouse clicks on its
    // viewport, so the point 3 pixels inside the cell's top-left corner is mapped into the
    // viewport first.
    void clickCell(int col, int row)
    {
        const TRect r = window.Grid1->CellRect(col, row);
        QWidget* viewport = static_cast<QTableView*>(window.Grid1->widget())->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          viewport->mapFrom(window.Grid1->widget(), QPoint(r.Left + 3, r.Top + 3)));
    }

    // Members are built in declaration order and destroyed in reverse, so the scripted dialog
    // service is in place before either window exists and outlasts both.
    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TForm mainWindow;  // made first, so that closing the window under test ends nothing
    RecordingWindow window;
};

TEST_F(BoundWindow, NotifyKeyAndMenuMethodsGetTheirSenderAndTheKeyFlowsBack)
{
    gui::show(window);
    gui::focus(*window.Edit1);
    // The method sees all three keys but swallows the x, leaving "aa".
    QTest::keyClicks(window.Edit1->widget(), "axa");
    EXPECT_EQ(window.keys, "axa");
    EXPECT_EQ(window.Edit1->Text(), "aa") << "Key = 0 set by the method swallows the key";
    ASSERT_EQ(window.keySenders.size(), 3u);
    EXPECT_EQ(window.keySenders[0], window.Edit1);

    QTest::mouseClick(window.Button1->widget(), Qt::LeftButton);
    EXPECT_EQ(window.sharedSenders, (std::vector<TObject*>{window.Button1}))
        << "a method of the base window";

    // Click fires the item's event directly, without opening the menu.
    window.N1_1->Click();
    EXPECT_EQ(window.menuSenders, (std::vector<TObject*>{window.N1_1}));
}

TEST_F(BoundWindow, GridMethodsRefuseAMoveDrawACellAndSeeTheTyping)
{
    // 4 × 5 cells, so rows 2 and 3 both exist below the fixed first row; the current row starts at
    // 1.
    window.Grid1->setColCount(4);
    window.Grid1->setRowCount(5);
    gui::show(window);

    // The method is asked once, for (2, 3), and refuses it, so the current row stays 1.
    clickCell(2, 3);
    EXPECT_EQ(window.asked, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(window.Grid1->Row(), 1) << "CanSelect = false from the method refuses the move";
    clickCell(2, 2);
    EXPECT_EQ(window.Grid1->Row(), 2);

    const TRect cell = window.Grid1->CellRect(2, 2);
    // The centre pixel of the cell in a grab of the grid shows the fill done by Grid1DrawCell.
    const QImage shot = window.Grid1->widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 2),
              QColor(Qt::red));

    gui::focus(*window.Grid1);
    // F2 opens the in-cell editor, a QLineEdit child of the grid widget.
    QTest::keyClick(window.Grid1->widget(), Qt::Key_F2);
    auto* editor = window.Grid1->widget()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "ok");
    EXPECT_EQ(window.edits, (std::vector<std::string>{"2,2=o", "2,2=ok"}));
}

TEST_F(BoundWindow, TheCloseMethodsActionDecidesWhetherTheWindowHides)
{
    gui::show(window);
    // The first close is refused by the method and the second allowed; the method runs on each
    // attempt.
    window.keepOpen = true;
    window.Close();
    EXPECT_EQ(window.closes, 1);
    EXPECT_TRUE(window.Visible());
    window.keepOpen = false;
    window.Close();
    EXPECT_EQ(window.closes, 2);
    EXPECT_FALSE(window.Visible());
}

// ---------------------------------------------------------------- layout

class Layout : public ::testing::Test {
protected:
    // Each layout test starts from an empty form under the scripted dialog service.
    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TForm form;
};

TEST_F(Layout, EveryKindStandsExactlyAtItsBounds)
{
    form.setClientWidth(640);
    form.setClientHeight(480);
    // A group box and a panel serve as parents, so the cases also check bounds relative to a
    // container.
    auto* group = place<TGroupBox>(&form, "Паспортные данные", {8, 200, 577, 150});
    auto* panel = place<TPanel>(&form, {300, 10, 200, 120});
    struct Case {
        const char* kind;
        std::function<TControl*()> make;
        TBounds at;
    };
    const std::vector<Case> cases = {
        {"edit",
         [&] {
             return place<TEdit>(&form, {56, 8, 80, 21});
         },
         {56, 8, 80, 21}},
        {"edit in a group",
         [&] {
             return place<TEdit>(group, {80, 20, 100, 21});
         },
         {80, 20, 100, 21}},
        {"edit on a panel",
         [&] {
             return place<TEdit>(panel, {4, 4, 30, 17});
         },
         {4, 4, 30, 17}},
        {"button",
         [&] {
             return place<TButton>(&form, "...", {137, 8, 17, 21});
         },
         {137, 8, 17, 21}},
        {"check box",
         [&] {
             return place<TCheckBox>(&form, "НЕ РАБОТАЕТ", {150, 40, 97, 17});
         },
         {150, 40, 97, 17}},
        {"combo box",
         [&] {
             return place<TComboBox>(&form, {8, 60, 40, 21});
         },
         {8, 60, 40, 21}},
        {"date picker",
         [&] {
             return place<TDateTimePicker>(&form, {8, 90, 81, 21});
         },
         {8, 90, 81, 21}},
        {"spin edit",
         [&] {
             return place<TSpinEdit>(&form, {100, 90, 41, 22});
         },
         {100, 90, 41, 22}},
        {"memo",
         [&] {
             return place<TMemo>(&form, {8, 120, 60, 30});
         },
         {8, 120, 60, 30}},
        {"radio group",
         [&] {
             return place<TRadioGroup>(group, "Пол", {200, 10, 160, 40});
         },
         {200, 10, 160, 40}},
        {"grid",
         [&] {
             return place<TStringGrid>(group, {8, 60, 300, 80});
         },
         {8, 60, 300, 80}},
        {"long label",
         [&] {
             return place<TLabel>(&form, "Подпись", {8, 160, 200, 13});
         },
         {8, 160, 200, 13}},
        {"image",
         [&] {
             return place<TImage>(&form, {440, 140, 137, 177});
         },
         {440, 140, 137, 177}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TControl* control = c.make();
        EXPECT_EQ(control->Left(), c.at.Left);
        EXPECT_EQ(control->Top(), c.at.Top);
        EXPECT_EQ(control->Width(), c.at.Width);
        // A label's height is not checked, since a label takes its size from its caption.
        if (!dynamic_cast<TLabel*>(control)) {
            EXPECT_EQ(control->Height(), c.at.Height);
        }
    }
    gui::show(form);
    // Showing the form must leave each control listed by Controls() at the Left and Top it
    // reported.
    for (TControl* child : form.Controls()) {
        SCOPED_TRACE(child->widget()->metaObject()->className());
        EXPECT_EQ(child->widget()->geometry().topLeft(), QPoint(child->Left(), child->Top()))
            << "still there once shown";
    }
    EXPECT_EQ(group->Caption(), "Паспортные данные");
}

TEST_F(Layout, ALabelTakesItsCaptionsSizeAndLeavesTheControlBesideItReachable)
{
    form.setClientWidth(300);
    form.setClientHeight(100);
    TLabel* label = nullptr;
    // The last argument receives the label that placeLabeled creates beside the edit.
    auto* edit = placeLabeled<TEdit>(&form, "Таб №", {8, 12}, {56, 8, 80, 21}, &label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "Таб №");
    EXPECT_EQ(label->Parent(), &form);
    EXPECT_EQ(label->Left(), 8);
    EXPECT_EQ(label->Top(), 12);
    EXPECT_EQ(label->Width(), label->widget()->sizeHint().width())
        << "as wide as its caption, not a default width";
    EXPECT_LE(label->Left() + label->Width(), edit->Left());
    EXPECT_EQ(edit->Left(), 56);
    EXPECT_EQ(edit->Width(), 80);

    gui::show(form);
    // Point (60, 12) lies inside the edit, whose left edge is 56, and right of the label, which
    // ends no later than that edge.
    QWidget* hit = form.clientWidget()->childAt(60, 12);
    EXPECT_TRUE(hit == edit->widget() || edit->widget()->isAncestorOf(hit))
        << "no label lies over the edit";

    // A long caption runs on; the label named before the edit is drawn under it.
    auto* longLabel = placeLabel(
        &form, "Именительный падеж (Кто?) (для подписи, т.е. инициалы впереди)", {8, 50});
    // The long caption gives a label wider than 200, its width again set by the caption.
    EXPECT_GT(longLabel->Width(), 200);
}

TEST_F(Layout, PagesFollowInOrderWithTheirCaptions)
{
    auto* pages = place<TPageControl>(&form, {0, 0, 593, 360});
    // Pages keep the order in which they were added, and the first stays active.
    TTabSheet* first = addPage(pages, "Основные параметры");
    TTabSheet* second = addPage(pages, "Дополнительные сведения");
    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Pages(0), first);
    EXPECT_EQ(pages->Pages(1), second);
    EXPECT_EQ(second->Caption(), "Дополнительные сведения");
    EXPECT_EQ(second->PageIndex(), 1);
    EXPECT_EQ(pages->ActivePage(), first);
    auto* edit =
        placeLabeled<TEdit>(second, "Владеет иностранным языком:", {8, 12}, {180, 8, 100, 21});
    EXPECT_EQ(edit->Parent(), second);
    EXPECT_EQ(edit->Left(), 180);
}

TEST_F(Layout, ToolButtonsFollowInOrderFlatWithTheirCaptionsAndHints)
{
    // Buttons of 26 × 26 on a bar 28 high; arrange lays them out once all are added, before the
    // form is shown.
    auto* bar = new TToolBar(&form);
    bar->setHeight(28);
    bar->setButtonWidth(26);
    bar->setButtonHeight(26);
    struct Case {
        const char* caption;
        const char* hint;
    };
    const std::vector<Case> cases = {
        {"+", "Добавить запись"}, {"", "Поиск"}, {"Заполнить ФИО", ""}};
    std::vector<TSpeedButton*> buttons;
    for (const Case& c : cases)
        buttons.push_back(addToolButton(bar, c.caption, c.hint));
    bar->arrange();
    gui::show(form);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->Parent(), bar);
        EXPECT_TRUE(buttons[i]->Flat());
        EXPECT_EQ(buttons[i]->Caption(), cases[i].caption);
        EXPECT_EQ(buttons[i]->Hint(), cases[i].hint);
        if (i > 0) {
            EXPECT_GE(buttons[i]->Left(), buttons[i - 1]->Left() + buttons[i - 1]->Width())
                << "each after the one before";
        }
    }
}

}  // namespace
