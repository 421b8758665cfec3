#pragma once
// The XML reader of the news feed: a small, tolerant reader that finds tags with one scanning
// rule, gathers text and CDATA sections as element values, decodes character references and a
// few named entities, and fails only when tags do not nest.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/xml/XmlDocument.h"

namespace brevio {

// The reader. It keeps no state between calls.
class XmlParser {
 public:
  // Reads the whole file, as UTF-8 when its declaration names another encoding, and parses it;
  // nullopt (after a console line saying why) when the file cannot be read.
  [[nodiscard]] std::optional<XmlResult> loadFile(const std::filesystem::path& file) const;
  // The document of `xmlText` (its root is the first top-level element), or the nesting error.
  [[nodiscard]] XmlResult ParseXmlText(std::string xmlText) const;
  // The attributes in the text between a tag's name and its end.
  [[nodiscard]] XmlTable ParseArgs(std::string_view attributeText) const;
  // `text` with its character references and named entities decoded.
  [[nodiscard]] std::string FromXmlString(std::string_view text) const;
};

// A reader.
[[nodiscard]] XmlParser newParser();

}  // namespace brevio
