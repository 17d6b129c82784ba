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

}  // namespace os
