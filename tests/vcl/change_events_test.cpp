// What a change from code raises against what the same change made by the user raises, one test
// per kind of change; the user's action goes through Qt as key presses and clicks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <functional>
#include <string>

#include "platform/os/errors.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/grid.h"
#include "platform/vcl/scripted_dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/gui.h"

namespace {

// Fixture for these tests: the dialog service is swapped for a scripted one and the form is shown,
// so that key presses and clicks sent through Qt reach the controls each test creates on it.
class ChangeEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(10, 10, 500, 400);
        // The form must be on screen before any gui::focus or QTest input, or the synthetic events
        // would not reach the child widgets.
        gui::show(form);
    }
    // Declared before scoped because members are built in declaration order and scoped takes it by
    // reference; in reverse order form goes first, while the scripted service is still installed.
    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TForm form;
};

TEST_F(ChangeEvents, EditTextFromCodeAndEveryKeystrokeRaiseOnChange)
{
    // Created with the form as its owner and never deleted by the test itself, like every control
    // below.
    auto* edit = new TEdit(&form);
    edit->SetBounds(10, 10, 120, 24);
    std::vector<std::string> seen;
    // Records Text() at the moment OnChange fires, so each expected entry is the text already
    // changed.
    edit->OnChange = [&](TObject*) { seen.push_back(edit->Text()); };

    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    } cases[] = {
        {"code sets a new text", [&] { edit->setText("Иванов"); }, {"Иванов"}},
        {"code sets the same text", [&] { edit->setText("Иванов"); }, {}},
        // The keystrokes land at the cursor, which setText left at the end.
        {"user types two letters",
         [&] {
             // Focus first, so the key clicks go to this edit and not to whatever widget held the
             // keyboard before.
             gui::focus(*edit);
             // Two keys give two events, one per keystroke: "Ивановa", then "Ивановab".
             QTest::keyClicks(edit->widget(), "ab");
         },
         {"Ивановa", "Ивановab"}},
    };
    // Cases run in order on the same edit: the second one sets the text the first already set,
    // which is why it expects no event.
    for (auto& c : cases) {
        // Cleared per case so only events raised by that case's own action are compared.
        seen.clear();
        c.act();
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST_F(ChangeEvents, ComboBoxRaisesOnChangeOnlyForTheUsersChoice)
{
    auto* box = new TComboBox(&form);
    // A list-only box with no free typing; the second box below keeps the default style, which has
    // an inner QLineEdit.
    box->setStyle(csDropDownList);
    box->SetBounds(10, 40, 150, 24);
    gui::Counter changes;
    box->OnChange = changes.handler();

    box->Items().Add("первый");
    box->Items().Add("второй");
    box->Items().Add("третий");
    EXPECT_EQ(box->ItemIndex(), -1) << "adding items chooses nothing";
    box->setItemIndex(1);
    // 7 is past the three items, so the choice made by setItemIndex(1) is dropped instead of being
    // kept or clamped.
    box->setItemIndex(7);
    EXPECT_EQ(box->ItemIndex(), -1) << "an index out of range chooses nothing";
    box->setItemIndex(0);
    box->Items().setStrings(0, "первый!");
    EXPECT_EQ(changes.count, 0) << "index and item changes from code";

    gui::focus(*box);
    // From index 0 the Down key chooses item 1, the one user change the counter should see.
    QTest::keyClick(box->widget(), Qt::Key_Down);
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(changes.count, 1) << "a keyboard choice";

    // Deleting "первый!" moves the chosen "второй" from index 1 to 0.
    box->Items().Delete(0);
    EXPECT_EQ(box->ItemIndex(), 0) << "an item before the chosen one goes; the choice stays";
    EXPECT_EQ(box->Text(), "второй");
    // This time the chosen item itself goes, so the index becomes -1 rather than passing to
    // "третий".
    box->Items().Delete(0);
    EXPECT_EQ(box->ItemIndex(), -1) << "the chosen item goes: nothing is chosen, no neighbour";
    EXPECT_EQ(box->Text(), "");
    box->Items().Clear();
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(changes.count, 1) << "deleting and clearing the items";

    // With free typing, each keystroke is a change as well.
    auto* typed = new TComboBox(&form);
    typed->SetBounds(10, 70, 150, 24);
    gui::Counter typing;
    typed->OnChange = typing.handler();
    typed->setText("не из списка");
    EXPECT_EQ(typed->Text(), "не из списка");
    EXPECT_EQ(typing.count, 0);
    typed->Items().Add("ab");
    typed->Items().Add("abc");
    EXPECT_EQ(typed->Text(), "не из списка") << "adding items keeps the typed text";
    typed->Items().Clear();
    // Assign after Clear fills the items again but picks no text, so the text stays empty.
    typed->Items().Assign({"ab", "abc"});
    EXPECT_EQ(typed->Text(), "") << "clearing the items empties the text";
    gui::focus(*typed);
    QLineEdit* line = typed->widget()->findChild<QLineEdit*>();
    std::vector<int> indexes;
    // Replaces the counting handler to record ItemIndex at each event: "a" matches no item (-1),
    // "ab" is item 0, "abc" item 1, "abcd" none again (-1).
    typed->OnChange = [&](TObject*) { indexes.push_back(typed->ItemIndex()); };
    QTest::keyClicks(line, "abcd");
    EXPECT_EQ(indexes, (std::vector<int>{-1, 0, 1, -1}))
        << "each keystroke; the item equal to the text";
    EXPECT_EQ(typed->Text(), "abcd");
}

TEST_F(ChangeEvents, RadioGroupIndexFromCodeRaisesOnClickWhenItBecomesAnItem)
{
    auto* group = new TRadioGroup(&form);
    group->SetBounds(10, 100, 200, 120);
    group->Items().Assign({"Начальное", "Среднее", "Высшее"});
    std::vector<int> clicks;
    group->OnClick = [&](TObject*) { clicks.push_back(group->ItemIndex()); };

    struct Case {
        int set;
        int expectedIndex;
        std::vector<int> expectedClicks;
    } cases[] = {
        {1, 1, {1}},                // a new index >= 0
        {1, 1, {}},                 // the same index again
        {-1, -1, {}},               // nothing chosen: all unchecked, no event
        {9, -1, {}},                // out of range: nothing chosen, no event
        {2, 2, {2}},  {3, -1, {}},  // one past the last item: nothing chosen either (no clamp)
        {2, 2, {2}},
    };
    // Each case starts from the index the previous case left: the second {1} finds 1 already
    // chosen and raises nothing, and 3 after 2 drops the choice.
    for (const auto& c : cases) {
        clicks.clear();
        group->setItemIndex(c.set);
        EXPECT_EQ(group->ItemIndex(), c.expectedIndex) << "set " << c.set;
        EXPECT_EQ(clicks, c.expectedClicks) << "set " << c.set;
        // Counting checked buttons shows -1 and out-of-range values uncheck the earlier choice
        // rather than leaving it checked.
        const auto buttons = group->widget()->findChildren<QRadioButton*>();
        int checked = 0;
        for (auto* b : buttons)
            checked += b->isChecked();
        EXPECT_EQ(checked, c.expectedIndex >= 0 ? 1 : 0) << "set " << c.set;
    }

    // The user clicks the first item.
    clicks.clear();
    auto buttons = group->widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    // x = 5 at half height lands on the first button's indicator side, inside the button.
    QTest::mouseClick(buttons[0], Qt::LeftButton, {}, QPoint(5, buttons[0]->height() / 2));
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(ChangeEvents, CheckBoxRaisesOnClickWhenTheStateChanges)
{
    auto* box = new TCheckBox(&form);
    box->SetBounds(10, 230, 150, 24);
    box->setCaption("Уволен");
    std::vector<bool> seen;
    // Stores Checked() when OnClick fires, so each value is the state after the change.
    box->OnClick = [&](TObject*) { seen.push_back(box->Checked()); };

    box->setChecked(true);
    // The second true is no change, so only true then false are expected.
    box->setChecked(true);
    box->setChecked(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}))
        << "code: only real changes, state already new";

    seen.clear();
    // The click turns the box on, then Space with focus on it turns it off: one event each.
    QTest::mouseClick(box->widget(), Qt::LeftButton, {}, QPoint(5, box->Height() / 2));
    gui::focus(*box);
    QTest::keyClick(box->widget(), Qt::Key_Space);
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "user: a click and the space key";
}

TEST_F(ChangeEvents, DatePickerRaisesOnChangeOnlyForTheUser)
{
    auto* picker = new TDateTimePicker(&form);
    picker->SetBounds(10, 260, 120, 24);
    gui::Counter changes;
    picker->OnChange = changes.handler();

    // Set from code, this low date is kept as given, and neither set raises OnChange.
    picker->setDate({1900, 1, 1});
    EXPECT_EQ(picker->Date(), (os::Date{1900, 1, 1})) << "01.01.1900 is representable";
    picker->setDate({2024, 5, 17});
    EXPECT_EQ(changes.count, 0);

    auto* edit = static_cast<QDateEdit*>(picker->widget());
    // Selecting the day section makes Key_Up step 17 May to 18 May rather than the month or year.
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    gui::focus(*picker);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(picker->Date(), (os::Date{2024, 5, 18}));
    EXPECT_EQ(changes.count, 1);
}

TEST_F(ChangeEvents, CheckListTickRaisesOnClickCheckOnlyForTheUser)
{
    auto* list = new TCheckListBox(&form);
    list->SetBounds(200, 10, 200, 100);
    list->Items().Assign({"ФИО", "Должность", "Оклад"});
    std::vector<bool> seen;
    // Records item 1's tick at each event, so the value seen is the state after the toggle.
    list->OnClickCheck = [&](TObject*) { seen.push_back(list->Checked(1)); };

    list->setChecked(1, true);
    list->setChecked(0, true);
    EXPECT_TRUE(seen.empty());
    // Removing the highlight is checked not to touch the ticks set just before.
    list->setItemIndex(-1);
    EXPECT_TRUE(list->Checked(0)) << "removing the highlight keeps the ticks";

    auto* widget = static_cast<QListWidget*>(list->widget());
    // Row 1 becomes current so Space toggles item 1, ticked from code above, to unticked.
    widget->setCurrentRow(1);
    gui::focus(*list);
    QTest::keyClick(widget, Qt::Key_Space);
    EXPECT_EQ(seen, std::vector<bool>{false}) << "Space unticks; the state is already new";
    // Index 3 is one past the three items and throws instead of returning a value.
    EXPECT_THROW(list->Checked(3), os::RangeError);
}

TEST_F(ChangeEvents, GridRowAndColFromCodeAndUserMovesRaiseOnSelectCell)
{
    auto* grid = new TStringGrid(&form);
    grid->SetBounds(10, 10, 400, 300);
    grid->setColCount(4);
    grid->setRowCount(6);
    // rowBefore is grid->Row() read inside the handler; it still holds the old row, which shows
    // the event fires before the move.
    struct Seen {
        int col, row, rowBefore;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    grid->OnSelectCell = [&](TObject*, int c, int r, bool&) {
        seen.push_back({c, r, grid->Row()});
    };

    // Traced from the start at column 1, row 1: setRow(3) gives (1,3,1); setCol(2) gives (2,3,3);
    // Down gives (2,4,3); a click on (1,2) gives (1,2,4); two rows force Row from 2 to 1.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<Seen> expected;
    } cases[] = {
        {"code sets Row", [&] { grid->setRow(3); }, {{1, 3, 1}}},
        {"code sets the same Row", [&] { grid->setRow(3); }, {}},
        {"code sets Col", [&] { grid->setCol(2); }, {{2, 3, 3}}},
        {"user presses Down",
         [&] {
             gui::focus(*grid);
             QTest::keyClick(grid->widget(), Qt::Key_Down);
         },
         {{2, 4, 3}}},
        {"user clicks row 2 (raised before the move)",
         [&] {
             // CellRect is in the grid widget's coordinates; mapFrom turns it into the viewport's,
             // and the 3-pixel offset keeps the click inside the cell.
             const TRect r = grid->CellRect(1, 2);
             QWidget* viewport = static_cast<QTableView*>(grid->widget())->viewport();
             QTest::mouseClick(viewport, Qt::LeftButton, {},
                               viewport->mapFrom(grid->widget(), QPoint(r.Left + 3, r.Top + 3)));
         },
         {{1, 2, 4}}},
        {"a smaller RowCount moves Row", [&] { grid->setRowCount(2); }, {{1, 1, 2}}},
    };
    for (auto& c : cases) {
        seen.clear();
        c.act();
        EXPECT_EQ(seen, c.expected) << c.what;
    }
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(ChangeEvents, GridCellTextFromCodeIsSilentAndEachKeystrokeRaisesOnSetEditText)
{
    auto* grid = new TStringGrid(&form);
    grid->SetBounds(10, 10, 400, 300);
    grid->setColCount(3);
    grid->setRowCount(3);
    // Without goEditing the F2 key below would open no editor.
    grid->setOptions(goEditing);
    std::vector<std::string> seen;
    grid->OnSetEditText = [&](TObject*, int c, int r, const std::string& value) {
        // Checks inside the handler that Cells(c, r) already holds the value passed, for every
        // keystroke.
        EXPECT_EQ(grid->Cells(c, r), value) << "the cell already holds the new text";
        seen.push_back(std::to_string(c) + ":" + std::to_string(r) + "=" + value);
    };

    grid->setCells(1, 1, "код");
    grid->setCells(2, 2, "x");
    EXPECT_TRUE(seen.empty());

    gui::focus(*grid);
    QTest::keyClick(grid->widget(), Qt::Key_F2);  // opens the editor on the current cell (1, 1)
    QLineEdit* editor = grid->widget()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Moves the cursor to the end without selecting, so "12" is appended to "код" instead of
    // replacing it.
    editor->end(false);
    QTest::keyClicks(editor, "12");
    EXPECT_EQ(seen, (std::vector<std::string>{"1:1=код1", "1:1=код12"}));
    EXPECT_EQ(grid->Cells(1, 1), "код12");
}

TEST_F(ChangeEvents, SpinEditValueFromCodeIsSilentAndUnclamped)
{
    auto* spin = new TSpinEdit(&form);
    spin->SetBounds(10, 300, 80, 24);
    spin->setMinValue(3);
    spin->setMaxValue(99);
    gui::Counter changes;
    spin->OnChange = changes.handler();

    // 0 and -7 lie below the minimum of 3 and 150 above the maximum of 99; from code each is kept
    // as given and Text follows it.
    for (int value : {0, 150, -7, 50}) {
        spin->setValue(value);
        EXPECT_EQ(spin->Value(), value);
        EXPECT_EQ(spin->Text(), std::to_string(value));
    }
    EXPECT_EQ(changes.count, 0);

    spin->setValue(99);
    gui::focus(*spin);
    // Already at the maximum, Up leaves 99 and raises nothing; the single counted change comes
    // from Down to 98.
    QTest::keyClick(spin->widget(), Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 99) << "the user's arrows keep to the range";
    QTest::keyClick(spin->widget(), Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 98);
    EXPECT_EQ(changes.count, 1);

    // Focus passing through leaves a value set from code as it is; typed text is kept to the
    // range when the user leaves.
    auto* other = new TEdit(&form);
    other->SetBounds(100, 300, 80, 24);
    QLineEdit* line = spin->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* what;
        int set;
        const char* typed;
        int expected;
        int changes;
    } cases[] = {
        {"untouched value below the range", 0, "", 0, 0},
        {"untouched value above the range", 150, "", 150, 0},
        {"typed value above the range", 50, "150", 99, 4},
    };
    for (const Case& c : cases) {
        spin->setValue(c.set);
        // Reset after setValue so only events from focusing, typing and leaving are counted.
        changes.count = 0;
        gui::focus(*spin);
        // An empty typed string means the focus only passes through the box.
        if (*c.typed) {
            // Selecting all makes the typed digits replace the value; typing "150" and leaving
            // lands on 99 with four events in all.
            line->selectAll();
            QTest::keyClicks(line, c.typed);
        }
        gui::focus(*other);
        EXPECT_EQ(spin->Value(), c.expected) << c.what;
        EXPECT_EQ(changes.count, c.changes) << c.what;
    }
}

TEST_F(ChangeEvents, SpinEditValueOfATextThatIsNoNumberRaisesTheConversionError)
{
    auto* spin = new TSpinEdit(&form);
    spin->SetBounds(10, 300, 80, 24);
    spin->setMinValue(3);
    spin->setMaxValue(99);
    spin->setValue(10);
    QLineEdit* line = spin->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string message;  // empty: a number, 42
    };
    const Case cases[] = {
        {"the user emptied the box",
         [&] {
             gui::focus(*spin);
             line->selectAll();
             QTest::keyClick(line, Qt::Key_Backspace);
         },
         "«»"},
        {"the user typed only a sign",
         [&] {
             gui::focus(*spin);
             line->selectAll();
             QTest::keyClick(line, '-');
         },
         "«-»"},
        {"code set a text that is no number", [&] { spin->setText("12а"); }, "«12а»"},
        {"code set a number as text", [&] { spin->setText("42"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting each case at 10 makes the last case prove that the text "42" was really read.
        spin->setValue(10);
        c.act();
        if (c.message.empty()) {
            EXPECT_EQ(spin->Value(), 42);
            continue;
        }
        // A Value that returns here means no error was raised; the catch requires the message to
        // contain the offending text in «».
        try {
            const int read = spin->Value();
            ADD_FAILURE() << "read " << read << " from \"" << spin->Text() << "\"";
        } catch (const os::ConversionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
