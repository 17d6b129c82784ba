#include "platform/office/rtf_characters.h"

#include "platform/os/codepage.h"

#include <algorithm>

namespace office::rtf {

char32_t wordCharacter(WordId w)
{
    switch (w) {
    case WordId::par:
    case WordId::line:
    case WordId::sect:
    case WordId::page:
    case WordId::column:
    case WordId::cell:
    case WordId::row:
    case WordId::nestcell:
    case WordId::nestrow:
        return kMark;
    case WordId::tab:
        return 0x09;
    case WordId::emdash:
        return 0x2014;
    case WordId::endash:
        return 0x2013;
    case WordId::emspace:
        return 0x2003;
    case WordId::enspace:
        return 0x2002;
    case WordId::qmspace:
        return 0x2005;
    case WordId::bullet:
        return 0x2022;
    case WordId::lquote:
        return 0x2018;
    case WordId::rquote:
        return 0x2019;
    case WordId::ldblquote:
        return 0x201C;
    case WordId::rdblquote:
        return 0x201D;
    case WordId::zwj:
        return 0x200D;
    case WordId::zwnj:
        return 0x200C;
    case WordId::ltrmark:
        return 0x200E;
    case WordId::rtlmark:
        return 0x200F;
    default:
        return kInvisible;
    }
}

char32_t symbolCharacter(int c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}':
        return static_cast<char32_t>(c);
    case '~':
        return 0x00A0;
    case '_':
        return 0x2011;
    case '\r':
    case '\n':
        return kMark;  // a backslash before a line end is a paragraph mark
    default:
        return kInvisible;  // \- \* \: \| and unknown symbols
    }
}

namespace {

bool isHighSurrogate(int unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(int unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

char32_t tokenCharacter(std::span<const Token> tokens, size_t i, const CodePage& page, bool* pair)
{
    const Token& t = tokens[i];
    *pair = false;
    switch (t.kind) {
    case TokenKind::Hex:
        // The parameter is masked to one byte so that it always indexes within the 256 entries of
        // the table.
        return page.toUnicode[t.parameter & 0xFF];
    case TokenKind::Symbol:
        return symbolCharacter(t.parameter);
    case TokenKind::Word:
        return wordCharacter(t.word);
    case TokenKind::Unicode:
        if (isHighSurrogate(t.parameter)) {
            if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Unicode
                && isLowSurrogate(tokens[i + 1].parameter)) {
                *pair = true;
                return 0x10000 + ((static_cast<char32_t>(t.parameter) - 0xD800) << 10)
                       + (static_cast<char32_t>(tokens[i + 1].parameter) - 0xDC00);
            }
            // A high surrogate without a low one after it, or a low surrogate on its own, reads as
            // U+FFFD.
            return kReplacement;
        }
        return isLowSurrogate(t.parameter) ? kReplacement : static_cast<char32_t>(t.parameter);
    default:
        return kInvisible;
    }
}

namespace {

// The unit of a character whose folded form was appended to the folded text from `before` on.
void pushUnitAt(Index& index, size_t token, uint32_t offset, size_t before, const CodePage& page,
                int uc, uint8_t tokenCount)
{
    index.units.push_back(Unit{static_cast<uint32_t>(token), offset, static_cast<uint32_t>(before),
                               static_cast<uint16_t>(page.number), 1,
                               static_cast<uint8_t>(std::min(uc, 255)), tokenCount, false});
}

}  // namespace

void pushUnit(Index& index, size_t token, uint32_t offset, char32_t c, const CodePage& page, int uc,
              uint8_t tokenCount)
{
    // Taken before anything is appended, so the unit's hay offset points at the first byte of its
    // folded form.
    const size_t before = index.hay.size();
    // A mark is the single kMarkByte and is not folded; ASCII folds to one byte, and any other
    // code point goes through appendFolded.
    if (c == kMark)
        index.hay += kMarkByte;
    else if (c < 0x80)
        index.hay += static_cast<char>(os::foldCase(c));
    else
        appendFolded(index.hay, c);
    pushUnitAt(index, token, offset, before, page, uc, tokenCount);
}

void pushTextBytes(Index& index, std::string_view store, const Token& t, size_t token,
                   const CodePage& page, int uc)
{
    const uint16_t number = static_cast<uint16_t>(page.number);
    const uint8_t ucByte = static_cast<uint8_t>(std::min(uc, 255));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(store.data()) + t.offset;
    std::vector<Unit>& units = index.units;
    std::string& hay = index.hay;
    // Folded bytes are gathered in a small buffer and appended in pieces, so that the folded
    // text is written once rather than first cleared.
    char buffer[1024];
    size_t used = 0;
    // Counts the buffered bytes too, so each unit's hay offset is right even before the buffer is
    // appended.
    size_t hayEnd = hay.size();
    // A run ends at a control byte or when it is full.
    bool inRun = false;
    for (uint32_t k = 0; k < t.length; ++k) {
        unsigned char b = bytes[k];
        // A tab is the one byte below 0x20 that counts as text; any other control byte ends the
        // run, so the next byte starts a new unit.
        if (b < 0x20 && b != '\t') {
            inRun = false;
            continue;  // control bytes are not text
        }
        const CodePage::Folded& f = page.folded[b];
        // The last unit grows only while the bytes are contiguous and it holds fewer than kMaxRun;
        // otherwise a unit starts at byte k.
        if (inRun && units.back().count < kMaxRun)
            units.back().count++;
        else
            units.push_back(Unit{static_cast<uint32_t>(token), k, static_cast<uint32_t>(hayEnd),
                                 number, 1, ucByte, 1, true});
        inRun = true;
        // The buffer is flushed while it still has room for 4 bytes, the longest folded form of
        // one byte.
        if (used + 4 > sizeof buffer) {
            hay.append(buffer, used);
            used = 0;
        }
        for (uint8_t j = 0; j < f.length; ++j)
            buffer[used++] = f.bytes[j];
        hayEnd += f.length;
    }
    hay.append(buffer, used);
}

}  // namespace office::rtf
