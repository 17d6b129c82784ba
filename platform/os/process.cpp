#include "platform/os/process.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace os {

namespace {

void closeBoth(int fds[2])
{
    if (fds[0] >= 0)
        ::close(fds[0]);
    if (fds[1] >= 0)
        ::close(fds[1]);
}

// Starts the program as a grandchild that init adopts, so it never becomes a zombie of ours.
// With exitReport[1] >= 0 one more process stands between: it waits for the program and writes
// its wait status there. False when the program could not be started.
bool launch(const std::string& program, const std::vector<std::string>& arguments,
            const std::string& workingFolder, int exitReport[2])
{
    // Everything the children need is prepared before fork: after it only async-signal-safe
    // calls are made.
    std::vector<std::string> argvStrings;
    argvStrings.push_back(program);
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        return false;
    int report[2];  // the program's process writes errno here when exec fails; EOF means it started
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(devNull);
        return false;
    }

    pid_t child = ::fork();
    if (child < 0) {
        ::close(devNull);
        closeBoth(report);
        return false;
    }
    if (child == 0) {
        // The intermediate child exits at once, so what it starts is adopted by init.
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild != 0)
            ::_exit(grandchild < 0 ? 1 : 0);
        // Also the process that waits holds none of the caller's standard streams: a caller whose
        // output is read to its end (a test runner, a pipe) is not kept waiting for the program.
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        if (exitReport[1] >= 0) {
            pid_t programProcess = ::fork();
            if (programProcess < 0) {
                int e = errno;
                (void)!::write(report[1], &e, sizeof e);
                ::_exit(1);
            }
            if (programProcess > 0) {
                ::close(report[1]);  // EOF then tells only of the program's exec
                ::close(exitReport[0]);
                int status = 0;
                while (::waitpid(programProcess, &status, 0) < 0 && errno == EINTR) {
                }
                (void)!::write(exitReport[1], &status, sizeof status);
                ::_exit(0);
            }
        }
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) {
            int e = errno;
            (void)!::write(report[1], &e, sizeof e);
            ::_exit(127);
        }
        ::execvp(argv[0], argv.data());
        int e = errno;
        (void)!::write(report[1], &e, sizeof e);
        ::_exit(127);
    }

    ::close(devNull);
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    while ((n = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

}  // namespace

bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder)
{
    int noReport[2] = {-1, -1};
    return launch(program, arguments, workingFolder, noReport);
}

WatchedProgram::WatchedProgram(WatchedProgram&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_)
{
}

WatchedProgram& WatchedProgram::operator=(WatchedProgram&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
    }
    return *this;
}

WatchedProgram::~WatchedProgram()
{
    if (fd_ >= 0)
        ::close(fd_);
}

StartOutcome WatchedProgram::outcome()
{
    if (outcome_)
        return *outcome_;
    int status = 0;
    ssize_t n = -1;
    if (fd_ >= 0) {
        while ((n = ::read(fd_, &status, sizeof status)) < 0 && errno == EINTR) {
        }
    }
    if (n == static_cast<ssize_t>(sizeof status))
        outcome_ = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? StartOutcome::Succeeded
                                                                 : StartOutcome::Failed;
    else
        outcome_ = StartOutcome::StillRunning;
    return *outcome_;
}

std::optional<WatchedProgram> startWatched(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::string& workingFolder)
{
    int exitReport[2];
    if (::pipe2(exitReport, O_CLOEXEC) != 0)
        return std::nullopt;
    bool started = launch(program, arguments, workingFolder, exitReport);
    ::close(exitReport[1]);
    if (!started) {
        ::close(exitReport[0]);
        return std::nullopt;
    }
    return WatchedProgram(exitReport[0]);
}

StartOutcome startAndWait(const std::string& program, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds patience, const std::string& workingFolder)
{
    std::optional<WatchedProgram> watched = startWatched(program, arguments, workingFolder);
    if (!watched)
        return StartOutcome::NotStarted;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{watched->endDescriptor(), POLLIN, 0};
        int ready = ::poll(&wait, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return StartOutcome::
                StillRunning;  // still running when patience ran out: it has started
        return watched->outcome();
    }
}

}  // namespace os
