#pragma once
// The two single-byte code pages of the stored data: Windows-1251 (every table, config.ini) and
// the OEM code page 866 (old DOS data). The program itself holds UTF-8.
#include <string>
#include <string_view>

namespace os {

// Windows-1251 bytes to UTF-8. The one byte that the code page leaves undefined (0x98) becomes
// U+0098, so that decoding and encoding again gives the same bytes.
std::string cp1251ToUtf8(std::string_view bytes);
// Appends the UTF-8 text of the Windows-1251 bytes to `out`, in the room it already has.
void appendCp1251AsUtf8(std::string_view bytes, std::string& out);

// UTF-8 to Windows-1251. A character that the code page cannot hold, and an invalid UTF-8
// sequence, become "?".
std::string utf8ToCp1251(std::string_view text);

// True when every character of the UTF-8 text has a Windows-1251 byte (and the text is valid).
bool fitsCp1251(std::string_view text);

// Code page 866 bytes to UTF-8.
std::string cp866ToUtf8(std::string_view bytes);

// Code page 866 to Windows-1251, byte for byte; a character 1251 lacks becomes "?".
std::string cp866ToCp1251(std::string_view bytes);

// Decodes one UTF-8 code point at text[pos], advancing pos; an invalid sequence gives U+FFFD and
// advances by one byte.
char32_t nextCodePoint(std::string_view text, size_t& pos);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// Lower case of Latin (ASCII and Latin-1) and Cyrillic letters; every other code point as it is.
// Two texts match without regard to case when their folded forms are equal.
char32_t foldCase(char32_t codePoint);

// The UTF-8 text with every character folded; invalid sequences are kept byte for byte.
std::string foldCase(std::string_view text);

}  // namespace os
