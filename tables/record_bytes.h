#pragma once
// Byte-level helpers that the table routines share: trimming a stored text and finding the bytes
// of one field of one record without reaching past the area.
#include "tables/dbf.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tables::detail {

// Removes every byte of code 32 or below from both ends (blanks, control bytes, zero bytes).
inline std::string_view obrezka(std::string_view bytes)
{
    size_t begin = 0;
    size_t end = bytes.size();
    // Blanks fill the end of most fields: they are passed eight at a time first.
    constexpr uint64_t kBlanks = 0x2020202020202020u;
    for (uint64_t word; end >= 8; end -= 8) {
        std::memcpy(&word, bytes.data() + end - 8, 8);
        if (word != kBlanks)
            break;
    }
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 32)
        --end;
    return bytes.substr(begin, end - begin);
}

// The stored bytes of field k of record N (1-based), cut at the end of the area; empty when the
// record or the field lies outside.
inline std::string_view bajtyPolja(const TBaza& baza, std::string_view dannye, int64_t N, int32_t k)
{
    if (N < 1 || k < 1 || k > kMaksPolej || baza.dlinaZapisi <= 0 || baza.nachaloPolja[k] < 0)
        return {};
    int64_t pos = (N - 1) * int64_t(baza.dlinaZapisi) + baza.nachaloPolja[k];
    if (pos >= int64_t(dannye.size()))
        return {};
    return dannye.substr(static_cast<size_t>(pos), baza.dlinaPolja[k]);
}

// True when the area's last byte is the end byte 0x1A that follows the last record, and not a
// byte of a record (the end byte is one byte past a whole number of records).
inline bool konchaetsjaKoncomFajla(const TBaza& baza, std::string_view dannye)
{
    if (baza.dlinaZapisi <= 0 || dannye.empty() || dannye.back() != 0x1A)
        return false;
    size_t length = size_t(baza.dlinaZapisi);
    return dannye.size() % length == 1 % length;
}

// Number of whole records in the area. The end byte 0x1A after the last record is not one, even
// where the record length is 1; an incomplete record at the end is not counted either.
inline size_t kolZapisejVOblasti(const TBaza& baza, std::string_view dannye)
{
    if (baza.dlinaZapisi <= 0)
        return 0;
    size_t size = dannye.size() - (konchaetsjaKoncomFajla(baza, dannye) ? 1 : 0);
    return size / size_t(baza.dlinaZapisi);
}

}  // namespace tables::detail
