// Zentaf, the first-run configurator: takes no arguments, works on its own folder.
#include "configurator/pervyj_zapusk.h"

#include "platform/os/files.h"

#include <exception>
#include <iostream>

int main()
{
    try {
        return pervyjZapusk(os::programFolder(), std::cerr);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return kOshibka;
    }
}
