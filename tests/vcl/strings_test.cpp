// String lists: index checks and the locale-aware sort without regard to letter case.
#include <gtest/gtest.h>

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

}  // namespace
