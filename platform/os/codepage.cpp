/*
 * Converts text between UTF-8 and the single-byte code pages 1251 and 866, and folds case for
 * ASCII, Latin-1 and basic Cyrillic letters. Decoding maps each byte from 0x80 up through a
 * 128-entry table and writes UTF-8 straight into the output string. Encoding to 1251 goes through
 * a reverse map built once, on first use, from that same table. nextCodePoint is the one UTF-8
 * reader the encoding paths share: it always advances at least one byte and yields U+FFFD for a
 * malformed, overlong, surrogate or cut-off sequence. Code points with no 1251 byte become '?' in
 * the conversions and make fitsCp1251 false.
 */
#include "platform/os/codepage.h"

#include <array>
#include <unordered_map>

namespace os {

namespace {

// Code points of the bytes 0x80-0xFF; the bytes below 0x80 are ASCII in both code pages.
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

constexpr std::array<char16_t, 128> kCp866High = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// Returns the byte, or -1 when 1251 has none. ASCII maps to itself with no lookup; the
// function-local static map is built on the first non-ASCII call, and if two table entries held
// the same code point, emplace would keep the first byte.
int cp1251ByteOf(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<int>(codePoint);
    static const std::unordered_map<char32_t, unsigned char> reverse = [] {
        std::unordered_map<char32_t, unsigned char> map;
        for (int i = 0; i < 128; ++i)
            map.emplace(kCp1251High[i], static_cast<unsigned char>(0x80 + i));
        return map;
    }();
    auto it = reverse.find(codePoint);
    return it == reverse.end() ? -1 : it->second;
}

// Writes the UTF-8 bytes of the code point at p; returns the end of what it wrote.
char* putUtf8(char* p, char32_t cp)
{
    // The length follows from the range of the value: U+0416 (0x416, between 0x80 and 0x7FF) takes
    // two bytes, 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 = 0x96.
    if (cp < 0x80) {
        *p++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *p++ = static_cast<char>(0xC0 | (cp >> 6));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (cp >> 12));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (cp >> 18));
        *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return p;
}

void appendSingleByte(std::string_view bytes, const std::array<char16_t, 128>& high,
                      std::string& out)
{
    // Written through a pointer into room for the longest result (three bytes a character, as
    // the code pages hold only characters below U+10000), then cut to what was written.
    const size_t start = out.size();
    // Resizing first lets the loop write with no capacity checks; e.g. five input bytes, two of
    // them high ones mapping below U+0800, take 15 bytes here and keep 7.
    out.resize(start + 3 * bytes.size());
    char* p = out.data() + start;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        p = putUtf8(p, b < 0x80 ? char32_t{b} : char32_t{high[b - 0x80]});
    }
    // p - out.data() is the full new length, because p started at start and nothing resized out in
    // between.
    out.resize(static_cast<size_t>(p - out.data()));
}

std::string decodeSingleByte(std::string_view bytes, const std::array<char16_t, 128>& high)
{
    std::string out;
    // appendSingleByte resizes to three bytes per input byte regardless of this reserve.
    out.reserve(bytes.size() * 2);
    appendSingleByte(bytes, high, out);
    return out;
}

}  // namespace

// Requires pos < text.size(), since the lead byte is read unchecked.
char32_t nextCodePoint(std::string_view text, size_t& pos)
{
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // The high bits of the lead byte count the continuation bytes: 110xxxxx gives one, 1110xxxx
    // two and 11110xxx three; a continuation byte (10xxxxxx) or 0xF8 and above gives -1.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    // 0x3F >> extra keeps the lead's payload bits: five for two-byte, four for three-byte and
    // three for four-byte sequences.
    char32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char d = static_cast<unsigned char>(text[pos + i]);
        // Only the lead byte is consumed, so the next call starts again at the byte that broke the
        // sequence.
        if ((d & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), values past
    // U+10FFFF and UTF-16 surrogates.
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp)
{
    char bytes[4];
    out.append(bytes, putUtf8(bytes, cp));
}

// Lowercases only ASCII, Latin-1 and the basic Cyrillic capitals; everything else, lowercase
// letters included, is returned unchanged. For example 0xC9 gives 0xE9, and 0x0401 gives 0x0451
// through the +0x50 step.
char32_t foldCase(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE && c != 0xD7)  // À-Þ
        return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F)  // А-Я
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)  // Ѐ-Џ, Ё among them
        return c + 0x50;
    return c;
}

std::string foldCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        char32_t c = nextCodePoint(text, pos);
        // A genuine U+FFFD in the text takes three bytes, so it goes down the else branch and is
        // written back unchanged.
        if (c == 0xFFFD && pos == start + 1)
            out += text[start];  // not a character: kept as the byte it is
        else
            appendUtf8(out, foldCase(c));
    }
    return out;
}

std::string cp1251ToUtf8(std::string_view bytes)
{
    return decodeSingleByte(bytes, kCp1251High);
}

void appendCp1251AsUtf8(std::string_view bytes, std::string& out)
{
    appendSingleByte(bytes, kCp1251High, out);
}

std::string cp866ToUtf8(std::string_view bytes)
{
    return decodeSingleByte(bytes, kCp866High);
}

std::string utf8ToCp1251(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {  // the common case, without a decode
            out += static_cast<char>(c);
            ++pos;
            continue;
        }
        // Each decoded code point gives exactly one output byte, '?' when cp1251ByteOf finds none.
        int b = cp1251ByteOf(nextCodePoint(text, pos));
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

bool fitsCp1251(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size()) {
        // Stops at the first code point with no byte; empty text fits.
        if (cp1251ByteOf(nextCodePoint(text, pos)) < 0)
            return false;
    }
    return true;
}

std::string cp866ToCp1251(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
            continue;
        }
        // Each high byte goes through its code point to a 1251 byte, so the output is as long as
        // the input, with '?' for characters 1251 lacks.
        int mapped = cp1251ByteOf(kCp866High[b - 0x80]);
        out += mapped < 0 ? '?' : static_cast<char>(mapped);
    }
    return out;
}

}  // namespace os
