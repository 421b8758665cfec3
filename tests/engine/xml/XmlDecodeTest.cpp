// Decoding of references and entities, and reading attributes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/xml/XmlParser.h"

namespace {

using brevio::newParser;
using brevio::XmlTable;

struct DecodeCase {
  const char* what;
  std::string text;
  std::string decoded;
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.what; }

class FromXmlString : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(FromXmlString, Decodes) {
  EXPECT_EQ(newParser().FromXmlString(GetParam().text), GetParam().decoded) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, FromXmlString,
    ::testing::Values(DecodeCase{"a reference becomes its byte", "&#x41;&#x7a;", "Az"},
                      DecodeCase{"up to FF the byte itself, not UTF-8", "&#xE9;", "\xE9"},
                      DecodeCase{"leading zeros", "&#x0000041;", "A"},
                      DecodeCase{"only a lower-case x", "&#X41;", "&#X41;"},
                      DecodeCase{"digits are needed", "&#x;", "&#x;"},
                      DecodeCase{"the semicolon is needed", "&#x41 &#x41", "&#x41 &#x41"},
                      DecodeCase{"above FF its character in UTF-8", "&#x100;&#x20AC;&#x1F600;",
                                 "\xC4\x80\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      DecodeCase{"no character: the replacement character", "&#xD800;&#x110000;",
                                 "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      DecodeCase{"a huge number does not wrap around", "&#x10000000000041;",
                                 "\xEF\xBF\xBD"},
                      DecodeCase{"the byte zero", std::string("a&#x0;b"), std::string("a\0b", 3)}));

INSTANTIATE_TEST_SUITE_P(
    Decimal, FromXmlString,
    ::testing::Values(
        DecodeCase{"single quotes", "&#8216;&#8217;&#8218;", "'''"},
        DecodeCase{"dashes", "&#8211;|&#8212;", "-|--"}, DecodeCase{"ellipsis", "&#8230;", "..."},
        DecodeCase{"double quotes", "&#8220;&#8221;&#8222;", "\"\"\""},
        DecodeCase{"8214 reads (tm)", "&#8214;", "(tm)"},
        DecodeCase{"the trade mark's own number is removed", "a&#8482;b", "ab"},
        DecodeCase{"bullet", "&#8226;", "."},
        DecodeCase{"1000 and more disappear", "a&#1000;b&#9679;c&#65533;d", "abcd"},
        DecodeCase{"a huge number disappears", "a&#99999999999999999999999;b", "ab"},
        DecodeCase{"below 256 the byte", "&#65;&#0065;&#255;", "AA\xFF"},
        DecodeCase{"256 to 999 its character in UTF-8", "&#256;&#999;", "\xC4\x80\xCF\xA7"},
        DecodeCase{"digits and semicolon are needed", "&#; &#12 &#-5;", "&#; &#12 &#-5;"}));

INSTANTIATE_TEST_SUITE_P(
    Named, FromXmlString,
    ::testing::Values(DecodeCase{"the five entities", "&quot;&apos;&gt;&lt;&amp;", "\"'><&"},
                      DecodeCase{"others stay", "&nbsp;&eacute;&AMP;&amp",
                                 "&nbsp;&eacute;&AMP;&amp"},
                      DecodeCase{"a bare ampersand stays", "R&D & co", "R&D & co"},
                      DecodeCase{"ampersand last: &amp;lt; gives &lt;", "&amp;lt;", "&lt;"},
                      DecodeCase{"&amp;amp; decodes once", "&amp;amp;", "&amp;"}));

INSTANTIATE_TEST_SUITE_P(
    Order, FromXmlString,
    ::testing::Values(
        DecodeCase{"a decimal ampersand joins the entity after it", "&#38;lt;", "<"},
        DecodeCase{"a hexadecimal ampersand starts a decimal reference", "&#x26;#65;", "A"},
        DecodeCase{"a hexadecimal ampersand starts an entity", "&#x26;quot;", "\""},
        DecodeCase{"hexadecimal references are replaced once", "&#x26;#x41;", "&#x41;"},
        DecodeCase{"decimal references are replaced once", "&#38;#65;", "&#65;"},
        DecodeCase{"a removed reference joins its two sides", "&am&#1000;p;", "&"},
        DecodeCase{"plain text is unchanged", "no references here", "no references here"}));

struct ArgsCase {
  const char* what;
  const char* text;
  XmlTable table;
};
void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.what; }

class ParseArgs : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ParseArgs, ReadsTheAttributes) {
  EXPECT_EQ(newParser().ParseArgs(GetParam().text), GetParam().table) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, ParseArgs,
    ::testing::Values(
        ArgsCase{"double and single quotes",
                 R"( url="a b" type='audio/mpeg')",
                 {{"url", "a b"}, {"type", "audio/mpeg"}}},
        ArgsCase{"the other quote may stand inside",
                 R"( a="it's" b='say "hi"')",
                 {{"a", "it's"}, {"b", "say \"hi\""}}},
        ArgsCase{"values are decoded",
                 R"( href="?a=1&amp;b=2" t="&#8217;")",
                 {{"href", "?a=1&b=2"}, {"t", "'"}}},
        ArgsCase{"no white space around =", R"( a = "1" b= "2" c ="3")", {}},
        ArgsCase{"a prefixed name keeps its local name",
                 R"( xml:lang="en" media:url="u")",
                 {{"lang", "en"}, {"url", "u"}}},
        ArgsCase{"only letters and digits before =", R"( data-id="7")", {{"id", "7"}}},
        ArgsCase{"a later attribute replaces an earlier one", R"( a="1" a='2')", {{"a", "2"}}},
        ArgsCase{"an empty value", R"( a="")", {{"a", ""}}},
        ArgsCase{"no space needed between", R"(a="1"b="2")", {{"a", "1"}, {"b", "2"}}},
        ArgsCase{"unquoted values are skipped", R"( a=1 b="2")", {{"b", "2"}}},
        ArgsCase{"a quote never closed is skipped", R"( a="open b='2')", {{"b", "2"}}},
        ArgsCase{"a name is needed", R"( ="1" ='2')", {}}, ArgsCase{"nothing", "", {}}));

}  // namespace
