#pragma once
// Inside the layer: the event watcher every control installs on its widget.
#include <QObject>

class QWidget;
class TControl;

// Turns the widget's mouse, key and resize events into the control's events, each handler in
// the guard; a key or click that belongs to a child control is left to that child.
class ControlHooks : public QObject {
public:
    explicit ControlHooks(TControl* control);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The control a widget belongs to (the widget itself or its nearest marked ancestor).
    static TControl* controlOf(const QWidget* widget);
    static void mark(QWidget* widget, TControl* control);

private:
    bool ownsTarget(QWidget* target) const;
    TControl* control_;
};

#include "platform/vcl/types.h"

// The typed character as the key handlers see it: ASCII as is, other characters as their
// Windows-1251 byte, 0 when there is none.
char keyCharOf(const QString& text);

// A key press is one key however often it arrives: Qt passes a key that a widget leaves
// unhandled on to the widget's parent, and each watcher sees it again there. The application
// marks each key press while Qt delivers it (KeyDeliveryScope); a watcher asks whether it has
// seen the press of the present delivery already. Nothing is kept once a delivery is over, so a
// press that closes its window, and so never gets its release, leaves nothing for the next one.
enum class KeyWatcher { FormPreview, Controls };

// While it lives, the key event is being delivered. The same event passed on inside its own
// delivery (a widget that hands its key to a part of it) stays the one delivery.
class KeyDeliveryScope {
public:
    explicit KeyDeliveryScope(const QEvent* keyEvent);
    ~KeyDeliveryScope();
    KeyDeliveryScope(const KeyDeliveryScope&) = delete;
    KeyDeliveryScope& operator=(const KeyDeliveryScope&) = delete;

private:
    bool opened_ = false;
};

// True when the watcher has seen the key being delivered already, at a widget that `to` is an
// ancestor of (or at one destroyed since); otherwise notes `to` as where the watcher saw it. A
// key not delivered through the layer's application counts as new at every widget.
bool keySeenBefore(KeyWatcher watcher, const QEvent* keyEvent, QWidget* to);
