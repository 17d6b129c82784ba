// Removing and appending fields of a table with several records.
#include "platform/os/errors.h"
#include "table_fixture.h"
#include "tables/select.h"

#include <gtest/gtest.h>

namespace tables {

namespace {

// Three C fields of 5, 3 and 4 bytes, so each record is 1 + 5 + 3 + 4 = 13 bytes, with three
// records.
class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeTable(folder / "dopoln.dbf", "KOD%C(5)MID%C(3)LAST%C(4)",
                  {{"1", "ab", "w"}, {"22", "cd", "xy"}, {"333", "ef", "zzzz"}}, baza, dannye);
    }

    // Checks one field of each record, from record 1 on, against the values in order.
    void expectRecords(const TBaza& b, const std::string& d, int field,
                       const std::vector<std::string>& values)
    {
        for (size_t r = 0; r < values.size(); ++r)
            EXPECT_EQ(znacheniePolja(b, d, int32_t(r + 1), field), values[r]) << "record " << r + 1;
    }

    TempFolder folder;
    TBaza baza;
    std::string dannye;
};

TEST_F(FieldsTest, RemovingTheMiddleFieldThenAppendingOne)
{
    TBaza removed;
    std::string removedArea;
    // Field 2 is removed into a separate description and area.
    udaleniePolja(baza, dannye, 2, removedArea, removed);
    EXPECT_EQ(kolichestvoPolej(removed), 2);
    // One descriptor, 32 bytes, fewer.
    EXPECT_EQ(removed.dlinaZagolovka, baza.dlinaZagolovka - 32);
    // 13 - 3 = 10.
    EXPECT_EQ(removed.dlinaZapisi, 10);
    EXPECT_EQ(removed.nachaloPolja[1], 1);
    // LAST moves from 9 to 1 + 5 = 6.
    EXPECT_EQ(removed.nachaloPolja[2], 6);
    EXPECT_EQ(nomerPolja(removed, "LAST"), 2);
    EXPECT_EQ(removed.dlinaPolja[2], 4);
    // The freed slot 3 is emptied in name, length and start.
    EXPECT_EQ(removed.imjaPolja[3], "");
    EXPECT_EQ(removed.dlinaPolja[3], 0);
    EXPECT_EQ(removed.nachaloPolja[3], 0);
    EXPECT_EQ(removed.kolZapisej, 3);
    EXPECT_EQ(removedArea, " 1    w   "
                           " 22   xy  "
                           " 333  zzzz"
                           "\x1A");
    expectRecords(baza, dannye, 2, {"ab", "cd", "ef"});  // the source is left as it was

    // The appended field starts at 10 and makes records 10 + 50 = 60 bytes, each record gaining 50
    // spaces.
    dobavleniePolja(removed, removedArea, "DOPOLN1", 'C', 50);
    EXPECT_EQ(kolichestvoPolej(removed), 3);
    EXPECT_EQ(removed.nachaloPolja[3], 10);
    EXPECT_EQ(removed.dlinaZapisi, 60);
    EXPECT_EQ(removed.dlinaPolja[3], 50);
    EXPECT_EQ(removed.tipPolja[3], 'C');
    EXPECT_EQ(nomerPolja(removed, "DOPOLN1"), 3);
    // 3 records of 60 and the end byte: 181.
    EXPECT_EQ(removedArea.size(), 3u * 60 + 1);
    EXPECT_EQ(removedArea.back(), '\x1A');
    expectRecords(removed, removedArea, 1, {"1", "22", "333"});
    expectRecords(removed, removedArea, 2, {"w", "xy", "zzzz"});
    expectRecords(removed, removedArea, 3, {"", "", ""});
    // Record 2's new field starts at 60 + 10 and is all spaces.
    EXPECT_EQ(removedArea.substr(60 + 10, 50), std::string(50, ' '));

    // The changed table is written and reads back as it stands.
    izmeneniePolja(removed, 2, 3, "значение", removedArea);
    sohranenieBazy(folder / "dopoln.dbf", removed, removedArea, removed.kolZapisej);
    TBaza reread;
    std::string rereadArea;
    chtenieBazy(folder / "dopoln.dbf", reread, rereadArea);
    EXPECT_EQ(rereadArea, removedArea);
    EXPECT_EQ(reread.dlinaZapisi, 60);
    EXPECT_EQ(znacheniePolja(reread, rereadArea, 2, nomerPolja(reread, "DOPOLN1")), "значение");
}

TEST_F(FieldsTest, RemovingIntoTheSameDescriptionAndArea)
{
    // Source and destination are the same objects.
    udaleniePolja(baza, dannye, 1, dannye, baza);
    EXPECT_EQ(nomerPolja(baza, "MID"), 1);
    // Once KOD's 5 bytes are gone, LAST starts at 1 + 3 = 4.
    EXPECT_EQ(baza.nachaloPolja[2], 4);
    expectRecords(baza, dannye, 1, {"ab", "cd", "ef"});
    expectRecords(baza, dannye, 2, {"w", "xy", "zzzz"});
}

TEST_F(FieldsTest, RemovingTheLastAndTheOnlyField)
{
    // Each field is removed in place, from the last field to the first.
    udaleniePolja(baza, dannye, 3, dannye, baza);
    udaleniePolja(baza, dannye, 2, dannye, baza);
    udaleniePolja(baza, dannye, 1, dannye, baza);
    EXPECT_EQ(kolichestvoPolej(baza), 0);
    // A record is now just its deletion byte.
    EXPECT_EQ(baza.dlinaZapisi, 1);
    // Three records of one byte and the end byte.
    EXPECT_EQ(dannye, "   \x1A");
    EXPECT_EQ(otbor(baza, dannye, 0, ""), "   ");  // with records of one byte, 0x1A is no record
    // Only three records exist; the end byte is not a fourth.
    EXPECT_THROW(udalenieZapisi(baza, dannye, 4), os::RangeError);
    dobavleniePolja(baza, dannye, "A", 'C', 2);
    EXPECT_EQ(baza.nachaloPolja[1], 1);
    // Each of the three records gains 2 spaces: 3 * 3 = 9.
    EXPECT_EQ(dannye, std::string(9, ' ') + "\x1A");
}

TEST_F(FieldsTest, EveryRecordOfTheAreaChangesWhateverTheCount)
{
    baza.kolZapisej = 1;  // as a header that states fewer records than the file holds
    TBaza removed;
    std::string area;
    udaleniePolja(baza, dannye, 1, area, removed);
    // All three records lose KOD, not just the one the count states.
    expectRecords(removed, area, 1, {"ab", "cd", "ef"});
    dobavleniePolja(removed, area, "NEW", 'C', 2);
    expectRecords(removed, area, 2, {"w", "xy", "zzzz"});
    // Without KOD and with NEW, a record is 1 + 3 + 4 + 2 = 10 bytes, so the area is 31 bytes.
    EXPECT_EQ(area.size(), 3u * removed.dlinaZapisi + 1);
}

TEST_F(FieldsTest, AppendingToAnEmptyFileTable)
{
    os::writeFileAtomically(folder / "Konstanty", "");
    chtenieBazy(folder / "Konstanty", baza, dannye);
    // A 14-character name added to a table that has no fields yet.
    dobavleniePolja(baza, dannye, "IMJA_DLINNOE_X", 'C', 5);
    EXPECT_EQ(kolichestvoPolej(baza), 1);
    EXPECT_EQ(baza.imjaPolja[1], "IMJA_DLINNO");  // cut to 11
    dobavlenieZapisi(baza, dannye);
    izmeneniePolja(baza, 1, 1, "abc", dannye);
    sohranenieBazy(folder / "Konstanty", baza, dannye, baza.kolZapisej);
    chtenieBazy(folder / "Konstanty", baza, dannye);
    // On disk the name keeps 10 bytes and a zero byte.
    EXPECT_EQ(baza.imjaPolja[1], "IMJA_DLINN" + std::string(1, '\0'));
    EXPECT_EQ(znacheniePolja(baza, dannye, 1, 1), "abc");
}

TEST_F(FieldsTest, OutOfRangeRaisesRangeErrorAndChangesNothing)
{
    const std::string before = dannye;
    TBaza out;
    std::string outArea = "untouched";
    // Field numbers 0, -1, one past the three fields and past 200.
    for (int32_t k : {0, -1, 4, 201}) {
        SCOPED_TRACE(k);
        EXPECT_THROW(udaleniePolja(baza, dannye, k, outArea, out), os::RangeError);
        EXPECT_EQ(outArea, "untouched");
    }
    // Lengths outside 1 to 255.
    for (int32_t length : {0, -1, 256}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(dobavleniePolja(baza, dannye, "X", 'C', length), os::RangeError);
        EXPECT_EQ(kolichestvoPolej(baza), 3);
        EXPECT_EQ(dannye, before);
    }

    TBaza full;
    std::string fullArea;
    std::string list;
    for (int i = 1; i <= 200; ++i)
        list += "F" + std::to_string(i) + "%C(1)";
    makeTable(folder / "full", list, {{"a"}}, full, fullArea);
    const std::string fullBefore = fullArea;
    // A 201st field is refused.
    EXPECT_THROW(dobavleniePolja(full, fullArea, "X", 'C', 1), os::RangeError);
    EXPECT_EQ(fullArea, fullBefore);
    EXPECT_EQ(kolichestvoPolej(full), 200);
}

}  // namespace

}  // namespace tables
