// Opening and saving whole documents: torn files refused, a link under the output name replaced.
// What the user is told when nothing can show the saved document: viewer_test.cpp.
#include "platform/office/errors.h"
#include "platform/office/rtf_document.h"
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
    // The whole fixture must parse with tables first, so each refusal below comes from the tear
    // alone.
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
    // Each case gets its own folder, so the listing check sees only that case's file.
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
        // A refused open adds no document, and the folder still holds only the template.
        EXPECT_EQ(word.Documents().Count(), 0);
        EXPECT_EQ(os::listFolder(folder.path()), std::vector<std::string>{"Шаблон.rtf"})
            << "nothing written";
    }
}

// A closed document's tokens and index are kept for the next one to read into: the next one holds
// its own text and nothing of the closed one's, edited or not.
TEST(Documents, ADocumentReadAfterAnotherClosedHoldsOnlyItsOwnText)
{
    // Builds an RTF with one "{\b word} k\par" paragraph per k, so its plain text is "word k" and
    // a newline for each paragraph.
    auto documentOf = [](const std::string& word, int paragraphs) {
        std::string rtf =
            "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\r\n";
        for (int k = 0; k < paragraphs; ++k)
            rtf += "{\\b " + word + "} " + std::to_string(k) + "\\par\r\n";
        return rtf + "}";
    };
    {
        // Closed at the end of this block. It has twice the paragraphs of the next document, so
        // any of its tokens left past the next one's end would show below.
        office::RtfDocument closed =
            office::RtfDocument::fromBytes(documentOf("alpha", 40000), "a");
        ASSERT_TRUE(closed.replaceAll("alpha 7", "gamma"));
        ASSERT_TRUE(closed.contains("gamma"));
    }
    const std::string bytes = documentOf("beta", 20000);
    std::string text;
    // The expected text: each paragraph as "beta k" followed by a newline.
    for (int k = 0; k < 20000; ++k)
        text += "beta " + std::to_string(k) + "\n";
    office::RtfDocument next = office::RtfDocument::fromBytes(bytes, "b");
    EXPECT_EQ(next.bytes(), bytes);
    EXPECT_EQ(next.text(), text);
    EXPECT_FALSE(next.contains("alpha"));
    EXPECT_FALSE(next.contains("gamma"));
    EXPECT_TRUE(next.replaceAll("beta 1", "delta"));
    // After an edit, the kept index must equal one built afresh from the tokens.
    EXPECT_TRUE(next.indexMatchesRebuild());
}

TEST(Documents, ASaveOntoALinkReplacesTheLinkAndLeavesWhatItPointedTo)
{
    TempFolder output;
    TempFolder elsewhere;
    const std::string pointed = elsewhere / "config.ini";
    os::writeFileAtomically(pointed, "keep me");
    const std::string path = output / "Иванов Иван.doc";
    // The output name is a symbolic link to a config.ini in another folder.
    ASSERT_EQ(::symlink(pointed.c_str(), path.c_str()), 0);

    RecordingViewer viewer;
    office::WordApplication word(viewer);
    office::Document& document = word.Documents().Add();
    document.Tables().Add(document.Range(), 1, 1);
    document.Tables().Item(1).Cell(1, 1).Range().setText("Иванов");
    document.SaveAs(path);

    struct stat st;
    // lstat inspects the name itself rather than its target, so a regular file here means the save
    // replaced the link.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(office::RtfDocument::open(path).cellText(1, 1, 1), "Иванов");
    // The file the link pointed to keeps its contents.
    EXPECT_EQ(readFile(pointed), "keep me");
}

}  // namespace
