/*
 * Runs an action and turns any exception it throws into an error box, so the caller sees only true
 * or false.
 */
#include "platform/vcl/guard.h"

#include "platform/vcl/dialogs.h"

void showException(const std::exception& error)
{
    dialogs().showError(error.what());
}

bool runGuarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        try {
            showException(error);
        } catch (...) {
            // The error box itself failed; nothing more can be shown.
        }
    } catch (...) {
        // Exceptions not derived from std::exception carry no message, so a fixed text is shown.
        try {
            dialogs().showError("Неизвестная ошибка");
        } catch (...) {
        }
    }
    return false;
}
