/*
 * Menu items wrap a QAction each and own their sub-items through unique pointers; an item gets a
 * QMenu of its own only when its first sub-item is inserted, except the root of a main menu, whose
 * sub-items go straight onto the form's QMenuBar. A chosen item and an opening submenu both run
 * OnClick in the guard, while Click() runs it from code. Destruction works bottom-up: sub-items go
 * first, each taking its action out of the parent's bar or menu, and the Qt objects are deleted
 * later so a handler may tear down the menu it came from.
 */
#include "platform/vcl/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/os/errors.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/guard.h"
#include "platform/vcl/qt_util.h"
#include "platform/vcl/strings.h"

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(const std::string& caption)
    : caption_(caption), action_(new QAction(plainMnemonicText(caption)))
{
    // The action is the connection's context, so the link ends with the action; the destructor
    // also cuts it first.
    QObject::connect(action_, &QAction::triggered, action_, [this] { userTriggered(); });
}

TMenuItem::TMenuItem(SeparatorTag) : separator_(true), action_(new QAction)
{
    action_->setSeparator(true);
}

TMenuItem::~TMenuItem()
{
    // Sub-items go while this item's menu and bar are still in place, so each one can remove its
    // action from them.
    items_.clear();
    // The item may be going while its own action or menu is still signalling (a handler that
    // rebuilds the menu it was chosen from): the Qt objects leave the menus now and are deleted
    // once control is back in the event loop.
    action_->disconnect();
    if (parent_) {
        if (parent_->bar_)
            parent_->bar_->removeAction(action_);
        if (parent_->menu_)
            parent_->menu_->removeAction(action_);
    }
    if (menu_) {
        menu_->disconnect();
        // The action no longer opens the menu, which is scheduled for deletion on its own.
        action_->setMenu(static_cast<QMenu*>(nullptr));
        menu_->deleteLater();
    }
    action_->deleteLater();
}

void TMenuItem::setCaption(const std::string& caption)
{
    caption_ = caption;
    action_->setText(plainMnemonicText(caption));
}

void TMenuItem::setVisible(bool visible)
{
    visible_ = visible;
    action_->setVisible(visible);
}

void TMenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    action_->setEnabled(enabled);
}

TMenuItem* TMenuItem::Items(int index) const
{
    // Valid indexes are 0 to Count()-1; Insert allows Count() as well, to append.
    checkListIndex(index, Count());
    return items_[static_cast<size_t>(index)].get();
}

void TMenuItem::ensureMenu()
{
    // The root of a main menu never gets a QMenu, and an item that already has one keeps it; the
    // title is the action's text at this moment.
    if (menu_ || bar_)
        return;
    menu_ = new QMenu;
    menu_->setSeparatorsCollapsible(true);
    menu_->setTitle(action_->text());
    action_->setMenu(menu_);
    // OnClick runs before the menu shows, so items added in it appear in this same opening.
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { aboutToOpen(); });
}

TMenuItem* TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
    return item;
}

TMenuItem* TMenuItem::Add(const std::string& caption, TNotifyEvent onClick, int tag)
{
    auto* item = new TMenuItem(caption);
    item->OnClick = std::move(onClick);
    item->setTag(tag);
    return Add(item);
}

TMenuItem* TMenuItem::AddSeparator()
{
    return Add(new TMenuItem(SeparatorTag{}));
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // Owned before the index check, so an item given with a bad index is deleted when the check
    // throws.
    std::unique_ptr<TMenuItem> owned(item);
    checkListIndex(index, Count() + 1);
    ensureMenu();
    // A null action appends: with 3 items and index 3 the new action goes last.
    QAction* before = index < Count() ? items_[static_cast<size_t>(index)]->action_ : nullptr;
    if (bar_)
        bar_->insertAction(before, item->action_);
    else
        menu_->insertAction(before, item->action_);
    // The destructor uses this link to take the action out of this item's bar or menu.
    item->parent_ = this;
    items_.insert(items_.begin() + index, std::move(owned));
}

void TMenuItem::Delete(int index)
{
    checkListIndex(index, Count());
    items_.erase(items_.begin() + index);  // the action leaves the menu with its item
}

void TMenuItem::Clear()
{
    items_.clear();
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].get() == item)
            return i;
    return -1;
}

void TMenuItem::Click()
{
    // Only the enabled flag is checked; hidden items and menus still run.
    if (enabled_)
        callHandler(OnClick, this);  // the handler may destroy this item
}

void TMenuItem::userTriggered()
{
    // Unlike Click(), an exception here is shown in the error box and goes no further.
    runUserHandler(OnClick, this);
}

void TMenuItem::aboutToOpen()
{
    userTriggered();
}

// ---------------------------------------------------------------- TMainMenu

TMainMenu::TMainMenu(TForm* form) : root_(std::make_unique<TMenuItem>()), bar_(new QMenuBar)
{
    // The bar stays inside the form's window instead of moving to a platform-wide menu bar.
    bar_->setNativeMenuBar(false);
    root_->bar_ = bar_;
    form->attachMenu(this);
}

TMainMenu::~TMainMenu()
{
    // The root goes before the bar, so its sub-items can still remove their actions from it.
    root_.reset();
    delete bar_;
}

// ---------------------------------------------------------------- TPopupMenu

TPopupMenu::TPopupMenu() : root_(std::make_unique<TMenuItem>())
{
    // The popup's QMenu exists from the start, so Popup can use menu() whatever has been added.
    root_->ensureMenu();
}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y)
{
    // Only visible items that are not separators count: two separators and one hidden item show
    // nothing.
    bool anyShown = false;
    for (int i = 0; i < root_->Count(); ++i)
        if (root_->Items(i)->Visible() && !root_->Items(i)->IsSeparator())
            anyShown = true;
    if (!anyShown)
        return;
    // exec blocks until the menu closes, so the chosen item's handler has run when Popup returns.
    root_->menu()->exec(QPoint(x, y));
}
