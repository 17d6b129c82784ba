#include "platform/office/rtf_escape.h"

#include "platform/office/codepages.h"
#include "platform/os/codepage.h"

namespace office::rtf {

namespace {

void appendUnicode(std::string& out, unsigned unit, int fallbackByte)
{
    out += "\\u";
    out +=
        std::to_string(unit >= 0x8000 ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit));
    // Always as \'hh: some readers lose the text after a literal "?" fallback.
    if (fallbackByte < 0x80)  // the code page has no byte for it
        fallbackByte = '?';
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[fallbackByte >> 4];
    out += digits[fallbackByte & 15];
}

// The next character of a text as a document takes it in: '\n' for a line break (CR, LF or
// CR LF), kDropped for a control character a document's text has no place for, otherwise the
// character itself.
constexpr char32_t kDropped = 0;

char32_t nextTakenCharacter(std::string_view text, size_t& pos)
{
    const char32_t c = os::nextCodePoint(text, pos);
    if (c == '\r') {
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
        return '\n';
    }
    if (c == '\t' || c == '\n')
        return c;
    if (c < 0x20 || c == 0x7F)
        return kDropped;
    return c;
}

}  // namespace

std::string escapeText(std::string_view text, const CodePage& page)
{
    std::string out;
    out.reserve(text.size() + 8);
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = nextTakenCharacter(text, pos);
        if (c == kDropped) {
            continue;
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\n') {
            out += "\\line ";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c == 0xA0) {
            out += "\\~";
        } else if (c <= 0xFFFF) {
            appendUnicode(out, static_cast<unsigned>(c),
                          (c >= 0xD800 && c <= 0xDFFF) ? -1 : page.byteOf(c));
        } else {
            unsigned v = static_cast<unsigned>(c) - 0x10000;
            appendUnicode(out, 0xD800 + (v >> 10), -1);
            appendUnicode(out, 0xDC00 + (v & 0x3FF), -1);
        }
    }
    return out;
}

std::string textAsInserted(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        if (const char32_t c = nextTakenCharacter(text, pos); c != kDropped)
            os::appendUtf8(out, c);
    return out;
}

std::string escapeTextWhere(std::string_view text, int codePage, int uc)
{
    std::string escaped = escapeText(text, rtf::codePage(codePage));
    if (uc != 1 && escaped.find("\\u") != std::string::npos)
        escaped = "{\\uc1 " + escaped + "}";
    return escaped;
}

}  // namespace office::rtf
