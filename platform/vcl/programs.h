#pragma once
// Starting another program from the interface without waiting for it: the interface goes on
// handling events while the program runs, and learns how it ended from the message loop.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/process.h"

// Starts the program as os::startDetached does (argument vector, no shell) and returns at once:
// false when it could not be started. Otherwise `ended` runs once, later, from the message loop
// and in the guard (an exception it raises is shown in the default error box): with Succeeded or
// Failed when the program ends within `patience`, or with StillRunning once `patience` has passed
// (the program goes on, no longer watched). Needs the application object.
bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                  std::chrono::milliseconds patience, std::function<void(os::StartOutcome)> ended);
