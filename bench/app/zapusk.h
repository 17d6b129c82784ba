#pragma once
// What every window benchmark starts with: Qt's offscreen platform (unless the caller's
// environment names another), the application object, and the scripted dialog service, whose
// record a benchmark checks for messages that its run must not show.
#include "platform/vcl/forms.h"
#include "platform/vcl/scripted_dialogs.h"

#include <chrono>
#include <functional>
#include <vector>

namespace bench_app {

// A measured time in milliseconds.
inline double ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The median of the times (of an even count, the upper of the middle two); 0 for none.
double mediana(std::vector<double> vremena);

// The median time of `raz` runs of `shag`, each after `podgotovka(i)`, which is not timed.
double mediana(int raz, const std::function<void(int)>& podgotovka,
               const std::function<void()>& shag);

// The median time of `raz` runs of `shag`.
double mediana(int raz, const std::function<void()>& shag);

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
