#pragma once
// Character sets of RTF runs: the single-byte code page a run's bytes are in (chosen by \ansicpg
// and by the font's \fcharset or \cpg), and the case folding used to match text without regard
// to letter case.
#include <cstdint>
#include <string>

namespace office::rtf {

// A single-byte code page: the code point of every byte, its case-folded UTF-8 form, and the
// reverse lookup used for the fallback byte of an escaped character.
struct CodePage {
    int number = 0;
    char32_t toUnicode[256];
    struct Folded {
        uint8_t length;
        char bytes[4];
    } folded[256];
    // The code points of bytes 0x80-0xFF with their bytes, in order of code point (then byte).
    struct Reverse {
        char32_t codePoint;
        uint8_t byte;
    } reverse[128];

    // The byte of the code point in this code page, or -1 when it has none.
    int byteOf(char32_t codePoint) const;
};

// The table of a code page, built on first use. Windows-1251 and 866 come from platform/os; the
// other single-byte code pages from the C library's iconv. A code page that is unknown or not
// single-byte decodes its bytes 0x80-0xFF as U+FFFD: they are kept as they are, only never match.
const CodePage& codePage(int number);

// The code page of an \fcharset value; charsets that name none (default, symbol) give the
// document's \ansicpg.
int codePageOfCharset(int charset, int documentCodePage);

// Appends the UTF-8 form of os::foldCase(codePoint).
void appendFolded(std::string& out, char32_t codePoint);

}  // namespace office::rtf
