// Opening and saving whole documents: torn files refused, a link under the output name replaced.
// What the user is told when nothing can show the saved document: viewer_test.cpp.
#include "platform/office/errors.h"
#include "platform/office/word.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"

#include "office_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace office_test;

namespace {

TEST(Documents, ATornTemplateIsRefusedNamingTheFile)
{
    const std::string whole = readFile(fixture("tables.rtf"));
    ASSERT_TRUE(office::RtfDocument::fromBytes(whole, "tables.rtf").tableCount() > 0);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"without its last brace", whole.substr(0, whole.rfind('}'))},
        {"the opening alone", "{\\rtf"},
        {"a brace too many", whole.substr(0, whole.rfind('}')) + "}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder / "Шаблон.rtf";
        os::writeFileAtomically(path, c.bytes);
        RecordingViewer viewer;
        office::WordApplication word(viewer);
        try {
            word.Documents().Open(path);
            ADD_FAILURE() << "a torn template was opened";
        } catch (const os::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_EQ(word.Documents().Count(), 0);
        EXPECT_EQ(os::listFolder(folder.path()), std::vector<std::string>{"Шаблон.rtf"})
            << "nothing written";
    }
}

TEST(Documents, ASaveOntoALinkReplacesTheLinkAndLeavesWhatItPointedTo)
{
    TempFolder output;
    TempFolder elsewhere;
    const std::string pointed = elsewhere / "config.ini";
    os::writeFileAtomically(pointed, "keep me");
    const std::string path = output / "Иванов Иван.doc";
    ASSERT_EQ(::symlink(pointed.c_str(), path.c_str()), 0);

    RecordingViewer viewer;
    office::WordApplication word(viewer);
    office::Document& document = word.Documents().Add();
    document.Tables().Add(document.Range(), 1, 1);
    document.Tables().Item(1).Cell(1, 1).Range().setText("Иванов");
    document.SaveAs(path);

    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(office::RtfDocument::open(path).cellText(1, 1, 1), "Иванов");
    EXPECT_EQ(readFile(pointed), "keep me");
}

}  // namespace
