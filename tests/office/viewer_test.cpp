// Showing a saved document through the desktop's opener, started without waiting for it: the
// interface goes on handling events while the opener runs, an opener that fails is reported once
// as "Word не найден" when it ends, one that cannot be started at once, and the document stays
// saved whatever the opener does.
#include "platform/office/errors.h"
#include "platform/office/word.h"
#include "platform/os/files.h"
#include "platform/vcl/programs.h"
#include "platform/vcl/scripted_dialogs.h"

#include "office_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

using namespace office_test;
using namespace std::chrono_literals;

namespace {

// An opener stand-in: it notes the file it was given, then waits until the test lets it end
// (a file named "end<status>" appears) and ends with that status. One that is never let go ends
// when its folder goes at the end of the test.
std::string writeOpener(const TempFolder& folder, int status)
{
    const std::string code = std::to_string(status);
    const std::string path = folder / ("opener" + code);
    os::writeFileAtomically(path, "#!/bin/sh\nprintf '%s' \"$1\" > '" + folder.path() + "opened'\n"
                                      + "while [ ! -e '" + folder.path() + "end" + code
                                      + "' ] && [ -d '" + folder.path() + "' ]; do sleep 0.02; "
                                      + "done\nexit " + code + "\n");
    EXPECT_EQ(::chmod(path.c_str(), 0755), 0);
    return path;
}

class Viewer : public ::testing::Test {
protected:
    // Saves a small document and asks to show it through the opener.
    void printWith(office::DocumentViewer& viewer)
    {
        office::WordApplication word(viewer);
        office::Document& document = word.Documents().Add();
        document.Tables().Add(document.Range(), 1, 1);
        document.Tables().Item(1).Cell(1, 1).Range().setText("один");
        document.SaveAs(path);
        word.setVisible(true);
    }
    void letEnd(int status)
    {
        os::writeFileAtomically(folder / ("end" + std::to_string(status)), "");
    }
    bool openerHasTheFile() { return os::fileExists(folder / "opened"); }
    // Lets the message loop run through a few more rounds of a timer.
    void handleEventsAWhile()
    {
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }, 10000));
    }
    void expectTheDocumentKept()
    {
        EXPECT_EQ(office::RtfDocument::open(path).cellText(1, 1, 1), "один");
    }

    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TempFolder folder;
    const std::string path = folder / "Perechen.doc";
    // The control layer's start, noting each end it reports.
    std::vector<os::StartOutcome> ends;
    office::ProgramStart start =
        [this](const std::string& program, const std::vector<std::string>& arguments,
               std::chrono::milliseconds patience, std::function<void(os::StartOutcome)> ended) {
            return startProgram(program, arguments, patience, [this, ended](os::StartOutcome o) {
                ends.push_back(o);
                ended(o);
            });
        };
};

TEST_F(Viewer, AnOpenerThatFailsIsReportedOnceWhenItEndsWhileTheInterfaceGoesOn)
{
    struct Case {
        int status;
        os::StartOutcome end;
        std::vector<std::string> errors;
    } cases[] = {
        {3, os::StartOutcome::Failed, {"Word не найден"}},
        {0, os::StartOutcome::Succeeded, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        dialogs.clear();
        ends.clear();
        office::DesktopViewer viewer(start, writeOpener(folder, c.status));
        printWith(viewer);  // returns while the opener is still running
        ASSERT_TRUE(QTest::qWaitFor([&] { return openerHasTheFile(); }, 10000));
        EXPECT_EQ(readFile(folder / "opened"), path);
        handleEventsAWhile();
        EXPECT_TRUE(ends.empty()) << "the opener runs on, and the interface with it";
        EXPECT_TRUE(dialogs.shown().empty()) << "nothing is said before the opener ends";

        letEnd(c.status);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, 10000));
        handleEventsAWhile();
        EXPECT_EQ(ends, std::vector<os::StartOutcome>{c.end});
        EXPECT_EQ(dialogs.errors(), c.errors);
        EXPECT_TRUE(dialogs.messages().empty());
        expectTheDocumentKept();
        ::unlink((folder / "opened").c_str());
    }
}

TEST_F(Viewer, AnOpenerStillRunningAfterThePatienceIsTakenAsShowingTheFile)
{
    office::DesktopViewer viewer(start, writeOpener(folder, 4), 100ms);
    printWith(viewer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, 10000));
    EXPECT_EQ(ends, std::vector<os::StartOutcome>{os::StartOutcome::StillRunning});
    ASSERT_TRUE(QTest::qWaitFor([&] { return openerHasTheFile(); }, 10000));
    letEnd(4);  // a failure after the patience is no longer watched
    handleEventsAWhile();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(dialogs.errors().empty());
    expectTheDocumentKept();
}

TEST_F(Viewer, AnOpenerThatCannotBeStartedIsReportedAtOnce)
{
    office::DesktopViewer viewer(start, folder / "no-such-opener");
    try {
        printWith(viewer);
        ADD_FAILURE() << "a viewer that could not start was reported as success";
    } catch (const office::ViewerError& e) {
        EXPECT_STREQ(e.what(), "Word не найден");
    }
    handleEventsAWhile();
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(dialogs.shown().empty());
    expectTheDocumentKept();
}

}  // namespace
