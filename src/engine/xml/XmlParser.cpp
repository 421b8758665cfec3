#include "engine/xml/XmlParser.h"

#include <system_error>
#include <vector>

#include "engine/files/Files.h"
#include "engine/runtime/Console.h"
#include "engine/xml/XmlDecode.h"
#include "engine/xml/XmlEncoding.h"
#include "engine/xml/XmlScanner.h"

namespace brevio {

std::optional<XmlResult> XmlParser::loadFile(const std::filesystem::path& file) const {
  std::optional<std::string> text = engine::Files::read(file);
  if (!text) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    engine::consoleLine("XmlParser: cannot open " + file.string() +
                        (exists ? " (it cannot be read)" : " (no such file)"));
    return std::nullopt;
  }
  return ParseXmlText(xml::utf8Document(std::move(*text)));
}

XmlResult XmlParser::ParseXmlText(std::string xmlText) const {
  xml::XmlScanner scanner;
  return scanner.parse(std::move(xmlText));
}

XmlTable XmlParser::ParseArgs(std::string_view attributeText) const {
  std::string text(attributeText);
  std::vector<xml::AttributeSpan> spans;
  std::uint64_t steps = 0;
  xml::findAttributes(text, spans, steps);
  XmlTable table;
  for (const xml::AttributeSpan& span : spans) {
    char* value = text.data() + span.valueBegin;
    const std::size_t length = xml::decodeInPlace(value, span.valueEnd - span.valueBegin, steps);
    table.insert_or_assign(text.substr(span.nameBegin, span.nameEnd - span.nameBegin),
                           std::string(value, length));
  }
  return table;
}

std::string XmlParser::FromXmlString(std::string_view text) const {
  std::string out(text);
  std::uint64_t steps = 0;
  out.resize(xml::decodeInPlace(out.data(), out.size(), steps));
  return out;
}

XmlParser newParser() { return XmlParser{}; }

}  // namespace brevio
