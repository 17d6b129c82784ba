/*
 * Starts external programs through the os process helpers in three ways. Detached starts only
 * report whether the program launched, startAndWait classifies how it ended within a time limit,
 * and watched starts give a descriptor that becomes readable when the program ends. Arguments full
 * of shell syntax check that they reach the program as one literal argument. Missing programs and
 * missing working folders check that start failures are reported.
 */
#include "platform/os/files.h"
#include "platform/os/process.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

TEST(Process, StartsAProgramWithItsArgumentsUntouchedByAnyShell)
{
    TempFolder scratch;
    const std::string& folder = scratch.path();
    // A name full of shell syntax must reach the program as one literal argument.
    std::string name = "a b; touch injected $(echo x)";
    ASSERT_TRUE(os::startDetached("touch", {name}, folder));
    // A detached start does not wait, so the test polls for the file for up to 200 × 10 ms, which
    // is two seconds.
    for (int i = 0; i < 200 && !os::fileExists(folder + name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(os::fileExists(folder + name));
    EXPECT_FALSE(os::fileExists(folder + "injected"));
}

TEST(Process, ReportsAProgramThatCannotBeStarted)
{
    EXPECT_FALSE(os::startDetached("korvel-no-such-program", {}));
    // Both a missing program and a missing working folder must show up as a false return from the
    // start call.
    EXPECT_FALSE(os::startDetached("/bin/true", {}, "/no/such/folder"));
}

}  // namespace

namespace {

TEST(Process, WaitingForAProgramTellsHowItEnded)
{
    using namespace std::chrono_literals;
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
        std::string folder;
        os::StartOutcome expected;
    };
    // A nonzero exit and death by a signal both count as Failed, and failure to start counts as
    // NotStarted. sleep 5 outlasts the 300 ms limit, so it yields StillRunning.
    const Case cases[] = {
        {"true", {}, "", os::StartOutcome::Succeeded},
        {"false", {}, "", os::StartOutcome::Failed},
        {"sh", {"-c", "exit 4"}, "", os::StartOutcome::Failed},
        {"sh", {"-c", "kill -TERM $$"}, "", os::StartOutcome::Failed},
        {"korvel-no-such-program", {}, "", os::StartOutcome::NotStarted},
        {"true", {}, "/no/such/folder", os::StartOutcome::NotStarted},
        {"sleep", {"5"}, "", os::StartOutcome::StillRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program)
                     + (c.arguments.empty() ? "" : " " + c.arguments.back()));
        EXPECT_EQ(os::startAndWait(c.program, c.arguments, 300ms, c.folder), c.expected);
    }
}

TEST(Process, WaitingPassesArgumentsUntouchedByAnyShell)
{
    using namespace std::chrono_literals;
    TempFolder scratch;
    std::string name = "a b; touch injected $(echo x)";
    EXPECT_EQ(os::startAndWait("touch", {name}, 5s, scratch.path()), os::StartOutcome::Succeeded);
    EXPECT_TRUE(os::fileExists(scratch / name)) << "waited for: the file is there at once";
    EXPECT_FALSE(os::fileExists(scratch / "injected"));
}

}  // namespace

namespace {

// A watched program's descriptor tells nothing until the program ends, then how it ended.
TEST(Process, AWatchedProgramsEndIsReadableOnlyOnceItHasEnded)
{
    TempFolder scratch;
    const std::string go = scratch / "go";
    struct Case {
        const char* status;
        os::StartOutcome expected;
    };
    for (const Case& c :
         {Case{"0", os::StartOutcome::Succeeded}, Case{"5", os::StartOutcome::Failed}}) {
        SCOPED_TRACE(c.status);
        ::unlink(go.c_str());
        std::optional<os::WatchedProgram> watched = os::startWatched(
            "sh", {"-c", "while [ ! -e '" + go + "' ]; do sleep 0.02; done; exit " + c.status});
        ASSERT_TRUE(watched.has_value());
        pollfd now{watched->endDescriptor(), POLLIN, 0};
        // A zero-timeout poll returns 0 while the shell is still looping, which shows the
        // descriptor is not readable before the program ends.
        EXPECT_EQ(::poll(&now, 1, 0), 0) << "still running";
        os::writeFileAtomically(go, "");
        pollfd end{watched->endDescriptor(), POLLIN, 0};
        ASSERT_EQ(::poll(&end, 1, 10000), 1);
        EXPECT_EQ(watched->outcome(), c.expected);
        // Asking a second time must give the same answer, so outcome can be read again once the
        // program has ended.
        EXPECT_EQ(watched->outcome(), c.expected) << "asked again";
    }
    EXPECT_FALSE(os::startWatched("korvel-no-such-program", {}).has_value());
    EXPECT_FALSE(os::startWatched("true", {}, "/no/such/folder").has_value());
}

}  // namespace
