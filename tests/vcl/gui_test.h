#pragma once
// Helpers for tests that drive controls as a user does on Qt's offscreen platform.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <new>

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

// Presses a key without releasing it, as when the press closes its window, the event built in the
// same storage every time: consecutive presses from the window system are built at one place of
// the event loop's stack, so a watcher that told events apart by their address took the second
// for the first one passed on.
class KeyPressAtOnePlace {
public:
    void press(QWidget* to, Qt::Key key, const QString& text)
    {
        auto* event = new (storage_) QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, event);
        event->~QKeyEvent();
    }

private:
    alignas(QKeyEvent) unsigned char storage_[sizeof(QKeyEvent)];
};
