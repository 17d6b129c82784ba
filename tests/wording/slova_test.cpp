#include "wording/slova.h"

#include "platform/os/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wording {

namespace {

std::u32string codePoints(const std::string& text)
{
    std::u32string out;
    size_t pos = 0;
    while (pos < text.size())
        out += os::nextCodePoint(text, pos);
    return out;
}

// The byte rule of the Windows-1251 original applied to UTF-8 bytes as they stand: what the
// upper-casing must not be.
std::string byteWiseUpperCase(std::string text)
{
    for (char& ch : text) {
        unsigned char b = static_cast<unsigned char>(ch);
        if ((b >= 'a' && b <= 'z') || b >= 0xE0)
            ch = static_cast<char>(b - 32);
    }
    return text;
}

struct UpperCase {
    const char* text;
    const char32_t* expected;
};

std::ostream& operator<<(std::ostream& out, const UpperCase& c)
{
    return out << "«" << c.text << "»";
}

class BolshieBukvy : public ::testing::TestWithParam<UpperCase> {};

TEST_P(BolshieBukvy, UpperCasesLatinAndCyrillicOnlyByCodePoint)
{
    std::string result = bolshieBukvy(GetParam().text);
    EXPECT_EQ(codePoints(result), std::u32string(GetParam().expected)) << result;
    EXPECT_NE(byteWiseUpperCase(GetParam().text), result)
        << "the case must tell code points from bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BolshieBukvy,
    ::testing::Values(UpperCase{"abz АБВ абв ёЁ №1 іў€", U"ABZ АБВ АБВ ёЁ №1 іў€"},
                      UpperCase{"ёлка", U"ёЛКА"}, UpperCase{"Привет, мир!", U"ПРИВЕТ, МИР!"},
                      UpperCase{"Жан-Поль 2024 яЯ", U"ЖАН-ПОЛЬ 2024 ЯЯ"},
                      UpperCase{"щука № 5", U"ЩУКА № 5"}));

TEST(BolshieBukvyBytes, LeavesEverythingElseByteForByte)
{
    EXPECT_EQ(bolshieBukvy(""), "");
    EXPECT_EQ(bolshieBukvy("09 !@[]{}`~"), "09 !@[]{}`~");
    EXPECT_EQ(bolshieBukvy("\xFF"
                           "ab\xD0"),
              "\xFF"
              "AB\xD0");  // invalid UTF-8 stays as it was
    EXPECT_EQ(bolshieBukvy("ß𝔸é"), "ß𝔸é");
}

// The rule read by code points: a-z and а-я one capital up, every other character and every
// byte that is not valid UTF-8 kept as it stands.
std::string upperByCodePoints(const std::string& text)
{
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t c = os::nextCodePoint(text, pos);
        if ((c >= U'a' && c <= U'z') || (c >= U'а' && c <= U'я'))
            os::appendUtf8(out, c - 0x20);
        else
            out.append(text, start, pos - start);
    }
    return out;
}

TEST(BolshieBukvyBytes, AgreesWithTheCodePointRuleOnEveryByteSequence)
{
    // Every pair of bytes, and every byte before and after the Cyrillic lead bytes, so that a
    // letter inside or after a broken sequence is judged as the code points are.
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string pair{static_cast<char>(a), static_cast<char>(b)};
            texts.push_back(pair);
            texts.push_back(pair + "\xD0\xB0");
            texts.push_back("\xD1" + pair);
        }
    for (const std::string& t : texts) {
        std::string naMeste = t;
        bolshieBukvyNaMeste(naMeste);
        ASSERT_EQ(naMeste, upperByCodePoints(t)) << testing::PrintToString(t);
        ASSERT_EQ(bolshieBukvy(t), naMeste);
    }
}

struct NameCase {
    const char* fio;
    const char* initialsFirst;
    const char* initialsLast;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    return out << "«" << c.fio << "»";
}

class NameForms : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameForms, PlaceTheInitialsBeforeAndAfterTheSurname)
{
    EXPECT_EQ(inicialyFamilija(GetParam().fio), GetParam().initialsFirst);
    EXPECT_EQ(familijaInicialy(GetParam().fio), GetParam().initialsLast);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameForms,
    ::testing::Values(NameCase{"Иванов Иван Петрович", "И.П. Иванов", "Иванов И.П."},
                      NameCase{"Петров Жан-Поль Иванович", "Ж-П.И. Петров", "Петров Ж-П.И."},
                      NameCase{"Smith John Paul", "J.P. Smith", "Smith J.P."},
                      NameCase{"Ёлкин Юрий Ёжевич", "Ю.Ё. Ёлкин", "Ёлкин Ю.Ё."},
                      NameCase{"Иванов 𝔸ня Петровна", "𝔸.П. Иванов", "Иванов 𝔸.П."},
                      // The patronymic is all that remains, blanks included.
                      NameCase{"Алиев Мамед Али Оглы", "М.А. Алиев", "Алиев М.А."},
                      // A hyphen at the end of a word has no character after it.
                      NameCase{"Сидорова Анна- Ивановна", "А-.И. Сидорова", "Сидорова А-.И."},
                      NameCase{"Сидорова Анна-Мария-Луиза Ивановна", "А-М.И. Сидорова",
                               "Сидорова А-М.И."}));

INSTANTIATE_TEST_SUITE_P(IncompleteNames, NameForms,
                         ::testing::Values(
                             // With two words the second is taken as the patronymic.
                             NameCase{"Иванов Иван", ".И. Иванов", "Иванов .И."},
                             // A trailing blank leaves the patronymic empty.
                             NameCase{"Иванов Иван ", "И.. Иванов", "Иванов И.."},
                             // With no blank the surname and the first name are empty.
                             NameCase{"Иванов", ".И. ", " .И."}, NameCase{"", ".. ", " .."},
                             NameCase{"Иванов  Петрович", ".П. Иванов", "Иванов .П."}));

struct WordCase {
    const char* text;
    int n;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const WordCase& c)
{
    return out << "«" << c.text << "», " << c.n;
}

class SlovoNomer : public ::testing::TestWithParam<WordCase> {};

TEST_P(SlovoNomer, TakesTheNthWordWithItsBlank)
{
    EXPECT_EQ(slovoNomer(GetParam().text, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Words, SlovoNomer,
                         ::testing::Values(WordCase{"Иванов Иван Петрович", 1, "Иванов "},
                                           WordCase{"Иванов Иван Петрович", 2, "Иван "},
                                           WordCase{"Иванов Иван Петрович", 3, "Петрович"},
                                           WordCase{"Иванов Иван Петрович", 4, ""},
                                           WordCase{"Иванов Иван Петрович", 0, ""},
                                           WordCase{"Иванов Иван Петрович", -2, ""},
                                           WordCase{"Иванов Иван Петрович", 2147483647, ""},
                                           WordCase{"Иванов  Иван", 2, " "},
                                           WordCase{"Иванов  Иван", 3, "Иван"},
                                           WordCase{"Иванов ", 1, "Иванов "},
                                           WordCase{"Иванов ", 2, ""}, WordCase{"", 1, ""}));

}  // namespace

}  // namespace wording
