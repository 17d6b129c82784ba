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

// A key event that Qt passes on from a child to its parent arrives again at the parent; this
// tells such a second delivery (same event, target an ancestor of the first target) apart.
// Each caller keeps its own record.
struct KeyDelivery {
    const void* event = nullptr;
    QWidget* target = nullptr;
    bool isPropagated(const void* keyEvent, QWidget* to);
    // Called at every key release: the next press is a new event even at the same address.
    void reset() { event = nullptr, target = nullptr; }
};

// The record the controls' key handlers share.
KeyDelivery& controlKeyDelivery();
