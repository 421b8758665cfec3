#include "engine/xml/XmlDocument.h"

namespace brevio {

std::optional<std::string_view> XmlNode::value() const {
  const XmlNodeData& d = data();
  switch (d.value) {
    case XmlNodeData::Value::none:
      return std::nullopt;
    case XmlNodeData::Value::inText:
      return std::string_view(storage_->text).substr(d.valueBegin, d.valueLength);
    case XmlNodeData::Value::joined:
      return std::string_view(storage_->joined[d.valueBegin]);
  }
  return std::nullopt;
}

std::span<const XmlAttribute> XmlNode::properties() const {
  const XmlNodeData& d = data();
  return std::span<const XmlAttribute>(storage_->attributes.data() + d.attributesBegin,
                                       d.attributesEnd - d.attributesBegin);
}

std::optional<std::string_view> XmlNode::property(std::string_view name) const {
  for (const XmlAttribute& a : properties()) {
    if (a.name == name) return a.value;
  }
  return std::nullopt;
}

XmlTable XmlNode::propertyTable() const {
  XmlTable table;
  for (const XmlAttribute& a : properties())
    table.insert_or_assign(std::string(a.name), std::string(a.value));
  return table;
}

std::optional<XmlNode> XmlNode::firstChild() const {
  const std::uint32_t first = data().firstChild;
  if (first == kNoXmlNode) return std::nullopt;
  return XmlNode(storage_, first);
}

std::size_t XmlDocument::storageBytes() const {
  std::size_t bytes = sizeof(XmlStorage) + storage_->text.capacity() +
                      storage_->nodes.capacity() * sizeof(XmlNodeData) +
                      storage_->attributes.capacity() * sizeof(XmlAttribute);
  for (const std::string& joined : storage_->joined)
    bytes += sizeof(std::string) + joined.capacity();
  return bytes;
}

std::optional<XmlNode> XmlDocument::root() const { return XmlNode(storage_.get(), 0).firstChild(); }

}  // namespace brevio
