/*
 * Table-driven checks of the os helpers cover strict 32-bit integer parsing, choosing one of three
 * Russian word forms by count, short day.month.year dates in both directions, and day serials
 * counted from 30 December 1899. A missing optional marks input that must be rejected.
 */
#include "platform/os/dates.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"

#include <gtest/gtest.h>

namespace {

// Leading zeros are allowed, so "005" reads as 5, but spaces, hex prefixes, exponents and values
// outside int32_t give no value.
TEST(Integers, OnlyASignAndDecimalDigitsWithin32Bits)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"005", 5},
        {"-12", -12},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12а", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"$1F", std::nullopt},
        {"1e3", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::tryParseInteger(c.text), c.value) << "«" << c.text << "»";
    try {
        // The last character is a non-ASCII letter rather than a digit, so the throwing variant
        // raises ConversionError with a message that quotes the input.
        os::parseInteger("12а");
        FAIL() << "no error";
    } catch (const os::ConversionError& e) {
        EXPECT_STREQ(e.what(), "«12а» не является целым числом");
    }
}

// The form follows the last two digits: 1 gives the first form, 2 to 4 the second, and anything
// else, including 11 to 19, the third. So 21 gives the first form and 112 the third, and negative
// numbers follow their magnitude.
TEST(WordForms, RussianFormOfACountedWord)
{
    struct Case {
        int64_t number;
        const char* form;
    } cases[] = {
        {0, "полей"},   {1, "поле"},    {2, "поля"},          {4, "поля"},          {5, "полей"},
        {10, "полей"},  {11, "полей"},  {12, "полей"},        {14, "полей"},        {19, "полей"},
        {20, "полей"},  {21, "поле"},   {22, "поля"},         {25, "полей"},        {101, "поле"},
        {111, "полей"}, {112, "полей"}, {200, "полей"},       {201, "поле"},        {203, "поля"},
        {-1, "поле"},   {-13, "полей"}, {INT64_MIN, "полей"}, {INT64_MAX, "полей"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::wordFormFor(c.number, "поле", "поля", "полей"), c.form) << c.number;
}

TEST(ShortDates, FormatAndParse)
{
    EXPECT_EQ(os::formatShortDate({2024, 3, 5}), "05.03.2024");
    EXPECT_EQ(os::formatShortDate({1900, 1, 1}), "01.01.1900");

    // Two-digit years land in the current century, so the expected year is derived from today
    // rather than fixed.
    int century = os::today().year / 100 * 100;
    struct Case {
        const char* text;
        std::optional<os::Date> date;
    };
    const Case cases[] = {
        {"05.03.2024", os::Date{2024, 3, 5}},
        {"5.3.2024", os::Date{2024, 3, 5}},
        {" 29.02.2024 ", os::Date{2024, 2, 29}},
        {"01.01.1900", os::Date{1900, 1, 1}},
        {"1.1.26", os::Date{century + 26, 1, 1}},
        {"29.02.2023", std::nullopt},
        {"31.04.2024", std::nullopt},
        {"00.01.2024", std::nullopt},
        {"1.13.2024", std::nullopt},
        {"1.1.202", std::nullopt},
        {"001.1.2024", std::nullopt},
        {"1/1/2024", std::nullopt},
        {"1.1", std::nullopt},
        {"", std::nullopt},
        {"a.b.c", std::nullopt},
        {"1..2024", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::tryParseShortDate(c.text), c.date) << "«" << c.text << "»";
    EXPECT_THROW(os::parseShortDate("32.01.2024"), os::ConversionError);
}

// With this epoch 1 January 1900 is day 2, so serial 60 is 28 February and 61 is 1 March, which
// means 1900 gets no leap day. The round trip also covers a serial before year 1.
TEST(ShortDates, SerialDaysCountFrom30December1899)
{
    EXPECT_EQ(os::daySerial({1899, 12, 30}), 0);
    EXPECT_EQ(os::daySerial({1900, 1, 1}), 2);
    EXPECT_EQ(os::daySerial({2000, 1, 1}), 36526);
    EXPECT_EQ(os::daySerial({1900, 3, 1}), 61);
    EXPECT_EQ(os::daySerial({9999, 12, 31}), 2958465);
    EXPECT_EQ(os::fromDaySerial(-693593), (os::Date{1, 1, 1}));
    EXPECT_EQ(os::fromDaySerial(60), (os::Date{1900, 2, 28}));
    for (int serial : {-700000, 0, 2, 36526, 45000, 2958465})
        EXPECT_EQ(os::daySerial(os::fromDaySerial(serial)), serial);
    EXPECT_EQ(os::daySerial({2024, 3, 1}) - os::daySerial({2024, 2, 28}), 2);
}

}  // namespace
