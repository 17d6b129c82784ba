#pragma once
// Starting other programs: always with an argument vector, never through a shell.
#include <chrono>
#include <optional>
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

// A program started by startWatched: its descriptor becomes readable once the program has ended,
// and outcome() then tells how. Closing it (destroying the object) stops watching; the program
// goes on.
class WatchedProgram {
public:
    WatchedProgram(WatchedProgram&& other) noexcept;
    WatchedProgram& operator=(WatchedProgram&& other) noexcept;
    ~WatchedProgram();

    // For poll() or an event loop's watch on reading.
    int endDescriptor() const { return fd_; }
    // Once the descriptor is readable: Succeeded or Failed; StillRunning when the end could not
    // be learnt (the process that waits for the program was killed). Reads the report once; later
    // calls give the same answer. Before the end it waits for it.
    StartOutcome outcome();

private:
    friend std::optional<WatchedProgram>
    startWatched(const std::string&, const std::vector<std::string>&, const std::string&);
    explicit WatchedProgram(int fd) : fd_(fd) {}
    int fd_;
    std::optional<StartOutcome> outcome_;
};

// Starts the program as startDetached does and returns at once; nothing when it could not be
// started. A process of its own waits for the program and reports its end, so the caller need not
// wait and the program is never left a zombie.
std::optional<WatchedProgram> startWatched(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::string& workingFolder = std::string());

// Starts the program as startWatched does and waits up to `patience` for it to end, for
// programs that hand their work on and report at once whether they could (a desktop opener).
StartOutcome startAndWait(const std::string& program, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds patience,
                          const std::string& workingFolder = std::string());

}  // namespace os
