// String lists: index checks and the locale-aware sort without regard to letter case.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/os/errors.h"
#include "platform/vcl/strings.h"

namespace {

TEST(StringList, SortsWithoutRegardToCaseLatinAndCyrillicAlike)
{
    TStringList cyrillic({"яковлев", "Антонов", "борисов", "АНДРЕЕВ", "10", "9"});
    cyrillic.Sort();
    EXPECT_EQ(cyrillic.toVector(),
              (std::vector<std::string>{"10", "9", "АНДРЕЕВ", "Антонов", "борисов", "яковлев"}));
    TStringList latin({"smith", "Brown", "adams", "Baker"});
    latin.Sort();
    EXPECT_EQ(latin.toVector(), (std::vector<std::string>{"adams", "Baker", "Brown", "smith"}));
    EXPECT_EQ(compareTextLocale("Иванов", "иванов"), 0);
    EXPECT_LT(compareTextLocale("иванов", "Петров"), 0);
}

TEST(StringList, EqualItemsKeepTheirOrderAndBadIndexesRaise)
{
    TStringList list({"Б", "а", "б", "А"});
    list.Sort();
    EXPECT_EQ(list.toVector(), (std::vector<std::string>{"а", "А", "Б", "б"}));
    EXPECT_EQ(list.IndexOf("Б"), 2);
    EXPECT_EQ(list.IndexOf("В"), -1);
    EXPECT_THROW(list.Strings(4), os::RangeError);
    EXPECT_THROW(list.Delete(-1), os::RangeError);
    EXPECT_THROW(list.Insert(5, "x"), os::RangeError);
    list.Insert(4, "в");
    EXPECT_EQ(list.Strings(4), "в");
}

TEST(StringList, SortedItemsStandInTheOrderTheComparisonGives)
{
    // Items as the list's sort by name makes them ("name@code"), with repeated surnames, ё,
    // blanks, punctuation, digits and letter case: every item stands after those the
    // comparison puts before it, and equal ones keep their order.
    const std::vector<std::string> items = {"Петров Пётр@12",
                                            "петров пётр@3",
                                            "Петров Петр@7",
                                            "Ёлкин@1",
                                            "Елкин@2",
                                            "Иванов@10",
                                            "Иванов@9",
                                            "иванов@1",
                                            "Иванов-Гай@4",
                                            "Иванов Гай@5",
                                            "Ivanov@6",
                                            "ivanov@60",
                                            "",
                                            " Иванов@8",
                                            "10@1",
                                            "9@2",
                                            "Яковлев@11",
                                            "яковлев@11",
                                            "Петров Пётр@12"};
    TStringList list(items);
    list.Sort();
    const std::vector<std::string> sorted = list.toVector();
    ASSERT_EQ(sorted.size(), items.size());
    for (size_t i = 0; i + 1 < sorted.size(); ++i)
        EXPECT_LE(compareTextLocale(sorted[i], sorted[i + 1]), 0)
            << sorted[i] << " before " << sorted[i + 1];
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = i + 1; j < sorted.size(); ++j)
            if (compareTextLocale(sorted[i], sorted[j]) == 0) {
                auto first = std::find(items.begin(), items.end(), sorted[i]);
                auto second =
                    std::find(first + (sorted[i] == sorted[j] ? 1 : 0), items.end(), sorted[j]);
                EXPECT_LT(first, second)
                    << sorted[i] << " and " << sorted[j] << " keep their order";
            }
}

TEST(StringList, SortGivesTheOrderOfAStableSortByTheComparison)
{
    // A staff list's keys ("name@code"): surnames repeated in capitals, small letters, with е
    // for ё, with a hyphen or a blank inside, given names and whole names repeated, and codes
    // that stand twice. The sort must give exactly what a stable sort by the comparison gives.
    const std::vector<std::string> surnames = {
        "Ёлкин",         "Елкин",         "ёлкин",   "ЁЛКИН",      "Ежов",       "ежов",
        "Иванов",        "иванов",        "ИВАНОВ",  "Иванов-Гай", "Иванов Гай", "Иванова",
        "Петров-Водкин", "Петров Водкин", "Петров",  "Семёнов",    "Семенов",    "Ivanov",
        "ivanov",        "O'Brien",       "Яковлев", "10",         "9",          ""};
    const std::vector<std::string> names = {"",      " Пётр",  " Петр",      " пётр",
                                            " Анна", "  Анна", " Анна-Мария"};
    std::vector<std::string> items;
    for (size_t i = 0; i < surnames.size() * names.size() * 3; ++i)
        items.push_back(surnames[i % surnames.size()] + names[(i / 5) % names.size()] + "@"
                        + std::to_string(i % 37));
    TStringList list(items);
    list.Sort();
    std::vector<std::string> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return compareTextLocale(a, b) < 0; });
    EXPECT_EQ(list.toVector(), expected);
    // The list holds the cases that make the order: ё beside е, letter case ignored, and the
    // blank and hyphen counted.
    EXPECT_EQ(compareTextLocale("Ёлкин@1", "ёлкин@1"), 0);
    EXPECT_NE(compareTextLocale("Ёлкин@1", "Елкин@1"), 0);
    EXPECT_NE(compareTextLocale("Иванов-Гай@1", "Иванов Гай@1"), 0);
}

TEST(StringList, SortOfAnyCharactersGivesTheComparisonsOrder)
{
    // Short texts drawn at random from letters that collate alike but for case or an accent, the
    // blank and punctuation, digits and Latin letters; in the second list some hold a character
    // outside the letters a staff list is written in (№, é, a tab), which the sort keys
    // otherwise.
    const std::vector<std::vector<std::string>> alphabets = {
        {"е", "Е", "ё", "Ё", "ж", "Ж", "и", "я", " ", "-", "'", "@", ".", "0", "9", "e", "E", "z"},
        {"е", "ё", "Ё", "ж", " ", "-", "1", "№", "é", "\t", "ß", "Æ"}};
    std::mt19937 random(17);
    for (const auto& alphabet : alphabets) {
        std::vector<std::string> items;
        for (int i = 0; i < 3000; ++i) {
            std::string item;
            for (size_t n = random() % 6; n > 0; --n)
                item += alphabet[random() % alphabet.size()];
            items.push_back(item);
        }
        TStringList list(items);
        list.Sort();
        std::vector<std::string> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return compareTextLocale(a, b) < 0; });
        EXPECT_EQ(list.toVector(), expected) << alphabet.size() << " characters";
    }
}

TEST(StringList, SortOfTextsAlikeFarIntoThemGivesTheComparisonsOrder)
{
    // Long texts that agree for any number of their first characters and then differ (or end),
    // by case, ё/е, a blank or hyphen, or a letter; so that items tie over the first bytes of
    // their keys at every depth and keys end on every byte. In the second list the texts hold
    // a character outside the letters a staff list is written in, which the sort keys otherwise.
    const std::vector<std::string> base = {"С", "а", "л", "т", "ы", "к", "о", "в", "-", "Щ", "е",
                                           "д", "р", "и", "н", " ", "Ё", "л", "к", "и", "н", " ",
                                           "А", "л", "е", "к", "с", "а", "н", "д", "р", "о", "в",
                                           "и", "ч", "@", "1", "2", "3", "4", "5"};
    const std::vector<std::string> tails = {"", "е", "Е", "ё", "Ё", " ", "-", "а", "я", "1"};
    for (const std::string& outside : {std::string(), std::string("№")}) {
        std::mt19937 random(29);
        std::vector<std::string> items;
        for (size_t length = 0; length <= base.size(); ++length)
            for (int copy = 0; copy < 12; ++copy) {
                std::string item = outside;
                for (size_t c = 0; c < length; ++c)
                    item += base[c];
                for (size_t n = random() % 3; n > 0; --n)
                    item += tails[random() % tails.size()];
                items.push_back(item);
            }
        std::shuffle(items.begin(), items.end(), random);
        TStringList list(items);
        list.Sort();
        std::vector<std::string> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return compareTextLocale(a, b) < 0; });
        EXPECT_EQ(list.toVector(), expected) << (outside.empty() ? "staff letters" : "with №");
    }
}

TEST(StringList, SortsAgainAndAgainWithTheListsOfEachSize)
{
    // One list after another, longer and shorter, each sorted as a stable sort by the comparison
    // sorts it (what one sort leaves behind must not reach the next), the empty list included.
    std::mt19937 random(41);
    const std::vector<std::string> letters = {"Б", "б", "е", "ё", " ", "Я", "z", "№"};
    for (size_t size : {size_t{300}, size_t{0}, size_t{40}, size_t{1}, size_t{900}, size_t{7}}) {
        std::vector<std::string> items;
        for (size_t i = 0; i < size; ++i) {
            std::string item;
            for (size_t n = random() % 24; n > 0; --n)
                item += letters[random() % (size % 2 == 0 ? letters.size() - 1 : letters.size())];
            items.push_back(item);
        }
        TStringList list(items);
        list.Sort();
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return compareTextLocale(a, b) < 0; });
        EXPECT_EQ(list.toVector(), items) << size << " items";
    }
}

}  // namespace
