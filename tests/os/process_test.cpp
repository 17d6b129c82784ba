#include "platform/os/files.h"
#include "platform/os/process.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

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
    for (int i = 0; i < 200 && !os::fileExists(folder + name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(os::fileExists(folder + name));
    EXPECT_FALSE(os::fileExists(folder + "injected"));
}

TEST(Process, ReportsAProgramThatCannotBeStarted)
{
    EXPECT_FALSE(os::startDetached("korvel-no-such-program", {}));
    EXPECT_FALSE(os::startDetached("/bin/true", {}, "/no/such/folder"));
}

}  // namespace
