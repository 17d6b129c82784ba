#pragma once
// The table engine: a dBase III table file read whole into memory as a description (TBaza) and
// one byte string holding every record exactly as in the file (the record area, "dannye").
//
// The record area holds the file's Windows-1251 bytes unchanged. Field texts cross into the
// program as UTF-8: znacheniePolja decodes, izmeneniePolja encodes and then cuts or pads to the
// field length in bytes. Records and fields are numbered from 1.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {
struct FileIdentity;
}

namespace tables {

// The most fields a description holds, and a file may hold.
constexpr int kMaksPolej = 200;

struct TBaza {
    int32_t kolZapisej = 0;      // record count, from the header, then kept by the routines
    int32_t dlinaZagolovka = 0;  // header length in bytes, 32 * fields + 33
    int32_t dlinaZapisi = 0;     // record length, including the one-byte deletion flag
    // Slots 1..200 (slot 0 unused). Names are the 11 stored bytes, trailing zero bytes included;
    // the type of a field whose decimals byte is not zero is 'R' in memory.
    std::array<std::string, kMaksPolej + 1> imjaPolja{};
    std::array<char, kMaksPolej + 1> tipPolja{};
    std::array<uint8_t, kMaksPolej + 1> dlinaPolja{};
    std::array<int32_t, kMaksPolej + 1> nachaloPolja{};  // offset inside a record; 1 for field 1
    // Decimals byte as read, written back unchanged.
    std::array<uint8_t, kMaksPolej + 1> znakovPosleZapjatoj{};
    // The file's first 32 header bytes as read (all zero for a table made in memory). The writer
    // keeps those the engine does not own (version, flags, code-page mark) and writes its own
    // date, record count and lengths.
    std::array<uint8_t, 32> bajtyZagolovka{};
};

// 1-based record numbers of a selection; element 0 holds no record number.
using TIndex = std::vector<int32_t>;

// How nomerPolja compares a name with the stored ones.
enum class FieldMatch {
    TrimmedEqual,      // the stored name, trimmed of bytes <= 32, equals the name
    PartOfStoredName,  // the name occurs inside the stored 11 bytes; an empty name matches none
};

// Date bytes 1-3 of a header: years since 1900, month, day.
struct HeaderDate {
    unsigned char year = 0, month = 0, day = 0;
};

// Number of fields the description holds: (dlinaZagolovka - 33) / 32, kept within 0..200.
int kolichestvoPolej(const TBaza& baza);

// Reads a whole table file (name resolved without regard to case). The description and the area
// are cleared first. A 0-byte file is an empty table. The table holds the whole records that the
// file holds, up to the end byte 0x1A where a record would start or to the end of the file,
// whatever count the header states; bytes after the end byte are no part of it. Raises
// os::FileOpenError, and os::FormatError for a file whose header does not describe it, one that
// ends inside a record and one of more fields than a description holds. Only an ordinary file is
// read (os::readWholeFile); the identity of the file read goes to *identity when given.
void chtenieBazy(const std::string& imjaFaila, TBaza& baza, std::string& dannye,
                 os::FileIdentity* identity = nullptr);

// chtenieBazy on bytes already in memory; imjaFaila only names the table in messages.
void razborBazy(std::string_view bajty, const std::string& imjaFaila, TBaza& baza,
                std::string& dannye);

// Writes a table file holding only the header described by the field list text, e.g.
// "A%C(10)B%N(8.2)", with the given record count in it, the Windows-1251 mark and the date of
// the given day (today when none is given). Raises os::ConversionError for a number
// that is not 0..255, os::RangeError for more than 200 fields, os::IoError when the file cannot
// be written (the old file then stays as it was).
void sozdanieBazy(const std::string& imjaFaila, const std::string& spisokPolej, int32_t kolZapisej,
                  std::optional<HeaderDate> data = std::nullopt);

// Writes the whole table, replacing the file at once: the header of the description's fields
// with the given record count and the date of the given day (today when none is given), then
// the record area byte for byte. The header bytes the engine does not own stay as they were
// read; a code-page mark of 0 becomes the Windows-1251 mark 0xC9. Raises os::IoError.
void sohranenieBazy(const std::string& imjaFaila, const TBaza& baza, const std::string& dannye,
                    int32_t kolZapisej, std::optional<HeaderDate> data = std::nullopt);

// The header sohranenieBazy writes before the record area; the file is this header followed by
// the area byte for byte.
std::string zagolovokBazy(const TBaza& baza, int32_t kolZapisej,
                          std::optional<HeaderDate> data = std::nullopt);

// The file's bytes as sohranenieBazy writes them.
std::string bajtyBazy(const TBaza& baza, std::string_view dannye, int32_t kolZapisej,
                      std::optional<HeaderDate> data = std::nullopt);

// Field number 1..200 with that name, -1 when none has it.
int nomerPolja(const TBaza& baza, const std::string& imja,
               FieldMatch match = FieldMatch::TrimmedEqual);

// Text of field k of record N, trimmed of bytes <= 32 at both ends, in UTF-8. Empty for N < 1,
// k < 1, a field beyond the description or a record beyond the area.
std::string znacheniePolja(const TBaza& baza, const std::string& dannye, int32_t N, int32_t k);

// Replaces field k of record N by the text (UTF-8; encoded, then cut to the field length in
// bytes or padded with blanks). Raises os::RangeError, changing nothing, for a record or field
// outside the table.
void izmeneniePolja(const TBaza& baza, int32_t N, int32_t k, const std::string& tekst,
                    std::string& dannye);

// Appends one blank record after the last record of the area, which then ends with the end byte
// 0x1A; kolZapisej becomes its number.
void dobavlenieZapisi(TBaza& baza, std::string& dannye);

// Removes record N from the area; later records move up. Raises os::RangeError, changing
// nothing, for a record outside the table.
void udalenieZapisi(TBaza& baza, std::string& dannye, int32_t N);

}  // namespace tables
