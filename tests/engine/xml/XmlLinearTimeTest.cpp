// The reader's work grows with the length of the text only: inputs built to make a naive
// scanner search again and again from the same place are counted in bytes looked at.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "engine/xml/XmlScanner.h"

namespace {

using brevio::xml::XmlScanner;

std::string repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct HostileCase {
  const char* what;
  std::function<std::string(int)> make;  // a document of about `n` repeated pieces
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }

class LinearTime : public ::testing::TestWithParam<HostileCase> {};

// A bound that a rescan from the same place breaks by orders of magnitude at this size, while a
// single pass stays far below it.
constexpr std::uint64_t kStepsPerByte = 12;
constexpr int kPieces = 20'000;

TEST_P(LinearTime, LooksAtEachByteAFewTimes) {
  for (const int n : {kPieces, 4 * kPieces}) {
    const std::string text = GetParam().make(n);
    XmlScanner scanner;
    (void)scanner.parse(text);
    EXPECT_LE(scanner.workSteps(), kStepsPerByte * text.size())
        << GetParam().what << " with " << n << " pieces";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, LinearTime,
    ::testing::Values(
        HostileCase{"CDATA openings without end",
                    [](int n) { return "<a>" + repeat("<![CDATA[", n) + "</a>"; }},
        HostileCase{"CDATA openings each before a tag, without end",
                    [](int n) { return "<a>" + repeat("<![CDATA[x<b>", n); }},
        HostileCase{"CDATA openings closed once at the end",
                    [](int n) { return "<a>" + repeat("<![CDATA[<b>", n) + "]]></a>"; }},
        HostileCase{"stray ends before one opening",
                    [](int n) { return "<a>" + repeat("]]>", n) + "<![CDATA[x]]></a>"; }},
        HostileCase{"stray ends between openings",
                    [](int n) { return "<a>" + repeat("]]><![CDATA[", n) + "</a>"; }},
        HostileCase{"many \"<\"", [](int n) { return "<a>" + repeat("<", n) + "</a>"; }},
        HostileCase{"many \"<\" and no tag", [](int n) { return repeat("< <!", n); }},
        HostileCase{"names without \">\"", [](int n) { return repeat("<ab", n); }},
        HostileCase{"one long tag without \">\"",
                    [](int n) { return "<a>" + repeat("<b c=\"d\" ", n); }},
        HostileCase{"many \"=\" in one tag", [](int n) { return "<a " + repeat("b=", n) + "/>"; }},
        HostileCase{"quotes never closed",
                    [](int n) { return "<a " + repeat("b=\"", 1) + repeat("c='", n) + "/>"; }},
        HostileCase{"many attributes of one name",
                    [](int n) { return "<a " + repeat("x='1' ", n) + "/>"; }},
        HostileCase{"many different attributes",
                    [](int n) {
                      std::string doc = "<a";
                      for (int i = 0; i < n; ++i) doc += " k" + std::to_string(i) + "='v'";
                      return doc + "/>";
                    }},
        HostileCase{"references without end",
                    [](int n) { return "<a>" + repeat("&#x", n) + repeat("&#", n) + "</a>"; }},
        HostileCase{"ampersands", [](int n) { return "<a>" + repeat("&", n) + "</a>"; }},
        HostileCase{"references that make references",
                    [](int n) { return "<a>" + repeat("&#x26;#38;amp;", n) + "</a>"; }},
        HostileCase{"many pieces of one value",
                    [](int n) { return "<a>" + repeat("x<b/><![CDATA[y]]>", n) + "</a>"; }},
        HostileCase{"deep nesting",
                    [](int n) { return repeat("<e>", n) + "t" + repeat("</e>", n); }},
        HostileCase{"white space between many tags",
                    [](int n) { return "<a>" + repeat("   \n <b/>", n) + "</a>"; }}));

TEST(LinearTime, CountsEveryByteOfTheText) {
  // Without this the bound above could hold only because the counter missed the searches.
  for (const std::string& text :
       {std::string("<rss><channel><item><title>T</title></item></channel></rss>"),
        "<a>" + repeat("<![CDATA[x]]>&amp;<b c='1'/>", 50) + "</a>"}) {
    XmlScanner scanner;
    (void)scanner.parse(text);
    EXPECT_GE(scanner.workSteps(), text.size()) << text;
  }
}

}  // namespace
