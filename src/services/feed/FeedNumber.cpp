#include "services/feed/FeedNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/json/JsonValue.h"

namespace brevio {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from `i`; false when there is none.
bool digits(std::string_view t, std::size_t& i) {
  const std::size_t start = i;
  while (i < t.size() && isDigit(t[i])) ++i;
  return i > start;
}

bool isInteger(std::string_view token) {
  return token.find_first_of(".eE") == std::string_view::npos;
}

}  // namespace

bool isJsonNumber(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  if (i < t.size() && t[i] == '0') {
    ++i;
  } else if (!digits(t, i)) {
    return false;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (!digits(t, i)) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits(t, i)) return false;
  }
  return i == t.size();
}

std::optional<double> finiteNumber(std::string_view token) {
  double d = 0;
  const auto res = std::from_chars(token.data(), token.data() + token.size(), d);
  if (res.ptr != token.data() + token.size()) return std::nullopt;
  if (res.ec == std::errc::result_out_of_range) {
    // Too small for a double reads as zero (or the nearest tiny double), as the parser reads
    // it; too large has no finite value. strtod tells the two apart (C locale: "." is the point).
    const std::string copy(token);
    d = std::strtod(copy.c_str(), nullptr);
  } else if (res.ec != std::errc{}) {
    return std::nullopt;
  }
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::string feedNumberText(std::string_view token) {
  // JSON allows no leading zeros and no "+", so an integer's text is already its one spelling;
  // kept as text it is exact at any length (ids are compared as text).
  if (isInteger(token)) return std::string(token == "-0" ? "0" : token);
  if (const auto d = finiteNumber(token)) return engine::shortestNumberText(*d);
  return std::string(token);
}

}  // namespace brevio
