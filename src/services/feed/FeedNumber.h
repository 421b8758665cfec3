#pragma once
// Numbers of the story feed, read from their JSON text. A number too large for any machine type
// (an id of 18446744073709551616, an exponent of 1e400) is still a number: it keeps its text, so
// one such value never makes the whole reply unreadable.

#include <optional>
#include <string>
#include <string_view>

namespace brevio {

// Whether `token` is a number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
[[nodiscard]] bool isJsonNumber(std::string_view token);

// The text a story field holds for a JSON number: an integer as written ("-0" as "0", as the
// parser reads it); any other number in
// its shortest form ("2.0" gives "2", "1e2" gives "100"), or as written when no double holds it.
// `token` must be a JSON number.
[[nodiscard]] std::string feedNumberText(std::string_view token);

// The value of a JSON number, or nullopt when no finite double holds it.
[[nodiscard]] std::optional<double> finiteNumber(std::string_view token);

}  // namespace brevio
