#pragma once
// Helpers for tests that drive controls as a user does on Qt's offscreen platform.
#include <QTest>
#include <QWidget>

#include "platform/vcl/forms.h"
#include "platform/vcl/scripted_dialogs.h"

// Shows the form and waits until it is on the (offscreen) screen, so clicks and keys reach it.
inline void showAndWait(TForm& form)
{
    form.Show();
    QWidget* window = form.widget();
    window->activateWindow();
    (void)QTest::qWaitForWindowExposed(window);
}

// Gives the control's widget the keyboard focus.
inline void focus(TControl& control)
{
    control.widget()->activateWindow();
    control.widget()->setFocus(Qt::OtherFocusReason);
}

// Counts how often a handler ran.
struct Counter {
    int count = 0;
    TNotifyEvent handler()
    {
        return [this](TObject*) { ++count; };
    }
};
