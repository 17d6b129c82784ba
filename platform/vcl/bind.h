#pragma once
// Binding a window's method to a control's event: one overload of `handler` per event shape, so
// that a window's constructor reads as a list of controls and their handlers:
//
//     Button2->OnClick = handler(this, &TForm2::Button2Click);
//     StringGrid1->OnSelectCell = handler(this, &TForm2::StringGrid1SelectCell);
//     N1_1 = N1->Add("Поиск", handler(this, &TForm1::N1_1Click));   // a menu item
//     OnClose = handler(this, &TForm2::FormClose);
//
// The method's own signature picks the shape; a method of the wrong shape for the event does not
// compile. The window must outlive the control (it does: the window owns its controls). The
// handler runs the way the event runs it (in the guard for a user's action), as a lambda would.
#include <concepts>

#include "platform/vcl/forms.h"
#include "platform/vcl/grid.h"
#include "platform/vcl/types.h"

// The method may be declared in a base class of the window.
template <class Window, class Owner>
concept WindowMethodOf = std::derived_from<Window, Owner>;

// OnClick, OnDblClick, OnChange, OnShow, OnResize, OnClickCheck, a menu item's OnClick.
template <class Window, class Owner>
requires WindowMethodOf<Window, Owner> TNotifyEvent handler(Window* window,
                                                            void (Owner::*method)(TObject* Sender))
{
    return [window, method](TObject* sender) { (window->*method)(sender); };
}

// OnKeyPress of a control or of the window.
template <class Window, class Owner>
requires WindowMethodOf<Window, Owner>
    TKeyPressEvent handler(Window* window, void (Owner::*method)(TObject* Sender, char& Key))
{
    return [window, method](TObject* sender, char& key) { (window->*method)(sender, key); };
}

// A string grid's OnSelectCell.
template <class Window, class Owner>
requires WindowMethodOf<Window, Owner> TSelectCellEvent
handler(Window* window, void (Owner::*method)(TObject* Sender, int ACol, int ARow, bool& CanSelect))
{
    return [window, method](TObject* sender, int col, int row, bool& canSelect) {
        (window->*method)(sender, col, row, canSelect);
    };
}

// A string grid's OnDrawCell.
template <class Window, class Owner>
requires WindowMethodOf<Window, Owner> TDrawCellEvent handler(
    Window* window,
    void (Owner::*method)(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State))
{
    return [window, method](TObject* sender, int col, int row, TRect rect, TGridDrawState state) {
        (window->*method)(sender, col, row, rect, state);
    };
}

// A string grid's OnSetEditText.
template <class Window, class Owner>
requires WindowMethodOf<Window, Owner>
    TSetEditEvent handler(Window* window, void (Owner::*method)(TObject* Sender, int ACol, int ARow,
                                                                const std::string& Value))
{
    return [window, method](TObject* sender, int col, int row, const std::string& value) {
        (window->*method)(sender, col, row, value);
    };
}

// A window's OnClose.
template <class Window, class Owner>
requires WindowMethodOf<Window, Owner> TCloseEvent
handler(Window* window, void (Owner::*method)(TObject* Sender, TCloseAction& Action))
{
    return [window, method](TObject* sender, TCloseAction& action) {
        (window->*method)(sender, action);
    };
}
