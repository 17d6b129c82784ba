// A handler that replaces its own event while it runs (a window that rebinds a button from its
// click) frees the handler stored in the control; every event must keep it alive for the call.
// Each handler here drops its event first and then reads what it captured: under the test
// build's AddressSanitizer a freed handler fails the test at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/extctrls.h"
#include "platform/vcl/grid.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/pages.h"
#include "platform/vcl/scripted_dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/toolbars.h"
#include "tests/support/gui.h"

namespace {

// Makes the event's handler one that empties the event, then reads its own captured text.
template <class Event>
void dropItselfWhenRun(Event& event, std::string& seen)
{
    const std::string captured(64, 'h');  // long: stored inside the handler's own allocation
    // captured is copied into the lambda, so its text lives inside the handler object stored in
    // event. Once event = nullptr destroys that object, reading captured stays valid only if the
    // caller kept its own copy of the handler for the call.
    event = [&event, &seen, captured](auto&&...) {
        event = nullptr;
        // seen gets the 64 'h' only when the handler reaches this line after dropping itself. The
        // loop in the test compares it after each case.
        seen = captured;
    };
}

class HandlerLifetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The client area must hold the farthest control: the tabs end at x 390 and y 260, and the
        // grid at x 400.
        form.setClientWidth(400);
        form.setClientHeight(300);
    }
    // Clicks the middle of the widget; for example, the 100 x 50 panel is clicked at (50, 25).
    static void click(TControl* control)
    {
        QWidget* w = control->widget();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    static void doubleClick(TControl* control)
    {
        QWidget* w = control->widget();
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }

    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TForm mainWindow;  // made first, so that closing `form` ends nothing
    TForm form;
};

TEST_F(HandlerLifetime, EveryEventKeepsAHandlerThatDropsItselfAliveForTheCall)
{
    // event names the case for SCOPED_TRACE, arm binds a fresh self-dropping handler that writes
    // into the given string, and raise fires that event exactly once.
    struct Case {
        const char* event;
        std::function<void(std::string&)> arm;  // binds the self-dropping handler
        std::function<void()> raise;
    };
    auto* button = new TButton(&form);
    auto* bar = new TToolBar(&form);
    auto* speed = new TSpeedButton(bar);
    auto* panel = new TPanel(&form);
    panel->SetBounds(0, 100, 100, 50);
    auto* edit = new TEdit(&form);
    edit->SetBounds(110, 100, 100, 21);
    auto* check = new TCheckBox(&form);
    auto* radio = new TRadioButton(&form);
    auto* group = new TRadioGroup(&form);
    // Two items, so index 1 exists for setItemIndex(1) to change the selection.
    group->Items().Assign({"а", "б"});
    auto* pages = new TPageControl(&form);
    pages->SetBounds(0, 160, 200, 100);
    // Two sheets, so the tab bar can move to index 1.
    new TTabSheet(pages);
    new TTabSheet(pages);
    auto* tabs = new TTabControl(&form);
    tabs->SetBounds(210, 160, 180, 100);
    tabs->Tabs().Assign({"1", "2"});
    auto* grid = new TStringGrid(&form);
    grid->SetBounds(220, 0, 180, 95);
    // With goEditing, a key typed into the grid edits a cell and so raises OnSetEditText.
    grid->setOptions(goEditing);
    TPopupMenu popup;
    TMenuItem* item = popup.Items()->Add("Пункт");

    const std::vector<Case> cases = {
        {"button click", [&](std::string& s) { dropItselfWhenRun(button->OnClick, s); },
         [&] { click(button); }},
        {"tool button click", [&](std::string& s) { dropItselfWhenRun(speed->OnClick, s); },
         [&] { click(speed); }},
        {"mouse click on a panel", [&](std::string& s) { dropItselfWhenRun(panel->OnClick, s); },
         [&] { click(panel); }},
        {"double click", [&](std::string& s) { dropItselfWhenRun(panel->OnDblClick, s); },
         [&] { doubleClick(panel); }},
        {"Click() from code", [&](std::string& s) { dropItselfWhenRun(panel->OnClick, s); },
         [&] { panel->Click(); }},
        {"key press", [&](std::string& s) { dropItselfWhenRun(edit->OnKeyPress, s); },
         [&] {
             // The focus must be on the edit before the key, or the key would not reach it.
             gui::focus(*edit);
             QTest::keyClick(edit->widget(), 'a');
         }},
        {"typing", [&](std::string& s) { dropItselfWhenRun(edit->OnChange, s); },
         [&] {
             gui::focus(*edit);
             QTest::keyClick(edit->widget(), 'b');
         }},
        {"text from code", [&](std::string& s) { dropItselfWhenRun(edit->OnChange, s); },
         [&] { edit->setText("новый"); }},
        {"check box from code", [&](std::string& s) { dropItselfWhenRun(check->OnClick, s); },
         [&] { check->setChecked(true); }},
        {"radio button from code", [&](std::string& s) { dropItselfWhenRun(radio->OnClick, s); },
         [&] { radio->setChecked(true); }},
        {"radio group from code", [&](std::string& s) { dropItselfWhenRun(group->OnClick, s); },
         [&] { group->setItemIndex(1); }},
        {"resize from code", [&](std::string& s) { dropItselfWhenRun(panel->OnResize, s); },
         [&] { panel->setWidth(120); }},
        {"page chosen", [&](std::string& s) { dropItselfWhenRun(pages->OnChange, s); },
         [&] { static_cast<QTabWidget*>(pages->widget())->tabBar()->setCurrentIndex(1); }},
        {"tab chosen", [&](std::string& s) { dropItselfWhenRun(tabs->OnChange, s); },
         [&] { tabs->widget()->findChild<QTabBar*>()->setCurrentIndex(1); }},
        {"cell selected from code",
         [&](std::string& s) { dropItselfWhenRun(grid->OnSelectCell, s); },
         [&] { grid->setRow(2); }},
        {"cell clicked", [&](std::string& s) { dropItselfWhenRun(grid->OnSelectCell, s); },
         [&] {
             // Clicks 2 pixels inside the cell's top-left corner. The point is mapped from the
             // grid widget's coordinates to its viewport, because the table view takes mouse
             // events on its viewport.
             const TRect r = grid->CellRect(2, 3);
             QWidget* viewport = static_cast<QTableView*>(grid->widget())->viewport();
             QTest::mouseClick(viewport, Qt::LeftButton, {},
                               viewport->mapFrom(grid->widget(), QPoint(r.Left + 2, r.Top + 2)));
         }},
        {"cell drawn", [&](std::string& s) { dropItselfWhenRun(grid->OnDrawCell, s); },
         [&] { grid->widget()->grab(); }},
        {"cell typed into", [&](std::string& s) { dropItselfWhenRun(grid->OnSetEditText, s); },
         [&] {
             gui::focus(*grid);
             QTest::keyClick(grid->widget(), 'z');
         }},
        {"window key preview",
         [&](std::string& s) {
             // With key preview on, the form's OnKeyPress runs for the key typed into the edit.
             form.setKeyPreview(true);
             dropItselfWhenRun(form.OnKeyPress, s);
         },
         [&] {
             gui::focus(*edit);
             QTest::keyClick(edit->widget(), 'c');
         }},
        {"window shown",
         [&](std::string& s) {
             // Hidden first, so that the following Show makes the window visible again and raises
             // OnShow.
             form.Hide();
             dropItselfWhenRun(form.OnShow, s);
         },
         [&] { form.Show(); }},
        {"Close()", [&](std::string& s) { dropItselfWhenRun(form.OnClose, s); },
         [&] { form.Close(); }},
        {"close box",
         [&](std::string& s) {
             // The previous case closed the form, so it is shown again before the close event is
             // sent.
             gui::show(form);
             dropItselfWhenRun(form.OnClose, s);
         },
         [&] {
             // The close event that the window system's close box would send.
             QCloseEvent close;
             QApplication::sendEvent(form.widget(), &close);
         }},
        {"menu item from code", [&](std::string& s) { dropItselfWhenRun(item->OnClick, s); },
         [&] { item->Click(); }},
        {"menu item chosen", [&](std::string& s) { dropItselfWhenRun(item->OnClick, s); },
         [&] { item->action()->trigger(); }},
    };
    gui::show(form);
    // The cases run in list order on the same controls. Each arm rebinds its event, so an event
    // emptied by an earlier case is armed again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        std::string seen;
        c.arm(seen);
        // The two closing cases leave the form hidden, so it is shown again before the next event
        // is raised.
        if (!form.Visible())
            gui::show(form);
        c.raise();
        EXPECT_EQ(seen, std::string(64, 'h')) << "the handler ran to its end";
    }
    // No case may end in a message from the guard.
    EXPECT_TRUE(dialogs.errors().empty());
}

}  // namespace
