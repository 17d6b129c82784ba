// The search and sort rules over the list's texts and codes, without a window.
#include "app/service/poisk.h"
#include "platform/os/errors.h"

#include <gtest/gtest.h>

namespace {

using app::pervajaStrokaPoiska;
using app::poiskStroki;
using app::sortirovkaKodov;

// The rows of a small list, as the search reads them (marker cell, then the columns).
const std::vector<std::string> kStroki = {
    "",  // row 0, the captions: never searched
    "\r\nИванов Иван\r\nИнженер\r\n",
    "\r\nПетрова Анна\r\nБухгалтер\r\n",
    "\r\nЁлкин Пётр\r\nинженер\r\n",
    "\r\nSmith John\r\nИнженер-конструктор\r\n",
    "\r\nЕлкина Ольга\r\nИнженер\r\n",
};

int najti(const std::string& tekst, int tekushchaja, bool najdena1 = false)
{
    return poiskStroki(
        tekst, pervajaStrokaPoiska(tekushchaja, najdena1), static_cast<int>(kStroki.size()) - 1,
        [](int r, std::string& tekst) { tekst = kStroki.at(static_cast<size_t>(r)); });
}

TEST(Search, FindsTheNextRowContainingTheTextUpperCased)
{
    struct Case {
        const char* tekst;
        int tekushchaja;
        bool najdena1;
        int ozhidaetsja;
    } cases[] = {
        {"инженер", 1, false, 1},  // a fresh list: row 1 itself is tested
        {"инженер", 1, true, 3},   // Enter again after row 1 was found: the next match
        {"инженер", 3, false, 4},  // small letters find "Инженер-конструктор"
        {"инженер", 4, false, 5},
        {"инженер", 5, false, 0},  // the last row: no wrap-around
        {"ИВАНОВ", 4, false, 0},   // rows before the current one are never tested
        {"Ёлкин", 1, false, 3},
        {"ёлкин", 1, false, 0},  // ё is not upper-cased: it does not find Ё
        {"елкин", 1, false, 5},  // nor does е
        {"пётр", 1, false, 3},   // the letters around ё are
        {"ПЁТР", 1, false, 0},
        {"SMITH", 1, false, 4},  // Latin without regard to case
        {"smith", 1, false, 4},
        {"", 1, false, 0},                 // an empty text finds nothing
        {"\r\nИнженер\r\n", 1, false, 1},  // line breaks only between cells
        {"ИвановИнженер", 1, false, 0},    // a text never runs across two cells
        {"Отсутствующий", 1, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(najti(c.tekst, c.tekushchaja, c.najdena1), c.ozhidaetsja)
            << c.tekst << " from row " << c.tekushchaja;
}

TEST(Search, StartRow)
{
    EXPECT_EQ(pervajaStrokaPoiska(1, false), 1);
    EXPECT_EQ(pervajaStrokaPoiska(1, true), 2);
    EXPECT_EQ(pervajaStrokaPoiska(4, false), 5);
    EXPECT_EQ(pervajaStrokaPoiska(4, true), 5);
}

std::vector<std::string> kodyIz(const std::string& spisok)
{
    std::vector<std::string> kody;
    size_t nachalo = 0;
    for (size_t z = spisok.find(','); z != std::string::npos; z = spisok.find(',', nachalo)) {
        kody.push_back(spisok.substr(nachalo, z - nachalo));
        nachalo = z + 1;
    }
    EXPECT_EQ(nachalo, spisok.size()) << "every code is followed by a comma: " << spisok;
    return kody;
}

TEST(Sort, RussianCollationWithoutRegardToCase)
{
    // Cells and their codes; the expected order follows Russian rules, not the character codes
    // (which would put ё after я and capitals before small letters).
    const std::vector<std::string> yachejki = {"Жуков",   "ёжиков", "Ежов",  "АБВ",
                                               "абв",     "10000",  "9000",  "",
                                               "Яковлев", "Петров", "петров"};
    const std::vector<std::string> kody = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    EXPECT_EQ(sortirovkaKodov(yachejki, kody, true), "8,6,7,4,5,2,3,1,10,11,9,");
    EXPECT_EQ(sortirovkaKodov(yachejki, kody, false), "9,11,10,1,3,2,5,4,7,6,8,");
}

TEST(Sort, KeysAndCodes)
{
    struct Case {
        const char* imja;
        std::vector<std::string> yachejki;
        std::vector<std::string> kody;
        const char* poVozrastaniju;
        const char* poUbyvaniju;
    } cases[] = {
        // Equal cells fall in the order of their codes as text; descending is the exact reverse.
        {"ties", {"Цех", "Цех", "Цех"}, {"3", "12", "100"}, "100,12,3,", "3,12,100,"},
        // No column chosen: every cell is empty, so the codes as text decide.
        {"no column", {"", "", ""}, {"3", "12", "2"}, "12,2,3,", "3,2,12,"},
        // A code that stands twice (a filtered list) stays twice.
        {"repeats", {"Б", "А", "Б"}, {"5", "7", "5"}, "7,5,5,", "5,5,7,"},
        // A cell holding "@" keeps its own row's code: the code is after the last "@".
        {"at sign", {"a@9", "b"}, {"3", "4"}, "3,4,", "4,3,"},
        // Codes are written as integers.
        {"integer codes", {"Б", "А"}, {"007", "+8"}, "8,7,", "7,8,"},
        // Dates as text sort by day first.
        {"dates", {"02.01.2020", "01.02.2019", "03.01.2018"}, {"1", "2", "3"}, "2,1,3,", "3,1,2,"},
        {"empty list", {}, {}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sortirovkaKodov(c.yachejki, c.kody, true), c.poVozrastaniju) << c.imja;
        EXPECT_EQ(sortirovkaKodov(c.yachejki, c.kody, false), c.poUbyvaniju) << c.imja;
        kodyIz(c.poVozrastaniju);
    }
}

TEST(Sort, BadCodesRaiseAndNothingIsReturned)
{
    EXPECT_THROW(sortirovkaKodov({"А", "Б"}, {"1", "x"}, true), os::ConversionError);
    EXPECT_THROW(sortirovkaKodov({"А", "Б"}, {"1", ""}, true), os::ConversionError);
    // More rows than codes (a list the codes do not describe) is refused, never read past.
    EXPECT_THROW(sortirovkaKodov({"А", "Б"}, {"1"}, true), os::RangeError);
    // Codes beyond the rows are not sorted in.
    EXPECT_EQ(sortirovkaKodov({"Б", "А"}, {"1", "2", "3"}, true), "2,1,");
}

}  // namespace
