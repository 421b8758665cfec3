#include "news/XmlDocument.h"

namespace brevio {

std::optional<std::string_view> XmlNode::value() const {
  const XmlNodeData& d = data();
  if (!d.hasValue) return std::nullopt;
  return d.value;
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

std::optional<XmlNode> XmlDocument::root() const { return XmlNode(storage_.get(), 0).firstChild(); }

}  // namespace brevio
