/*
 * Parses signed decimal text into a 32-bit integer, either raising or not, and picks the Russian
 * form of a counted word from the last one or two digits of the number.
 */
#include "platform/os/numbers.h"

#include "platform/os/errors.h"

#include <charconv>

namespace os {

std::optional<int32_t> tryParseInteger(std::string_view text)
{
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound is INT32_MAX + 1 so that "-2147483648" parses. Longer digit runs stop here,
        // and the range check below rejects "+2147483648".
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

int32_t parseInteger(std::string_view text)
{
    if (auto value = tryParseInteger(text))
        return *value;
    throw ConversionError("«" + std::string(text) + "» не является целым числом");
}

std::string_view wordFormFor(int64_t number, std::string_view one, std::string_view few,
                             std::string_view many)
{
    // Negating in unsigned arithmetic gives INT64_MIN a magnitude without overflow.
    uint64_t magnitude =
        number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    uint64_t lastTwo = magnitude % 100;
    uint64_t last = magnitude % 10;
    // Teens are tested first: 112 ends in 2 but takes `many`, while 122 takes `few`.
    if (lastTwo >= 11 && lastTwo <= 19)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

}  // namespace os
