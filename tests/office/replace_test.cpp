// Replace-all over the visible text of RTF documents, and what a save keeps.
#include "platform/office/rtf_document.h"
#include "platform/office/rtf_escape.h"

#include "office_test_support.h"

#include <gtest/gtest.h>

using office::RtfDocument;
using namespace std::string_literals;
using namespace office_test;

namespace {

// f0 is a Cyrillic font (Windows-1251), f1 a Western one (Windows-1252).
const std::string kHead =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
    "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n\\pard\\plain\\f0\\fs24 ";

RtfDocument documentWith(const std::string& body)
{
    return RtfDocument::fromBytes(kHead + body + "\\par\r\n}", "test.rtf");
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t pos = text.find(part); pos != std::string::npos;
         pos = text.find(part, pos + part.size()))
        ++n;
    return n;
}

// The document saved and read back: by this layer, and by unrtf where it is installed.
struct SavedText {
    std::string own;
    std::string unrtf;
    std::string bytes;
};

SavedText saveAndRead(const RtfDocument& document, const TempFolder& folder)
{
    std::string path = folder / "saved.doc";
    document.saveAs(path);
    return SavedText{RtfDocument::open(path).text(), unrtfText(path), readFile(path)};
}

struct SplitCase {
    const char* what;
    std::string body;
    std::string find;
};

TEST(ReplaceAll, PlaceholderSplitAcrossGroupsBookmarksAndRevisionsIsReplaced)
{
    const SplitCase cases[] = {
        {"formatting groups", "Name: {\\b <OSN}{\\i OVA.}FIO>!", "<OSNOVA.FIO>"},
        {"bookmark groups", "Name: <OSNOVA{\\*\\bkmkstart fio}{\\*\\bkmkend fio}.FIO>!",
         "<OSNOVA.FIO>"},
        {"revision marks",
         "Name: {\\insrsid1 <OSNO}{\\insrsid2\\charrsid3 VA.F}{\\revised\\revauth1\\revdttm5 IO>}!",
         "<OSNOVA.FIO>"},
        {"control words inside", "Name: <OSNOVA.\\lang1049 F\\cf1 IO>!", "<OSNOVA.FIO>"},
        {"other letter case", "Name: <osnova.Fio>!", "<OSNOVA.FIO>"},
        {"Cyrillic as \\'hh and \\u", "Name: <\\'d4{\\u1048\\'c8}\\'ce>!", "<ФИО>"},
        {"Cyrillic in other case", "Name: <\\'d4\\'c8\\'ce>!", "<фИо>"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.what);
        RtfDocument document = documentWith(c.body);
        ASSERT_TRUE(document.replaceAll(c.find, "Иванов"));
        EXPECT_EQ(document.text(), "Name: Иванов!\n");
        EXPECT_TRUE(document.indexMatchesRebuild());
        TempFolder folder;
        SavedText saved = saveAndRead(document, folder);
        EXPECT_EQ(saved.own, "Name: Иванов!\n");
        if (unrtfInstalled()) {
            EXPECT_EQ(saved.unrtf, "Name: Иванов!");
        }
    }

    // The replacement takes the formatting of the first matched character: here bold.
    if (unrtfInstalled()) {
        RtfDocument document = documentWith("Name: {\\b <OSN}{\\i OVA.}FIO>!");
        document.replaceAll("<OSNOVA.FIO>", "Иванов");
        TempFolder folder;
        document.saveAs(folder / "bold.rtf");
        EXPECT_NE(unrtfHtml(folder / "bold.rtf")
                      .find("<b>&#1048;&#1074;&#1072;&#1085;&#1086;&#1074;</b>"),
                  std::string::npos);
    }
}

TEST(ReplaceAll, EveryOccurrenceIsReplacedInBodyCellsHeadersFootersAndFieldResults)
{
    RtfDocument document = RtfDocument::open(fixture("stories.rtf"));
    ASSERT_TRUE(document.replaceAll("<FAM>", "Петров"));
    std::string text = document.text();
    EXPECT_EQ(occurrences(text, "Петров"), 7u)
        << text;  // header, footer, 3 in the body, cell, field
    EXPECT_EQ(text.find('<'), std::string::npos) << text;
    EXPECT_NE(text.find("ФАМ"), std::string::npos) << "a different word is left alone";
    EXPECT_FALSE(document.replaceAll("<FAM>", "Петров")) << "nothing is left to replace";
    EXPECT_TRUE(document.indexMatchesRebuild());

    TempFolder folder;
    SavedText saved = saveAndRead(document, folder);
    EXPECT_EQ(saved.own, text);
    if (unrtfInstalled()) {
        EXPECT_EQ(saved.unrtf.find("<"), std::string::npos) << saved.unrtf;
        EXPECT_NE(saved.unrtf.find("First Петров, second Петров and ФАМ: Петров"),
                  std::string::npos)
            << saved.unrtf;
    }
}

TEST(ReplaceAll, EmptyReplacementDeletesEveryOccurrence)
{
    RtfDocument document = RtfDocument::open(fixture("stories.rtf"));
    ASSERT_TRUE(document.replaceAll("<fam>", ""));
    EXPECT_EQ(document.text(),
              "Header  page\nFooter \nFirst , second  and ФАМ: \nCell \nOther\n\n end\n");

    TempFolder folder;
    SavedText saved = saveAndRead(document, folder);
    EXPECT_EQ(saved.own, document.text());
    if (unrtfInstalled()) {
        EXPECT_EQ(saved.unrtf.find("FAM"), std::string::npos) << saved.unrtf;
        EXPECT_NE(saved.unrtf.find("First , second and ФАМ:"), std::string::npos) << saved.unrtf;
    }
}

TEST(ReplaceAll, EscapedCharactersSurviveSaveAndReread)
{
    const std::string values[] = {
        "C:\\Фото\\{1}.jpg",
        "\\par \\b {\\*\\fldinst x} }{ \\'e0 \\bin99",
        "Ёлкин ёж № 5",
        "нота 𝄞 и улыбка 😀",
        "Всё вместе: \\ { } № ё 😀",
        "^p ^t ^& ^^ ^c: as typed, no caret codes",
        std::string(300, 'w') + " longer than Word's 255",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        // once in a Cyrillic run, once in a Western run, whose code page lacks these letters
        RtfDocument document = documentWith("A<X>B \\f1 C<X>D");
        ASSERT_TRUE(document.replaceAll("<x>", value));
        const std::string expected = "A" + value + "B C" + value + "D";
        EXPECT_EQ(document.text(), expected + "\n");
        EXPECT_TRUE(document.indexMatchesRebuild());

        TempFolder folder;
        SavedText saved = saveAndRead(document, folder);
        EXPECT_EQ(saved.own, expected + "\n");
        for (unsigned char byte : saved.bytes)
            ASSERT_LT(byte, 0x80) << "no raw byte for the code page to misread";
        if (unrtfInstalled()) {
            EXPECT_EQ(saved.unrtf, normalizeBlanks(expected));
        }
    }
}

TEST(ReplaceAll, ControlCharactersOfAValueBecomeTabsAndLineBreaksOrGo)
{
    // A value read from a table may hold what was typed with Enter or Tab, or stray control
    // bytes: in a paragraph and in a table cell alike the document stays well-formed (no raw
    // control byte, no new paragraph, the row whole) and the value reads back mapped.
    struct Case {
        const char* what;
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {"tab", "a\tb", "a\tb"},
        {"CR LF", "a\r\nb", "a\nb"},
        {"LF", "a\nb", "a\nb"},
        {"CR", "a\rb", "a\nb"},
        {"CR before CR LF", "a\r\r\nb", "a\n\nb"},
        {"LF CR", "a\n\rb", "a\n\nb"},
        {"line ends and tabs at the ends", "\r\n\tx\t\n", "\n\tx\t\n"},
        {"other C0 control characters and DEL", "a\0\x01\x08\x0b\x0c\x1b\x1f\x7f b"s, "a b"},
        {"nothing but control characters", "\x01\x02\x03", ""},
    };
    const std::string body =
        "A<X>B\\par\r\n\\trowd\\cellx3000\\pard\\plain\\intbl C<X>D\\cell\\row\r\n"
        "\\pard\\plain E";
    const std::string original = documentWith(body).bytes();
    auto controlBytes = [](const std::string& rtf) {
        std::string bytes;
        for (char c : rtf)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                bytes += c;
        return bytes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(office::rtf::textAsInserted(c.value), c.expected);

        RtfDocument document = documentWith(body);
        ASSERT_TRUE(document.replaceAll("<x>", c.value));
        const std::string expected = "A" + c.expected + "B\nC" + c.expected + "D\n\nE\n";
        EXPECT_EQ(document.text(), expected);
        EXPECT_TRUE(document.indexMatchesRebuild());
        ASSERT_EQ(document.tableCount(), 1);
        ASSERT_EQ(document.rowCount(1), 1);
        ASSERT_EQ(document.cellCount(1, 1), 1);
        EXPECT_EQ(document.cellText(1, 1, 1), "C" + c.expected + "D");

        const std::string saved = document.bytes();
        EXPECT_EQ(controlBytes(saved), controlBytes(original)) << saved;
        EXPECT_EQ(occurrences(saved, "\\par"), occurrences(original, "\\par")) << saved;
        EXPECT_EQ(occurrences(saved, "\\cell"), occurrences(original, "\\cell")) << saved;
        const RtfDocument reread = RtfDocument::fromBytes(saved, "saved.rtf");
        EXPECT_EQ(reread.text(), expected);
        EXPECT_EQ(reread.cellText(1, 1, 1), "C" + c.expected + "D");
    }
}

TEST(ReplaceAll, TextPutNextToUnicodeIsNotReadAsItsFallback)
{
    // Under \uc1 a \uN whose fallback is missing (a \u follows at once) takes the next character
    // as its fallback, and a fallback written as a control word runs into a following letter or
    // digit; an edit that puts text right after either must not hand that text over.
    struct Case {
        const char* what;
        std::string body;
        std::string find;
        std::string replacement;
        std::string expected;
    };
    const Case cases[] = {
        {"inserted after it", "A\\u1048\\u1049\\'c9\\u1050\\'ca B", "й", "XY", "AИXYК B"},
        {"inserted after it and its blank", "A\\u1048 \\u1049\\'c9\\u1050\\'ca B", "й", "XY",
         "AИXYК B"},
        {"deleted up to text", "A\\u1048\\u1049\\'c9Z B", "Й", "", "AИZ B"},
        {"deleted up to a symbol", "A\\u1048\\u1049\\'c9\\~B", "Й", "", "AИ\u00A0B"},
        {"deleted up to \\'hh", "A\\u1048\\u1049\\'c9\\'ca B", "Й", "", "AИК B"},
        // a fallback that is a control word must keep its end
        {"deleted after a control word fallback", "A\\u8212\\emdash<X>Tail", "<x>", "",
         "A\u2014Tail"},
        {"digits after a control word fallback", "A\\u8212\\emdash<X>2", "<x>", "", "A\u20142"},
        {"text fallback kept as it is", "A\\u8212-<X>Tail", "<x>", "", "A\u2014Tail"},
        {"text fallback after a control word", "{\\uc2 A\\u8212\\f0X<X>Tail}", "<x>", "",
         "A\u2014Tail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RtfDocument document = documentWith(c.body);
        ASSERT_TRUE(document.replaceAll(c.find, c.replacement));
        EXPECT_EQ(document.text(), c.expected + "\n");
        EXPECT_TRUE(document.indexMatchesRebuild());
        EXPECT_EQ(RtfDocument::fromBytes(document.bytes(), "saved.rtf").text(), c.expected + "\n");
    }
}

TEST(ReplaceAll, FontTableInformationAndFieldInstructionsAreNeverTouched)
{
    const std::string original = readFile(fixture("hidden.rtf"));
    RtfDocument document = RtfDocument::open(fixture("hidden.rtf"));

    // Nothing edited, nothing found: written back byte for byte.
    EXPECT_FALSE(document.replaceAll("<NET.TAKOGO>", "x"));
    TempFolder folder;
    document.saveAs(folder / "same.doc");
    EXPECT_EQ(readFile(folder / "same.doc"), original);

    ASSERT_TRUE(document.replaceAll("<OSNOVA.FIO>", "Иванов"));
    EXPECT_EQ(document.text(), "Body Иванов.\nLink Иванов\n\n");
    std::string saved = document.bytes();
    const char* untouched[] = {
        "{\\fonttbl{\\f0\\froman\\fcharset204 <OSNOVA.FIO>;}}",
        "{\\stylesheet{\\s0 Normal <OSNOVA.FIO>;}}",
        "{\\info{\\title <OSNOVA.FIO>}{\\author <OSNOVA.FIO>}}{\\*\\generator <OSNOVA.FIO>;}",
        "{\\*\\bkmkstart <OSNOVA.FIO>}",
        "{\\*\\bkmkend <OSNOVA.FIO>}",
        "{\\*\\fldinst { HYPERLINK \"<OSNOVA.FIO>\"}}",
        "\\bin12 <OSNOVA.FIO>}",
    };
    for (const char* part : untouched)
        EXPECT_NE(saved.find(part), std::string::npos) << part;
    EXPECT_EQ(occurrences(saved, "<OSNOVA.FIO>"), occurrences(original, "<OSNOVA.FIO>") - 2);
    // Everything before the body's first placeholder is the file's own bytes.
    size_t firstEdit = original.find("Body ") + 5;
    EXPECT_EQ(saved.substr(0, firstEdit), original.substr(0, firstEdit));
}

}  // namespace

namespace {

TEST(ReplaceAll, PlaceholdersAnywhereInALongLineOfMixedText)
{
    // A long line of one Text token, Cyrillic bytes and Latin mixed, whose characters the index
    // keeps in runs: a placeholder at its start, across the end of a run, at its end.
    const std::string word = "\xcf\xf0\xe8\xea\xe0\xe7 order ";  // "Приказ order " in Windows-1251
    for (size_t at :
         {size_t{0}, size_t{250}, size_t{254}, size_t{256}, size_t{500}, size_t{1000}}) {
        SCOPED_TRACE(at);
        std::string line;
        while (line.size() < 1000)
            line += word;
        line.insert(at, "<OSNOVA.FIO>");
        RtfDocument document = documentWith(line);
        std::string expected = document.text();
        expected.replace(expected.find("<OSNOVA.FIO>"), 12, "Иванов");
        ASSERT_TRUE(document.replaceAll("<osnova.fio>", "Иванов"));
        EXPECT_EQ(document.text(), expected);
        EXPECT_TRUE(document.indexMatchesRebuild());
        EXPECT_EQ(RtfDocument::fromBytes(document.bytes(), "saved.rtf").text(), expected);
        ASSERT_TRUE(document.replaceAll("приказ", "Р"));
        EXPECT_EQ(occurrences(document.text(), "Р order"), occurrences(expected, "Приказ order"));
        EXPECT_TRUE(document.indexMatchesRebuild());
    }
}

}  // namespace

namespace {

// A fill's replacements wait and are written into the tokens together. Each case is filled
// twice: once reading the document after every call (so that each replacement is written
// before the next searches), once reading it only at the end. Both give the same bytes, text
// and results, also where a later field matches text an earlier one put in, stands next to it,
// or spans a deletion.
struct FillCase {
    const char* what;
    std::string document;  // a body for documentWith, or the name of a fixture
    std::vector<std::pair<std::string, std::string>> fill;
};

TEST(ReplaceAll, AFillWrittenAtTheEndEqualsOneWrittenCallByCall)
{
    using Fill = std::vector<std::pair<std::string, std::string>>;
    const Fill placeholders = {{"<FAM>", "Петров"},
                               {"<OSNOVA.FIO>", "Иванов Иван"},
                               {"<net>", "x"},
                               {"петров", "<IMJA>"},
                               {"<imja>", "Пётр"},
                               {"ФАМ", ""},
                               {"Body", "Тело <FAM>"},
                               {"<FAM>", "Сидоров"},
                               {"o", "оо"},
                               {"первый", "1"}};
    const FillCase cases[] = {
        {"stories fixture", "stories.rtf", placeholders},
        {"hidden fixture", "hidden.rtf", placeholders},
        {"tables fixture", "tables.rtf", placeholders},
        {"a value holding a later field", "<A> and <B>", {{"<A>", "<B>"}, {"<B>", "два"}}},
        {"fields side by side", "<A><B><A>", {{"<A>", "1"}, {"<B>", "2"}, {"12", "x"}}},
        {"a field across a deletion", "a<X>b, a<X>b", {{"<X>", ""}, {"AB", "Z"}, {"z,", "!"}}},
        {"a field across an inserted value", "<A>cd", {{"<A>", "ab"}, {"bc", "Q"}}},
        {"a field right after a value", "<A>cd <A> cd", {{"<A>", "ab"}, {"cd", "Q"}}},
        {"a field right before a value", "cd<A> cd <A>", {{"<A>", "ab"}, {"cd", "Q"}}},
        {"a value repeating its own field", "x-x-x", {{"x", "xx"}, {"xx", "y"}, {"y-y", "z"}}},
        {"fields split across groups and code pages",
         "{\\b <F}{\\f1 AM>} \\emdash <FAM>\\emdash {\\f1 <fam>}\\tab <FAM>",
         {{"<FAM>", "Петров"}, {"\xe2\x80\x94", "-"}, {"петров-", "P"}, {"\t", " "}}},
        {"fields next to control words and Unicode",
         "\\u1055?<A>\\u1056?<B>\\'e0<A>",
         {{"<A>", "1"},
          {"<B>", ""},
          {"\xd0\x9f"
           "1",
           "2"}}},
        {"one field under two \\uc and code pages",
         "{\\uc2 <A>x} {\\f1 <A>x} <A>x",
         {{"<A>", "Й"}, {"йx", "Ъ"}}},
        {"values with control characters",
         "<A> <B> <A>",
         {{"<A>", "a\tb\r\nc"}, {"<B>", "\x01"}, {"b", "<B>"}, {"<b>", "d"}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto open = [&] {
            return c.document.ends_with(".rtf") ? RtfDocument::open(fixture(c.document))
                                                : documentWith(c.document);
        };
        RtfDocument callByCall = open();
        RtfDocument atTheEnd = open();
        std::vector<bool> foundCallByCall, foundAtTheEnd;
        for (const auto& [find, replacement] : c.fill) {
            foundCallByCall.push_back(callByCall.replaceAll(find, replacement));
            (void)callByCall.bytes();
            foundAtTheEnd.push_back(atTheEnd.replaceAll(find, replacement));
        }
        EXPECT_EQ(foundAtTheEnd, foundCallByCall);
        EXPECT_EQ(atTheEnd.bytes(), callByCall.bytes());
        EXPECT_EQ(atTheEnd.text(), callByCall.text());
        EXPECT_TRUE(atTheEnd.indexMatchesRebuild());
        EXPECT_EQ(RtfDocument::fromBytes(atTheEnd.bytes(), "saved.rtf").text(), atTheEnd.text());
        EXPECT_NE(std::count(foundAtTheEnd.begin(), foundAtTheEnd.end(), true), 0);
    }

    // What the fill did, read back: the value holding a later field was filled in turn.
    RtfDocument document = documentWith("<A> and <B>");
    document.replaceAll("<A>", "<B>");
    document.replaceAll("<B>", "два");
    EXPECT_EQ(document.text(), "два and два\n");
}

}  // namespace
