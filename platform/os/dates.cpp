/*
 * Checks, parses and formats calendar dates as dd.MM.yyyy and converts them to and from a day
 * count since 30.12.1899. Parsing reads two-digit years relative to today(), and the serial
 * functions use calendarDate to reach chrono's day arithmetic.
 */
#include "platform/os/dates.h"

#include "platform/os/errors.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace os {

namespace {

namespace chrono = std::chrono;

// Day 0 of the serial that date arithmetic uses.
constexpr chrono::sys_days kSerialEpoch{chrono::year{1899} / 12 / 30};

chrono::year_month_day calendarDate(const Date& date)
{
    return {chrono::year{date.year}, chrono::month{static_cast<unsigned>(date.month)},
            chrono::day{static_cast<unsigned>(date.day)}};
}

}  // namespace

bool isValidDate(int year, int month, int day)
{
    // The bounds are checked first so that calendarDate gets only values chrono's types hold; ok()
    // then rejects days the month lacks, such as 31.04 or 29.02 of a non-leap year.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31
           && calendarDate({year, month, day}).ok();
}

std::string formatShortDate(const Date& date)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", date.day, date.month, date.year);
    return buffer;
}

std::optional<Date> tryParseShortDate(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int part = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Each part takes at most four digits, which also keeps parts[part] far from int
            // overflow.
            if (++lengths[part] > 4)
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
        } else if (c == '.' && part < 2 && lengths[part] > 0) {
            ++part;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || lengths[0] > 2 || lengths[1] > 2 || (lengths[2] != 2 && lengths[2] != 4))
        return std::nullopt;
    int year = parts[2];
    if (lengths[2] == 2) {
        // Two-digit years fall in the hundred years from base on: with base 1975, "30" first gives
        // 1930, which is below base, so it becomes 2030; "80" stays 1980.
        int base = today().year - 50;
        year += base / 100 * 100;
        if (year < base)
            year += 100;
    }
    if (!isValidDate(year, parts[1], parts[0]))
        return std::nullopt;
    return Date{year, parts[1], parts[0]};
}

Date parseShortDate(std::string_view text)
{
    if (auto date = tryParseShortDate(text))
        return *date;
    throw ConversionError("«" + std::string(text) + "» не является правильной датой");
}

Date today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int daySerial(const Date& date)
{
    // Counting from the epoch, 31.12.1899 gives 1 and 01.01.1900 gives 2.
    return static_cast<int>((chrono::sys_days{calendarDate(date)} - kSerialEpoch).count());
}

Date fromDaySerial(int serial)
{
    chrono::year_month_day date{kSerialEpoch + chrono::days{serial}};
    return Date{static_cast<int>(date.year()),
                static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day()))};
}

}  // namespace os
