#pragma once
// Decimal integers as stored in table fields and settings.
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

}  // namespace os
