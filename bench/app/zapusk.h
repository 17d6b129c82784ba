#pragma once
// What every window benchmark starts with: Qt's offscreen platform (unless the caller's
// environment names another), the application object, and the scripted dialog service, whose
// record a benchmark checks for messages that its run must not show.
#include "platform/vcl/forms.h"
#include "platform/vcl/scripted_dialogs.h"

#include <chrono>

namespace bench_app {

// A measured time in milliseconds.
inline double ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

class Zapusk {
public:
    Zapusk(int& argc, char** argv);
    Zapusk(const Zapusk&) = delete;
    Zapusk& operator=(const Zapusk&) = delete;

private:
    // Sets the platform before the application object reads it.
    struct Platforma {
        Platforma();
    } platforma_;
    TApplication prilozhenie_;

public:
    ScriptedDialogs dialogi;

private:
    ScopedDialogService podmena_{dialogi};
};

}  // namespace bench_app
