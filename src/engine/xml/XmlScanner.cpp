#include "engine/xml/XmlScanner.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/xml/XmlBytes.h"

namespace brevio::xml {

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kCdataOpening = "<![CDATA[";
constexpr std::string_view kCdataEnd = "]]>";
// Up to this many attributes in one tag, a repeated name is found by looking at the others.
constexpr std::size_t kSmallAttributeCount = 8;

}  // namespace

// The first `needle` at or after `from`: memchr to its byte at `key`, the one of its bytes that
// is rarest in a feed, and only then the rest compared. A CDATA opening is looked for by its "["
// rather than its "<", which starts every tag.
std::size_t XmlScanner::find(std::string_view needle, std::size_t from, std::size_t key) const {
  const char rare = needle[key];
  std::size_t pos = from + key;
  while (pos - key + needle.size() <= size_) {
    const std::size_t last = size_ - needle.size() + key;  // the last place the key can stand
    const void* hit = findByte(text_ + pos, rare, last - pos + 1);
    if (!hit) return npos;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text_) - key;
    std::size_t k = 0;
    while (k < needle.size() && text_[at + k] == needle[k]) ++k;
    if (k == needle.size()) {
      return at;
    }
    pos = at + key + 1;
  }
  return npos;
}

std::size_t XmlScanner::remembered(Memo& memo, std::size_t from, std::string_view needle,
                                   std::size_t key) {
  // The memo answers for any later start up to what it found: nothing lies in between.
  if (memo.known && memo.from <= from && (memo.found == npos || memo.found >= from)) {
    return memo.found;
  }
  const std::size_t found = find(needle, from, key);
  steps_ += (found == npos ? size_ : found + needle.size()) - std::min(from, size_);
  memo = {true, from, found};
  return found;
}

std::size_t XmlScanner::nextGreater(std::size_t from) { return remembered(greater_, from, ">", 0); }

std::size_t XmlScanner::nextCdataOpening(std::size_t from) {
  return remembered(cdataOpening_, from, kCdataOpening, 2);
}

std::size_t XmlScanner::nextCdataEnd(std::size_t from) {
  return remembered(cdataEnd_, from, kCdataEnd, 0);
}

// The next "<", optional "/", name, the fewest characters up to ">" (an optional "/" right
// before it). A "<" without a name after it is ordinary text.
bool XmlScanner::findTag(std::size_t from, Tag& tag) {
  std::size_t pos = from;
  tag.mayFollowCdata = false;
  while (pos < size_) {
    const void* lt = findByte(text_ + pos, '<', size_ - pos);
    if (!lt) {
      steps_ += size_ - pos;
      return false;
    }
    const auto start = static_cast<std::size_t>(static_cast<const char*>(lt) - text_);
    steps_ += start - pos + 1;
    std::size_t i = start + 1;
    const bool closing = i < size_ && text_[i] == '/';
    if (closing) ++i;
    const std::size_t nameBegin = i;
    while (i < size_ && isNameByte(static_cast<unsigned char>(text_[i]))) ++i;
    steps_ += i - (start + 1);  // the "/" and the name
    if (i == nameBegin) {
      // Every "<" before the tag passes here: a CDATA opening, if any, starts with one of them.
      if (!closing && i < size_ && text_[i] == '!') tag.mayFollowCdata = true;
      pos = start + 1;
      continue;
    }
    // With no ">" after this name there is none after any later "<" either: no tag is left.
    // Most tags end right after their name; the search is kept for those that do not.
    std::size_t gt = i;
    if (i < size_ && text_[i] == '>') {
      ++steps_;
    } else {
      gt = nextGreater(i);
    }
    if (gt == npos) return false;
    tag.start = start;
    tag.end = gt;
    tag.nameBegin = nameBegin;
    tag.nameEnd = i;
    tag.closing = closing;
    tag.selfClosing = gt > i && text_[gt - 1] == '/';
    return true;
  }
  return false;
}

void XmlScanner::appendRaw(std::uint32_t node, std::string_view piece) {
  if (node == 0) return;  // text outside the root element is dropped
  XmlNodeData& d = s_->nodes[node];
  using Value = XmlNodeData::Value;
  if (d.value == Value::none) {  // a value is a view into the text until a second piece comes
    d.value = Value::inText;
    d.valueBegin = offsetOf(piece.data());
    d.valueLength = static_cast<std::uint32_t>(piece.size());
    return;
  }
  if (d.value == Value::inText) {
    const auto index = static_cast<std::uint32_t>(s_->joined.size());
    s_->joined.emplace_back(text_ + d.valueBegin, d.valueLength);
    d.value = Value::joined;
    d.valueBegin = index;
  }
  s_->joined[d.valueBegin].append(piece);
}

void XmlScanner::appendText(std::uint32_t node, std::size_t begin, std::size_t end) {
  if (node == 0 || begin == end) return;
  if (allSpace(std::string_view(text_ + begin, end - begin), steps_)) return;
  const std::size_t length = decodeInPlace(text_ + begin, end - begin, steps_);
  appendRaw(node, std::string_view(text_ + begin, length));
}

void XmlScanner::addAttributes(XmlNodeData& node, std::size_t begin, std::size_t end) {
  std::vector<XmlAttribute>& all = s_->attributes;
  node.attributesBegin = static_cast<std::uint32_t>(all.size());
  node.attributesEnd = node.attributesBegin;
  if (begin >= end) return;
  spans_.clear();
  findAttributes(std::string_view(text_ + begin, end - begin), spans_, steps_);
  if (spans_.empty()) return;
  std::unordered_map<std::string_view, std::size_t> seen;  // only for tags with many attributes
  const bool many = spans_.size() > kSmallAttributeCount;
  for (const AttributeSpan& span : spans_) {
    const std::string_view name(text_ + begin + span.nameBegin, span.nameEnd - span.nameBegin);
    char* value = text_ + begin + span.valueBegin;
    const std::size_t length = decodeInPlace(value, span.valueEnd - span.valueBegin, steps_);
    const XmlAttribute attribute{name, std::string_view(value, length)};
    std::size_t earlier = npos;
    if (many) {
      const auto [it, added] = seen.emplace(name, all.size());
      if (!added) earlier = it->second;
    } else {
      for (std::size_t k = node.attributesBegin; k < all.size(); ++k) {
        if (all[k].name == name) earlier = k;
      }
    }
    if (earlier == npos) {
      all.push_back(attribute);
    } else {
      all[earlier].value = attribute.value;
    }
  }
  node.attributesEnd = static_cast<std::uint32_t>(all.size());
}

std::uint32_t XmlScanner::addElement(OpenElement& parent, const Tag& tag) {
  const auto index = static_cast<std::uint32_t>(s_->nodes.size());
  XmlNodeData& node = s_->nodes.emplace_back();
  node.nameBegin = static_cast<std::uint32_t>(tag.nameBegin);
  node.nameLength = static_cast<std::uint32_t>(tag.nameEnd - tag.nameBegin);
  addAttributes(node, tag.nameEnd, tag.selfClosing ? tag.end - 1 : tag.end);
  // Linking when the element opens gives the order of closing too: siblings close in turn.
  if (parent.lastChild == kNoXmlNode) {
    s_->nodes[parent.node].firstChild = index;
  } else {
    s_->nodes[parent.lastChild].nextSibling = index;
  }
  parent.lastChild = index;
  return index;
}

std::string_view XmlScanner::nameOf(std::uint32_t node) const {
  const XmlNodeData& d = s_->nodes[node];
  return std::string_view(text_ + d.nameBegin, d.nameLength);
}

std::uint32_t XmlScanner::offsetOf(const char* at) const {
  return static_cast<std::uint32_t>(at - text_);
}

XmlResult XmlScanner::parse(std::string text) {
  // Offsets into the text are 32 bits; no feed comes near.
  if (text.size() > kMaxXmlText) return XmlError{"XmlParser: the document is too large"};
  auto storage = std::make_unique<XmlStorage>();
  storage->text = std::move(text);
  s_ = storage.get();
  text_ = s_->text.data();
  size_ = s_->text.size();
  steps_ = 0;
  greater_ = cdataOpening_ = cdataEnd_ = Memo{};
  s_->nodes.emplace_back();  // the sentinel

  std::vector<OpenElement> open{OpenElement{0, kNoXmlNode}};
  std::size_t scan = 0;
  Tag tag;
  bool haveTag = false;
  for (;;) {
    // A tag found before a CDATA section is still the next one if the section ended before it.
    if (!haveTag || tag.start < scan) {
      haveTag = findTag(scan, tag);
      if (!haveTag) break;
    }
    const std::uint32_t top = open.back().node;
    // Without a "<!" between the scan position and the tag there is no CDATA opening to look for.
    const std::size_t opening = tag.mayFollowCdata ? nextCdataOpening(scan) : npos;
    if (opening != npos && opening < tag.start) {
      // The section's value runs from its opening to the first "]]>" from the scan position;
      // without one it takes the rest of the document. The tag waits for the next pass.
      const std::size_t from = opening + kCdataOpening.size();
      const std::size_t close = nextCdataEnd(scan);
      if (close == npos) {
        appendRaw(top, std::string_view(text_ + from, size_ - from));
        scan = size_;
      } else {
        appendRaw(top, std::string_view(text_ + from, close > from ? close - from : 0));
        scan = close + kCdataEnd.size();
      }
      continue;
    }
    appendText(top, scan, tag.start);
    scan = tag.end + 1;
    haveTag = false;
    if (tag.selfClosing) {
      addElement(open.back(), tag);
    } else if (!tag.closing) {
      const std::uint32_t added = addElement(open.back(), tag);
      open.push_back(OpenElement{added, kNoXmlNode});
    } else {
      const std::uint32_t popped = open.back().node;
      open.pop_back();
      const std::string_view name(text_ + tag.nameBegin, tag.nameEnd - tag.nameBegin);
      if (open.empty()) return XmlError{"XmlParser: nothing to close with " + std::string(name)};
      const std::string_view openName = nameOf(popped);
      if (openName != name) {
        return XmlError{"XmlParser: trying to close <" + std::string(openName) + "> with <" +
                        std::string(name) + ">"};
      }
    }
  }
  // Text after the last tag goes to the open element; that is the sentinel, whose text is
  // dropped, or an element left open, which fails below. Either way it cannot be seen.
  if (open.size() > 1) {
    return XmlError{"XmlParser: unclosed " + std::string(nameOf(open.back().node))};
  }
  return XmlDocument(std::move(storage));
}

}  // namespace brevio::xml
