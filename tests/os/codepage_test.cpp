/*
 * Checks the code page layer against glibc's iconv. Every single byte of Windows-1251 and CP866
 * must convert as iconv converts it, and the one Windows-1251 byte iconv leaves undefined must
 * still survive a round trip. UTF-8 that Windows-1251 cannot hold, or that is malformed, turns
 * into question marks. Case folding changes only Latin and Cyrillic letters.
 */
#include "platform/os/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace {

// glibc's conversion of one text, or nothing when iconv rejects it.
std::optional<std::string> iconvConvert(const char* from, const char* to, const std::string& in)
{
    // iconv_open takes the target code page first and the source second.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // iconv wants non-const char pointers, so it is given a copy of the input to advance through.
    std::string input = in;
    char* inPtr = input.data();
    size_t inLeft = input.size();
    // Four output bytes per input byte, plus four, is more room than any conversion in these tests
    // can use, so a single iconv call is enough.
    std::string out(in.size() * 4 + 4, '\0');
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Invalid or incomplete input makes iconv return -1; that case becomes an empty optional,
    // which the tests then treat as "iconv rejects it".
    if (rc == static_cast<size_t>(-1))
        return std::nullopt;
    // outLeft counts the bytes iconv did not fill, so cutting them off leaves exactly the
    // converted text.
    out.resize(out.size() - outLeft);
    return out;
}

TEST(CodePage, EveryWindows1251ByteDecodesAsIconvDoesAndEncodesBack)
{
    for (int b = 0; b < 256; ++b) {
        std::string byte(1, static_cast<char>(b));
        std::string ours = os::cp1251ToUtf8(byte);
        auto expected = iconvConvert("CP1251", "UTF-8", byte);
        if (expected) {
            EXPECT_EQ(ours, *expected) << "byte " << b;
        } else {
            // The code page leaves 0x98 undefined; it maps to U+0098 so that it survives.
            EXPECT_EQ(b, 0x98);
            EXPECT_EQ(ours, "\xC2\x98");
        }
        EXPECT_EQ(os::utf8ToCp1251(ours), byte) << "byte " << b;
    }
}

TEST(CodePage, EveryCp866ByteDecodesAsIconvDoesAndConvertsTo1251AsIconvDoes)
{
    for (int b = 0; b < 256; ++b) {
        std::string byte(1, static_cast<char>(b));
        auto utf8 = iconvConvert("CP866", "UTF-8", byte);
        ASSERT_TRUE(utf8) << "byte " << b;
        EXPECT_EQ(os::cp866ToUtf8(byte), *utf8) << "byte " << b;
        auto in1251 = iconvConvert("UTF-8", "CP1251", *utf8);
        // Where iconv cannot put a CP866 character into Windows-1251, the layer is expected to
        // give a single "?".
        EXPECT_EQ(os::cp866ToCp1251(byte), in1251 ? *in1251 : std::string("?")) << "byte " << b;
    }
}

TEST(CodePage, CharactersOutside1251BecomeQuestionMarks)
{
    struct Case {
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"Иванов №5", "\xC8\xE2\xE0\xED\xEE\xE2 \xB9"
                      "5"},
        {"ёЁ", "\xB8\xA8"},
        {"日本", "??"},
        {"a\xF0\x9F\x98\x80z", "a?z"},  // outside the basic plane: one character, one "?"
        {"\xD0", "?"},                  // truncated sequence
        {"\xC0\xAF", "??"},             // overlong encoding is not a character
        {"\xED\xA0\x80", "???"},        // a surrogate is not a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::utf8ToCp1251(c.utf8), c.expected) << c.utf8;
    EXPECT_TRUE(os::fitsCp1251("Сотрудник ООО «Ромашка»"));
    EXPECT_FALSE(os::fitsCp1251("日本"));
    EXPECT_FALSE(os::fitsCp1251("\xD0"));
}

}  // namespace

namespace {

TEST(CodePage, CaseFoldingCoversLatinAndCyrillicOnly)
{
    // A stray byte that is not valid UTF-8 is copied as it is, while the letters around it are
    // still folded.
    EXPECT_EQ(os::foldCase("ТРУД.DBF Ёлка ÀÉ"), "труд.dbf ёлка àé");
    EXPECT_EQ(os::foldCase("№ 5 ß ×"), "№ 5 ß ×");
    EXPECT_EQ(os::foldCase(std::string("A\xD0", 2)),
              std::string("a\xD0", 2));  // a stray byte stays
}

}  // namespace
