#pragma once
// Control rows in one line each: a control at its bounds, a label with its control, a group or
// panel holding more rows, and a page of a page control. The helpers only shorten: every control
// stands exactly at the Left/Top/Width/Height given, in pixels relative to its parent's client
// area; nothing is moved, aligned or sized after the fact.
//
//     TTabSheet* OsnovnList = addPage(PageControl1, "Основные параметры");
//     Edit22 = placeLabeled<TEdit>(OsnovnList, "Таб №", {8, 12}, {56, 8, 80, 21});
//     CheckBox1 = place<TCheckBox>(OsnovnList, "НЕ РАБОТАЕТ", {150, 10, 100, 17});
//     GroupBox1 = place<TGroupBox>(OsnovnList, "Паспортные данные", {8, 200, 577, 150});
//     Edit5 = placeLabeled<TEdit>(GroupBox1, "Паспорт   №", {8, 24}, {80, 20, 100, 21});
//     RadioGroup1 = place<TRadioGroup>(OsnovnList, "Пол", {300, 40, 160, 40});
//     RadioGroup1->Items().Assign({"Мужской", "Женский"});
//
// Handlers are bound on the next line with `handler` (bind.h).
#include <concepts>
#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/pages.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/toolbars.h"

// A control's place in its parent's client area, as the window's description gives it.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Controls that take a caption: labels, buttons, check boxes, radio buttons, group boxes,
// radio groups, panels, speed buttons, tab sheets.
template <class Control>
concept Captioned = requires(Control& control, const std::string& text)
{
    control.setCaption(text);
};

// A new control of that kind on the parent, at the bounds.
template <std::derived_from<TControl> Control>
Control* place(TWinControl* parent, TBounds at)
{
    auto* control = new Control(parent);
    control->SetBounds(at.Left, at.Top, at.Width, at.Height);
    return control;
}

// A new captioned control on the parent, at the bounds. A label keeps the bounds given when its
// caption is narrower, and widens to a longer one (its AutoSize).
template <std::derived_from<TControl> Control>
requires Captioned<Control> Control* place(TWinControl* parent, const std::string& caption,
                                           TBounds at)
{
    auto* control = new Control(parent);
    control->SetBounds(at.Left, at.Top, at.Width, at.Height);
    control->setCaption(caption);
    return control;
}

// A label whose top left corner stands at the point and whose size is its caption's.
inline TLabel* placeLabel(TWinControl* parent, const std::string& caption, TPoint at)
{
    return place<TLabel>(parent, caption, {at.X, at.Y, 0, 0});
}

// A label at its point and, made after it, the control it names at the control's bounds: one
// row of a form. The label is the parent's child like the control (it goes with the parent);
// pass `label` to keep it, for example to hide it with the control.
template <std::derived_from<TControl> Control>
Control* placeLabeled(TWinControl* parent, const std::string& caption, TPoint labelAt, TBounds at,
                      TLabel** label = nullptr)
{
    TLabel* made = placeLabel(parent, caption, labelAt);
    if (label)
        *label = made;
    return place<Control>(parent, at);
}

// A new page at the end of the page control, with its tab caption; it fills the page area.
inline TTabSheet* addPage(TPageControl* pages, const std::string& caption)
{
    auto* page = new TTabSheet(pages);
    page->setCaption(caption);
    return page;
}

// A new speed button at the end of the tool bar, which lays it out (flat, as on every tool bar),
// with its caption (none for a button that shows a picture) and its hint.
inline TSpeedButton* addToolButton(TToolBar* bar, const std::string& caption,
                                   const std::string& hint = {})
{
    auto* button = new TSpeedButton(bar);
    if (!caption.empty())
        button->setCaption(caption);
    if (!hint.empty())
        button->setHint(hint);
    return button;
}
