// Reading, writing and changing tables: byte layout, field texts, records, file handling.
#include "platform/os/dates.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "table_fixture.h"
#include "tables/dbf.h"
#include "tables/select.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tables {

namespace {

// Gives n zero bytes, which pad field names to 11 bytes and fill the reserved parts of the header.
std::string zeros(size_t n)
{
    return std::string(n, '\0');
}

// Builds one 32-byte field descriptor: 11 name bytes, the type at offset 11, four zero bytes, the
// length at 16, the decimals at 17, then 14 zero bytes (11 + 1 + 4 + 1 + 1 + 14 = 32); name11 must
// be exactly 11 bytes or every later offset shifts.
std::string descriptor(const std::string& name11, char type, int length, int decimals)
{
    return name11 + std::string(1, type) + zeros(4) + std::string(1, char(length))
           + std::string(1, char(decimals)) + zeros(14);
}

// Four fields: a name with eight trailing zero bytes, an 11-byte name without a zero byte, and
// two numeric fields with decimals; two records and the end byte.
std::string fixtureBytes()
{
    std::string bytes;
    // Version byte, then three zero date bytes that the save at the end of the round-trip test
    // replaces with its own date.
    bytes += "\x03" + zeros(3);
    bytes += std::string("\x02\x00\x00\x00", 4);  // 2 records
    bytes += std::string("\xA1\x00", 2);          // header 161 = 32 * 4 + 33
    bytes += std::string("\x16\x00", 2);          // record 22 = 1 + 5 + 3 + 10 + 3
    // Reserved bytes 12 to 31 bring the header record to 32 bytes; byte 29 among them holds the
    // code page mark, which is left at zero here.
    bytes += zeros(20);
    // The name stops at its first zero byte, while the next name fills all 11 bytes with no zero
    // byte, so its end can only be found by its length.
    bytes += descriptor("NOM" + zeros(8), 'C', 5, 0);
    bytes += descriptor("ABCDEFGHIJK", 'C', 3, 0);
    bytes += descriptor("SUMMA" + zeros(6), 'N', 10, 2);
    bytes += descriptor("KOL" + zeros(8), 'N', 3, 1);
    // The end of the descriptors: 32 + 4 * 32 = 160 bytes, and this byte makes the header length
    // 161.
    bytes += "\x0D";
    // Each record is a space as its deletion byte, then NOM "12   ", the 11-byte-named field
    // "abc", SUMMA "    150.25" right-aligned in 10 bytes and KOL "1.5", giving 1 + 5 + 3 + 10 + 3
    // = 22 bytes.
    bytes += " 12   abc    150.251.5";
    bytes += " 7    xyz      0.000.0";
    // The end byte, after two records of 22 bytes, at offset 161 + 44 = 205.
    bytes += "\x1A";
    return bytes;
}

TEST(TableFile, ARecordAppendedToATableReadFromItsFileLeavesTheAreaInPlace)
{
    // Tables of one record and of many, a record longer than the header: the area read has room
    // to grow, so that a record appended (each save of the card adds a history record) neither
    // copies nor moves it.
    for (int zapisej : {1, 3000}) {
        TempFolder folder;
        TBaza baza;
        std::string dannye;
        std::vector<std::vector<std::string>> rows;
        for (int n = 1; n <= zapisej; ++n)
            rows.push_back({std::to_string(n), "Иванов"});
        // The header is 32 * 2 + 33 = 97 bytes and a record is 1 + 6 + 250 = 257 bytes, so even
        // one record is longer than the header.
        makeTable(folder / "t.dbf", "KOD%C(6)FIO%C(250)", rows, baza, dannye);
        sohranenieBazy(folder / "t.dbf", baza, dannye, baza.kolZapisej);
        // The area under test is the one the read gives, not the one makeTable built, so the table
        // is saved and read back first.
        chtenieBazy(folder / "t.dbf", baza, dannye);
        ASSERT_EQ(baza.kolZapisej, zapisej);
        // The area's address before the append; it stays equal only if the append and the field
        // change both fit in the room the read left.
        const char* mesto = dannye.data();
        dobavlenieZapisi(baza, dannye);
        izmeneniePolja(baza, baza.kolZapisej, 1, "777", dannye);
        EXPECT_EQ(dannye.data(), mesto) << zapisej << " records";
        // The record before the appended one must be intact: its FIO still reads back trimmed as
        // "Иванов".
        EXPECT_EQ(znacheniePolja(baza, dannye, zapisej, 2), "Иванов");
        EXPECT_EQ(znacheniePolja(baza, dannye, zapisej + 1, 1), "777");
    }
}

TEST(TableFile, ReadsTheFixtureAndWritesItBackByteForByte)
{
    TempFolder folder;
    std::string original = fixtureBytes();
    // The bytes go to disk raw, so the read sees exactly the layout built above.
    os::writeFileAtomically(folder / "t.dbf", original);

    TBaza baza;
    std::string dannye;
    chtenieBazy(folder / "t.dbf", baza, dannye);
    // These three values come from header bytes 4 to 11: the count, 161 and 22.
    EXPECT_EQ(baza.kolZapisej, 2);
    EXPECT_EQ(baza.dlinaZagolovka, 161);
    EXPECT_EQ(baza.dlinaZapisi, 22);
    EXPECT_EQ(kolichestvoPolej(baza), 4);
    EXPECT_EQ(baza.imjaPolja[1], "NOM" + zeros(8));
    EXPECT_EQ(baza.imjaPolja[2], "ABCDEFGHIJK");
    // Fields are numbered from 1; the two N fields that have decimals are expected to read as R in
    // memory.
    EXPECT_EQ(std::string(baza.tipPolja.begin() + 1, baza.tipPolja.begin() + 5), "CCRR");
    // Starts are counted from the deletion byte at 0: 1, then 1 + 5 = 6, 6 + 3 = 9, 9 + 10 = 19.
    EXPECT_EQ(baza.nachaloPolja[1], 1);
    EXPECT_EQ(baza.nachaloPolja[2], 6);
    EXPECT_EQ(baza.nachaloPolja[3], 9);
    EXPECT_EQ(baza.nachaloPolja[4], 19);
    // The slot after the last field stays empty with length 0, which is how the end of the field
    // list shows.
    EXPECT_EQ(baza.imjaPolja[5], "");
    EXPECT_EQ(baza.dlinaPolja[5], 0);
    // The area is everything after the 161-byte header: both records and the end byte.
    EXPECT_EQ(dannye, original.substr(161));
    // A name stored with trailing zero bytes is still found by its plain spelling.
    EXPECT_EQ(nomerPolja(baza, "NOM"), 1);
    // The value is trimmed on reading: "    150.25" gives "150.25".
    EXPECT_EQ(znacheniePolja(baza, dannye, 1, 3), "150.25");
    EXPECT_EQ(znacheniePolja(baza, dannye, 2, 1), "7");

    sohranenieBazy(folder / "t.dbf", baza, dannye, baza.kolZapisej, HeaderDate{126, 12, 15});
    // The changes: the date of the save, the Windows-1251 mark where the code page was not
    // marked, and the 11-byte name written cut to 10 bytes. Both numeric fields are written as N
    // with the decimals they were read with.
    std::string expected = original;
    // Bytes 1 to 3 take the given date 126, 12, 15, that is 0x7E, 0x0C and 0x0F.
    expected.replace(1, 3, "\x7E\x0C\x0F");
    expected[29] = '\xC9';
    // The second descriptor starts at 32 + 32 = 64, so its eleventh name byte, the K of
    // ABCDEFGHIJK, becomes a zero byte.
    expected[64 + 10] = '\0';
    EXPECT_EQ(os::readWholeFile(folder / "t.dbf"), expected);
}

TEST(TableFile, CreatesTheHeaderOfAFieldList)
{
    TempFolder folder;
    sozdanieBazy(folder / "t", "A%C(10)B%N(8.2)", 5, HeaderDate{126, 1, 31});
    // Expected: version 3, date 126/1/31, count 5, header 0x61 = 32 * 2 + 33 = 97, record 0x13 = 1
    // + 10 + 8 = 19, zero bytes 12 to 28, the mark at byte 29 and two zero bytes; no records
    // follow the 0x0D, although the count says 5.
    std::string expected = "\x03\x7E\x01\x1F" + std::string("\x05\x00\x00\x00", 4)
                           + std::string("\x61\x00\x13\x00", 4) + zeros(17) + "\xC9" + zeros(2)
                           + descriptor("A" + zeros(10), 'C', 10, 0)
                           + descriptor("B" + zeros(10), 'N', 8, 2) + "\x0D";
    EXPECT_EQ(os::readWholeFile(folder / "t"), expected);
}

TEST(TableFile, FieldListNamesAreCutToTenBytes)
{
    TempFolder folder;
    // A 13-byte name in the field list.
    sozdanieBazy(folder / "t", "ABCDEFGHIJKLM%C(1)", 0);
    TBaza baza;
    std::string dannye;
    chtenieBazy(folder / "t", baza, dannye);
    // The name keeps 10 bytes and is padded with a zero byte to 11.
    EXPECT_EQ(baza.imjaPolja[1], "ABCDEFGHIJ" + zeros(1));
}

TEST(TableFile, BadFieldListRaisesConversionErrorAndLeavesTheFile)
{
    TempFolder folder;
    os::writeFileAtomically(folder / "t", "old");
    // In turn: a letter in the length, a length of 300 that no single descriptor byte can hold,
    // negative decimals, an unclosed parenthesis and no parenthesis at all.
    for (const char* list : {"A%C(1x)", "A%C(300)", "A%C(5.-1)", "A%C(", "A%C10"}) {
        SCOPED_TRACE(list);
        EXPECT_THROW(sozdanieBazy(folder / "t", list, 0), os::ConversionError);
    }
    // The file that was already there survives every failed create unchanged.
    EXPECT_EQ(os::readWholeFile(folder / "t"), "old");
}

TEST(TableFile, WritesTheRecordCountAsFourBytes)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    // One field of 1 byte, so a record is 2 bytes.
    makeTable(folder / "t", "A%C(1)", {}, baza, dannye);
    // 70000 blank records put straight into the area, with no end byte.
    dannye.assign(70000 * 2, ' ');
    sohranenieBazy(folder / "t", baza, dannye, 70000);
    std::string bytes = os::readWholeFile(folder / "t");
    // 70000 is 0x00011170, written low byte first as 70 11 01 00, so the count needs its third
    // byte.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x70\x11\x01\x00", 4));
    chtenieBazy(folder / "t", baza, dannye);
    EXPECT_EQ(baza.kolZapisej, 70000);
}

TEST(TableFile, WritesTheHeaderWholeForAnyLengthsAndDecimals)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    // Lengths 0, 255 (with 255 decimals) and 1: header 32 * 3 + 33 = 129, record 1 + 0 + 255 + 1 =
    // 257.
    makeTable(folder / "t", "A%C(0)B%C(255.255)C%N(1.0)", {}, baza, dannye);
    dobavlenieZapisi(baza, dannye);
    sohranenieBazy(folder / "t", baza, dannye, baza.kolZapisej);
    std::string bytes = os::readWholeFile(folder / "t");
    // Header 129, one blank record of 257 and the end byte: 387 bytes.
    ASSERT_EQ(bytes.size(), 32u * 3 + 33 + 257 + 1);
    // The last header byte, 32 * 3 + 32 = 128, is the descriptor terminator.
    EXPECT_EQ(bytes[32 * 3 + 32], '\x0D');
    // The descriptor of field B starts at 64; its bytes 16 and 17 must hold the full 255 length
    // and 255 decimals.
    EXPECT_EQ(static_cast<unsigned char>(bytes[64 + 16]), 255);
    EXPECT_EQ(static_cast<unsigned char>(bytes[64 + 17]), 255);
    EXPECT_EQ(bytes.substr(32 * 3 + 33), std::string(257, ' ') + "\x1A");
}

TEST(TableFile, WritesMoreThanAHundredFields)
{
    TempFolder folder;
    std::string list;
    // 200 fields of 2 bytes: records of 401 bytes and a header of 32 * 200 + 33 = 6433 bytes, more
    // than one byte can hold.
    for (int i = 1; i <= 200; ++i)
        list += "F" + std::to_string(i) + "%C(2)";
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", list, {{"a"}}, baza, dannye);
    // Field 200 is the last one, so a wrong start for a high field number would show here.
    izmeneniePolja(baza, 1, 200, "zz", dannye);
    sohranenieBazy(folder / "t", baza, dannye, baza.kolZapisej);
    chtenieBazy(folder / "t", baza, dannye);
    EXPECT_EQ(kolichestvoPolej(baza), 200);
    EXPECT_EQ(nomerPolja(baza, "F200"), 200);
    EXPECT_EQ(znacheniePolja(baza, dannye, 1, 200), "zz");
    EXPECT_EQ(znacheniePolja(baza, dannye, 1, 1), "a");

    // A 201st field goes past the 200 fields a table may hold, so the create raises RangeError.
    EXPECT_THROW(sozdanieBazy(folder / "u", list + "X%C(1)", 0), os::RangeError);
}

TEST(TableFile, WritesTheHeaderDateWhenGiven)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "A%C(1)", {}, baza, dannye);
    // The count is taken as given, 3, although the area holds no records.
    sohranenieBazy(folder / "t", baza, dannye, 3, HeaderDate{126, 12, 15});
    std::string bytes = os::readWholeFile(folder / "t");
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\x7E\x0C\x0F\x03\x00\x00\x00", 8));
}

TEST(TableFile, EveryWriteStatesTheDayItWasWritten)
{
    // Years since 1900, month, day, as dBase programs read them.
    auto dateBytes = [](const os::Date& d) {
        return std::string{char(d.year - 1900), char(d.month), char(d.day)};
    };
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    // Dates are taken before and after the writes, so a write that crosses midnight still matches
    // one of the two.
    os::Date before = os::today();
    sozdanieBazy(folder / "new.dbf", "A%C(1)", 0);
    makeTable(folder / "t.dbf", "A%C(1)", {{"x"}}, baza, dannye);
    sohranenieBazy(folder / "t.dbf", baza, dannye, baza.kolZapisej);
    os::Date after = os::today();
    for (const char* name : {"new.dbf", "t.dbf"}) {
        SCOPED_TRACE(name);
        // Bytes 1 to 3 hold the date of the write.
        std::string written = os::readWholeFile(folder / name).substr(1, 3);
        EXPECT_TRUE(written == dateBytes(before) || written == dateBytes(after));
    }
}

TEST(TableFile, EmptyTableGainsOneBlankRecordAndTheEndByte)
{
    TempFolder folder;
    // Records here are 1 + 3 + 2 = 6 bytes.
    sozdanieBazy(folder / "t", "A%C(3)B%C(2)", 0);
    TBaza baza;
    std::string dannye;
    chtenieBazy(folder / "t", baza, dannye);
    EXPECT_EQ(baza.kolZapisej, 0);
    // An empty table's area holds no end byte at all.
    EXPECT_EQ(dannye, "");
    dobavlenieZapisi(baza, dannye);
    EXPECT_EQ(baza.kolZapisej, 1);
    // The first append gives a blank record of 6 spaces and one end byte.
    EXPECT_EQ(dannye, "      \x1A");
    dobavlenieZapisi(baza, dannye);
    // The second append keeps a single end byte after the 12 spaces.
    EXPECT_EQ(dannye, std::string(12, ' ') + "\x1A");
}

TEST(Records, AppendingLeavesExactlyOneEndByte)
{
    TBaza baza;
    // A description set by hand: one 2-byte field after the deletion byte, records of 3 bytes.
    baza.dlinaZagolovka = 32 + 33;
    baza.dlinaZapisi = 3;
    baza.dlinaPolja[1] = 2;
    baza.nachaloPolja[1] = 1;
    struct Case {
        const char* what;
        std::string area, expected;
        int32_t count;  // the new record's number
    } cases[] = {
        {"empty area", "", "   \x1A", 1},
        {"records without an end byte", " ab cd", " ab cd   \x1A", 3},
        {"records with an end byte", " ab cd\x1A", " ab cd   \x1A", 3},
        {"a record ending in 0x1A, no end byte", " ab c\x1A", " ab c\x1A   \x1A", 3},
        {"three records", " ab cd ef\x1A", " ab cd ef   \x1A", 4},
    };
    // A trailing 0x1A counts as the end byte only when it lies past the whole records: " ab
    // cd\x1A" is 7 bytes, two records and an end byte, so the end byte makes way for the new
    // record; " ab c\x1A" is 6 bytes, two whole records, so its 0x1A is data and stays; and the
    // new count is the area's records plus one, e.g. 3 + 1 = 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dannye = c.area;
        baza.kolZapisej = 2;  // whatever the count held, the new record is the area's last
        dobavlenieZapisi(baza, dannye);
        EXPECT_EQ(dannye, c.expected);
        EXPECT_EQ(baza.kolZapisej, c.count);
        // The field change goes to the last record, just before the end byte.
        izmeneniePolja(baza, baza.kolZapisej, 1, "zz", dannye);
        EXPECT_EQ(dannye.substr(dannye.size() - 4), " zz\x1A");
    }
}

TEST(TableFile, FieldMadeRealInMemoryIsWrittenAsNumericWithAQuarterOfItsLength)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "A%C(1)", {{"x"}}, baza, dannye);
    // A 9-byte field typed R, added in memory only.
    dobavleniePolja(baza, dannye, "SUMMA", 'R', 9);
    sohranenieBazy(folder / "t", baza, dannye, baza.kolZapisej);
    std::string bytes = os::readWholeFile(folder / "t");
    // The new field's descriptor starts at 64 and its type byte, at offset 11, is written as N.
    EXPECT_EQ(bytes.substr(64 + 11, 1), "N");
    EXPECT_EQ(int(bytes[64 + 16]), 9);
    // The decimals are 9 / 4 = 2 in whole numbers.
    EXPECT_EQ(int(bytes[64 + 17]), 2);
    EXPECT_EQ(baza.tipPolja[2], 'R');  // the caller's description keeps R
    chtenieBazy(folder / "t", baza, dannye);
    // Read back from disk, the N field with decimals is R again, as in the round-trip test.
    EXPECT_EQ(baza.tipPolja[2], 'R');
}

TEST(TableFile, ZeroByteFileIsAnEmptyTable)
{
    TempFolder folder;
    // A file of zero bytes, with no header at all.
    os::writeFileAtomically(folder / "Pechat", "");
    TBaza baza;
    // The stale area must be cleared by the read.
    std::string dannye = "stale";
    chtenieBazy(folder / "Pechat", baza, dannye);
    EXPECT_EQ(baza.kolZapisej, 0);
    EXPECT_EQ(kolichestvoPolej(baza), 0);
    EXPECT_EQ(dannye, "");
    // A missing field gives -1.
    EXPECT_EQ(nomerPolja(baza, "FAIL"), -1);
    // Reading past an empty table gives an empty text rather than an error.
    EXPECT_EQ(znacheniePolja(baza, dannye, 1, 1), "");
}

TEST(TableFile, MissingFileRaisesFileOpenErrorWithTheTableCleared)
{
    TempFolder folder;
    TBaza baza;
    // Stale values show that the table is cleared even though the read throws.
    baza.kolZapisej = 9;
    std::string dannye = "stale";
    EXPECT_THROW(chtenieBazy(folder / "none.dbf", baza, dannye), os::FileOpenError);
    EXPECT_EQ(baza.kolZapisej, 0);
    EXPECT_EQ(dannye, "");
}

TEST(TableFile, AnEntryThatIsNoOrdinaryFileIsNotReadAndTheTableIsCleared)
{
    // A named pipe would make a read wait for a writer; a folder cannot be read.
    TempFolder folder;
    // A named pipe, an entry that is no ordinary file.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0666), 0);
    // A link to the pipe, so following the link still reaches no ordinary file.
    ASSERT_EQ(::symlink("pipe", (folder / "Osnova.dbf").c_str()), 0);
    // A folder with a table file's name.
    std::filesystem::create_directory(folder / "obraz.dbf");
    // Each is asked for as a table; each must raise FileOpenError and leave the table cleared.
    for (const char* name : {"pipe", "Osnova.dbf", "OBRAZ.DBF"}) {
        SCOPED_TRACE(name);
        TBaza baza;
        baza.kolZapisej = 9;
        std::string dannye = "stale";
        EXPECT_THROW(chtenieBazy(folder / name, baza, dannye), os::FileOpenError);
        EXPECT_EQ(baza.kolZapisej, 0);
        EXPECT_EQ(dannye, "");
    }
}

TEST(TableFile, GivesTheIdentityOfTheFileItRead)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "trud.dbf", "KOD%N(5)", {{"1"}, {"2"}}, baza, dannye);
    sohranenieBazy(folder / "trud.dbf", baza, dannye, baza.kolZapisej);
    os::FileIdentity identity;
    // Read under another case spelling than the file's own name.
    chtenieBazy(folder / "Trud.dbf", baza, dannye, &identity);
    // The identity given is that of the one file on disk.
    EXPECT_EQ(os::identityOf(folder / "trud.dbf"), identity);
    // The size is header 32 + 33 = 65, two records of 1 + 5 = 6 and the end byte: 65 + 12 + 1 =
    // 78.
    EXPECT_EQ(identity.size, off_t(baza.dlinaZagolovka + 2 * baza.dlinaZapisi + 1));
}

TEST(FieldText, CutsAndPadsByWindows1251Bytes)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    // FAM takes 5 bytes and X 2, so the one record is 8 bytes and the area 9 with its end byte.
    makeTable(folder / "t", "FAM%C(5)X%C(2)", {{"", "x"}}, baza, dannye);
    struct Case {
        const char* text;
        const char* stored;  // Windows-1251 bytes of the field
        const char* readBack;
    } cases[] = {
        {"Ивановский", "\xC8\xE2\xE0\xED\xEE", "Ивано"},
        {"Ёж", "\xA8\xE6   ", "Ёж"},
        {"", "     ", ""},
        {"  аб", "  \xE0\xE1 ", "аб"},
        {"a中b", "a?b  ", "a?b"},
    };
    // Text is converted to Windows-1251 and then cut or padded by bytes: "Ивановский" keeps five
    // bytes and reads back as "Ивано"; leading spaces are stored but trimmed on reading; a
    // character that Windows-1251 lacks is stored as '?'.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        izmeneniePolja(baza, 1, 1, c.text, dannye);
        EXPECT_EQ(dannye.substr(1, 5), c.stored);
        // The neighbouring field X is never overwritten.
        EXPECT_EQ(dannye.substr(6, 2), "x ");
        // A change never alters the area's size.
        EXPECT_EQ(dannye.size(), 9u);
        EXPECT_EQ(znacheniePolja(baza, dannye, 1, 1), c.readBack);
    }
}

TEST(FieldText, OutsideTheTableReadsEmpty)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "A%C(2)", {{"aa"}, {"bb"}}, baza, dannye);
    // The end byte is present, so record 3 must not read it as data.
    ASSERT_EQ(dannye.back(), '\x1A');
    struct Case {
        int32_t record, field;
    } cases[] = {{0, 1}, {1, 0},   {3, 1},      {-1, 1},    {1, -1},
                 {1, 2}, {1, 201}, {1, 100000}, {100000, 1}};
    // Record numbers and field numbers at zero, negative, past the last record, past the single
    // field, past 200 fields and far out; every one reads empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.record) + "," + std::to_string(c.field));
        EXPECT_EQ(znacheniePolja(baza, dannye, c.record, c.field), "");
    }
    EXPECT_EQ(znacheniePolja(baza, dannye, 2, 1), "bb");
}

TEST(FieldText, ChangesOutsideTheTableRaiseRangeErrorAndChangeNothing)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "A%C(2)B%C(3)", {{"aa", "bbb"}, {"cc", "ddd"}}, baza, dannye);
    const std::string before = dannye;
    struct Case {
        int32_t record, field;
    } cases[] = {{0, 1}, {3, 1}, {-5, 1}, {1, 0}, {1, -1}, {1, 3}, {1, 201}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.record) + "," + std::to_string(c.field));
        EXPECT_THROW(izmeneniePolja(baza, c.record, c.field, "zz", dannye), os::RangeError);
        EXPECT_EQ(dannye, before);
    }
    // Removing a record outside 1 to 2 is refused the same way, leaving count and area unchanged.
    for (int32_t record : {0, 3, -1}) {
        EXPECT_THROW(udalenieZapisi(baza, dannye, record), os::RangeError);
        EXPECT_EQ(baza.kolZapisej, 2);
        EXPECT_EQ(dannye, before);
    }
}

TEST(Records, RemovingTheMiddleRecordMovesTheLastUp)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "t", "A%C(4)", {{"one"}, {"two"}, {"thr"}}, baza, dannye);
    size_t size = dannye.size();
    udalenieZapisi(baza, dannye, 2);
    EXPECT_EQ(baza.kolZapisej, 2);
    // One record of 1 + 4 = 5 bytes is gone.
    EXPECT_EQ(dannye.size(), size - 5);
    EXPECT_EQ(dannye.back(), '\x1A');
    EXPECT_EQ(znacheniePolja(baza, dannye, 1, 1), "one");
    // The record that was last is now record 2.
    EXPECT_EQ(znacheniePolja(baza, dannye, 2, 1), "thr");
    // Only two records remain, so record 3 reads empty.
    EXPECT_EQ(znacheniePolja(baza, dannye, 3, 1), "");
}

TEST(FieldLookup, TrimmedEqualAndPartOfStoredName)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    // Fields KOD, PFAILX and FAIL; FAIL also occurs inside PFAILX.
    makeTable(folder / "t", "KOD%C(1)PFAILX%C(1)FAIL%C(1)", {}, baza, dannye);
    struct Case {
        const char* name;
        FieldMatch match;
        int expected;
    } cases[] = {
        {"KOD", FieldMatch::TrimmedEqual, 1},    {"kod", FieldMatch::TrimmedEqual, -1},
        {"KOD ", FieldMatch::TrimmedEqual, -1},  {"FAIL", FieldMatch::TrimmedEqual, 3},
        {"", FieldMatch::TrimmedEqual, 4},  // the first slot after the last field
        {"ИМЯ", FieldMatch::TrimmedEqual, -1},   {"FAIL", FieldMatch::PartOfStoredName, 2},
        {"OD", FieldMatch::PartOfStoredName, 1}, {"fail", FieldMatch::PartOfStoredName, -1},
        {"", FieldMatch::PartOfStoredName, -1},  {"NONE", FieldMatch::PartOfStoredName, -1},
    };
    // TrimmedEqual is case-sensitive and does not trim the name asked for, so "KOD " fails; an
    // empty name finds slot 4, the first empty slot; PartOfStoredName finds the first field whose
    // name contains the text, so "FAIL" finds PFAILX, field 2, before FAIL, and an empty text
    // finds nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nomerPolja(baza, c.name, c.match), c.expected);
    }

    // A name in Cyrillic is stored in Windows-1251 and found by its UTF-8 spelling.
    makeTable(folder / "c", "KOD%C(1)ФИО%C(1)", {}, baza, dannye);
    // "ФИО" is stored as three Windows-1251 bytes and 8 zero bytes.
    EXPECT_EQ(baza.imjaPolja[2], "\xD4\xC8\xCE" + std::string(8, '\0'));
    EXPECT_EQ(nomerPolja(baza, "ФИО"), 2);
    // A partial match also works through the conversion.
    EXPECT_EQ(nomerPolja(baza, "ИО", FieldMatch::PartOfStoredName), 2);
}

TEST(FileNames, WritingOtherCaseReplacesTheOneFile)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "passport.dbf", "SER%C(4)", {{"old"}}, baza, dannye);
    sohranenieBazy(folder / "passport.dbf", baza, dannye, baza.kolZapisej);
    chtenieBazy(folder / "passport.dbf", baza, dannye);
    izmeneniePolja(baza, 1, 1, "new", dannye);
    // Saved under another case spelling of the same name.
    sohranenieBazy(folder / "Passport.dbf", baza, dannye, baza.kolZapisej);

    // Still one entry, under its first lower-case name.
    EXPECT_EQ(os::listFolder(folder.path()), std::vector<std::string>{"passport.dbf"});
    // An all-capitals spelling finds the same file.
    chtenieBazy(folder / "PASSPORT.DBF", baza, dannye);
    EXPECT_EQ(znacheniePolja(baza, dannye, 1, 1), "new");
}

// Holds the file size limit low for the process, so that writes past it fail even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The current limits are kept so that the destructor can restore them.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // A write past the limit would otherwise end the process with SIGXFSZ; with the signal
        // ignored, the write fails with EFBIG instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered; the hard limit stays, so the old soft limit can be set
        // again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is restored first, then the signal handler.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(FileWrites, FailedWriteLeavesTheOldFileAsItWas)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    // Records of 1 + 100 = 101 bytes.
    makeTable(folder / "t.dbf", "A%C(100)", {{"keep"}}, baza, dannye);
    sohranenieBazy(folder / "t.dbf", baza, dannye, baza.kolZapisej);
    const std::string before = os::readWholeFile(folder / "t.dbf");
    // 50 more records add 5050 bytes, far past the limit set below.
    for (int i = 0; i < 50; ++i)
        dobavlenieZapisi(baza, dannye);
    {
        // The limit is just 100 bytes above the old file, so the new file cannot be written whole.
        FileSizeLimit limit(before.size() + 100);
        EXPECT_THROW(sohranenieBazy(folder / "t.dbf", baza, dannye, baza.kolZapisej), os::IoError);
    }
    // The old file is left byte for byte.
    EXPECT_EQ(os::readWholeFile(folder / "t.dbf"), before);
    // No part-written file is left beside it.
    EXPECT_EQ(os::listFolder(folder.path()), std::vector<std::string>{"t.dbf"});
}

TEST(FileWrites, WriteIntoAMissingFolderRaisesIoError)
{
    TempFolder folder;
    os::writeFileAtomically(folder / "file", "x");
    TBaza baza;
    // The parent "file" is an ordinary file, not a folder.
    EXPECT_THROW(sohranenieBazy(folder / "file/t.dbf", baza, "", 0), os::IoError);
    // The folder "none" does not exist.
    EXPECT_THROW(sozdanieBazy(folder / "none/t.dbf", "A%C(1)", 0), os::IoError);
}

}  // namespace

}  // namespace tables
