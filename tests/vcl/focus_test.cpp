// The keyboard focus: Tab walks only the controls a user can see and use (a date picker is one
// stop, not three), tool bar buttons never
// take it (a click on one acts and leaves the focus where it was), Space acts only on the
// focused control, and the focused control is drawn marked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>

#include <set>

#include "platform/os/dates.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/scripted_dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/toolbars.h"
#include "tests/support/gui.h"

namespace {

// Each test gets a fresh fixture: dialogs is built before scoped and the form last, so the form is
// destroyed first while the dialog service it may use is still installed, and scoped is destroyed
// before the dialogs it points at.
class KeyboardFocus : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TForm form;

    // Shows the form and gives it the keyboard, as the user's first click on it does.
    void show()
    {
        gui::show(form);
        // A failed ASSERT here leaves only show(), not the test that called it. The failure is
        // still recorded, and the test's later checks run against a window that never became
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    }
};

// Three tool buttons on a tool bar and three form buttons, each shown, hidden or disabled, with an
// edit as the starting point of the Tab walk.
TEST_F(KeyboardFocus, TabAndSpaceReachOnlyVisibleEnabledControlsAndNeverAToolButton)
{
    auto* bar = new TToolBar(&form);
    // One row per control: chto names it in the failure trace, clicks counts its OnClick calls,
    // and dejstvuet is what the keyboard walk must produce.
    struct Knopka {
        const char* chto;
        TControl* control;
        gui::Counter clicks;
        bool dejstvuet;  // may act from the keyboard
    };
    // Tool buttons get no bounds: the tool bar places them.
    auto speed = [&](bool visible, bool enabled) {
        auto* b = new TSpeedButton(bar);
        b->setCaption("S");
        b->setVisible(visible);
        b->setEnabled(enabled);
        return b;
    };
    // Each form button takes its own row (top 70, 100 or 130), below the edit at 40.
    auto button = [&](int top, bool visible, bool enabled) {
        auto* b = new TButton(&form);
        b->setCaption("B");
        b->SetBounds(10, top, 90, 24);
        b->setVisible(visible);
        b->setEnabled(enabled);
        return b;
    };
    // Only the shown, enabled form button may act. It is reached later as knopki[3], so the order
    // of these rows matters.
    Knopka knopki[] = {
        {"shown tool button", speed(true, true), {}, false},
        {"hidden tool button", speed(false, true), {}, false},
        {"disabled tool button", speed(true, false), {}, false},
        {"shown button", button(70, true, true), {}, true},
        {"hidden button", button(100, false, true), {}, false},
        {"disabled button", button(130, true, false), {}, false},
    };
    // Each control gets its own counter, so a click is charged to exactly one row.
    for (Knopka& k : knopki)
        k.control->OnClick = k.clicks.handler();
    auto* edit = new TEdit(&form);
    edit->SetBounds(10, 40, 90, 24);
    show();
    gui::focus(*edit);
    ASSERT_TRUE(edit->Focused());

    std::set<QWidget*> visited;
    // Twelve rounds exceed the seven controls, so any control Tab could reach would be visited at
    // least once.
    for (int i = 0; i < 12; ++i) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        visited.insert(now);
        // Space goes to whatever holds the focus: in the edit it types a space, on the shown
        // button it clicks it. Tab is then sent to the focus widget read again, in case Space
        // moved it.
        QTest::keyClick(now, Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Exactly the edit and the shown button: no tool button, nor any hidden or disabled control,
    // ever took the focus.
    EXPECT_EQ(visited, (std::set<QWidget*>{edit->widget(), knopki[3].control->widget()}));
    for (const Knopka& k : knopki) {
        SCOPED_TRACE(k.chto);
        // The shown button is pressed many times over the rounds, so only whether it was clicked
        // is compared, not how often.
        EXPECT_EQ(k.clicks.count > 0, k.dejstvuet) << k.clicks.count;
    }
}

TEST_F(KeyboardFocus, AClickOnAToolButtonActsAndLeavesTheFocusWhereItWas)
{
    auto* bar = new TToolBar(&form);
    auto* b = new TSpeedButton(bar);
    b->setCaption("S");
    gui::Counter clicks;
    b->OnClick = clicks.handler();
    auto* edit = new TEdit(&form);
    edit->SetBounds(10, 40, 90, 24);
    show();
    gui::focus(*edit);
    // The click lands on the button's centre with no keyboard focus change requested by the test
    // itself.
    QTest::mouseClick(b->widget(), Qt::LeftButton);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_TRUE(edit->Focused());
}

TEST_F(KeyboardFocus, TabLeavesADatePickerForTheNextControlAndShiftTabForThePrevious)
{
    auto* before = new TEdit(&form);
    before->SetBounds(10, 10, 90, 24);
    auto* picker = new TDateTimePicker(&form);
    picker->SetBounds(10, 40, 100, 24);
    auto* after = new TEdit(&form);
    after->SetBounds(10, 70, 90, 24);
    show();
    gui::focus(*before);
    // A single Tab from the edit above must put the focus on the picker as a whole.
    QTest::keyClick(before->widget(), Qt::Key_Tab);
    ASSERT_TRUE(picker->Focused());
    // A second Tab must leave the picker at once rather than step into its sections.
    QTest::keyClick(picker->widget(), Qt::Key_Tab);
    EXPECT_TRUE(after->Focused()) << "Tab stayed in the picker's day, month and year";
    QTest::keyClick(after->widget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(picker->Focused());
    QTest::keyClick(picker->widget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(before->Focused());
    // Equality with today shows that the Tab and Shift+Tab presses edited no section of the
    // picker's date.
    EXPECT_EQ(picker->Date(), os::today()) << "walking through changed the date";
}

TEST_F(KeyboardFocus, TabAndShiftTabIntoARadioGroupLandOnItsChosenItem)
{
    auto* before = new TEdit(&form);
    before->SetBounds(10, 10, 90, 24);
    auto* group = new TRadioGroup(&form);
    group->SetBounds(10, 40, 300, 48);
    group->setColumns(2);
    group->Items().Assign({"first", "second"});
    // Index 1 chooses the second item, so landing on the first would mean Tab ignored the choice.
    group->setItemIndex(1);
    auto* after = new TEdit(&form);
    after->SetBounds(10, 100, 90, 24);
    show();
    // The items are looked up only after show(), and items[0] and items[1] are taken to match the
    // order of the strings assigned.
    const auto items = group->widget()->findChildren<QAbstractButton*>();
    ASSERT_EQ(items.size(), 2);
    gui::focus(*before);
    QTest::keyClick(before->widget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), items[1]) << "Tab landed on an item not chosen";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(after->Focused()) << "the group is one stop";
    QTest::keyClick(after->widget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), items[1]);
    // Space on the already chosen item must leave the choice as it was.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(group->ItemIndex(), 1) << "Space kept the chosen item";

    // After the user chose the first item, Tab comes back to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    ASSERT_EQ(group->ItemIndex(), 0);
    gui::focus(*before);
    QTest::keyClick(before->widget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), items[0]);
}

TEST_F(KeyboardFocus, TheFocusedControlIsDrawnMarked)
{
    auto* edit = new TEdit(&form);
    edit->SetBounds(10, 10, 90, 24);
    auto* button = new TButton(&form);
    button->setCaption("Сохранить");
    button->SetBounds(10, 40, 90, 24);
    auto* check = new TCheckBox(&form);
    check->setCaption("НЕ РАБОТАЕТ");
    check->SetBounds(10, 70, 120, 20);
    show();
    gui::focus(*edit);
    // Baseline pictures taken while the edit holds the focus, so neither control is marked yet.
    const QImage buttonWithout = button->widget()->grab().toImage();
    const QImage checkWithout = check->widget()->grab().toImage();
    // Tab, as the user moves the focus.
    QTest::keyClick(edit->widget(), Qt::Key_Tab);
    ASSERT_TRUE(button->Focused());
    // A different picture once the button holds the focus is the only sign of the mark the test
    // needs.
    EXPECT_NE(button->widget()->grab().toImage(), buttonWithout);
    QTest::keyClick(button->widget(), Qt::Key_Tab);
    ASSERT_TRUE(check->Focused());
    EXPECT_NE(check->widget()->grab().toImage(), checkWithout);
    // Back to the baseline once the focus has moved on to the check box.
    EXPECT_EQ(button->widget()->grab().toImage(), buttonWithout) << "the mark goes with the focus";
}

}  // namespace
