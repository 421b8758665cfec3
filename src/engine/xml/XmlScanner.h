#pragma once
// The one pass that turns a document's text into an XmlDocument. Every search it makes (the next
// tag, the next ">", the next CDATA opening, the next "]]>") remembers where it stopped, and the
// scan only moves forward, so no byte is looked at more than a few times whatever the input.

#include <cstdint>
#include <string>

#include "engine/xml/XmlDecode.h"
#include "engine/xml/XmlDocument.h"

namespace brevio::xml {

class XmlScanner {
 public:
  // Parses `text`, which the document then owns and decodes in place.
  [[nodiscard]] XmlResult parse(std::string text);
  // Bytes looked at by the last parse, to show that the work grows with the text's length only.
  [[nodiscard]] std::uint64_t workSteps() const { return steps_; }

 private:
  struct Tag {
    std::size_t start = 0;  // the "<"
    std::size_t end = 0;    // the ">"
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    bool closing = false;         // "</"
    bool selfClosing = false;     // "/>"
    bool mayFollowCdata = false;  // a "<!" stands between where the search began and the tag
  };

  bool findTag(std::size_t from, Tag& tag);
  std::size_t nextGreater(std::size_t from);
  std::size_t nextCdataOpening(std::size_t from);
  std::size_t nextCdataEnd(std::size_t from);
  // An element still open, and its last child so far.
  struct OpenElement {
    std::uint32_t node;
    std::uint32_t lastChild;
  };

  void appendText(std::uint32_t node, std::size_t begin, std::size_t end);
  void appendRaw(std::uint32_t node, std::string_view piece);
  std::uint32_t addElement(OpenElement& parent, const Tag& tag);
  void addAttributes(XmlNodeData& node, std::size_t begin, std::size_t end);
  [[nodiscard]] std::string_view nameOf(std::uint32_t node) const;
  [[nodiscard]] std::uint32_t offsetOf(const char* at) const;

  // A remembered search: where it started and what it found (npos: nothing after `from`).
  struct Memo {
    bool known = false;
    std::size_t from = 0;
    std::size_t found = 0;
  };
  std::size_t remembered(Memo& memo, std::size_t from, std::string_view needle, std::size_t key);
  [[nodiscard]] std::size_t find(std::string_view needle, std::size_t from, std::size_t key) const;

  XmlStorage* s_ = nullptr;
  char* text_ = nullptr;
  std::size_t size_ = 0;
  std::uint64_t steps_ = 0;
  Memo greater_;
  Memo cdataOpening_;
  Memo cdataEnd_;
  std::vector<AttributeSpan> spans_;
};

}  // namespace brevio::xml
