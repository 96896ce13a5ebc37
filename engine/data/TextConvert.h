#pragma once
// Numbers and switches as outside data writes them in text (JSON strings, XML attributes): blanks
// around the value are allowed, anything else after it makes the text unreadable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The text with ASCII letters in lower case (names and keys compared without regard to case).
std::string lowerAscii(std::string_view text);

// The text without leading and trailing blanks (space, tab, CR, LF).
std::string_view trimText(std::string_view text);

// An integer, or a decimal number with its fraction dropped ("3.7" -> 3, "-3.7" -> -3, "1e3" -> 1000).
// Empty when the text is no number or the value does not fit.
std::optional<std::int64_t> textToInt64(std::string_view text);

// A finite number ("12", " 3.5", "-1e-3"); empty for text that is no number, "nan" and "inf".
std::optional<double> textToDouble(std::string_view text);

// "true"/"false" in any case, or a number where non-zero is true; empty otherwise.
std::optional<bool> textToBool(std::string_view text);

// A real number with its fraction dropped; empty for NaN, infinities and values outside int64.
std::optional<std::int64_t> doubleToInt64(double value);

// Decimal text of a number: integral values without ".0" ("12"), others in their shortest exact
// form ("3.5"). Non-finite values give "".
std::string numberToText(double value);

}  // namespace engine
