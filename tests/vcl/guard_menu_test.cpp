// The guard around every handler, and menus: Click() from code, hidden items, the opening
// handler of a submenu, items made at run time, pop-up menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <stdexcept>

#include "platform/os/errors.h"
#include "platform/vcl/guard.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/scripted_dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/gui.h"

namespace {

// Members are built in declaration order and destroyed in reverse, so scoped installs dialogs
// after it exists and removes it before it is gone. While a test runs, the messages the guard
// shows are collected in dialogs.errors() and no box opens. Every control is made with form as its
// owner argument.
class GuardAndMenus : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TForm form;
};

TEST_F(GuardAndMenus, AThrowingHandlerShowsItsMessageAndTheNextEventStillRuns)
{
    auto* failing = new TButton(&form);
    failing->SetBounds(10, 10, 100, 25);
    auto* working = new TButton(&form);
    working->SetBounds(10, 40, 100, 25);
    int steps = 0;
    // Each run adds one to steps and then throws, so the second increment is never reached. Two
    // clicks on failing therefore leave steps at 2, not 4.
    failing->OnClick = [&](TObject*) {
        ++steps;
        throw os::ConversionError("\"12а\" не является целым числом");
        ++steps;
    };
    gui::Counter worked;
    working->OnClick = worked.handler();
    gui::show(form);

    // The order is failing, working, failing. The click in the middle shows that the exception
    // from the first click did not stop the next event, and the third click shows that the failing
    // handler still runs.
    QTest::mouseClick(failing->widget(), Qt::LeftButton);
    QTest::mouseClick(working->widget(), Qt::LeftButton);
    QTest::mouseClick(failing->widget(), Qt::LeftButton);
    EXPECT_EQ(steps, 2) << "each run ends at the exception";
    EXPECT_EQ(worked.count, 1);
    // One message per failed click, in click order, with the exception's text unchanged.
    EXPECT_EQ(dialogs.errors(), (std::vector<std::string>{"\"12а\" не является целым числом",
                                                          "\"12а\" не является целым числом"}));
}

TEST_F(GuardAndMenus, AnEventRaisedByCodeLetsItsExceptionReachTheCaller)
{
    auto* box = new TCheckBox(&form);
    box->OnClick = [](TObject*) { throw os::IoError("Не удалось записать файл"); };
    // A handler raised by setChecked from code is not guarded: the exception reaches the caller,
    // and no message is recorded for it.
    EXPECT_THROW(box->setChecked(true), os::IoError);
    // runGuarded returns true when the callable returns normally.
    EXPECT_TRUE(runGuarded([] {}));
    // It returns false when the callable throws. The exception's text is then shown through the
    // dialog service, which makes it the single entry checked below.
    EXPECT_FALSE(runGuarded([&] { box->setChecked(false); }));
    EXPECT_EQ(dialogs.errors(), std::vector<std::string>{"Не удалось записать файл"});
}

TEST_F(GuardAndMenus, ClickRunsTheHandlerOfHiddenItemsAndOfItemsInHiddenMenus)
{
    auto* menu = new TMainMenu(&form);
    TMenuItem* orders = menu->Items()->Add("Кадровые приказы");
    std::vector<std::string> ran;
    TMenuItem* one = orders->Add("На одного сотрудника", [&](TObject*) { ran.push_back("one"); });
    TMenuItem* hidden = orders->Add("Табель", [&](TObject*) { ran.push_back("hidden"); });
    TMenuItem* disabled = orders->Add("Отключено", [&](TObject*) { ran.push_back("disabled"); });
    TMenuItem* empty = orders->Add("Без обработчика");
    hidden->setVisible(false);
    disabled->setEnabled(false);
    orders->setVisible(false);

    // Click() from code ignores visibility: the handlers of the hidden item and of items in the
    // hidden submenu run. The disabled item's handler does not run, and the item with no handler
    // does nothing.
    one->Click();
    hidden->Click();
    disabled->Click();
    empty->Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "hidden"}));
    // Hiding a TMenuItem is mirrored on its QAction, for the submenu as well as for the leaf item.
    EXPECT_FALSE(orders->Visible());
    EXPECT_FALSE(orders->action()->isVisible());
    EXPECT_FALSE(hidden->action()->isVisible());
}

TEST_F(GuardAndMenus, ASubmenusHandlerRunsAtEveryOpeningAndItsNewItemsShowInThatOpening)
{
    auto* menu = new TMainMenu(&form);
    TMenuItem* documents = menu->Items()->Add("Документы и отчеты");
    // Before any opening, the submenu holds two entries: the print item at index 0 and the
    // separator at index 1.
    documents->Add("Печать перечня");
    documents->AddSeparator();
    int openings = 0;
    std::vector<int> tags;
    // For an item that has a submenu, OnClick is the opening handler. It adds two items only on
    // the first opening, so both openings must count 4 actions: 2 made beforehand and 2 added.
    documents->OnClick = [&](TObject*) {
        ++openings;
        if (openings == 1)
            for (int t = 1; t <= 2; ++t)
                documents->Add(
                    "Шаблон " + std::to_string(t),
                    [&](TObject* sender) { tags.push_back(sender->Tag()); }, t);
    };
    gui::show(form);

    for (int opening = 1; opening <= 2; ++opening) {
        // popup() must run the opening handler before the menu is shown, so that openings already
        // equals the loop counter and the new items are in this same opening.
        documents->menu()->popup(QPoint(0, 0));
        (void)QTest::qWaitForWindowExposed(documents->menu());
        EXPECT_EQ(openings, opening);
        EXPECT_EQ(documents->menu()->actions().size(), 4)
            << "the items added while opening are in it";
        EXPECT_TRUE(documents->menu()->actions()[3]->isVisible());
        documents->menu()->close();
    }
    // Index 3 is "Шаблон 2", made with tag 2, so the one lambda shared by both items pushes 2.
    documents->menu()->actions()[3]->trigger();
    EXPECT_EQ(tags, std::vector<int>{2}) << "the shared handler reads the sender's tag";
    EXPECT_TRUE(documents->Items(1)->IsSeparator());
}

TEST_F(GuardAndMenus, AnItemsHandlerMayRebuildTheMenuItCameFrom)
{
    auto* menu = new TMainMenu(&form);
    TMenuItem* templates = menu->Items()->Add("Шаблоны");
    int rebuilt = 0;
    // build is a std::function so that each item's handler can call it by reference. Clear() then
    // removes the very item whose handler is running.
    std::function<void()> build = [&] {
        templates->Clear();
        for (int t = 1; t <= 3; ++t)
            templates->Add(
                "Шаблон " + std::to_string(t),
                [&](TObject*) {
                    build();
                    ++rebuilt;  // the handler goes on after its item was destroyed
                },
                t);
    };
    build();
    // Runs the QAction path first, then the Click() path, so both ways of choosing an item must
    // survive the rebuild.
    templates->Items(1)->action()->trigger();
    templates->Items(0)->Click();
    // Processes posted DeferredDelete events, so objects scheduled for deletion during the
    // handlers are destroyed before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rebuilt, 2);
    // After two rebuilds there are exactly 3 items and 3 actions, so Clear() left no old entries
    // behind.
    EXPECT_EQ(templates->Count(), 3);
    EXPECT_EQ(templates->menu()->actions().size(), 3);
}

TEST_F(GuardAndMenus, ACommandOnTheMenuBarAndAPopupMenuRunTheirHandlersInTheGuard)
{
    auto* menu = new TMainMenu(&form);
    gui::Counter exits;
    TMenuItem* exitItem = menu->Items()->Add("Выход", exits.handler());
    // A top-level item with a handler and no subitems becomes an action on the menu bar itself.
    EXPECT_TRUE(menu->menuBar()->actions().contains(exitItem->action()));
    exitItem->action()->trigger();
    EXPECT_EQ(exits.count, 1);

    TPopupMenu popup;
    popup.Popup(10, 10);  // empty: shows nothing and returns
    std::vector<int> chosen;
    popup.Items()->Add(
        "Приказ 7",
        [&](TObject* s) {
            chosen.push_back(s->Tag());
            throw std::runtime_error("Файл шаблона не найден");
        },
        7);
    // The callback chooses the first action of the next menu that opens, as a user would.
    gui::NextPopup choice([](QMenu& open) { open.actions().first()->trigger(); });
    popup.Popup(10, 10);
    EXPECT_TRUE(choice.opened());
    // The runtime_error thrown by the pop-up item is caught by the guard: Popup returns normally
    // and the text appears as one error.
    EXPECT_EQ(chosen, std::vector<int>{7}) << "the handler ran before Popup returned";
    EXPECT_EQ(dialogs.errors(), std::vector<std::string>{"Файл шаблона не найден"});
}

TEST_F(GuardAndMenus, ARightClickOpensTheControlsPopupMenuWithTheItemsItLastGot)
{
    auto* button = new TButton(&form);
    button->SetBounds(10, 10, 150, 25);
    TPopupMenu popup;
    std::vector<int> chosen;
    gui::Counter clicks;
    button->OnClick = clicks.handler();
    button->setPopupMenu(&popup);
    EXPECT_EQ(button->PopupMenu(), &popup);
    gui::show(form);
    // The items are replaced before each right click, so each opening holds only the newest item:
    // tags 3 and then 5.
    for (int tag : {3, 5}) {  // what the last left click filled in
        popup.Items()->Clear();
        popup.Items()->Add(
            "Шаблон", [&](TObject* s) { chosen.push_back(s->Tag()); }, tag);
        gui::NextPopup choice([](QMenu& open) { open.actions().first()->trigger(); });
        // A Mouse-reason context-menu event at (5, 5) inside the button, with its global position
        // mapped from the button's widget.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     button->widget()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button->widget(), &rightClick);
    }
    EXPECT_EQ(chosen, (std::vector<int>{3, 5}));
    // The right clicks opened the pop-up menu but never raised OnClick.
    EXPECT_EQ(clicks.count, 0) << "a right click is no click";
}

}  // namespace
