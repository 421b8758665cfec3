#include "engine/json/JsonValue.h"

#include <charconv>
#include <cmath>

namespace engine {

JsonKind JsonValue::kind() const {
  switch (v_.index()) {
    case 0:
      return JsonKind::Null;
    case 1:
      return JsonKind::Bool;
    case 2:
    case 3:
      return JsonKind::Number;
    case 4:
      return JsonKind::String;
    case 5:
      return JsonKind::Array;
    default:
      return JsonKind::Object;
  }
}

std::optional<bool> JsonValue::asBool() const {
  if (const bool* b = std::get_if<bool>(&v_)) return *b;
  return std::nullopt;
}

std::optional<double> JsonValue::asNumber() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  if (const double* d = std::get_if<double>(&v_)) return *d;
  return std::nullopt;
}

std::optional<std::int64_t> JsonValue::asInteger() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  return std::nullopt;
}

const std::string* JsonValue::asString() const { return std::get_if<std::string>(&v_); }
const JsonArray* JsonValue::asArray() const { return std::get_if<JsonArray>(&v_); }
const JsonObject* JsonValue::asObject() const { return std::get_if<JsonObject>(&v_); }
JsonArray* JsonValue::asArray() { return std::get_if<JsonArray>(&v_); }
JsonObject* JsonValue::asObject() { return std::get_if<JsonObject>(&v_); }

const JsonValue* JsonValue::find(std::string_view key) const {
  const JsonObject* o = asObject();
  if (o == nullptr) return nullptr;
  // Last one wins, as in the JavaScript and Lua readers the feed was written for.
  for (auto it = o->rbegin(); it != o->rend(); ++it) {
    if (it->first == key) return &it->second;
  }
  return nullptr;
}

std::optional<std::string> JsonValue::numberText() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&v_)) return shortestNumberText(*d);
  return std::nullopt;
}

std::string shortestNumberText(double d) {
  if (!std::isfinite(d)) return d != d ? "nan" : (d > 0 ? "inf" : "-inf");
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, d);
  if (res.ec != std::errc{}) return {};
  return std::string(buf, res.ptr);
}

}  // namespace engine
