#include "engine/json/Json.h"

#include <simdjson.h>

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

JsonValue convert(simdjson::dom::element e) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::ARRAY: {
      JsonArray arr;
      const simdjson::dom::array list = e.get_array().value_unsafe();
      for (simdjson::dom::element child : list) {
        arr.push_back(convert(child));
      }
      return JsonValue(std::move(arr));
    }
    case element_type::OBJECT: {
      JsonObject obj;
      const simdjson::dom::object members = e.get_object().value_unsafe();
      for (simdjson::dom::key_value_pair kv : members) {
        obj.emplace_back(std::string(kv.key), convert(kv.value));
      }
      return JsonValue(std::move(obj));
    }
    case element_type::INT64:
      return JsonValue(std::int64_t{e.get_int64().value_unsafe()});
    case element_type::UINT64:
      // Past the int64 range only a double can hold it; precision beyond 2^53 is lost.
      return JsonValue(static_cast<double>(e.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
      return JsonValue(e.get_double().value_unsafe());
    case element_type::STRING:
      return JsonValue(std::string(e.get_string().value_unsafe()));
    case element_type::BOOL:
      return JsonValue(e.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
    default:
      return JsonValue();
  }
}

void appendString(std::string& out, std::string_view s) {
  out.push_back('"');
  for (const char c : s) appendJsonAsciiEscaped(out, static_cast<unsigned char>(c));
  out.push_back('"');
}

void append(std::string& out, const JsonValue& v) {
  switch (v.kind()) {
    case JsonKind::Null:
      out += "null";
      return;
    case JsonKind::Bool:
      out += *v.asBool() ? "true" : "false";
      return;
    case JsonKind::Number: {
      const double d = *v.asNumber();
      // JSON has no spelling for infinities or NaN.
      out += std::isfinite(d) ? *v.numberText() : "null";
      return;
    }
    case JsonKind::String:
      appendString(out, *v.asString());
      return;
    case JsonKind::Array: {
      out.push_back('[');
      bool first = true;
      for (const JsonValue& e : *v.asArray()) {
        if (!first) out.push_back(',');
        first = false;
        append(out, e);
      }
      out.push_back(']');
      return;
    }
    case JsonKind::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, value] : *v.asObject()) {
        if (!first) out.push_back(',');
        first = false;
        appendString(out, key);
        out.push_back(':');
        append(out, value);
      }
      out.push_back('}');
      return;
    }
  }
}

}  // namespace

void appendJsonAsciiEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\b':
      out += "\\b";
      break;
    case '\f':
      out += "\\f";
      break;
    default:
      if (c < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out.append(escape, sizeof escape);
      } else {
        out.push_back(static_cast<char>(c));
      }
  }
}

JsonDecodeResult decodeJson(std::string_view text) {
  const simdjson::padded_string padded(text);
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (const auto err = parser.parse(padded).get(root); err != simdjson::SUCCESS) {
    return {std::nullopt, simdjson::error_message(err)};
  }
  return {convert(root), {}};
}

std::string encodeJson(const JsonValue& value) {
  std::string out;
  append(out, value);
  return out;
}

std::string encodeJsonString(std::string_view text) {
  std::string out;
  appendString(out, text);
  return out;
}

}  // namespace engine
