#pragma once
// The one guard every event handler runs in. An exception escaping the handler is shown in the
// default error box of the dialog service, the handler ends there, and the program goes on; no
// exception ever crosses Qt's event loop.
#include <exception>
#include <functional>
#include <utility>

// Runs the action; returns false when it ended with an exception (already shown).
bool runGuarded(const std::function<void()>& action);

// Shows the exception's message in the default error box (unknown exceptions get a generic text).
void showException(const std::exception& error);

// Runs an event's handler (nothing when it is empty) from a copy of it: a handler may replace
// its own event while it runs, which frees the one stored in the control. For events raised by
// code; an exception goes on to the caller.
template <class Handler, class... Args>
void callHandler(const Handler& handler, Args&&... args)
{
    if (!handler)
        return;
    const Handler run = handler;
    run(std::forward<Args>(args)...);
}

// The same in the guard, for events the user or Qt raised; false when the handler ended with an
// exception (already shown).
template <class Handler, class... Args>
bool runUserHandler(const Handler& handler, Args&&... args)
{
    if (!handler)
        return true;
    const Handler run = handler;
    return runGuarded([&] { run(std::forward<Args>(args)...); });
}
