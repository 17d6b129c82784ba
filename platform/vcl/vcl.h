#pragma once
// The control layer: Korvel's windows are written against these classes only; only this layer
// includes Qt widget headers.
//
// Conventions
// - Names are the original class library's (TForm, TButton, TStringGrid, TMenuItem, ...).
//   Properties are getter/setter pairs: Caption() / setCaption(...), Cells(c, r) /
//   setCells(c, r, text), ItemIndex() / setItemIndex(i). Strings are UTF-8 std::string and
//   always plain text (no markup, "&" shows as "&").
// - Events are public std::function members named as in the original library, taking the
//   Sender first: OnKeyPress(Sender, char& Key), OnSelectCell(Sender, col, row, bool&
//   CanSelect), OnDrawCell(Sender, col, row, TRect, TGridDrawState), OnClose(Sender,
//   TCloseAction&). A window binds its methods with `handler` (bind.h), one line per event:
//   `Button1->OnClick = handler(this, &TForm2::Button1Click);`.
// - A window derives from TForm and makes its controls in its constructor as raw-pointer
//   members, one row a line with the layout helpers (layout.h):
//   `Edit22 = placeLabeled<TEdit>(OsnovnList, "Таб №", {8, 12}, {56, 8, 80, 21});`, or
//   `StringGrid1 = new TStringGrid(this); StringGrid1->setAlign(alClient);`.
//   The parent owns its children (a control on a panel: `new TButton(Panel1)`); never delete a
//   control. Geometry is Left/Top/Width/Height in pixels relative to the parent's client area;
//   SetBounds sets all four; Align/Anchors lay out as the original library does.
// - Which events a change from code raises against a user's change is listed at the top of
//   stdctrls.h, extctrls.h and grid.h. Events raised by a change from code run directly inside
//   the setter, so an exception from the handler goes on to the code that made the change.
// - The guard (guard.h): every event raised by the user or by Qt (clicks, keys, close box,
//   painting) runs its handler in runGuarded: an exception is shown in the default error box
//   and the program goes on. Run start-up code that must not stop the program the same way:
//   `runGuarded([&] { FormCreate(this); });`.
// - The dialog service (dialogs.h): ShowMessage / dialogs().askYesNo / dialogs().showError,
//   TOpenDialog and TOpenPictureDialog. Tests install ScriptedDialogs (scripted_dialogs.h)
//   with ScopedDialogService and read the texts it recorded.
// - The application (forms.h): `TApplication app(argc, argv);` then
//   `Application->CreateForm<TForm1>(state)` in order; the first form is the main window and
//   closing it ends Run(); other forms hide on close and keep their contents.
//   Visible is the control's own flag; TForm::Show() runs OnShow synchronously only when the
//   form was hidden. Screen->Width()/Height(), Application->ProgramFolder().
// - Menus (menus.h): `N1 = MainMenu1->Items()->Add("Перечень"); N1_1 = N1->Add("Поиск",
//   handler(this, &TForm1::N1_1Click)); N1->AddSeparator();`; Click() runs the handler even
//   when the item is hidden; a submenu's OnClick runs every time it opens.
#include "platform/vcl/bind.h"
#include "platform/vcl/busy_cursor.h"
#include "platform/vcl/control.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/grid.h"
#include "platform/vcl/guard.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/pages.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/strings.h"
#include "platform/vcl/toolbars.h"
#include "platform/vcl/types.h"
