#pragma once
// Decimal integers as stored in table fields and settings, and the Russian word form that goes
// with a number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// An optional sign followed by decimal digits, nothing else, within 32 bits. Raises
// ConversionError naming the text ("«12а» не является целым числом").
int32_t parseInteger(std::string_view text);

// As parseInteger, without raising.
std::optional<int32_t> tryParseInteger(std::string_view text);

// The form of a counted word that goes with the number in Russian: `one` after 1, 21, 101, ...;
// `few` after 2-4, 22-24, ...; `many` after 0, 5-20, 25-30, 111, ... ("201 поле", "202 поля",
// "211 полей"). A negative number takes the form of its absolute value.
std::string_view wordFormFor(int64_t number, std::string_view one, std::string_view few,
                             std::string_view many);

}  // namespace os
