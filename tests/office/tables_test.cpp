// Tables as Word counts them, cell writes, and a new document holding one table.
#include "platform/office/errors.h"
#include "platform/office/word.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"

#include "office_test_support.h"

#include <gtest/gtest.h>

using namespace office_test;

namespace {

// The fixture's nested table and its header table are not counted by Tables(): Count() is 3, and
// the nested table's lines read as part of the outer cell's text. Items 1 to 3 are therefore only
// the top-level tables of the body.
TEST(Tables, ThirdTopLevelTableIsFoundPastNestedAndHeaderTables)
{
    RecordingViewer viewer;
    office::WordApplication word(viewer);
    word.Documents().Open(fixture("tables.rtf"));
    office::Document& document = word.ActiveDocument();

    // ASSERT rather than EXPECT, so that the Item(3) calls below never run on a collection with
    // fewer tables.
    ASSERT_EQ(document.Tables().Count(), 3);
    EXPECT_EQ(document.Tables().Item(1).Cell(1, 2).Range().Text(), "T1 R1 C2");
    EXPECT_EQ(document.Tables().Item(2).Rows().Count(), 1);
    // The inner table's paragraphs and the text after it come back joined by "\n" into the single
    // text of the outer cell (1, 1).
    EXPECT_EQ(document.Tables().Item(2).Cell(1, 1).Range().Text(),
              "Outer left\nInner A\nInner B\nafter inner");
    EXPECT_EQ(document.Tables().Item(2).Cell(1, 2).Range().Text(), "T2 R1 C2");
    EXPECT_EQ(document.Tables().Item(3).Rows().Count(), 2);

    // Writing one cell must leave its neighbours in the same row and in the row above untouched,
    // which the next two checks confirm.
    document.Tables().Item(3).Cell(2, 1).Range().setText("Новое");
    EXPECT_EQ(document.Tables().Item(3).Cell(2, 1).Range().Text(), "Новое");
    EXPECT_EQ(document.Tables().Item(3).Cell(2, 2).Range().Text(), "T3 R2 C2");
    EXPECT_EQ(document.Tables().Item(3).Cell(1, 1).Range().Text(), "T3 R1 C1");

    // A row added to a template's table repeats its last row, with empty cells.
    document.Tables().Item(3).Rows().Add();
    // ASSERT before reading row 3, which exists only if Add() appended a row.
    ASSERT_EQ(document.Tables().Item(3).Rows().Count(), 3);
    EXPECT_EQ(document.Tables().Item(3).Cell(3, 1).Range().Text(), "");
    EXPECT_EQ(document.Tables().Item(3).Cell(3, 2).Range().Text(), "");
    document.Tables().Item(3).Cell(3, 2).Range().setText("Добавлено");
    // Writing into the copied row leaves the row it was copied from as it was, so the copy shares
    // no content with its source.
    EXPECT_EQ(document.Tables().Item(3).Cell(2, 2).Range().Text(), "T3 R2 C2");
    // Adding a row grows table 3 and does not add a table.
    EXPECT_EQ(document.Tables().Count(), 3);
    // Checked after cell writes and an added row, so any of those edits that left the content's
    // index out of step with a rebuild fails here, before the save.
    EXPECT_TRUE(document.content().indexMatchesRebuild());

    TempFolder folder;
    // The application was never made visible, so this save shows nothing.
    // NewDocumentWithBoldFirstRow checks the opposite case after setVisible(true).
    document.SaveAs(folder / "t.doc");
    EXPECT_TRUE(viewer.shown.empty()) << "not visible: nothing is shown";
    office::RtfDocument reread = office::RtfDocument::open(folder / "t.doc");
    // cellText(table, row, column) on the saved file. Table 3 row 2 column 1 holds the written
    // text, and the absence of "T3 R2 C1" below shows the write replaced the old text rather than
    // adding to it.
    EXPECT_EQ(reread.cellText(3, 2, 1), "Новое");
    EXPECT_EQ(reread.cellText(3, 3, 2), "Добавлено");
    std::string text = reread.text();
    // Text outside the three counted tables, the header cell and the nested table, survives the
    // save.
    EXPECT_NE(text.find("Header cell"), std::string::npos);
    EXPECT_NE(text.find("Inner A"), std::string::npos);
    EXPECT_EQ(text.find("T3 R2 C1"), std::string::npos);
    // The unrtf checks run only where that tool is installed. Elsewhere the test relies on
    // RtfDocument's own reader alone.
    if (unrtfInstalled()) {
        std::string html = unrtfHtml(folder / "t.doc");
        // written in the formatting of the cell's first character (italic)
        EXPECT_NE(html.find("<i>&#1053;&#1086;&#1074;&#1086;&#1077;</i>"), std::string::npos)
            << html;
        // A second, independent reader agrees that the old text of the written cell is gone.
        EXPECT_EQ(unrtfText(folder / "t.doc").find("T3 R2 C1"), std::string::npos);
    }
}

// The bytes hold six rows. A and B touch C and become table 1 with two rows. The "between"
// paragraph separates D, \sect separates E, and the \page paragraph separates F, which gives four
// tables.
TEST(Tables, RowsWithNoParagraphBetweenThemAreOneTable)
{
    // As LibreOffice writes two tables that touch: the second row definition follows the first
    // table's last \row at once. Word joins such rows into one table; a paragraph, a section
    // break or a page break written as its own paragraph parts them.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\r\n"
        "\\trowd\\cellx2000\\cellx4000\\pard\\plain\\intbl{A}\\cell\\pard\\plain\\intbl{B}"
        "\\cell\\row\\pard"
        "\\trowd\\cellx4000\\pard\\plain\\intbl{C}\\cell\\row\\pard\\pard\\plain{between}\\par "
        "\\trowd\\cellx4000\\pard\\plain\\intbl{D}\\cell\\row\\pard\\sect\\sectd"
        "\\trowd\\cellx4000\\pard\\plain\\intbl{E}\\cell\\row\\pard\\plain{\\page}\\par "
        "\\trowd\\cellx4000\\pard\\plain\\intbl{F}\\cell\\row\\pard\\plain\\par}";
    office::RtfDocument document = office::RtfDocument::fromBytes(rtf, "touching.rtf");
    ASSERT_EQ(document.tableCount(), 4);
    // Rows with different cell counts (two, then one) still join into one table when nothing
    // stands between them.
    ASSERT_EQ(document.rowCount(1), 2);
    EXPECT_EQ(document.cellCount(1, 1), 2);
    // Row 2 of table 1 is the touching row C, not a table of its own.
    EXPECT_EQ(document.cellText(1, 2, 1), "C");
    EXPECT_EQ(document.cellText(2, 1, 1), "D");
    EXPECT_EQ(document.cellText(3, 1, 1), "E");
    EXPECT_EQ(document.cellText(4, 1, 1), "F");
}

// Each case points past the fixture's tables: there are 3 tables, numbering starts at 1, table 3
// has 2 rows and 2 columns, and column 0 does not exist.
TEST(Tables, MissingTableRowOrCellRaisesAndChangesNothing)
{
    // names is the text the error message has to contain for that case.
    struct Case {
        int table, row, column;
        const char* names;
    };
    // The first two cases miss a table, the third misses a row of table 3, and the last two miss a
    // column in an existing row.
    const Case cases[] = {
        {4, 1, 1, "нет таблицы 4"},
        {0, 1, 1, "нет таблицы 0"},
        {3, 3, 1, "нет строки 3"},
        {3, 1, 3, "(строка 1, столбец 3) таблицы 3"},
        {1, 1, 0, "(строка 1, столбец 0) таблицы 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        // A fresh application and document for each case, so a write that got through in one case
        // cannot change what the next case sees.
        RecordingViewer viewer;
        office::WordApplication word(viewer);
        office::Document& document = word.Documents().Open(fixture("tables.rtf"));
        // A snapshot of the bytes before any failing call, compared at the end of the loop.
        const std::string before = document.content().bytes();
        try {
            // Item or Cell is expected to throw before setText runs. Any exception other than
            // TableError escapes the loop and fails the test.
            document.Tables().Item(c.table).Cell(c.row, c.column).Range().setText("x");
            // Reached only when nothing was thrown. ADD_FAILURE records the failure and lets the
            // loop go on to the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const office::TableError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.names), std::string::npos) << message;
            // The message names the document's file as well as the missing table, row or column.
            EXPECT_NE(message.find("tables.rtf"), std::string::npos) << message;
        }
        // The content's own setCellText, below the Word layer, refuses the same coordinates with
        // os::Error.
        EXPECT_THROW(document.content().setCellText(c.table, c.row, c.column, "x"), os::Error);
        // Neither refused call changed a byte of the document.
        EXPECT_EQ(document.content().bytes(), before);
    }
}

TEST(Tables, NewDocumentWithBoldFirstRow)
{
    // The first row is the header. "{2}" and "№" put braces and a sign beyond ASCII into cell
    // text, and the reread must return them unchanged.
    const std::vector<std::vector<std::string>> grid = {
        {"Фамилия", "Имя", "Отдел"},
        {"Иванов", "Иван", "Бухгалтерия"},
        {"Петров", "Пётр", "Склад {2}"},
        {"Сидоров", "Сидор", "Цех № 3"},
    };
    TempFolder folder;
    const std::string path = folder / "Perechen.doc";
    {
        RecordingViewer viewer;
        office::WordApplication word(viewer);
        // Made visible before anything is saved. viewer.shown stays empty until SaveAs and then
        // holds exactly the saved path.
        word.setVisible(true);
        office::Document& document = word.Documents().Add("Normal", false);
        office::DocumentRange range = document.Range();
        document.Paragraphs().Add(range);
        // The table starts with one row of three columns, and the loop below adds the other rows
        // one at a time.
        document.Tables().Add(range, 1, 3);
        for (size_t r = 0; r < grid.size(); ++r) {
            for (size_t c = 0; c < 3; ++c) {
                auto cell = document.Tables().Item(1).Cell(static_cast<int>(r + 1),
                                                           static_cast<int>(c + 1));
                cell.Range().setText(grid[r][c]);
                // setBold takes 1 for the header row (r == 0) and 0 for every data row.
                cell.Range().Font().setBold(r == 0 ? 1 : 0);
            }
            // A row is added only between grid rows, so the table ends with grid.size() rows, 4
            // and not 5, as rowCount checks after the reread.
            if (r + 1 < grid.size())
                document.Tables().Item(1).Rows().Add();
        }
        EXPECT_TRUE(viewer.shown.empty()) << "shown once saved, not before";
        EXPECT_TRUE(document.content().indexMatchesRebuild());
        word.ActiveDocument().SaveAs(path);
        // The path appears exactly once, so the save showed the document one time.
        ASSERT_EQ(viewer.shown, std::vector<std::string>{path});
    }

    // The application has gone out of scope, so the reread sees only what SaveAs wrote.
    office::RtfDocument reread = office::RtfDocument::open(path);
    ASSERT_EQ(reread.tableCount(), 1);
    ASSERT_EQ(reread.rowCount(1), 4);
    for (size_t r = 0; r < grid.size(); ++r) {
        ASSERT_EQ(reread.cellCount(1, static_cast<int>(r + 1)), 3);
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(reread.cellText(1, static_cast<int>(r + 1), static_cast<int>(c + 1)),
                      grid[r][c]);
    }
    if (unrtfInstalled()) {
        std::string html = unrtfHtml(path);
        // The header word is bold in unrtf's HTML.
        EXPECT_NE(html.find("<b>&#1060;&#1072;&#1084;&#1080;&#1083;&#1080;&#1103;</b>"),
                  std::string::npos)
            << html;
        // The first data word is not bold, so the 0 passed to setBold took effect.
        EXPECT_EQ(html.find("<b>&#1048;&#1074;&#1072;&#1085;&#1086;&#1074;</b>"), std::string::npos)
            << html;
        // unrtf's plain text has every cell in row order, separated by single spaces, with the
        // braces of "{2}" kept as text.
        EXPECT_EQ(unrtfText(path), "Фамилия Имя Отдел Иванов Иван Бухгалтерия Петров Пётр Склад "
                                   "{2} Сидоров Сидор Цех № 3");
    }

    // When nothing can show it, the user is told "Word не найден" and the document stays saved.
    RecordingViewer missing(false);
    office::WordApplication word(missing);
    office::Document& document = word.Documents().Add();
    document.Tables().Add(document.Range(), 1, 1);
    document.Tables().Item(1).Cell(1, 1).Range().setText("один");
    // Saved before setVisible, so the file exists whatever the viewer does. The last line of the
    // test checks that.
    document.SaveAs(folder / "second.doc");
    try {
        // Making the saved document visible with a viewer that cannot show it throws ViewerError
        // with exactly this message.
        word.setVisible(true);
        ADD_FAILURE() << "no error";
    } catch (const office::ViewerError& e) {
        EXPECT_STREQ(e.what(), "Word не найден");
    }
    EXPECT_EQ(office::RtfDocument::open(folder / "second.doc").cellText(1, 1, 1), "один");
}

}  // namespace

namespace {

// Counts occurrences of part in text, overlapping ones included, because each search restarts one
// byte past the last match. For example, count("aaa", "aa") finds positions 0 and 1 and returns 2.
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

// The bytes of a new document whose table the list export has filled with `rows` rows.
size_t listExportBytes(int rows)
{
    // A new document with one table of 10 columns, filled row by row the way a list export fills
    // it, with only the first row bold.
    RecordingViewer viewer;
    office::WordApplication word(viewer);
    office::Document& document = word.Documents().Add("Normal", false);
    office::DocumentRange range = document.Range();
    document.Paragraphs().Add(range);
    document.Tables().Add(range, 1, 10);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= 10; ++c) {
            office::CellRange cell = document.Tables().Item(1).Cell(r, c).Range();
            // Each cell's text is unique within the table. For example, r = 2, c = 3 gives "Иванов
            // 23", and r = 1, c = 10 gives "Иванов 20".
            cell.setText("Иванов " + std::to_string(r * 10 + c));
            cell.Font().setBold(r == 1 ? 1 : 0);
        }
        // Rows are added only between filled rows, so the table ends with exactly rows rows, which
        // the EXPECT below checks in the caller's test.
        if (r < rows)
            document.Tables().Item(1).Rows().Add();
    }
    EXPECT_EQ(document.Tables().Item(1).Rows().Count(), rows);
    return document.content().bytes().size();
}

// The bytes of the fixture after `rows` rows were added to its third table, each filled and
// set bold and not bold the way a template engine fills added rows.
size_t grownTemplateBytes(int rows)
{
    // Rows are added to the fixture's third table, which has two columns and two rows before any
    // are added.
    office::RtfDocument document = office::RtfDocument::open(fixture("tables.rtf"));
    for (int r = 0; r < rows; ++r) {
        document.addRow(3);
        const int last = document.rowCount(3);
        for (int c = 1; c <= 2; ++c) {
            // The added row is the last one, rowCount(3) read after addRow, and both of its cells
            // get the text "Запись r".
            document.setCellText(3, last, c, "Запись " + std::to_string(r));
            // Bold is set and then cleared on every cell. Any group either call left behind would
            // grow each row's cost, which the per-row size test detects.
            document.setCellBold(3, last, c, true);
            document.setCellBold(3, last, c, false);
        }
    }
    EXPECT_TRUE(document.indexMatchesRebuild());
    // The last row holds the text of the last pass, "Запись rows-1", so no later row overwrote it.
    EXPECT_EQ(document.cellText(3, document.rowCount(3), 2), "Запись " + std::to_string(rows - 1));
    return document.bytes().size();
}

// Compares byte growth over two equal runs of added rows. none is the size with 1 row, some is the
// size after rows more, twice is the size after another rows. If every row costs k bytes, first
// equals second equals rows × k. Leftovers carried from row to row would make second larger. The
// 5% slack allows for the longer numbers in the later rows' texts.
TEST(Tables, FilledTablesGrowByTheSameBytesForEveryRow)
{
    // Each added row costs what the row before it cost: no groups left behind by the bold
    // setting, none carried along by the copy of the last row.
    struct Case {
        const char* what;
        size_t (*bytesAfter)(int rows);
        int rows;
    };
    const Case cases[] = {
        {"list export into a new document", listExportBytes, 60},
        {"rows added to a template's table", grownTemplateBytes, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t none = c.bytesAfter(1);
        const size_t some = c.bytesAfter(c.rows + 1);
        const size_t twice = c.bytesAfter(2 * c.rows + 1);
        // Sizes only grow with rows, so these unsigned differences do not wrap before the
        // conversion to double.
        const double first = static_cast<double>(some - none);
        const double second = static_cast<double>(twice - some);
        EXPECT_LT(second, first * 1.05) << none << " " << some << " " << twice;
    }
}

// Setting bold repeatedly must reuse the group the first call wrote rather than nest new ones.
TEST(Tables, SettingBoldAgainChangesTheWordItSetBefore)
{
    office::RtfDocument document = office::RtfDocument::open(fixture("tables.rtf"));
    document.setCellText(3, 2, 2, "Иванов");
    document.setCellBold(3, 2, 2, true);
    const std::string once = document.bytes();
    for (bool bold : {false, true, false, true})
        document.setCellBold(3, 2, 2, bold);
    // After false, true, false, true the bytes equal those after a single true.
    EXPECT_EQ(document.bytes(), once);
    document.setCellBold(3, 2, 2, false);
    // Ending on false leaves exactly one more "{\b0 " group than the bold-only bytes, and the
    // cell's text reads the same.
    EXPECT_EQ(count(document.bytes(), "{\\b0 "), count(once, "{\\b0 ") + 1);
    EXPECT_EQ(document.cellText(3, 2, 2), "Иванов");
    EXPECT_TRUE(document.indexMatchesRebuild());
}

// A one-row table whose first cell holds `content` and whose second holds "keep".
std::string oneRow(const std::string& content)
{
    // content goes into the first cell unescaped, right after \intbl, so it must be RTF. The
    // second cell's "{keep}" marks where the first cell ends in the bytes.
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\r\n"
           "\\trowd\\cellx3000\\cellx6000\\pard\\plain\\intbl "
           + content + "\\cell {keep}\\cell\\row\\pard\\plain\\par}";
}

// Writing a cell drops pictures, fields, bookmarks, shapes and extra paragraphs from it. The new
// text takes the formatting group of the cell's first ordinary text, as in "{\i New}", or stands
// bare after \intbl when the cell had no text. A field's result text does not supply that
// formatting.
TEST(Tables, WritingACellReplacesItsWholeContent)
{
    struct Case {
        const char* what;
        std::string content;
        // The bytes the new text must appear in once written, as a check on where it went.
        std::string kept;  // what the written text stands in, in the saved bytes
    };
    const Case cases[] = {
        {"a picture before text",
         "{\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8 0100}}"
         "{\\i Photo}",
         "{\\i New}"},
        {"a page field after text", "{\\b Page }{\\field{\\*\\fldinst { PAGE }}{\\fldrslt {1}}}",
         "{\\b New}"},
        {"a field first, text after",
         "{\\field{\\*\\fldinst DATE}{\\fldrslt 01.01.2026}}{\\i after}", "{\\i New}"},
        {"a picture alone", "{\\pict\\wmetafile8\\picw10\\pich10 0100}", "\\intbl New"},
        {"a field inside the text's own group",
         "{\\i old{\\field{\\*\\fldinst PAGE}{\\fldrslt 2}} text}", "{\\i New}"},
        {"a bookmark and two paragraphs", "{\\*\\bkmkstart fio}first\\par second{\\*\\bkmkend fio}",
         "New"},
        {"a shape with its own text",
         "{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv 255}}{\\shptxt boxed}}}", "\\intbl New"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        office::RtfDocument document =
            office::RtfDocument::fromBytes(oneRow(c.content), "cell.rtf");
        document.setCellText(1, 1, 1, "New");
        EXPECT_EQ(document.cellText(1, 1, 1), "New");
        EXPECT_EQ(document.cellText(1, 1, 2), "keep");
        EXPECT_TRUE(document.indexMatchesRebuild());
        const std::string bytes = document.bytes();
        // Everything before the second cell: the header and the first cell. None of the removed
        // constructs may remain there.
        const std::string cell = bytes.substr(0, bytes.find("{keep}"));
        for (const char* gone : {"pict", "field", "fldinst", "bkmk", "shp", "\\par "})
            EXPECT_EQ(cell.find(gone), std::string::npos) << gone << " in " << cell;
        EXPECT_NE(bytes.find(c.kept), std::string::npos) << bytes;
        // Parsing the written bytes again gives the same cell text.
        EXPECT_EQ(office::RtfDocument::fromBytes(bytes, "saved.rtf").cellText(1, 1, 1), "New");
    }
}

// Two copies of each document get the same steps. oneByOne writes every edit into its bytes after
// each step, while waiting keeps its edits pending to the end. Their results, bytes, saved output
// and text must all agree.
TEST(Tables, CellsWrittenAmongReplacementsEqualEditsMadeOneByOne)
{
    // A print fills fields and writes cells of the template's tables in any order; whatever
    // waits to be written into the tokens, the document reads and saves as if every call had
    // been made at once: a replacement finds the text a cell was given before it, not the text
    // the cell held, and a cell written after a replacement inside it loses that replacement.
    struct Step {
        // Replace uses text and replacement. Cell uses table, row, column and text. Bold and
        // AddRow use only the coordinates.
        enum Kind { Replace, Cell, Bold, AddRow } kind;
        int table = 0, row = 0, column = 0;
        std::string text;         // the text sought, or a cell's new text
        std::string replacement;  // of a replacement
    };
    // A replacement of every occurrence of find, with no cell coordinates.
    auto replace = [](std::string find, std::string replacement) {
        return Step{Step::Replace, 0, 0, 0, std::move(find), std::move(replacement)};
    };
    // A cell write. The replacement field stays empty.
    auto cell = [](int table, int row, int column, std::string text) {
        return Step{Step::Cell, table, row, column, std::move(text), {}};
    };
    // Wraps an RTF fragment as a one-paragraph document with two fonts, the second (\f1) being the
    // one the "{\f1 <A>x}" case refers to.
    auto body = [](const std::string& rtf) {
        return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New "
               "Roman;}{\\f1\\fcharset0 Arial;}}\r\n\\pard\\plain "
               + rtf + "\\par}";
    };
    struct Case {
        const char* what;
        std::string document;  // a fixture's name or the RTF itself
        std::vector<Step> steps;
        std::vector<std::string> expected;  // texts the document ends with
        std::vector<std::string> gone;      // texts it no longer holds
    };
    // In the third case, "old" is replaced after the cell already holds "<A> and <A>". It matches
    // nothing, so "z" never appears. "<A>" becomes "1 and 1", and then "1 and" becomes "2 and",
    // ending as "2 and 1".
    const Case cases[] = {
        {"cells and fields of the tables fixture in any order",
         "tables.rtf",
         {cell(3, 2, 1, "Новое <A>"), replace("<A>", "x"), replace("T3 R2 C1", "gone"),
          cell(1, 1, 2, "Б"), replace("T1 R1", "Т1"), cell(3, 1, 1, ""), replace("R1 C2", "!"),
          cell(3, 2, 2, "again"), replace("Before", "До"), replace("After one", "После")},
         {"Новое x", "Т1 C1", "До", "После", "again", "Header cell"},
         {"<A>", "gone", "T3 R1 C1", "T3 R2 C2", "T1 R1"}},
        {"a field in a cell, then the cell written",
         oneRow("{\\b <A>} text"),
         {replace("<A>", "Иван"), cell(1, 1, 1, "New"), replace("Иван", "x"), replace("keep", "k")},
         {"New", "k"},
         {"Иван", "text", "x"}},
        {"a cell written, then fields in its text and in its old text",
         oneRow("old"),
         {cell(1, 1, 1, "<A> and <A>"), replace("<A>", "1"), replace("old", "z"),
          replace("1 and", "2 and")},
         {"2 and 1"},
         {"old", "z", "<A>"}},
        {"a table right after text, with no mark between",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Text <A>\\trowd\\cellx1000\\cellx2000\\pard\\intbl "
         "c<A>\\cell d\\cell\\row\\pard\\par}",
         {replace("<A>", "v"), cell(1, 1, 1, "w"), replace("vw", "both"), cell(1, 1, 2, "e"),
          replace("both", "b")},
         {"Text b", "e"},
         {"c", "d", "w"}},
        {"one cell written twice, another emptied and written again",
         oneRow("a"),
         {cell(1, 1, 1, "b"), cell(1, 1, 1, "c"), cell(1, 1, 2, ""), replace("c", "d"),
          cell(1, 1, 2, "e"), replace("e", "f")},
         {"d", "f"},
         {"keep", "b", "c"}},
        {"cells with control words and Unicode at their edges",
         oneRow("\\u1055?<A>\\'e0\\tab"),
         {replace("<A>", "1"), cell(1, 1, 2, "x"), replace("keep", "k"), replace("П1", "2"),
          cell(1, 1, 1, "\\u{}"), replace("\\u{}", "\t")},
         {"x"},
         {"keep", "k", "П", "2"}},
        {"bold and a row added between cell writes",
         oneRow("{\\i a}"),
         {cell(1, 1, 1, "b"), Step{Step::Bold, 1, 1, 1, {}, {}}, replace("keep", "kept"),
          Step{Step::AddRow, 1, 0, 0, {}, {}}, cell(1, 2, 2, "new row"), replace("b", "c"),
          cell(1, 1, 2, "k")},
         {"c", "new row", "k"},
         {"keep", "kept"}},
        {"fields deleted between control words, hex digits, a minus and a \\u",
         body("\\b<A>1 x\\'<A>ab y-<A>5 \\u1055<A>z \\'e<A>0 \\u1056\\'e<A>1"),
         {replace("<A>", "")},
         {"1 x", "y-5"},
         {"<A>"}},
        {"fields filled next to control words, Unicode and two \\uc",
         body("\\u1055?<A>\\u1056?<B>\\'e0<A> {\\uc2 <A>x} {\\f1 <A>x} \\tab<A>9"),
         {replace("<A>", "1"), replace("<B>", ""), replace("П1", "2"), replace("1x", "Й")},
         {"2Р", "Й"},
         {"<A>", "<B>", "П1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A name ending in ".rtf" is opened as a fixture. Anything else is parsed as the RTF bytes
        // themselves.
        auto open = [&] {
            return c.document.ends_with(".rtf")
                       ? office::RtfDocument::open(fixture(c.document))
                       : office::RtfDocument::fromBytes(c.document, "cells.rtf");
        };
        office::RtfDocument oneByOne = open();
        office::RtfDocument waiting = open();
        std::vector<bool> foundOneByOne, foundWaiting;
        for (const Step& step : c.steps) {
            // Each step goes to both documents in the same order, so only the moment the edits are
            // written differs between them.
            for (office::RtfDocument* document : {&oneByOne, &waiting}) {
                std::vector<bool>& found = document == &oneByOne ? foundOneByOne : foundWaiting;
                switch (step.kind) {
                case Step::Replace:
                    found.push_back(document->replaceAll(step.text, step.replacement));
                    break;
                case Step::Cell:
                    document->setCellText(step.table, step.row, step.column, step.text);
                    break;
                case Step::Bold:
                    document->setCellBold(step.table, step.row, step.column, true);
                    break;
                case Step::AddRow:
                    document->addRow(step.table);
                    break;
                }
            }
            (void)oneByOne.bytes();  // every edit written into the tokens at once
        }
        // replaceAll reports whether it found the text, and both documents must find the same
        // things at the same steps.
        EXPECT_EQ(foundWaiting, foundOneByOne);
        // A save writes the waiting edits straight into the file's bytes.
        std::string saved;
        // writeBytes hands the output over in pieces through the callback, and their concatenation
        // must equal the bytes of the document edited one step at a time.
        waiting.writeBytes([&](std::string_view piece) { saved += piece; });
        EXPECT_EQ(saved, oneByOne.bytes());
        EXPECT_EQ(waiting.bytes(), oneByOne.bytes());
        const std::string text = waiting.text();
        EXPECT_EQ(text, oneByOne.text());
        EXPECT_TRUE(waiting.indexMatchesRebuild());
        // Parsing the written bytes again reads the same text, so the edits stand in the bytes and
        // not only in the document's state.
        EXPECT_EQ(office::RtfDocument::fromBytes(waiting.bytes(), "saved.rtf").text(), text);
        for (const std::string& expected : c.expected)
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
        for (const std::string& gone : c.gone)
            EXPECT_EQ(text.find(gone), std::string::npos) << gone << " in " << text;
    }
}

// Row 2 also repeats its definition inside a group before \row. So before the edit, \cellx3000
// appears three times: once in row 1 and twice in row 2.
TEST(Tables, ARowAddedBelowAVerticallyMergedCellStartsUnmerged)
{
    // Both cells of the first column are merged into one; the second row repeats its
    // definition before \row, as Word writes it.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\r\n"
        "\\trowd\\clvmgf\\cellx3000\\cellx6000\\pard\\plain\\intbl {Merged}\\cell "
        "{A}\\cell\\row\r\n"
        "\\trowd\\clvmrg\\cellx3000\\cellx6000\\pard\\plain\\intbl \\cell {B}\\cell"
        "{\\trowd\\clvmrg\\cellx3000\\cellx6000\\row }\r\n\\pard\\plain\\par}";
    office::RtfDocument document = office::RtfDocument::fromBytes(rtf, "merged.rtf");
    const std::string before = document.bytes();
    document.addRow(1);
    document.setCellText(1, 3, 1, "Новая");
    ASSERT_EQ(document.rowCount(1), 3);
    EXPECT_EQ(document.cellText(1, 3, 1), "Новая");
    const std::string after = document.bytes();
    // The new row copies row 2's layout but carries no \clvmrg, so the count stays as it was, and
    // the single \clvmgf that starts the merge is unchanged.
    EXPECT_EQ(count(after, "\\clvmrg"), count(before, "\\clvmrg")) << after;
    EXPECT_EQ(count(after, "\\clvmgf"), 1u);
    // Five \cellx3000 after the edit. The new row writes both its definition and the repeated one,
    // as row 2 does.
    EXPECT_EQ(count(after, "\\cellx3000"), count(before, "\\cellx3000") + 2)
        << "the row keeps its structure";
    EXPECT_TRUE(document.indexMatchesRebuild());
}

TEST(Tables, AListExportOfManyRowsIsSavedAndReadBackWhole)
{
    // Thousands of rows make a file of some megabytes, written out piece by piece: every row and
    // cell must come back as written, whatever stands where one piece ends and the next begins.
    const int rows = 3000;
    const int columns = 6;
    // Cell texts designed to be awkward in RTF: braces and a backslash in column 3, a tab and an
    // empty cell in every seventh row of column 4 (rows 7, 14, …), a euro sign in column 5, and a
    // character outside the Basic Multilingual Plane in column 6.
    auto text = [](int r, int c) {
        const std::string n = std::to_string(r);
        switch (c) {
        case 1:
            return "Сотрудник" + n + " Иван Петрович";
        case 2:
            return "Т" + n;
        case 3:
            return "Цех {" + n + "} \\ склад";
        case 4:
            return r % 7 == 0 ? std::string() : "Должность\t" + n;
        case 5:
            return "Оклад " + n + ",50 €";
        default:
            return "Ёлкин 😀 " + n;
        }
    };
    TempFolder folder;
    const std::string path = folder / "Perechen.doc";
    // An existing file at the target path, so SaveAs must replace it. The folder listing at the
    // end checks that one file remains.
    os::writeFileAtomically(path, "old");
    {
        RecordingViewer viewer;
        office::WordApplication word(viewer);
        office::Document& document = word.Documents().Add("Normal", false);
        office::DocumentRange range = document.Range();
        document.Paragraphs().Add(range);
        office::WordTable table = document.Tables().Add(range, 1, columns);
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                office::CellRange cell = table.Cell(r, c).Range();
                cell.setText(text(r, c));
                cell.Font().setBold(r == 1 ? 1 : 0);
            }
            if (r < rows)
                table.Rows().Add();
        }
        document.SaveAs(path);
        // The file on disk equals the document's bytes exactly, whatever pieces it was written in.
        EXPECT_EQ(readFile(path), document.content().bytes());
        // More than 2 MiB (2 << 20 bytes), so the output certainly spans many pieces.
        EXPECT_GT(readFile(path).size(), size_t{2} << 20);
    }
    office::RtfDocument reread = office::RtfDocument::open(path);
    ASSERT_EQ(reread.tableCount(), 1);
    ASSERT_EQ(reread.rowCount(1), rows);
    for (int r = 1; r <= rows; ++r) {
        // ASSERT stops at the first bad row or cell, rather than reporting the same fault
        // thousands of times.
        ASSERT_EQ(reread.cellCount(1, r), columns) << "row " << r;
        for (int c = 1; c <= columns; ++c)
            ASSERT_EQ(reread.cellText(1, r, c), text(r, c)) << "row " << r << ", column " << c;
    }
    EXPECT_EQ(os::listFolder(folder.path()).size(), 1u) << "no temporary file left";
}

TEST(Tables, ADocumentLargerThanATemplateMayBeIsWrittenWhole)
{
    // The list of every employee of a large staff runs past what a template may be: written all
    // the same, over the old file, and a reader other than open() finds every row.
    TempFolder folder;
    const std::string path = folder / "Perechen.doc";
    os::writeFileAtomically(path, "old");
    RecordingViewer viewer;
    office::WordApplication word(viewer);
    office::Document& document = word.Documents().Add();
    document.Tables().Add(document.Range(), 1, 2);
    // Each second-column cell gets two of these strings, 2 MiB, so 33 rows add at least 66 MiB of
    // cell text.
    const std::string megabyte(size_t{1} << 20, 'x');
    constexpr int kRows = 33;
    for (int r = 1; r <= kRows; ++r) {
        document.Tables().Item(1).Cell(r, 1).Range().setText("row " + std::to_string(r));
        document.Tables().Item(1).Cell(r, 2).Range().setText(megabyte + megabyte);
        if (r < kRows)
            document.Tables().Item(1).Rows().Add();
    }
    document.SaveAs(path);
    const std::string saved = readFile(path);
    // The written file is larger than kMaxDocumentBytes and is still saved in full.
    EXPECT_GT(saved.size(), office::rtf::kMaxDocumentBytes);
    EXPECT_EQ(saved, document.content().bytes());
    // The file still ends with the closing brace of the document's outer group, so it is complete.
    EXPECT_TRUE(saved.ends_with("}"));
    for (int r = 1; r <= kRows; ++r)
        EXPECT_NE(saved.find("row " + std::to_string(r) + "\\cell"), std::string::npos) << r;
    EXPECT_EQ(os::listFolder(folder.path()).size(), 1u) << "no temporary file left";
}

}  // namespace
