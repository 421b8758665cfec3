#pragma once
// A decoded JSON document as a small tree of values. Objects keep their members in document
// order (duplicates included), so a document can be written back in the order it came.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonMember = std::pair<std::string, JsonValue>;
using JsonObject = std::vector<JsonMember>;

enum class JsonKind { Null, Bool, Number, String, Array, Object };

class JsonValue {
 public:
  JsonValue() = default;  // null
  explicit JsonValue(std::nullptr_t) {}
  explicit JsonValue(bool b) : v_(b) {}
  // A JSON integer; kept exact so that large ids survive a round trip.
  explicit JsonValue(std::int64_t i) : v_(i) {}
  explicit JsonValue(double d) : v_(d) {}
  explicit JsonValue(std::string s) : v_(std::move(s)) {}
  explicit JsonValue(const char* s) : v_(std::string(s)) {}
  explicit JsonValue(JsonArray a) : v_(std::move(a)) {}
  explicit JsonValue(JsonObject o) : v_(std::move(o)) {}

  [[nodiscard]] JsonKind kind() const;
  [[nodiscard]] bool isNull() const { return kind() == JsonKind::Null; }

  // Each accessor answers nullopt / nullptr when the value is of another kind.
  [[nodiscard]] std::optional<bool> asBool() const;
  [[nodiscard]] std::optional<double> asNumber() const;
  // The integer a JSON integer held; nullopt for a fraction, an exponent form or a non-number.
  [[nodiscard]] std::optional<std::int64_t> asInteger() const;
  [[nodiscard]] const std::string* asString() const;
  [[nodiscard]] const JsonArray* asArray() const;
  [[nodiscard]] const JsonObject* asObject() const;
  [[nodiscard]] JsonArray* asArray();
  [[nodiscard]] JsonObject* asObject();

  // The member named `key` of an object (the last one when a key repeats), or nullptr.
  [[nodiscard]] const JsonValue* find(std::string_view key) const;

  // A number in its shortest text form ("42", "1.5", "1e+21"); nullopt for other kinds.
  [[nodiscard]] std::optional<std::string> numberText() const;

  friend bool operator==(const JsonValue&, const JsonValue&) = default;

 private:
  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, JsonArray, JsonObject> v_{
      nullptr};
};

// Shortest text that reads back as the same double; integral values print without a fraction.
[[nodiscard]] std::string shortestNumberText(double d);

}  // namespace engine
