// String lists: index checks and the locale-aware sort without regard to letter case.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
