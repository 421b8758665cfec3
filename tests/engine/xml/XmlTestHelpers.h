#pragma once
// Small helpers for the reader tests: parse a text and look at its root or its error.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "engine/xml/XmlParser.h"

namespace newstest {

// The error text of parsing `text`, or "" when it parsed.
inline std::string parseError(const std::string& text) {
  const brevio::XmlResult result = brevio::newParser().ParseXmlText(text);
  if (const auto* e = std::get_if<brevio::XmlError>(&result)) return e->text;
  return "";
}

// The value of an optional view as text, "<none>" when absent.
inline std::string shown(const std::optional<std::string_view>& v) {
  return v ? std::string(*v) : std::string("<none>");
}

}  // namespace newstest
