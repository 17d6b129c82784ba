#pragma once
// Starting other programs: always with an argument vector, never through a shell.
#include <chrono>
#include <string>
#include <vector>

namespace os {

// Starts the program (looked up on PATH when the name has no "/") with the given arguments and
// working folder, its standard streams on /dev/null, and does not wait for it. Returns false when
// the program could not be started (not found, not executable); the child is never left a zombie.
bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder = std::string());

enum class StartOutcome {
    NotStarted,    // not found, not executable, or the working folder is missing
    Failed,        // it ended with a non-zero status or by a signal
    Succeeded,     // it ended with status 0
    StillRunning,  // it had not ended when the patience ran out; it goes on, detached
};

// Starts the program as startDetached does and waits up to `patience` for it to end, for
// programs that hand their work on and report at once whether they could (a desktop opener).
StartOutcome startAndWait(const std::string& program, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds patience,
                          const std::string& workingFolder = std::string());

}  // namespace os
