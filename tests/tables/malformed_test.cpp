// Files whose header does not describe them: an orderly format error, nothing read past the end.
// Each input lies in a heap block of exactly its size, so the sanitizer sees any overrun.
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "table_fixture.h"
#include "tables/dbf.h"

#include <gtest/gtest.h>

#include <memory>

namespace tables {

namespace {

// Fixed header with the given record count, header length and record length; the rest zero.
std::string header(uint32_t count, uint16_t headerLength, uint16_t recordLength)
{
    // Little-endian layout: byte 0 is the version byte, bytes 4 to 7 the record count, 8 and 9 the
    // header length, 10 and 11 the record length. A header length of 65 becomes bytes 65 and 0.
    std::string bytes(32, '\0');
    bytes[0] = 0x03;
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((count >> (8 * i)) & 0xFF);
    bytes[8] = char(headerLength & 0xFF);
    bytes[9] = char(headerLength >> 8);
    bytes[10] = char(recordLength & 0xFF);
    bytes[11] = char(recordLength >> 8);
    return bytes;
}

std::string field(const std::string& name, int length)
{
    // A 32-byte field descriptor: the name from byte 0, type 'C' at byte 11 and the length in byte
    // 16, every other byte zero.
    std::string bytes(32, '\0');
    bytes.replace(0, name.size(), name);
    bytes[11] = 'C';
    bytes[16] = char(length);
    return bytes;
}

// A valid table of one field of length 4 and the given number of records.
std::string validTable(uint32_t headerCount, int records)
{
    // Header length 65 is the 32-byte header, one 32-byte descriptor and the 0x0D terminator.
    // Record length 5 is one flag byte plus the field's 4, so each record is a space flag and
    // "abcd", and a 0x1A ends the data. validTable(1, 1) is 65 + 5 + 1 = 71 bytes.
    std::string bytes = header(headerCount, 65, 5) + field("A", 4) + "\x0D";
    for (int i = 0; i < records; ++i)
        bytes += " abcd";
    return bytes + "\x1A";
}

void parseExactly(const std::string& bytes, TBaza& baza, std::string& dannye)
{
    // A std::string's buffer carries a null after its last byte and may have spare capacity, so a
    // one-byte overrun there would go unseen; the copy leaves nothing beyond the input.
    std::unique_ptr<char[]> block(new char[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), block.get());
    razborBazy(std::string_view(block.get(), bytes.size()), "t.dbf", baza, dannye);
}

TEST(MalformedFile, RaisesFormatError)
{
    // Header length 9633 and record length 301 agree with 300 one-byte descriptors, so only the
    // number of fields is at odds.
    std::string manyFields = header(0, 32 * 300 + 33, 301);
    for (int i = 1; i <= 300; ++i)
        manyFields += field("F", 1);
    manyFields += "\x0D";

    // Cut points count from validTable's 65-byte header: 65 + 12 keeps two whole records and two
    // bytes of the third. 65 + 10 plus a space leaves two records and one byte of another, with no
    // end byte.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one byte", "\x03"},
        {"ten bytes", validTable(1, 1).substr(0, 10)},
        {"31 bytes", validTable(1, 1).substr(0, 31)},
        {"header only, cut before its descriptors", validTable(0, 0).substr(0, 40)},
        {"header length beyond the file", header(0, 2000, 5) + field("A", 4) + "\x0D"},
        {"header length below 33", header(0, 20, 1) + std::string(10, ' ')},
        {"300 fields", manyFields},
        {"201 fields", header(0, 32 * 201 + 33, 202) + std::string(32 * 201 + 1, '\0')},
        {"record length longer than the fields", header(0, 65, 9) + field("A", 4) + "\x0D"},
        {"record length shorter than the fields", header(0, 65, 2) + field("A", 4) + "\x0D"},
        {"data cut inside the first record", validTable(1, 1).substr(0, 65 + 3)},
        {"data cut inside the third record", validTable(3, 3).substr(0, 65 + 12)},
        {"one byte of a record after the last", validTable(2, 2).substr(0, 65 + 10) + " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBaza baza;
        // A nonzero count and stale data beforehand, so the checks below show that a failed parse
        // clears both rather than leaving them as they were.
        baza.kolZapisej = 77;
        std::string dannye = "stale";
        EXPECT_THROW(parseExactly(c.bytes, baza, dannye), os::FormatError);
        EXPECT_EQ(baza.kolZapisej, 0);
        EXPECT_EQ(dannye, "");
    }
}

TEST(MalformedFile, MessageNamesTheFile)
{
    TempFolder folder;
    // Five bytes, shorter than a 32-byte header, read by path so that the error message can be
    // checked.
    os::writeFileAtomically(folder / "Stolb", "short");
    TBaza baza;
    std::string dannye;
    try {
        chtenieBazy(folder / "Stolb", baza, dannye);
        FAIL() << "no error";
    } catch (const os::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find(folder / "Stolb"), std::string::npos)
            << error.what();
    }
}

TEST(MalformedFile, TheRecordsTheFileHoldsOutweighTheHeaderCount)
{
    struct Case {
        uint32_t headerCount;
        int records;
    } cases[] = {{3, 5}, {0, 2}, {2, 0}, {0xFFFFFFFFu, 2}, {0x80000000u, 2}, {1000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headerCount);
        TBaza baza;
        std::string dannye;
        // Header counts are wrong on both sides, including 0x80000000 and 0xFFFFFFFF, which do not
        // fit a signed 32-bit count. kolZapisej and the data size must follow the 5-byte records
        // actually present, plus the end byte.
        parseExactly(validTable(c.headerCount, c.records), baza, dannye);
        EXPECT_EQ(baza.kolZapisej, c.records);
        EXPECT_EQ(dannye.size(), 5u * c.records + 1);
        EXPECT_EQ(znacheniePolja(baza, dannye, c.records, 1), c.records ? "abcd" : "");
        EXPECT_EQ(znacheniePolja(baza, dannye, c.records + 1, 1), "");
    }
}

TEST(MalformedFile, DescriptorBytesBeyondNameTypeLengthAndDecimalsAreIgnored)
{
    std::string bytes = validTable(1, 1);
    bytes[0] = char(0x83);  // another version byte
    bytes[1] = 99;          // a date
    bytes[32 + 12] = 7;     // reserved descriptor bytes
    bytes[32 + 20] = 7;
    bytes[64] = 'X';  // no terminator
    bytes[65] = '*';  // a record flagged as deleted
    TBaza baza;
    std::string dannye;
    parseExactly(bytes, baza, dannye);
    EXPECT_EQ(znacheniePolja(baza, dannye, 1, 1), "abcd");
}

}  // namespace

}  // namespace tables
