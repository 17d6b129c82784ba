#pragma once
// Starting other programs: always with an argument vector, never through a shell.
#include <string>
#include <vector>

namespace os {

// Starts the program (looked up on PATH when the name has no "/") with the given arguments and
// working folder, its standard streams on /dev/null, and does not wait for it. Returns false when
// the program could not be started (not found, not executable); the child is never left a zombie.
bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder = std::string());

}  // namespace os
