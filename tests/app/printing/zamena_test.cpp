// zamena: the template engines' replace-all through the document layer.
#include "app/printing/zamena.h"

#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "tests/office/office_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace office_test;

namespace {

// A minimal RTF in codepage 1251 with a bold <A> and a plain <B>; its text is "<A>: <B>.".
const std::string kTemplate =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\r\n"
    "\\pard\\plain\\f0 {\\b <A>}: <B>.\\par\r\n}";

TEST(Zamena, ReplacementHoldingLaterPlaceholderIsFilledByLaterCall)
{
    TempFolder folder;
    const std::string templatePath = folder / "t.rtf";
    os::writeFileAtomically(templatePath, kTemplate);

    RecordingViewer viewer;
    office::WordApplication word(viewer);
    word.Documents().Open(templatePath);
    // The inserted text holds <DATA> twice; a later call fills both.
    app::zamena(word, "<A>", "с <DATA> по <DATA>");
    app::zamena(word, "<B>", "x<B>y");  // one pass: the <B> it inserts is not replaced again
    EXPECT_EQ(word.ActiveDocument().content().text(), "с <DATA> по <DATA>: x<B>y.\n");
    app::zamena(word, "<DATA>", "15.12.2026");
    // A placeholder that is absent leaves the document unchanged.
    app::zamena(word, "<NET>", "ничего");
    EXPECT_EQ(word.ActiveDocument().content().text(), "с 15.12.2026 по 15.12.2026: x<B>y.\n");

    const std::string output = folder / "temp.doc";
    word.ActiveDocument().SaveAs(output);
    // Made visible after the save, the saved file is what the viewer shows.
    word.setVisible(true);
    EXPECT_EQ(viewer.shown, std::vector<std::string>{output});
    EXPECT_EQ(readFile(templatePath), kTemplate) << "the template itself is never changed";
    if (unrtfInstalled()) {
        EXPECT_EQ(unrtfText(output), "с 15.12.2026 по 15.12.2026: x<B>y.");
    }
}

TEST(Zamena, EachPrintShowsItsOwnDocumentAndFailedSaveShowsNothing)
{
    TempFolder folder;
    const std::string templatePath = folder / "t.rtf";
    os::writeFileAtomically(templatePath, kTemplate);
    RecordingViewer viewer;
    // Each print uses its own WordApplication. visibleFirst also makes it visible before the
    // template is opened.
    auto print = [&](const std::string& value, const std::string& output, bool visibleFirst) {
        office::WordApplication word(viewer);
        if (visibleFirst)
            word.setVisible(true);
        word.Documents().Open(templatePath);
        app::zamena(word, "<A>", value);
        word.ActiveDocument().SaveAs(output);
        word.setVisible(true);
    };

    // A second print while the first document is still shown opens a second one.
    print("первый", folder / "first.doc", false);
    print("второй", folder / "second.doc", false);
    EXPECT_EQ(viewer.shown,
              (std::vector<std::string>{folder / "first.doc", folder / "second.doc"}));
    EXPECT_EQ(office::RtfDocument::open(folder / "first.doc").text(), "первый: <B>.\n");
    EXPECT_EQ(office::RtfDocument::open(folder / "second.doc").text(), "второй: <B>.\n");

    // A save that fails raises its error, whether Word was made visible before or after, and
    // nothing is shown or left behind.
    for (bool visibleFirst : {false, true}) {
        SCOPED_TRACE(visibleFirst ? "visible before the save" : "visible after the save");
        // The "missing" folder does not exist, so SaveAs throws os::IoError and the viewer still
        // holds only the two earlier documents.
        EXPECT_THROW(print("третий", folder / "missing/third.doc", visibleFirst), os::IoError);
        EXPECT_EQ(viewer.shown.size(), 2u);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    // Counts the folder's entries: the template and the two saved documents.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++files;
    EXPECT_EQ(files, 3u) << "the template and the two documents, no temporary file";
}

}  // namespace
