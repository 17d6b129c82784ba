// zamena: the template engines' replace-all through the document layer.
#include "app/printing/zamena.h"

#include "../office/office_test_support.h"
#include "platform/os/files.h"

#include <gtest/gtest.h>

using namespace office_test;

namespace {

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
    zamena(word, "<A>", "с <DATA> по <DATA>");
    zamena(word, "<B>", "x<B>y");  // one pass: the <B> it inserts is not replaced again
    EXPECT_EQ(word.ActiveDocument().content().text(), "с <DATA> по <DATA>: x<B>y.\n");
    zamena(word, "<DATA>", "15.12.2026");
    zamena(word, "<NET>", "ничего");
    EXPECT_EQ(word.ActiveDocument().content().text(), "с 15.12.2026 по 15.12.2026: x<B>y.\n");

    const std::string output = folder / "temp.doc";
    word.ActiveDocument().SaveAs(output);
    word.setVisible(true);
    EXPECT_EQ(viewer.shown, std::vector<std::string>{output});
    EXPECT_EQ(readFile(templatePath), kTemplate) << "the template itself is never changed";
    if (unrtfInstalled()) {
        EXPECT_EQ(unrtfText(output), "с 15.12.2026 по 15.12.2026: x<B>y.");
    }
}

}  // namespace
