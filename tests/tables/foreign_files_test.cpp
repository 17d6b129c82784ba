// Table files as other dBase programs write them and read them after us: small crafted files, each
// loaded, given one appended record whose KOD is then changed, and saved as a user who is not
// root, with what each step must give and the saved file compared byte for byte.
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "table_fixture.h"
#include "tables/dbf.h"
#include "tests/support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tables {

namespace {

struct Field {
    // Only the name's own bytes are copied in; the rest of the descriptor's 11 name bytes stay
    // zero.
    std::string name;  // up to 11 bytes, zero bytes added up to 11
    char type = 'C';
    int length = 4;
    int decimals = 0;
};

// A table file laid out byte by byte, as another program may write it.
struct Crafted {
    // Byte 0 of the header.
    uint8_t version = 0x03;
    HeaderDate date{95, 7, 26};
    uint32_t count = 0;  // the header's record count
    uint8_t flags = 0;   // byte 28
    uint8_t mark = 0;    // byte 29, the code page
    std::vector<Field> fields = {{"KOD"}};
    std::vector<std::string> records;  // each record's field bytes, padded here to the record
    std::string tail = "\x1A";         // what follows the last record

    // The deletion byte plus the field lengths: one KOD field of 4 gives 5.
    int recordLength() const
    {
        int length = 1;
        for (const Field& field : fields)
            length += field.length;
        return length;
    }

    // The count, flags and mark are written as set rather than derived from the records, so a file
    // can state a count that differs from the data it holds.
    std::string bytes() const
    {
        std::string out(32, '\0');
        out[0] = char(version);
        out[1] = char(date.year);
        out[2] = char(date.month);
        out[3] = char(date.day);
        for (int i = 0; i < 4; ++i)
            out[4 + i] = char((count >> (8 * i)) & 0xFF);
        // One field gives 32 + 33 = 65.
        const int headerLength = 32 * int(fields.size()) + 33;
        out[8] = char(headerLength & 0xFF);
        out[9] = char(headerLength >> 8);
        out[10] = char(recordLength() & 0xFF);
        out[11] = char(recordLength() >> 8);
        out[28] = char(flags);
        out[29] = char(mark);
        for (const Field& field : fields) {
            std::string descriptor(32, '\0');
            descriptor.replace(0, field.name.size(), field.name);
            descriptor[11] = field.type;
            descriptor[16] = char(field.length);
            descriptor[17] = char(field.decimals);
            out += descriptor;
        }
        out += '\x0D';
        for (const std::string& record : records) {
            // The leading space is the deletion byte; resize pads with spaces or cuts to the
            // record length.
            std::string padded = " " + record;
            padded.resize(size_t(recordLength()), ' ');
            out += padded;
        }
        return out + tail;
    }
};

// Every save in these tests passes this date, so the expected files can be built ahead.
const HeaderDate kSaveDate{126, 12, 15};

// The file saved: the header's date becomes the save's, its count the records held.
Crafted saved(Crafted file, std::vector<std::string> records)
{
    // Version, flags, mark and fields are kept; the save is expected to set the date, the count of
    // records held and a single end byte.
    file.date = kSaveDate;
    file.count = uint32_t(records.size());
    file.records = std::move(records);
    file.tail = "\x1A";
    return file;
}

Crafted withTail(Crafted file, std::string tail)
{
    file.tail = std::move(tail);
    return file;
}

// Three records under the Windows-1251 mark.
Crafted gdalFile()
{
    Crafted file;
    file.count = 3;
    file.mark = 0xC9;
    file.records = {"a", "b", "c"};
    return file;
}

Crafted countOf(Crafted file, uint32_t count)
{
    file.count = count;
    return file;
}

// One field more than the 200 a table may hold.
Crafted twoHundredAndOneFields()
{
    Crafted file;
    file.fields.clear();
    for (int i = 1; i <= 201; ++i)
        file.fields.push_back({"F" + std::to_string(i), 'C', 1});
    return file;
}

struct Case {
    const char* what;
    std::string bytes;
    mode_t mode = 0644;
    // Each fragment must appear in the format error's text.
    std::vector<const char*> loadError;  // fragments of the format error; none when it loads
    std::vector<std::string> loaded;     // KOD of each record after the load
    std::string types;                   // the type letters held, from field 1
    std::string saveError;               // fragment of the I/O error of the save; "" when saved
    std::string savedBytes;              // the file after the save
};

std::vector<Case> cases()
{
    Crafted gdal = gdalFile();

    Crafted markless = gdal;
    // No mark, with flag byte 28 set; the save is expected to add the mark and keep the flag.
    markless.mark = 0;
    markless.flags = 0x01;
    Crafted markedAs866 = gdal;
    // A different mark and version, both expected to stay as they were after the save.
    markedAs866.mark = 0x65;
    markedAs866.version = 0x83;
    Crafted withMark = saved(markless, {"a", "b", "c", "new"});
    withMark.mark = 0xC9;

    Crafted namedWithJunk = gdal;
    // Names with bytes after their first zero byte; the saved file is expected to hold them cut at
    // that zero byte.
    namedWithJunk.fields = {{std::string("KOD\0XYZ\x01", 8)}, {std::string("FIO\0\0q", 6), 'C', 3}};
    namedWithJunk.records = {"a   x", "b   y", "c   z"};
    Crafted namesCut = saved(namedWithJunk, {"a   x", "b   y", "c   z", "new"});
    namesCut.fields = {{"KOD"}, {"FIO", 'C', 3}};

    Crafted decimals = gdal;
    // Decimals on C and D fields as well; only the N field reads as R, and the save keeps all
    // three descriptors as crafted.
    decimals.fields = {{"KOD", 'C', 4, 2}, {"DATA", 'D', 8, 1}, {"SUMMA", 'N', 6, 2}};
    decimals.records = {"a   19950726  1.50"};
    decimals.count = 1;

    Crafted twoRecords = gdal;
    twoRecords.records = {"a", "b"};
    // Five records stated, two held and no end byte; loading keeps the two records that are there.
    twoRecords.count = 5;
    twoRecords.tail = "";

    Crafted cut = gdal;
    cut.records = {"a", "b"};
    // Record 3 is cut after 2 of its 5 bytes, which the expected error text states.
    cut.tail = " c";

    return {
        {"read-only target",
         gdal.bytes(),
         0444,
         {},
         {"a", "b", "c"},
         "C",
         "Не удалось записать файл",
         gdal.bytes()},
        {"header count 1, data 3",
         countOf(gdal, 1).bytes(),
         0644,
         {},
         {"a", "b", "c"},
         "C",
         "",
         saved(gdal, {"a", "b", "c", "new"}).bytes()},
        {"header count 5, data 2",
         twoRecords.bytes(),
         0644,
         {},
         {"a", "b"},
         "C",
         "",
         saved(gdal, {"a", "b", "new"}).bytes()},
        {"header count 0xFFFFFFFF, data 3",
         countOf(gdal, 0xFFFFFFFFu).bytes(),
         0644,
         {},
         {"a", "b", "c"},
         "C",
         "",
         saved(gdal, {"a", "b", "c", "new"}).bytes()},
        {"cut inside record 3",
         cut.bytes(),
         0644,
         {"t.dbf", "повреждён", "запись 3 неполная", "2 байта из 5"},
         {},
         "",
         "",
         ""},
        {"Windows-1251 mark and an old date",
         gdal.bytes(),
         0644,
         {},
         {"a", "b", "c"},
         "C",
         "",
         saved(gdal, {"a", "b", "c", "new"}).bytes()},
        {"no mark, a flag", markless.bytes(), 0644, {}, {"a", "b", "c"}, "C", "", withMark.bytes()},
        {"another code page's mark and version",
         markedAs866.bytes(),
         0644,
         {},
         {"a", "b", "c"},
         "C",
         "",
         saved(markedAs866, {"a", "b", "c", "new"}).bytes()},
        {"bytes after the end marker",
         withTail(gdal, "\x1A"
                        "zz\x1A"
                        "qqqq")
             .bytes(),
         0644,
         {},
         {"a", "b", "c"},
         "C",
         "",
         saved(gdal, {"a", "b", "c", "new"}).bytes()},
        {"no end marker",
         withTail(gdal, "").bytes(),
         0644,
         {},
         {"a", "b", "c"},
         "C",
         "",
         saved(gdal, {"a", "b", "c", "new"}).bytes()},
        {"names with bytes after their zero byte",
         namedWithJunk.bytes(),
         0644,
         {},
         {"a", "b", "c"},
         "CC",
         "",
         namesCut.bytes()},
        {"C and D fields with decimals",
         decimals.bytes(),
         0644,
         {},
         {"a"},
         "CDR",
         "",
         saved(decimals, {"a   19950726  1.50", "new"}).bytes()},
        {"201 fields",
         twoHundredAndOneFields().bytes(),
         0644,
         {"В таблице ", "t.dbf 201 поле,", "не больше чем из 200 полей"},
         {},
         "",
         "",
         ""},
    };
}

std::vector<std::string> kodValues(const TBaza& baza, const std::string& dannye)
{
    // A table without KOD gives one marker value, so the comparison fails with a readable result.
    int k = nomerPolja(baza, "KOD");
    if (k < 1)
        return {"<no field KOD>"};
    std::vector<std::string> values;
    // Reads up to the count in memory, not the count in the file's header.
    for (int32_t r = 1; r <= baza.kolZapisej; ++r)
        values.push_back(znacheniePolja(baza, dannye, r, k));
    return values;
}

TEST(ForeignTableFiles, LoadAppendChangeAndSave)
{
    UnprivilegedUser user;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The folder is handed to the user so that the save, made as that user, can write in it.
        user.own(folder.path());
        const std::string path = folder / "t.dbf";
        os::writeFileAtomically(path, c.bytes);
        // The mode is set before the file is handed over; 0444 makes the save fail.
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        user.own(path);

        TBaza baza;
        std::string dannye;
        if (!c.loadError.empty()) {
            try {
                chtenieBazy(path, baza, dannye);
                ADD_FAILURE() << "loaded";
            } catch (const os::FormatError& error) {
                for (const char* fragment : c.loadError)
                    EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos)
                        << error.what() << " lacks " << fragment;
            }
            // A failed load leaves the table cleared and the file untouched.
            EXPECT_EQ(baza.kolZapisej, 0);
            EXPECT_EQ(dannye, "");
            EXPECT_EQ(os::readWholeFile(path), c.bytes);
            continue;
        }

        chtenieBazy(path, baza, dannye);
        EXPECT_EQ(kodValues(baza, dannye), c.loaded);
        std::string types;
        for (int i = 1; i <= kolichestvoPolej(baza); ++i)
            types += baza.tipPolja[i];
        EXPECT_EQ(types, c.types);

        dobavlenieZapisi(baza, dannye);
        // The new record's KOD is changed through the field number found by name.
        izmeneniePolja(baza, baza.kolZapisej, nomerPolja(baza, "KOD"), "new", dannye);
        std::vector<std::string> changed = c.loaded;
        changed.push_back("new");
        EXPECT_EQ(kodValues(baza, dannye), changed);

        // The save runs as the user; an IoError comes back as its text, and any other exception as
        // text that begins with "exception: ".
        std::string error = user.run([&] {
            try {
                sohranenieBazy(path, baza, dannye, baza.kolZapisej, kSaveDate);
                return std::string();
            } catch (const os::IoError& e) {
                return std::string(e.what());
            }
        });
        if (c.saveError.empty()) {
            EXPECT_EQ(error, "");
        } else {
            // The error text names the path right after the fragment.
            EXPECT_NE(error.find(c.saveError + " " + path), std::string::npos) << error;
        }
        EXPECT_EQ(os::readWholeFile(path), c.savedBytes);
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The save keeps the file's mode: 0444 stays 0444 and 0644 stays 0644.
        EXPECT_EQ(st.st_mode & 07777, c.mode);

        chtenieBazy(path, baza, dannye);
        // After a failed save the file still gives the values it was loaded with.
        EXPECT_EQ(kodValues(baza, dannye), c.saveError.empty() ? changed : c.loaded);
    }
}

TEST(ForeignTableFiles, AFileTheProgramWroteIsWrittenBackByteForByte)
{
    TempFolder folder;
    TBaza baza;
    std::string dannye;
    makeTable(folder / "trud.dbf", "KOD%C(5)FIO%C(20)OKLAD%N(10.2)",
              {{"1", "Иванов И.И.", "15000.50"}, {"2", "Петрова", "9000"}}, baza, dannye);
    sohranenieBazy(folder / "trud.dbf", baza, dannye, baza.kolZapisej, kSaveDate);
    const std::string written = os::readWholeFile(folder / "trud.dbf");
    // A file the engine created carries the Windows-1251 mark.
    EXPECT_EQ(static_cast<unsigned char>(written[29]), 0xC9);
    // Two rounds of read and save, so a change carried from one round into the next would show as
    // well.
    for (int round = 0; round < 2; ++round) {
        chtenieBazy(folder / "trud.dbf", baza, dannye);
        sohranenieBazy(folder / "trud.dbf", baza, dannye, baza.kolZapisej, kSaveDate);
        EXPECT_EQ(os::readWholeFile(folder / "trud.dbf"), written);
    }
}

}  // namespace

}  // namespace tables
