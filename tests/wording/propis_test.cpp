/*
 * Checks how amounts are spelled in Russian: summaPropis takes a kind (0, 1 or 2) and an amount
 * and gives whole roubles in words with the rouble word, the rounded number in words, or the
 * accountant's figures. Parameterized cases pair a kind, an amount and the exact expected text.
 * Further tests check that out-of-range amounts and unknown kinds throw os::ConversionError with a
 * message saying what is wrong. They also check that chisloPropis reads a digit string as given,
 * that slovoTsifry carries the teen flag in SostojaniePropisi from one digit to the next, and that
 * rubliPropis spells only the whole part.
 */
#include "wording/propis.h"

#include "platform/os/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wording {

namespace {

// One parameterized example: kind picks the form passed to summaPropis, amount is its input and
// expected the exact text it must return.
struct Case {
    unsigned char kind;
    double amount;
    const char* expected;
};

// Lets gtest name a failing parameter readably; kind is widened to int so it prints as a number
// rather than as a character.
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << "kind " << int(c.kind) << ", " << c.amount << " -> «" << c.expected << "»";
}

// Kind 0: whole roubles in words and the rouble word; kind 1: the rounded number in words,
// ending with a blank; kind 2: the accountant's figures.
Case rubli(double amount, const char* expected)
{
    return {0, amount, expected};
}
Case chislo(double amount, const char* expected)
{
    return {1, amount, expected};
}
Case tsifry(double amount, const char* expected)
{
    return {2, amount, expected};
}

// A single fixture for every kind, so all the instantiations below run through the one test body.
class SummaPropisKinds : public ::testing::TestWithParam<Case> {};

// Compares the whole returned text, trailing blanks included, so a missing or extra blank fails
// the case.
TEST_P(SummaPropisKinds, GiveTheTextOfTheirKind)
{
    EXPECT_EQ(summaPropis(GetParam().kind, GetParam().amount), GetParam().expected);
}

// The kopecks of 1234.56 are dropped from the words, and -0.0 is spelled as zero, while -0.001 is
// refused in RefusesWhatItCannotSpell.
INSTANTIATE_TEST_SUITE_P(
    Kind0Examples, SummaPropisKinds,
    ::testing::Values(rubli(1234.56, "одна тысяча двести тридцать четыре рубля"),
                      rubli(21, "двадцать один рубль"), rubli(11000, "одиннадцать тысяч рублей"),
                      rubli(2000000, "два миллиона рублей"), rubli(0, "ноль рублей"),
                      rubli(-0.0, "ноль рублей")));

// Each number from 10 to 19 is a single word, also when a hundred or a thousands group stands
// before it, as in 111 and 512312.
INSTANTIATE_TEST_SUITE_P(
    Kind0Teens, SummaPropisKinds,
    ::testing::Values(rubli(10, "десять рублей"), rubli(11, "одиннадцать рублей"),
                      rubli(12, "двенадцать рублей"), rubli(13, "тринадцать рублей"),
                      rubli(14, "четырнадцать рублей"), rubli(15, "пятнадцать рублей"),
                      rubli(16, "шестнадцать рублей"), rubli(17, "семнадцать рублей"),
                      rubli(18, "восемнадцать рублей"), rubli(19, "девятнадцать рублей"),
                      rubli(111, "сто одиннадцать рублей"),
                      rubli(512312, "пятьсот двенадцать тысяч триста двенадцать рублей")));

// After a teen the group word takes the form for many (тысяч, миллионов, миллиардов), whatever the
// teen's last digit: 11000 gives одиннадцать тысяч, not одиннадцать тысяча.
INSTANTIATE_TEST_SUITE_P(
    Kind0TeensInsideGroups, SummaPropisKinds,
    ::testing::Values(rubli(10000, "десять тысяч рублей"), rubli(15000, "пятнадцать тысяч рублей"),
                      rubli(110000, "сто десять тысяч рублей"),
                      rubli(11000000, "одиннадцать миллионов рублей"),
                      rubli(19011000, "девятнадцать миллионов одиннадцать тысяч рублей"),
                      rubli(13000000000, "тринадцать миллиардов рублей"),
                      rubli(12014000017,
                            "двенадцать миллиардов четырнадцать миллионов семнадцать рублей")));

// The rouble word follows the last digit: 1 gives рубль, 2 to 4 give рубля, 0 and 5 to 9 give
// рублей; 101 and 1001 end in 1 and so take рубль, and тысяча takes the feminine одна.
INSTANTIATE_TEST_SUITE_P(Kind0RoubleWord, SummaPropisKinds,
                         ::testing::Values(rubli(1, "один рубль"), rubli(2, "два рубля"),
                                           rubli(3, "три рубля"), rubli(4, "четыре рубля"),
                                           rubli(5, "пять рублей"), rubli(22, "двадцать два рубля"),
                                           rubli(40, "сорок рублей"), rubli(90, "девяносто рублей"),
                                           rubli(101, "сто один рубль"),
                                           rubli(1001, "одна тысяча один рубль"),
                                           rubli(678, "шестьсот семьдесят восемь рублей"),
                                           rubli(999, "девятьсот девяносто девять рублей")));

// Thousands take feminine две and the forms тысячи and тысяч, while millions and billions take the
// masculine forms; 999999999999, twelve nines, is the largest amount spelled.
INSTANTIATE_TEST_SUITE_P(
    Kind0Groups, SummaPropisKinds,
    ::testing::Values(
        rubli(3000, "три тысячи рублей"), rubli(4000, "четыре тысячи рублей"),
        rubli(5000, "пять тысяч рублей"), rubli(2002000, "два миллиона две тысячи рублей"),
        rubli(200000000, "двести миллионов рублей"), rubli(1000000, "один миллион рублей"),
        rubli(1000001, "один миллион один рубль"), rubli(1000000000, "один миллиард рублей"),
        rubli(4000000000, "четыре миллиарда рублей"),
        rubli(25000000000, "двадцать пять миллиардов рублей"),
        rubli(100000000000, "сто миллиардов рублей"),
        rubli(1010000000, "один миллиард десять миллионов рублей"),
        rubli(300050000, "триста миллионов пятьдесят тысяч рублей"),
        rubli(20000000, "двадцать миллионов рублей"),
        rubli(30000000000, "тридцать миллиардов рублей"),
        rubli(999999999999,
              "девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов "
              "девятьсот девяносто девять тысяч девятьсот девяносто девять рублей")));

// The amount is rounded to kopecks and then only the whole part is spelled: 0.995 becomes 1.00 and
// gives один рубль, 0.994 becomes 0.99 and gives ноль рублей, and 999.999 becomes 1000.00.
INSTANTIATE_TEST_SUITE_P(Kind0KopecksRounded, SummaPropisKinds,
                         ::testing::Values(rubli(0.4, "ноль рублей"),
                                           rubli(999.999, "одна тысяча рублей"),
                                           rubli(0.995, "один рубль"), rubli(0.994, "ноль рублей"),
                                           rubli(20.999, "двадцать один рубль")));

// Kind 1 always ends with a blank, and before тысяча it uses the feminine одна and две.
INSTANTIATE_TEST_SUITE_P(Kind1Examples, SummaPropisKinds,
                         ::testing::Values(chislo(100000, "сто тысяч "),
                                           chislo(21000, "двадцать одна тысяча "),
                                           chislo(22000, "двадцать две тысячи "),
                                           chislo(0, "ноль "), chislo(7, "семь "),
                                           chislo(1000, "одна тысяча ")));

// Ties go away from zero; printf's rounding to even would give "два " for 2.5 and 0.5 -> "ноль ".
INSTANTIATE_TEST_SUITE_P(Kind1RoundingTies, SummaPropisKinds,
                         ::testing::Values(chislo(0.5, "один "), chislo(1.5, "два "),
                                           chislo(2.5, "три "), chislo(4.5, "пять "),
                                           chislo(2.49, "два "), chislo(10.5, "одиннадцать ")));

// Kind 2 writes the kopecks as two digits after a hyphen, so 1234.5 gives 1234-50 and 0.07 gives
// 0-07; with no kopecks an equals sign stands in their place.
INSTANTIATE_TEST_SUITE_P(Kind2Examples, SummaPropisKinds,
                         ::testing::Values(tsifry(1234.5, "1234-50"), tsifry(1234, "1234="),
                                           tsifry(0, "0="), tsifry(1234.56, "1234-56"),
                                           tsifry(0.07, "0-07"), tsifry(1234567, "1234567=")));

// Each of these is a tie in its decimal form; printf rounds 0.125 to even (0.12) and 1.005,
// 2.675 by their binary values just below the tie (1.00, 2.67).
INSTANTIATE_TEST_SUITE_P(Kind2RoundingTies, SummaPropisKinds,
                         ::testing::Values(tsifry(0.125, "0-13"), tsifry(0.375, "0-38"),
                                           tsifry(1.005, "1-01"), tsifry(2.675, "2-68"),
                                           tsifry(0.005, "0-01"), tsifry(0.0049, "0="),
                                           tsifry(99.995, "100="),
                                           tsifry(999999999999.994, "999999999999-99")));

// Every kind refuses negatives, infinities, NaN and anything that rounds to 10^12 or more;
// 999999999999.995 rounds up to exactly 10^12 and so is refused.
TEST(SummaPropis, RefusesWhatItCannotSpell)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (unsigned char kind : {0, 1, 2}) {
        for (double amount :
             {-1.0, -0.001, -inf, 1e12, 999999999999.995, 1e300, inf, std::nan("")}) {
            EXPECT_THROW(summaPropis(kind, amount), os::ConversionError)
                << "kind " << int(kind) << ", amount " << amount;
        }
    }
    // Kind 1 rounds to whole units, so .5 carries to 10^12 and is refused, while .4 stays at
    // twelve nines.
    EXPECT_THROW(summaPropis(1, 999999999999.5), os::ConversionError);
    EXPECT_EQ(summaPropis(1, 999999999999.4), chisloPropis("999999999999"));
    // Only kinds 0 to 2 exist; 3 and 255 are refused.
    EXPECT_THROW(summaPropis(3, 1), os::ConversionError);
    EXPECT_THROW(summaPropis(255, 1), os::ConversionError);
}

TEST(SummaPropis, ErrorMessagesSayWhatIsWrong)
{
    // Returns e.what() when the call throws, and an empty string otherwise, so a call that does
    // not throw fails every find below.
    auto message = [](unsigned char kind, double amount) {
        try {
            summaPropis(kind, amount);
        } catch (const os::ConversionError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // The message for a negative amount names the sign and quotes the amount itself.
    EXPECT_NE(message(0, -5).find("отрицательна"), std::string::npos);
    EXPECT_NE(message(0, -5).find("-5"), std::string::npos);
    EXPECT_NE(message(0, 1e12).find("двенадцати цифр"), std::string::npos);
    // An unknown kind is reported with its number in the message.
    EXPECT_NE(message(7, 1).find("7"), std::string::npos);
}

TEST(ChisloPropis, TakesTheDigitsAsGiven)
{
    // An empty string and "0" give ноль, leading zeros are skipped, and "000" gives an empty
    // string rather than ноль.
    EXPECT_EQ(chisloPropis(""), "ноль ");
    EXPECT_EQ(chisloPropis("0"), "ноль ");
    EXPECT_EQ(chisloPropis("007"), "семь ");
    EXPECT_EQ(chisloPropis("000"), "");
    EXPECT_EQ(chisloPropis("40"), "сорок ");
    EXPECT_EQ(chisloPropis("1000000000001"), "один ");  // no words above the twelfth digit
    // Anything but ASCII digits is refused: a letter, a leading blank, a decimal point, a sign, or
    // a digit from another script.
    for (const char* bad : {"12a", " 1", "1.5", "-3", "٣"})
        EXPECT_THROW(chisloPropis(bad), os::ConversionError) << bad;
}

TEST(ChisloPropis, EveryCallStartsWithClearFlags)
{
    // A teen at the end of one number must not turn the first digit of the next into a teen.
    EXPECT_EQ(chisloPropis("10"), "десять ");
    EXPECT_EQ(chisloPropis("1"), "один ");
    // Drives slovoTsifry by hand: digit 1 in position 2 (tens) yields nothing and sets nadtsat,
    // then digit 3 in position 1 spells тринадцать and clears the flag.
    SostojaniePropisi state;
    EXPECT_EQ(slovoTsifry(1, 2, state), "");
    EXPECT_TRUE(state.nadtsat);
    EXPECT_EQ(slovoTsifry(3, 1, state), "тринадцать ");
    EXPECT_FALSE(state.nadtsat);
}

TEST(SlovoTsifry, RefusesANumberThatIsNotADigit)
{
    // 48 is the character code of '0', so passing a character instead of its digit value is
    // refused too; positions 1 and 4 are both checked.
    for (int digit : {-1, 10, 48}) {
        SostojaniePropisi state;
        EXPECT_THROW(slovoTsifry(digit, 1, state), os::ConversionError) << digit;
        EXPECT_THROW(slovoTsifry(digit, 4, state), os::ConversionError) << digit;
    }
}

TEST(RubliPropis, TakesTheWholePartOfTheFormattedText)
{
    // Only the digits before the separator are spelled, so the kopecks never change the words.
    EXPECT_EQ(rubliPropis("1234.56"), "одна тысяча двести тридцать четыре рубля");
    EXPECT_EQ(rubliPropis("1,00"), "один рубль");  // whatever the separator
    EXPECT_EQ(rubliPropis("11.00"), "одиннадцать рублей");
}

}  // namespace

}  // namespace wording
