#pragma once
// The one guard every event handler runs in. An exception escaping the handler is shown in the
// default error box of the dialog service, the handler ends there, and the program goes on; no
// exception ever crosses Qt's event loop.
#include <exception>
#include <functional>

// Runs the action; returns false when it ended with an exception (already shown).
bool runGuarded(const std::function<void()>& action);

// Shows the exception's message in the default error box (unknown exceptions get a generic text).
void showException(const std::exception& error);
