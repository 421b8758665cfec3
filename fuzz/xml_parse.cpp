// Fuzzes the XML reader: any bytes must parse to a tree or to one of the nesting errors, every
// view of the tree must stay inside memory the document owns (AddressSanitizer checks each
// byte read below), and decoding must never make a text longer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/xml/XmlParser.h"

namespace {

std::size_t touch(std::string_view text) {
  std::size_t sum = 0;
  for (const char c : text) sum += static_cast<unsigned char>(c);
  return sum;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// Walks the whole tree without recursion, reading every name, value and attribute.
void walk(const brevio::XmlDocument& document) {
  std::vector<brevio::XmlNode> pending;
  if (const auto root = document.root()) pending.push_back(*root);
  std::size_t seen = 0;
  volatile std::size_t sink = 0;
  while (!pending.empty()) {
    const brevio::XmlNode node = pending.back();
    pending.pop_back();
    ++seen;
    check(!node.name().empty());
    sink = sink + touch(node.name());
    if (const auto value = node.value()) sink = sink + touch(*value);
    for (const brevio::XmlAttribute& a : node.properties()) {
      check(!a.name.empty());
      sink = sink + touch(a.name) + touch(a.value);
    }
    for (const brevio::XmlNode child : node.child()) pending.push_back(child);
  }
  check(seen <= document.elementCount());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const brevio::XmlParser parser = brevio::newParser();

  const brevio::XmlResult result = parser.ParseXmlText(std::string(text));
  if (const auto* document = std::get_if<brevio::XmlDocument>(&result)) {
    walk(*document);
  } else {
    const std::string& error = std::get<brevio::XmlError>(result).text;
    check(error.starts_with("XmlParser: trying to close <") ||
          error.starts_with("XmlParser: nothing to close with ") ||
          error.starts_with("XmlParser: unclosed "));
  }

  check(parser.FromXmlString(text).size() <= text.size());
  for (const auto& [name, value] : parser.ParseArgs(text)) {
    check(!name.empty() && value.size() <= text.size());
  }
  return 0;
}
