#include "bench/app/zapusk.h"

#include <cstdlib>

namespace bench_app {

Zapusk::Platforma::Platforma()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

Zapusk::Zapusk(int& argc, char** argv) : prilozhenie_(argc, argv) {}

}  // namespace bench_app
