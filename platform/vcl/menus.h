#pragma once
// Menus: the main menu of a form, nested submenus, separators, items made at run time, and
// pop-up menus. Captions are plain text ("&" shows as "&", "-" is text; separators are made
// with AddSeparator()).
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/types.h"

class QAction;
class QMenu;
class QMenuBar;
class TForm;

class TMenuItem : public TObject {
public:
    // An item not yet in a menu; Add() it to a menu or item, which then owns it.
    explicit TMenuItem(const std::string& caption = "");
    ~TMenuItem() override;
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    std::string Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    // Own flag; a hidden item (or submenu) is not shown.
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool IsSeparator() const { return separator_; }

    // Sub-items. Add/Insert take ownership; Delete and Clear destroy the items.
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Add(TMenuItem* item);
    // Makes and appends an item with that caption, tag and handler.
    TMenuItem* Add(const std::string& caption, TNotifyEvent onClick = {}, int tag = 0);
    TMenuItem* AddSeparator();
    void Insert(int index, TMenuItem* item);
    void Delete(int index);
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return parent_; }

    // Runs OnClick from code, whatever the visibility of the item or its menus (nothing when
    // the item is disabled or has no handler). An exception goes on to the caller.
    void Click();

    // A chosen item: its command. A submenu: runs every time it opens, before it is shown,
    // and items added then show in that same opening.
    TNotifyEvent OnClick;

    QAction* action() const { return action_; }
    // The drop-down of a submenu (made when the first sub-item is added), or nullptr.
    QMenu* menu() const { return menu_; }

private:
    friend class TMainMenu;
    friend class TPopupMenu;
    struct SeparatorTag {};
    explicit TMenuItem(SeparatorTag);
    void ensureMenu();
    void userTriggered();
    void aboutToOpen();

    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    bool separator_ = false;
    TMenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
    QAction* action_;
    QMenu* menu_ = nullptr;
    QMenuBar* bar_ = nullptr;  // set on the root of a main menu: its sub-items go on the bar
};

// The menu bar of a form: `MainMenu1 = new TMainMenu(this); N1 = MainMenu1->Items()->Add("Перечень");`
// The form owns it. Top-level items are its root's sub-items; an item without sub-items on the
// bar is a command.
class TMainMenu : public TObject {
public:
    explicit TMainMenu(TForm* form);
    ~TMainMenu() override;
    TMenuItem* Items() const { return root_.get(); }
    QMenuBar* menuBar() const { return bar_; }

private:
    friend class TMenuItem;
    std::unique_ptr<TMenuItem> root_;
    QMenuBar* bar_;
};

// A menu built at run time and shown with Popup(x, y) at screen coordinates; modal while open.
// Keep it as a plain member of the form (`TPopupMenu PopupMenu1;`).
class TPopupMenu : public TObject {
public:
    TPopupMenu();
    ~TPopupMenu() override;
    TMenuItem* Items() const { return root_.get(); }
    // Shows the menu and returns when it closes (an empty menu shows nothing). The chosen
    // item's OnClick runs before Popup returns.
    void Popup(int x, int y);

private:
    std::unique_ptr<TMenuItem> root_;
};
