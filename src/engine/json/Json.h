#pragma once
// Decoding JSON text into a JsonValue tree, and writing a tree back as compact JSON text.
// A bad document is a returned error, never an exception.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace engine {

struct JsonDecodeResult {
  std::optional<JsonValue> value;  // set when the text is one valid JSON document
  std::string error;               // why it is not, otherwise empty

  [[nodiscard]] bool ok() const { return value.has_value(); }
};

// Decodes a whole document. The text is copied once into a padded buffer for the parser.
[[nodiscard]] JsonDecodeResult decodeJson(std::string_view text);

// Compact JSON text of `value`, members in their stored order. Strings are written as UTF-8 with
// the escapes JSON requires (quote, backslash, control characters).
[[nodiscard]] std::string encodeJson(const JsonValue& value);

// `text` as a JSON string literal, quotes included.
[[nodiscard]] std::string encodeJsonString(std::string_view text);

// Appends the escape JSON requires for the ASCII byte `c` (a quote, a backslash or a control
// character) to `out`, or `c` itself when it needs none. Writers that copy runs of plain bytes
// themselves call it for the bytes between the runs.
void appendJsonAsciiEscaped(std::string& out, unsigned char c);

}  // namespace engine
