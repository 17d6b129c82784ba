/*
 * Sets up a window benchmark's application on the offscreen platform and times repeated steps by
 * their median.
 */
#include "bench/app/zapusk.h"

#include <algorithm>
#include <cstdlib>

namespace bench_app {

Zapusk::Platforma::Platforma()
{
    // An overwrite flag of 0 keeps a platform the caller's environment already names.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

Zapusk::Zapusk(int& argc, char** argv) : prilozhenie_(argc, argv) {}

double mediana(std::vector<double> vremena)
{
    if (vremena.empty())
        return 0;
    // nth_element only places the middle element. With four times this is index 2, the upper
    // middle one.
    std::nth_element(vremena.begin(), vremena.begin() + vremena.size() / 2, vremena.end());
    return vremena[vremena.size() / 2];
}

double mediana(int raz, const std::function<void(int)>& podgotovka,
               const std::function<void()>& shag)
{
    std::vector<double> vremena;
    for (int i = 0; i < raz; ++i) {
        podgotovka(i);
        const auto t0 = std::chrono::steady_clock::now();
        shag();
        vremena.push_back(ms(std::chrono::steady_clock::now() - t0));
    }
    return mediana(std::move(vremena));
}

double mediana(int raz, const std::function<void()>& shag)
{
    return mediana(
        raz, [](int) {}, shag);
}

}  // namespace bench_app
