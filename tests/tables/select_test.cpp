// Selections, the record of a text, and the grid display of a table.
#include "platform/os/errors.h"
#include "table_fixture.h"
#include "tables/select.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <optional>
#include <utility>

namespace tables {

namespace {

// Contains selects through otbor and otborIndeks, Integer through otborChislo and
// otborChisloIndeks.
enum class Kind { Contains, Integer };

struct SelectionCase {
    const char* what;
    std::vector<std::string> values;  // field 2 of records 1, 2, ...
    int32_t field;
    const char* text;
    Kind kind;
    // Element 0 is skipped by recordsOf and by the list form's comparison; the rest are 1-based
    // record numbers of the selected records in table order.
    std::optional<TIndex> expected;  // nullopt: the conversion error
};

// The records' areas concatenated, as a selection of them holds them.
std::string recordsOf(const TBaza& baza, const std::string& dannye, const TIndex& numbers)
{
    // Record n starts at (n - 1) times the record length. With the 12-byte records of the table
    // below, record 3 starts at byte 24.
    std::string area;
    for (size_t i = 1; i < numbers.size(); ++i)
        area += dannye.substr((numbers[i] - 1) * baza.dlinaZapisi, baza.dlinaZapisi);
    return area;
}

TEST(Selection, TableOfCases)
{
    // As the cases show, Integer takes a record only when its trimmed field both contains the text
    // and equals it as an integer: "12" takes "012" but not "112" or "120". Conversion happens
    // only once a field contains the text, so "12а" raises an error only where it holds the text.
    // An empty or blank text takes nothing, field 0 takes every record whatever the text, and a
    // field number outside the table takes none.
    const SelectionCase cases[] = {
        {"contains, Cyrillic, case-sensitive",
         {"Иванов", "Петров", "иванова"},
         2,
         "Иван",
         Kind::Contains,
         TIndex{0, 1}},
        {"contains inside",
         {"Иванов", "Петров", "иванова"},
         2,
         "ванов",
         Kind::Contains,
         TIndex{0, 1, 3}},
        {"lower case finds only lower case",
         {"Иванов", "Петров", "Сидоров"},
         2,
         "иванов",
         Kind::Contains,
         TIndex{0}},
        {"several", {"Иванов", "Петров", "Сидоров"}, 2, "ов", Kind::Contains, TIndex{0, 1, 2, 3}},
        {"text not trimmed", {"Иванов", "Петров"}, 2, "Петров ", Kind::Contains, TIndex{0}},
        {"empty text", {"Иванов", ""}, 2, "", Kind::Contains, TIndex{0}},
        {"empty text, integer", {"1", ""}, 2, "", Kind::Integer, TIndex{0}},
        {"blank field matches nothing", {"", ""}, 2, " ", Kind::Contains, TIndex{0}},
        {"field 0 takes every record",
         {"a", "b", "c"},
         0,
         "zzz",
         Kind::Contains,
         TIndex{0, 1, 2, 3}},
        {"field 0, empty text", {"a", "b"}, 0, "", Kind::Integer, TIndex{0, 1, 2}},
        {"missing field", {"a", "b"}, -1, "a", Kind::Contains, TIndex{0}},
        {"missing field, integer", {"1", "1"}, -1, "1", Kind::Integer, TIndex{0}},
        {"field beyond the table", {"a", "b"}, 3, "a", Kind::Contains, TIndex{0}},
        {"field beyond every slot", {"a", "b"}, 100000, "a", Kind::Contains, TIndex{0}},
        {"contains and equals",
         {"12", "012", "112", "120"},
         2,
         "12",
         Kind::Integer,
         TIndex{0, 1, 2}},
        {"5 takes 5 and 005", {"5", "005", "15", "51"}, 2, "5", Kind::Integer, TIndex{0, 1, 2}},
        {"05 does not take 5", {"5", "05"}, 2, "05", Kind::Integer, TIndex{0, 2}},
        {"negative numbers", {"-3", "3", "-30"}, 2, "-3", Kind::Integer, TIndex{0, 1}},
        {"padded field compared trimmed", {"  7", "7  "}, 2, "7", Kind::Integer, TIndex{0, 1, 2}},
        {"field not an integer", {"5", "12а", "12"}, 2, "12", Kind::Integer, std::nullopt},
        {"field not an integer passed over", {"7", "12а"}, 2, "7", Kind::Integer, TIndex{0, 1}},
        {"text not an integer", {"5", "-5"}, 2, "-", Kind::Integer, std::nullopt},
        {"text not an integer, no field contains it", {"5", "6"}, 2, "x", Kind::Integer, TIndex{0}},
        {"a character Windows-1251 lacks is in no field",
         {"a?b", "?", "ab"},
         2,
         "a日b",
         Kind::Contains,
         TIndex{0}},
        {"... nor is it an integer in one", {"?", "1?"}, 2, "日", Kind::Integer, TIndex{0}},
    };
    TempFolder folder;
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> rows;
        for (size_t i = 0; i < c.values.size(); ++i)
            rows.push_back({std::to_string(i + 1), c.values[i]});
        TBaza baza;
        std::string dannye;
        // Field N numbers the records and field V holds the case's values, giving records of 1 + 3
        // + 8 = 12 bytes.
        makeTable(folder / "t", "N%C(3)V%C(8)", rows, baza, dannye);

        // Prefilled so that the check shows the indexed call replaces the list rather than adding
        // to it.
        TIndex indeks{5, 5, 5};
        // Every error case in the table is of the Integer kind; indeks is not checked after the
        // throw.
        if (!c.expected) {
            if (c.kind == Kind::Integer) {
                EXPECT_THROW(otborChislo(baza, dannye, c.field, c.text), os::ConversionError);
                EXPECT_THROW(otborChisloIndeks(baza, dannye, c.field, c.text, indeks),
                             os::ConversionError);
            }
            continue;
        }
        std::string plain = c.kind == Kind::Integer ? otborChislo(baza, dannye, c.field, c.text)
                                                    : otbor(baza, dannye, c.field, c.text);
        std::string indexed = c.kind == Kind::Integer
                                  ? otborChisloIndeks(baza, dannye, c.field, c.text, indeks)
                                  : otborIndeks(baza, dannye, c.field, c.text, indeks);
        EXPECT_EQ(indeks, *c.expected);
        EXPECT_EQ(plain, recordsOf(baza, dannye, *c.expected));
        EXPECT_EQ(indexed, plain);
        if (c.kind == Kind::Contains) {
            // Over every record, the listed form selects what the plain one does.
            std::vector<int32_t> vse(c.values.size());
            // Numbers 1 to n, so the list form's result should equal the expected index without
            // its leading element.
            std::iota(vse.begin(), vse.end(), 1);
            EXPECT_EQ(otborNomerov(baza, dannye, c.field, c.text, vse),
                      std::vector<int32_t>(c.expected->begin() + 1, c.expected->end()));
        }
    }
}

TEST(Selection, TheListedFormKeepsTheListsOrderAndRepeatsAndStaysInTheArea)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "N%C(3)V%C(8)", {{"1", "ab"}, {"2", "b"}, {"3", "ba"}}, baza, dannye);
    // With records "ab", "b" and "ba", the numbers 0, 4 and -1 lie outside the three records and
    // are dropped. The rest keep their order and repeats, so field 2 with "a" gives 3, 1, 3 and
    // field 0 gives every in-range number.
    const std::vector<int32_t> nomera = {3, 1, 2, 3, 0, 4, -1};
    EXPECT_EQ(otborNomerov(baza, dannye, 2, "a", nomera), (std::vector<int32_t>{3, 1, 3}));
    EXPECT_EQ(otborNomerov(baza, dannye, 0, "", nomera), (std::vector<int32_t>{3, 1, 2, 3}));
    EXPECT_EQ(otborNomerov(baza, dannye, 2, "", nomera), std::vector<int32_t>{});
}

TEST(Selection, FieldZeroDropsTheEndByteAndAnIncompleteRecord)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "A%C(2)", {{"a"}, {"b"}, {"c"}}, baza, dannye);
    // Records of 1 + 2 = 3 bytes: 9 bytes of records and then the end byte.
    ASSERT_EQ(dannye.size(), 10u);
    TIndex indeks;
    std::string all = otborIndeks(baza, dannye, 0, "", indeks);
    EXPECT_EQ(all, dannye.substr(0, 9));
    EXPECT_EQ(indeks, (TIndex{0, 1, 2, 3}));

    // Now 11 bytes: the last two form 2 of a record's 3 bytes, which neither field 0 nor a search
    // of field 1 includes.
    dannye.back() = 'x';
    dannye += "y";  // with the former end byte, an incomplete fourth record
    EXPECT_EQ(otbor(baza, dannye, 0, ""), dannye.substr(0, 9));
    EXPECT_EQ(otbor(baza, dannye, 1, "y"), "");
}

TEST(Selection, OfASelection)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "KOD%C(3)S_TIP%C(1)", {{"1", "d"}, {"2", "d"}, {"1", "s"}, {"1", "d"}},
              baza, dannye);
    // Records 1, 3 and 4 have KOD 1. Within that selection, its records 1 and 3 (the table's 1 and
    // 4) have S_TIP "d".
    std::string family = otborChislo(baza, dannye, nomerPolja(baza, "KOD"), "1");
    TIndex indeks;
    std::string children = otborIndeks(baza, family, nomerPolja(baza, "S_TIP"), "d", indeks);
    EXPECT_EQ(indeks, (TIndex{0, 1, 3}));  // numbers within the first selection
    EXPECT_EQ(children.size(), 2u * baza.dlinaZapisi);
    EXPECT_EQ(znacheniePolja(baza, children, 2, 2), "d");
    // A selection with no match is empty, and reading record 1 of an empty area yields an empty
    // value.
    EXPECT_EQ(znacheniePolja(baza, otbor(baza, family, 1, "9"), 1, 1), "");
}

TEST(Selection, TablesWithoutRecordLength)
{
    TBaza empty;  // as a default description: record length 0
    TIndex indeks;
    // With record length 0 no record can be cut from "abc", so each form selects nothing and the
    // index holds only its leading 0.
    EXPECT_EQ(otborIndeks(empty, "abc", 0, "", indeks), "");
    EXPECT_EQ(indeks, TIndex{0});
    EXPECT_EQ(otbor(empty, "abc", 1, "a"), "");
    // The same result as for a text that is not found.
    EXPECT_EQ(nomerZapisiPoTekstu("a", "abc", empty), 1);
}

TEST(RecordOfText, FirstOccurrenceAnywhere)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    // Records of 1 + 3 + 6 = 10 bytes.
    makeTable(folder / "t", "A%C(3)B%C(6)", {{"ab", "DOP1"}, {"cd", "xxxxxQ"}, {"W", "DOPOLN"}},
              baza, dannye);
    // The data reads " ab DOP1  ", " cd xxxxxQ", " W  DOPOLN". The result is the record holding
    // the first byte of the first match, and 1 when there is none.
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"Q W", 2},                                        // begins in the last byte of record 2
        {"DOPOLN", 3}, {"DOP", 1}, {"cd", 2}, {" cd", 2},  // a deletion flag is part of the search
        {"ЖЖ", 1},                                         // not found
        {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(nomerZapisiPoTekstu(c.text, dannye, baza), c.expected);
    }
    // After "Ж1" is stored in record 3, the UTF-8 search text finds it there.
    izmeneniePolja(baza, 3, 2, "Ж1", dannye);
    EXPECT_EQ(nomerZapisiPoTekstu("Ж1", dannye, baza), 3);
    // A character that no stored text can hold is not found, not taken for a stored "?".
    izmeneniePolja(baza, 2, 1, "?", dannye);
    EXPECT_EQ(nomerZapisiPoTekstu("日", dannye, baza), 1);
    EXPECT_EQ(nomerZapisiPoTekstu("?", dannye, baza), 2);
}

// Records what the engine does to a grid.
class RecordingGrid : public os::GridTarget {
public:
    // -1 and false mark a setter that was never called.
    int cols = -1, rows = -1, fixedCols = -1, fixedRows = -1;
    bool sizingAndEditing = false;
    // Widths by column and cell texts by (column, row); a cell never set is absent.
    std::map<int, int> widths;
    std::map<std::pair<int, int>, std::string> cells;

    void setColCount(int count) override { cols = count; }
    void setRowCount(int count) override { rows = count; }
    void setFixedCols(int count) override { fixedCols = count; }
    void setFixedRows(int count) override { fixedRows = count; }
    void setColWidth(int col, int width) override { widths[col] = width; }
    void allowSizingAndEditing() override { sizingAndEditing = true; }
    void setCellText(int col, int row, const std::string& text) override
    {
        cells[{col, row}] = text;
    }
};

TEST(GridDisplay, ShowsNamesAndRecords)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "FAM%C(10)KOD%C(3)", {{"Иванов", "1"}, {" Петров ", "22"}}, baza,
              dannye);
    RecordingGrid grid;
    pokazBazy(baza, dannye, grid);
    // One fixed column ahead of the two fields, and a header row ahead of the two records.
    EXPECT_EQ(grid.cols, 3);
    EXPECT_EQ(grid.rows, 3);
    EXPECT_EQ(grid.fixedCols, 1);
    EXPECT_EQ(grid.fixedRows, 1);
    EXPECT_TRUE(grid.sizingAndEditing);
    // Each field column gets 7 per character of field length, so 10 gives 70 and 3 gives 21; the
    // fixed column is 10.
    EXPECT_EQ(grid.widths, (std::map<int, int>{{0, 10}, {1, 70}, {2, 21}}));
    // Values are shown trimmed: " Петров " appears as "Петров".
    std::map<std::pair<int, int>, std::string> expected{{{1, 0}, "FAM"},    {{2, 0}, "KOD"},
                                                        {{1, 1}, "Иванов"}, {{2, 1}, "1"},
                                                        {{1, 2}, "Петров"}, {{2, 2}, "22"}};
    EXPECT_EQ(grid.cells, expected);  // column 0 stays empty
}

TEST(GridDisplay, RowCountComesFromTheDescription)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "A%C(2)", {{"a"}, {"b"}, {"c"}}, baza, dannye);
    std::string selection = otbor(baza, dannye, 1, "b");
    // The row count follows kolZapisej, not the data, so the copy is set to the one selected
    // record.
    TBaza shown = baza;
    shown.kolZapisej = 1;
    RecordingGrid grid;
    pokazBazy(shown, selection, grid);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.cells.at({1, 1}), "b");

    // Counts of 0 and -3 both fall back to a single data row, with the header cells still written.
    for (int32_t count : {0, -3}) {
        SCOPED_TRACE(count);
        shown.kolZapisej = count;
        RecordingGrid emptyGrid;
        pokazBazy(shown, "", emptyGrid);
        EXPECT_EQ(emptyGrid.rows, 2);  // the header row and one empty row
        EXPECT_EQ(emptyGrid.cells.count({1, 0}), 1u);
        EXPECT_EQ(emptyGrid.cells.count({1, 1}) ? emptyGrid.cells.at({1, 1}) : "", "");
    }
}

}  // namespace

}  // namespace tables
