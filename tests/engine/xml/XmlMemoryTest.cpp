// The document's memory grows with its text by a few bytes per byte, however small its
// elements: a feed of a million empty items must not cost a gigabyte.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/xml/XmlParser.h"

namespace {

std::string repeated(const std::string& piece, std::size_t bytes) {
  std::string out = "<rss><channel>";
  while (out.size() < bytes) out += piece;
  return out + "</channel></rss>";
}

TEST(XmlMemory, ADocumentHoldsAFewBytesPerByteOfItsText) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty items", repeated("<item/>", 1 << 20)},
      {"items with a title", repeated("<item><title>T</title></item>", 1 << 20)},
      {"items with an attribute", repeated("<enclosure url=\"u\"/>", 1 << 20)},
      {"text split by CDATA", repeated("<i>a<![CDATA[b]]>c</i>", 1 << 20)},
      {"many a \"<\" and no element", "<a>" + std::string(1 << 20, '<') + "</a>"},
  };
  for (const Case& c : cases) {
    const std::size_t size = c.text.size();
    const brevio::XmlResult result = brevio::newParser().ParseXmlText(c.text);
    ASSERT_TRUE(std::holds_alternative<brevio::XmlDocument>(result)) << c.what;
    const auto& document = std::get<brevio::XmlDocument>(result);
    // pugixml takes about 10 bytes per byte of the empty items; this reader stays well below.
    EXPECT_LE(document.storageBytes(), 7 * size)
        << c.what << ": " << document.elementCount() << " elements";
  }
}

}  // namespace
