#pragma once
// Calendar dates in the short date format of a Russian system, dd.MM.yyyy.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace os {

struct Date {
    int year = 1900;
    int month = 1;
    int day = 1;
    auto operator<=>(const Date&) const = default;
};

// "dd.MM.yyyy", with leading zeros.
std::string formatShortDate(const Date& date);

// Day, month and year separated by ".", one or two digits for day and month,
// two or four for the year (two-digit years fall within fifty years of the present one), blanks
// around the text allowed, the date checked against the calendar. Raises ConversionError.
Date parseShortDate(std::string_view text);
std::optional<Date> tryParseShortDate(std::string_view text);

// Today's date on this computer.
Date today();

// Days since 30.12.1899 (the serial that date arithmetic uses), and back.
int daySerial(const Date& date);
Date fromDaySerial(int serial);

bool isValidDate(int year, int month, int day);

}  // namespace os
