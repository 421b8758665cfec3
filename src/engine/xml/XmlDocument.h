#pragma once
// The tree that the XML reader builds: one document owns the text it was read from (decoded in
// place) and every element of it in one flat array, so that no part of building, walking or
// freeing a tree recurses, however deep the document nests.

#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brevio {

// An attribute table that outlives its document: attribute name to decoded value.
using XmlTable = std::map<std::string, std::string, std::less<>>;

// One attribute of an element, as views into its document.
struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

// The error the reader raises when tags do not nest; `text` is the exact message.
struct XmlError {
  std::string text;
  friend bool operator==(const XmlError&, const XmlError&) = default;
};

inline constexpr std::uint32_t kNoXmlNode = UINT32_MAX;

// How one element is stored: 36 bytes, offsets into the document's text rather than pointers,
// so that a document of small elements costs a few bytes per byte of its text. Links to the
// last child, needed only while an element is open, live on the reader's stack instead.
struct XmlNodeData {
  std::uint32_t nameBegin = 0;  // the name's offset in the text
  std::uint32_t nameLength = 0;
  std::uint32_t valueBegin = 0;  // the value's offset in the text, or its index in `joined`
  std::uint32_t valueLength = 0;
  std::uint32_t attributesBegin = 0;
  std::uint32_t attributesEnd = 0;
  std::uint32_t firstChild = kNoXmlNode;
  std::uint32_t nextSibling = kNoXmlNode;
  // Where the value is. An element whose text pieces are all white space has none, while an
  // empty CDATA section gives an empty value.
  enum class Value : std::uint8_t { none, inText, joined };
  Value value = Value::none;
};

// The longest text a document can be read from: offsets into it are 32 bits.
inline constexpr std::size_t kMaxXmlText = UINT32_MAX - 1;

// The elements of a document, in chunks that never move: growing it copies nothing, and it
// holds at most one chunk more than it uses, where a vector may hold twice what it uses (and
// three times while it grows).
class XmlNodeArray {
 public:
  static constexpr std::size_t kChunk = 1024;
  [[nodiscard]] XmlNodeData& operator[](std::uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
  [[nodiscard]] const XmlNodeData& operator[](std::uint32_t i) const {
    return chunks_[i / kChunk][i % kChunk];
  }
  XmlNodeData& emplace_back() {
    if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<XmlNodeData[]>(kChunk));
    ++size_;
    return (*this)[static_cast<std::uint32_t>(size_ - 1)];
  }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] std::size_t capacity() const { return chunks_.size() * kChunk; }

 private:
  std::vector<std::unique_ptr<XmlNodeData[]>> chunks_;
  std::size_t size_ = 0;
};

// Everything a document owns. Kept behind one pointer so that moving a document never moves
// the bytes that the nodes' views point into.
struct XmlStorage {
  std::string text;
  XmlNodeArray nodes;  // nodes[0] is the nameless sentinel above the root
  std::vector<XmlAttribute> attributes;
  std::deque<std::string> joined;  // values made of more than one piece; a deque never moves them
};

class XmlNode;

// The child elements of a node, in document order.
class XmlChildren {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = XmlNode;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const XmlStorage* storage, std::uint32_t index) : storage_(storage), index_(index) {}
    XmlNode operator*() const;
    iterator& operator++() {
      index_ = storage_->nodes[index_].nextSibling;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }

   private:
    const XmlStorage* storage_ = nullptr;
    std::uint32_t index_ = kNoXmlNode;
  };

  XmlChildren(const XmlStorage* storage, std::uint32_t first) : storage_(storage), first_(first) {}
  [[nodiscard]] iterator begin() const { return {storage_, first_}; }
  [[nodiscard]] iterator end() const { return {storage_, kNoXmlNode}; }
  [[nodiscard]] bool empty() const { return first_ == kNoXmlNode; }

 private:
  const XmlStorage* storage_;
  std::uint32_t first_;
};

// One element of a document. A handle: valid while its document lives.
class XmlNode {
 public:
  XmlNode(const XmlStorage* storage, std::uint32_t index) : storage_(storage), index_(index) {}

  // The tag name: letters, digits and ":".
  [[nodiscard]] std::string_view name() const {
    const XmlNodeData& d = data();
    return std::string_view(storage_->text).substr(d.nameBegin, d.nameLength);
  }
  // All text pieces and CDATA sections directly inside, joined; nullopt when there are none.
  [[nodiscard]] std::optional<std::string_view> value() const;
  // The attributes, values decoded; each name appears once (a later one replaced an earlier one).
  [[nodiscard]] std::span<const XmlAttribute> properties() const;
  // The value of the attribute `name`, or nullopt.
  [[nodiscard]] std::optional<std::string_view> property(std::string_view name) const;
  // The attributes copied into a table that outlives the document.
  [[nodiscard]] XmlTable propertyTable() const;
  // The child elements in document order.
  [[nodiscard]] XmlChildren child() const { return {storage_, data().firstChild}; }
  // The first child element, if any.
  [[nodiscard]] std::optional<XmlNode> firstChild() const;

 private:
  [[nodiscard]] const XmlNodeData& data() const { return storage_->nodes[index_]; }
  const XmlStorage* storage_;
  std::uint32_t index_;
};

inline XmlNode XmlChildren::iterator::operator*() const { return {storage_, index_}; }

// A parsed document: the root element and all below it.
class XmlDocument {
 public:
  explicit XmlDocument(std::unique_ptr<XmlStorage> storage) : storage_(std::move(storage)) {}

  // The first top-level element; nullopt when the text held no element at all.
  [[nodiscard]] std::optional<XmlNode> root() const;
  // Elements in the document, the root and everything below it included.
  [[nodiscard]] std::size_t elementCount() const { return storage_->nodes.size() - 1; }
  // The bytes the document holds: its text, its elements, attributes and joined values.
  [[nodiscard]] std::size_t storageBytes() const;

 private:
  std::unique_ptr<XmlStorage> storage_;
};

// What parsing a text gives: the document, or the error for tags that do not nest.
using XmlResult = std::variant<XmlDocument, XmlError>;

}  // namespace brevio
