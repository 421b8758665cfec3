// The XML reader's scanning rule, values, CDATA sections and nesting errors.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "XmlTestHelpers.h"
#include "engine/xml/XmlParser.h"

namespace {

using brevio::newParser;
using brevio::XmlDocument;
using brevio::XmlError;
using brevio::XmlNode;
using brevio::XmlResult;
using newstest::parseError;
using newstest::shown;

// A readable picture of a tree: name, [attributes], "value", (children).
std::string describe(const XmlNode& node) {
  std::string out(node.name());
  if (!node.properties().empty()) {
    out += "[";
    for (const auto& a : node.properties()) {
      out += std::string(a.name) + "=" + std::string(a.value) + ";";
    }
    out += "]";
  }
  if (node.value()) out += "\"" + std::string(*node.value()) + "\"";
  if (!node.child().empty()) {
    out += "(";
    for (const XmlNode c : node.child()) out += describe(c) + " ";
    out.back() = ')';
  }
  return out;
}

std::string describeDocument(const std::string& text) {
  const XmlResult result = newParser().ParseXmlText(text);
  if (const auto* e = std::get_if<XmlError>(&result)) return "error: " + e->text;
  const auto root = std::get<XmlDocument>(result).root();
  return root ? describe(*root) : "<no root>";
}

struct TreeCase {
  const char* what;
  const char* xml;
  const char* tree;
};
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.what; }

class ParseXmlTextTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(ParseXmlTextTree, BuildsTheTree) {
  EXPECT_EQ(describeDocument(GetParam().xml), GetParam().tree) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    ScanningRule, ParseXmlTextTree,
    ::testing::Values(
        TreeCase{"two texts around an empty child are joined", "<a>one<b/>two</a>",
                 "a\"onetwo\"(b)"},
        TreeCase{"the declaration stays outside the root", "<?xml version=\"1.0\"?>\n<rss/>",
                 "rss"},
        TreeCase{"the root is the first top-level element", "<a>x</a><b>y</b>", "a\"x\""},
        TreeCase{"a comment is ordinary text", "<r><!-- note --></r>", "r\"<!-- note -->\""},
        TreeCase{"a DOCTYPE outside the root is dropped", "<!DOCTYPE rss><r>t</r>", "r\"t\""},
        TreeCase{"a \"<\" before a space is text", "<r>a < b</r>", "r\"a < b\""},
        TreeCase{"white space around text is kept", "<r>\n  x y \n</r>", "r\"\n  x y \n\""},
        TreeCase{"text of white space only is dropped", "<r>\n \t\r\n<c/>\n</r>", "r(c)"},
        TreeCase{"an element with no text has no value", "<r></r>", "r"},
        TreeCase{"the tag ends at the first \">\"", "<r a=\"1 > 0\">t</r>", "r\" 0\">t\""},
        TreeCase{"names hold letters, digits and colons",
                 "<media:thumbnail url=\"u\" width=\"2\"/>", "media:thumbnail[url=u;width=2;]"},
        TreeCase{"a slash right after the name closes it", "<r><br/><hr /></r>", "r(br hr)"},
        TreeCase{"text is decoded", "<r>&lt;b&gt; &amp;amp;</r>", "r\"<b> &amp;\""},
        TreeCase{"attributes are decoded", "<r t='a&amp;b' u=\"&#34;\"/>", "r[t=a&b;u=\";]"},
        TreeCase{"children keep document order", "<r><a/><b><c/></b><d>x</d></r>",
                 "r(a b(c) d\"x\")"},
        TreeCase{"a text only document has no root", "just text", "<no root>"},
        TreeCase{"an empty document has no root", "", "<no root>"},
        TreeCase{"a digit starts a name too", "<r><2>x</2></r>", "r(2\"x\")"},
        TreeCase{"a tag without \">\" is text", "<r>x</r><y", "r\"x\""}));

INSTANTIATE_TEST_SUITE_P(
    Cdata, ParseXmlTextTree,
    ::testing::Values(
        TreeCase{"a section reaches the value byte for byte",
                 "<d><![CDATA[<p>Fish & chips &amp; </x></p>]]></d>",
                 "d\"<p>Fish & chips &amp; </x></p>\""},
        TreeCase{"text before a section is dropped, text after it is kept",
                 "<d>before<![CDATA[mid]]> after</d>", "d\"mid after\""},
        TreeCase{"two sections are joined", "<d><![CDATA[a]]><![CDATA[b]]></d>", "d\"ab\""},
        TreeCase{"an empty section gives an empty value", "<d><![CDATA[]]></d>", "d\"\""},
        TreeCase{"the value runs to the first \"]]>\"", "<d><![CDATA[a<![CDATA[b]]>c]]></d>",
                 "d\"a<![CDATA[bc]]>\""},
        TreeCase{"a \"]]>\" before the opening ends an empty section", "<d>]]><![CDATA[x]]></d>",
                 "d\"x\""},
        TreeCase{"sections and children mix", "<d><![CDATA[a]]><e/><![CDATA[b]]></d>",
                 "d\"ab\"(e)"},
        TreeCase{"a section without end outside the root is dropped", "<r>x</r><![CDATA[<a>",
                 "r\"x\""}));

struct ErrorCase {
  const char* what;
  const char* xml;
  const char* error;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class ParseXmlTextError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseXmlTextError, RaisesTheNestingError) {
  EXPECT_EQ(parseError(GetParam().xml), GetParam().error) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, ParseXmlTextError,
    ::testing::Values(
        ErrorCase{"closing with another name", "<a><b></a>",
                  "XmlParser: trying to close <b> with <a>"},
        ErrorCase{"names are compared exactly", "<item></Item>",
                  "XmlParser: trying to close <item> with <Item>"},
        ErrorCase{"a closing tag with nothing open", "</a>", "XmlParser: nothing to close with a"},
        ErrorCase{"a closing tag after the root", "<a/></b>", "XmlParser: nothing to close with b"},
        ErrorCase{"the innermost open element is named", "<a><b>", "XmlParser: unclosed b"},
        ErrorCase{"a closing tag written with \"/>\" is an empty element", "<a>x</a/>",
                  "XmlParser: unclosed a"},
        ErrorCase{"a \"<\" before a digit starts a tag", "<r>1<2</r>", "XmlParser: unclosed 2"},
        ErrorCase{"a section without \"]]>\" takes the rest, tags included",
                  "<a><![CDATA[<b></b></a>", "XmlParser: unclosed a"},
        ErrorCase{"a section without end after an unmatched \"]]>\"", "<a>]]><![CDATA[</a>",
                  "XmlParser: unclosed a"}));

TEST(ParseXmlText, KeepsEveryDuplicateAttributeNameOnceWithTheLastValue) {
  const XmlResult result = newParser().ParseXmlText("<r a='1' b='2' a='3'/>");
  const XmlNode root = *std::get<XmlDocument>(result).root();
  ASSERT_EQ(root.properties().size(), 2u);
  EXPECT_EQ(shown(root.property("a")), "3");
  EXPECT_EQ(shown(root.property("b")), "2");
}

TEST(ParseXmlText, KeepsTheLastOfManyRepeatedAttributes) {
  std::string xml = "<r";
  for (int i = 0; i < 40; ++i)
    xml += " k" + std::to_string(i % 10) + "='" + std::to_string(i) + "'";
  xml += "/>";
  const XmlResult result = newParser().ParseXmlText(xml);
  const XmlNode root = *std::get<XmlDocument>(result).root();
  ASSERT_EQ(root.properties().size(), 10u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(shown(root.property("k" + std::to_string(k))), std::to_string(30 + k));
  }
}

TEST(ParseXmlText, JoinsManyPiecesOfOneElementInOrder) {
  std::string xml = "<r>";
  std::string expected;
  for (int i = 0; i < 500; ++i) {
    const std::string n = std::to_string(i);
    xml += i % 2 ? n + "<c/>" : "<![CDATA[" + n + "]]>";
    expected += n;
  }
  xml += "</r>";
  const XmlResult result = newParser().ParseXmlText(xml);
  const XmlNode root = *std::get<XmlDocument>(result).root();
  EXPECT_EQ(shown(root.value()), expected);
}

TEST(ParseXmlText, TheDocumentStaysValidWhenMoved) {
  // Short texts live inside a string object; the document must not point into a moved one.
  XmlResult result = newParser().ParseXmlText("<a>x</a>");
  std::vector<XmlResult> moved;
  moved.push_back(std::move(result));
  moved.reserve(16);
  const auto root = std::get<XmlDocument>(moved.front()).root();
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->name(), "a");
  EXPECT_EQ(shown(root->value()), "x");
}

constexpr int kDepth = 100'000;

TEST(ParseXmlText, ParsesAndFreesDeeplyNestedElements) {
  std::string xml;
  for (int i = 0; i < kDepth; ++i) xml += "<e>";
  xml += "deep";
  for (int i = 0; i < kDepth; ++i) xml += "</e>";
  {
    const XmlResult result = newParser().ParseXmlText(xml);
    ASSERT_TRUE(std::holds_alternative<XmlDocument>(result));
    const auto& document = std::get<XmlDocument>(result);
    EXPECT_EQ(document.elementCount(), static_cast<std::size_t>(kDepth));
    std::optional<XmlNode> node = document.root();
    int depth = 0;
    std::optional<std::string_view> innermostValue;
    while (node) {
      ++depth;
      innermostValue = node->value();
      node = node->firstChild();
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(shown(innermostValue), "deep");
  }  // the tree is freed here
}

TEST(ParseXmlText, FreesDeeplyNestedElementsLeftOpen) {
  std::string xml;
  for (int i = 0; i < kDepth; ++i) xml += "<e>";
  EXPECT_EQ(parseError(xml), "XmlParser: unclosed e");
}

}  // namespace
