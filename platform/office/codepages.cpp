/*
 * Builds a lookup table for one single-byte code page the first time it is asked for, and keeps it
 * for later calls. Each table maps every byte to a Unicode code point, holds a reverse table
 * sorted by code point, and stores the case-folded UTF-8 of each byte. Bytes below 0x80 map to
 * themselves. Pages 1251 and 866 use the project's own converters, and any other page asks iconv
 * one byte at a time. byteOf looks a code point up in the reverse table, and codePageOfCharset
 * picks the page a font charset stands for.
 */
#include "platform/office/codepages.h"

#include "platform/os/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

namespace office::rtf {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t decodeOne(std::string_view utf8)
{
    size_t pos = 0;
    char32_t c = os::nextCodePoint(utf8, pos);
    // Gives U+FFFD unless the text decodes to exactly one code point with nothing left over.
    return pos == utf8.size() ? c : kReplacement;
}

// The code point of one byte through iconv; U+FFFD when iconv has no such code page or the byte
// is not a character on its own there (a lead byte of a double-byte code page).
char32_t decodeWithIconv(iconv_t cd, unsigned char byte)
{
    char in[1] = {static_cast<char>(byte)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A lead byte can leave inLeft at 1 without producing anything, so the check needs more than
    // the -1 return value.
    if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return kReplacement;
    return decodeOne(std::string_view(out, sizeof out - outLeft));
}

std::string iconvName(int number)
{
    if (number == 10000)
        return "MACINTOSH";
    return "CP" + std::to_string(number);
}

std::unique_ptr<CodePage> buildCodePage(int number)
{
    auto page = std::make_unique<CodePage>();
    page->number = number;
    for (int b = 0; b < 0x80; ++b)
        page->toUnicode[b] = static_cast<char32_t>(b);
    if (number == 1251 || number == 866) {
        for (int b = 0x80; b < 0x100; ++b) {
            std::string byte(1, static_cast<char>(b));
            page->toUnicode[b] =
                decodeOne(number == 1251 ? os::cp1251ToUtf8(byte) : os::cp866ToUtf8(byte));
        }
    } else {
        iconv_t cd = ::iconv_open("UTF-8", iconvName(number).c_str());
        for (int b = 0x80; b < 0x100; ++b)
            page->toUnicode[b] = cd == reinterpret_cast<iconv_t>(-1)
                                     ? kReplacement
                                     : decodeWithIconv(cd, static_cast<unsigned char>(b));
        if (cd != reinterpret_cast<iconv_t>(-1))
            ::iconv_close(cd);
    }
    for (int b = 0x80; b < 0x100; ++b)
        page->reverse[b - 0x80] = {page->toUnicode[b], static_cast<uint8_t>(b)};
    // Ties on code point are broken by byte, so when several bytes map to the same code point
    // (such as U+FFFD), lower_bound in byteOf finds the lowest of them.
    std::sort(page->reverse, page->reverse + 128, [](const auto& x, const auto& y) {
        return x.codePoint != y.codePoint ? x.codePoint < y.codePoint : x.byte < y.byte;
    });
    for (int b = 0; b < 0x100; ++b) {
        std::string folded;
        appendFolded(folded, page->toUnicode[b]);
        page->folded[b].length = static_cast<uint8_t>(folded.size());
        folded.copy(page->folded[b].bytes, folded.size());
    }
    return page;
}

}  // namespace

int CodePage::byteOf(char32_t codePoint) const
{
    if (codePoint < 0x80)
        return static_cast<int>(codePoint);
    // Refused outright, since several undecodable bytes share U+FFFD in the reverse table.
    if (codePoint == kReplacement)
        return -1;
    const Reverse* end = reverse + 128;
    const Reverse* at =
        std::lower_bound(reverse, end, codePoint,
                         [](const Reverse& r, char32_t value) { return r.codePoint < value; });
    return at != end && at->codePoint == codePoint ? at->byte : -1;
}

const CodePage& codePage(int number)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    std::lock_guard<std::mutex> lock(mutex);
    // The lock makes each page be built only once, and the heap object behind each entry keeps the
    // returned reference valid while other pages are added.
    std::unique_ptr<CodePage>& page = pages[number];
    if (!page)
        page = buildCodePage(number);
    return *page;
}

int codePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    default:
        // An unlisted charset, including any unknown value, takes the document's code page.
        return documentCodePage;
    }
}

void appendFolded(std::string& out, char32_t codePoint)
{
    os::appendUtf8(out, os::foldCase(codePoint));
}

}  // namespace office::rtf
