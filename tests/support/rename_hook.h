#pragma once
// A step run before every rename the program makes, for the tests that stop or slow a save
// between the renames of its set. The test program's own `rename` stands in for the system's
// (link rename_hook.cpp into the test program); with no step set it renames at once.
#include <functional>

namespace renameHook {

// The step runs with the number of renames made before this one, counted from the call.
void set(std::function<void(int made)> step);
void clear();

}  // namespace renameHook
