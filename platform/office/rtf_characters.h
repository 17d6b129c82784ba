#pragma once
// The characters of RTF tokens and the units of the index: shared by the reader of a whole
// document (rtf_index.cpp) and the patching of its index after an edit (rtf_index_patch.cpp).
#include "platform/office/codepages.h"
#include "platform/office/rtf_index.h"

#include <span>
#include <string_view>
#include <vector>

namespace office::rtf {

inline constexpr char32_t kMark = kMarkCodePoint;
inline constexpr char32_t kInvisible = 0;  // not a unit at all
inline constexpr char32_t kReplacement = 0xFFFD;

// The character a control word stands for, kMark for a mark, kInvisible for any other word.
char32_t wordCharacter(WordId w);
// The character of a control symbol (\\ \~ \_ ...), kMark for a backslash before a line end.
char32_t symbolCharacter(int c);
// The character of a whole-token unit (Hex, Unicode, Symbol, Word), kInvisible when the token is
// none; a surrogate pair is joined when the next token completes it (*pair is then true).
char32_t tokenCharacter(std::span<const Token> tokens, size_t i, const CodePage& page, bool* pair);
// Appends a unit of the character to the index, its folded form to the folded text.
void pushUnit(Index& index, size_t token, uint32_t offset, char32_t c, const CodePage& page, int uc,
              uint8_t tokenCount);
// Appends the unit of a byte of the code page (a \'hh), as pushUnit does for its character.
// Inline: a template in Cyrillic holds a \'hh for nearly every character of its text.
inline void pushByteUnit(Index& index, size_t token, unsigned char b, const CodePage& page, int uc)
{
    const uint32_t before = static_cast<uint32_t>(index.hay.size());
    const CodePage::Folded& f = page.folded[b];
    for (uint8_t k = 0; k < f.length; ++k)
        index.hay.push_back(f.bytes[k]);
    index.units.push_back(Unit{static_cast<uint32_t>(token), 0, before,
                               static_cast<uint16_t>(page.number), 1,
                               static_cast<uint8_t>(uc < 255 ? uc : 255), 1, false});
}
// Appends a unit for every byte of a Text token that is a character (all but control bytes).
void pushTextBytes(Index& index, std::string_view store, const Token& t, size_t token,
                   const CodePage& page, int uc);

}  // namespace office::rtf
