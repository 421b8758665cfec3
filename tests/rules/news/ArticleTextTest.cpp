// The news article's texts: the description's clean-up, the heading, the header title and the
// web link.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "records/common/ShownText.h"
#include "rules/news/ArticleText.h"

namespace brevio {
namespace {

struct CleanCase {
  const char* what;
  const char* description;
  const char* text;
};

void expectCleaned(const CleanCase& c) {
  SCOPED_TRACE(c.what);
  EXPECT_EQ(cleanArticleText(c.description), c.text) << "from: " << c.description;
}

TEST(ArticleTextTest, TheCleanupTableRowByRow) {
  const CleanCase cases[] = {
      {"row 1", "a<em>b", "ab"},
      {"row 2", "a<br />b", "a\nb"},
      {"row 3", "a</em>b", "ab"},
      {"row 4", "a&rdquo;b", "ab"},
      {"row 5", "a&rsquo;b", "ab"},
      {"row 6", "a&ndash;b", "a-b"},
      {"row 7", "a&ldquo;b", "ab"},
      {"row 8", "a&lsquo;b", "ab"},
      {"row 9", "a&hellip;b", "a...b"},
      {"row 10", "a<strong>b", "ab"},
      {"row 11", "a</strong>b", "ab"},
      {"row 12", "a</a>b", "ab"},
      {"row 13", "a&nbsp;b", "ab"},
      {"row 14", "a&amp;b", "ab"},
      {"row 15", "a<p class=\"x\">b", "ab"},
      {"row 16", "a&pound;b",
       "a\xC2\xA3"
       "b"},
      {"row 17", "a&#9679;;b",
       "a\xE2\x80\xA2"
       "b"},
      {"row 18", "a&aacute;b",
       "a\xC3\xA1"
       "b"},
      {"row 19", "a&agrave;b",
       "a\xC3\xA0"
       "b"},
      {"row 20", "a&eacute;b",
       "a\xC3\xA9"
       "b"},
      {"row 21", "a&egrave;b",
       "a\xC3\xA8"
       "b"},
      {"row 22", "a&uuml;b",
       "a\xC3\xBC"
       "b"},
      {"row 23", "a&Uuml;b",
       "a\xC3\x9C"
       "b"},
      {"row 24", "a&ocirc;b",
       "a\xC3\xB4"
       "b"},
      {"row 25", "a&ucirc;b",
       "a\xC3\xBB"
       "b"},
      {"row 26", "a&ugrave;b",
       "a\xC3\xB9"
       "b"},
      {"row 27", "a&igrave;b",
       "a\xC3\xAC"
       "b"},
  };
  for (const CleanCase& c : cases) expectCleaned(c);
}

TEST(ArticleTextTest, TheArticleExamples) {
  const CleanCase cases[] = {
      {"quote joins, ellipsis", "Tom&rsquo;s first show&hellip;", "Toms first show..."},
      {"line-break tag", "line one<br />line two", "line one\nline two"},
      {"other line-break form is just a tag", "line one<br/>line two", "line oneline two"},
      {"paragraph and pound", "<p>Fees: &pound;50</p>",
       "Fees: \xC2\xA3"
       "50"},
      {"ampersand dropped", "R&amp;D", "RD"},
      {"bullet with two semicolons", "&#9679;; item", "\xE2\x80\xA2 item"},
      {"bullet with one semicolon stays", "&#9679; item", "&#9679; item"},
      {"link", "<a href=page>Read more</a>", "Read more"},
      {"a lone less-than stays", "a < b", "a < b"},
      {"a comment stays", "<!-- note -->", "<!-- note -->"},
      {"capital U umlaut", "&Uuml;ber",
       "\xC3\x9C"
       "ber"},
      {"non-breaking space joins words", "two&nbsp;words", "twowords"},
  };
  for (const CleanCase& c : cases) expectCleaned(c);
}

TEST(ArticleTextTest, WhatTheTagRuleDoesNotMatchStays) {
  const CleanCase cases[] = {
      {"digit after <", "1 <2> 3", "1 <2> 3"},
      {"empty brackets", "a<>b", "a<>b"},
      {"lone slash tag", "a</>b", "ab"},
      {"space after <", "< b>", "< b>"},
      {"never closed", "a<b and more", "a<b and more"},
      {"never closed after a closed one", "<i>x</i> <b and more", "x <b and more"},
      {"closing bracket alone", "a > b", "a > b"},
      {"tag across lines", "a<span\nclass=x>b", "ab"},
      {"upper-case tag", "a<EM>b<BR />c", "abc"},
      {"less-than inside a tag belongs to it", "a<b <c>d", "ad"},
      {"bracket of a non-tag before a tag", "<<b>x", "<x"},
      {"non-ASCII after <", "<\xC3\xA9t\xC3\xA9>", "<\xC3\xA9t\xC3\xA9>"},
      {"unknown entity", "&copy; &eacute", "&copy; &eacute"},
      {"entity names are exact", "&AMP; &Pound; &amp", "&AMP; &Pound; &amp"},
      {"ampersand alone", "Tom & Jerry &", "Tom & Jerry &"},
      {"no trimming", "  spaced  \n\n", "  spaced  \n\n"},
      {"empty", "", ""},
  };
  for (const CleanCase& c : cases) expectCleaned(c);
}

TEST(ArticleTextTest, LaterStepsSeeWhatEarlierStepsLeft) {
  const CleanCase cases[] = {
      // A removal joins text that a later step then matches.
      {"tag removed inside an entity", "&po<b>und;", "\xC2\xA3"},
      {"emphasis removed inside a line break", "<br<em> />", "\n"},
      {"emphasis removed inside a closing tag", "</<em>em>x", "x"},
      {"ampersand removed before an entity", "&&amp;pound;", "\xC2\xA3"},
      {"ampersand removed inside the bullet", "&#9679;&amp;;", "\xE2\x80\xA2"},
      {"quote removed inside the ellipsis", "&hel&rdquo;lip;", "..."},
      {"quote removed inside a later quote", "&ld&rsquo;quo;", ""},
      {"line break inside a tag", "<a <br /> x>y", "y"},
      {"emphasis removed before a tag letter", "<<em>b>bold", "bold"},
      {"ampersand removed before a tag letter", "<&amp;b>bold", "bold"},
      // A step that already ran does not see what a later one joins.
      {"a quote joined after its step", "&rs&ldquo;quo;", "&rsquo;"},
      {"a space joined after its step", "&nb<b>sp;", "&nbsp;"},
      {"a line break joined after its step", "<b&amp;r />x", "x"},
      {"the ellipsis's replacement is not a quote", "&rd&hellip;quo;", "&rd...quo;"},
      // Each step runs once over the text, left to right.
      {"ampersand of an ampersand", "&amp;amp;", "amp;"},
      {"ampersand before a removed ampersand", "&am&amp;p;", "&amp;"},
      {"ampersand then pound", "&amp;pound;", "pound;"},
      {"ampersand then bullet", "&amp;#9679;;", "#9679;;"},
      {"line break before the tag step", "<br />", "\n"},
      {"a tag's end is its first >", "<a title=\"x>y\">z", "y\">z"},
  };
  for (const CleanCase& c : cases) expectCleaned(c);
}

TEST(ArticleTextTest, BodyTextFallsBackForAMissingDescription) {
  EXPECT_EQ(articleBodyText(std::nullopt), "Im sorry, but this item has no text.");
  EXPECT_EQ(articleBodyText("none"), "Im sorry, but this item has no text.");
  EXPECT_EQ(articleBodyText("None"), "None");
  EXPECT_EQ(articleBodyText(""), "");
  EXPECT_EQ(articleBodyText("<p>R&amp;D</p>"), "RD");
}

// A description or title past the bound is shown up to it, with the line that says it is cut;
// one at the bound is shown whole.
TEST(ArticleTextTest, AHugeDescriptionOrTitleIsCutWithALineSayingSo) {
  const std::string atBound(kShownTextBytes, 'x');
  // Compared as truth values: a failure would print the megabytes.
  EXPECT_TRUE(articleBodyText(atBound) == atBound);
  const std::string huge = "<p>" + std::string(3 * kShownTextBytes, 'x') + "</p>";
  EXPECT_TRUE(articleBodyText(huge) == atBound + std::string(kTextCutLine));
  EXPECT_TRUE(articleHeading(std::string(3 * kShownTextBytes, 'x')) ==
              "X" + std::string(kShownTextBytes - 1, 'x') + std::string(kTextCutLine) + "\n\n");
}

TEST(ArticleTextTest, HeadingIsSentenceCaseWithTwoLineBreaks) {
  struct Case {
    std::optional<std::string> title;
    const char* heading;
  };
  const Case cases[] = {
      {std::nullopt, "No Title\n\n"},
      {"none", "No Title\n\n"},
      {"NEW Open CALL", "New open call\n\n"},
      {"open call", "Open call\n\n"},
      {"2014 Season", "2014 season\n\n"},
      {"\xC3\x89LAN VITAL", "\xC3\x89lan vital\n\n"},  // É stays, A to Z only
      {"Tom&rsquo;s <b>show</b>", "Tom&rsquo;s <b>show</b>\n\n"},
      {"", "\n\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(articleHeading(c.title), c.heading) << c.title.value_or("(missing)");
  }
}

TEST(ArticleTextTest, HeaderTitleCutsByCharactersAndAlwaysAddsDots) {
  struct Case {
    const char* what;
    std::optional<std::string> title;
    std::size_t characters;
    const char* header;
  };
  const std::string forty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  const Case cases[] = {
      {"short phone title", "Hello", kPhoneArticleTitleCharacters, "HELLO..."},
      {"twelve exactly", "abcdefghijkl", kPhoneArticleTitleCharacters, "ABCDEFGHIJKL..."},
      {"cut to twelve", "News from the studio", kPhoneArticleTitleCharacters, "NEWS FROM TH..."},
      {"tablet cut to 28", forty, kTabletArticleTitleCharacters, "ABCDEFGHIJKLMNOPQRSTUVWXYZAB..."},
      {"only a to z raised",
       "stra\xC3\x9F"
       "e caf\xC3\xA9",
       kPhoneArticleTitleCharacters,
       "STRA\xC3\x9F"
       "E CAF\xC3\xA9..."},
      {"two-byte character at the cut", "abcdefghijk\xC3\xA9xyz", kPhoneArticleTitleCharacters,
       "ABCDEFGHIJK\xC3\xA9..."},
      {"three-byte character at the cut", "abcdefghijk\xE2\x82\xACxyz",
       kPhoneArticleTitleCharacters, "ABCDEFGHIJK\xE2\x82\xAC..."},
      {"four-byte characters", "\xF0\x9F\x8E\xAD\xF0\x9F\x8E\xA8", 1, "\xF0\x9F\x8E\xAD..."},
      {"a lone byte is one character", "\xE9t\xE9 long title", 3, "\xE9T\xE9..."},
      {"cut sequence at the end", "ab\xE2\x82", 3, "AB\xE2..."},
      {"missing title", std::nullopt, kPhoneArticleTitleCharacters, "NO TITLE..."},
      {"\"none\" title", "none", kTabletArticleTitleCharacters, "NO TITLE..."},
      {"empty title", "", kPhoneArticleTitleCharacters, "..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(articleHeaderTitle(c.title, c.characters), c.header) << c.what;
  }
}

TEST(ArticleTextTest, FirstCharactersNeverSplitAWellFormedSequence) {
  const std::string text =
      "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAD"
      "b";  // a é € 🎭 b
  EXPECT_EQ(firstCharacters(text, 0), "");
  EXPECT_EQ(firstCharacters(text, 1), "a");
  EXPECT_EQ(firstCharacters(text, 2), "a\xC3\xA9");
  EXPECT_EQ(firstCharacters(text, 3), "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(firstCharacters(text, 4), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAD");
  EXPECT_EQ(firstCharacters(text, 9), text);
  // Bytes that form no character count one each: a stray continuation, an overlong form, a
  // surrogate's encoding.
  EXPECT_EQ(firstCharacters("\x80\x80x", 2), "\x80\x80");
  EXPECT_EQ(firstCharacters("\xC0\xAFx", 1), "\xC0");
  EXPECT_EQ(firstCharacters("\xED\xA0\x80x", 1), "\xED");
}

TEST(ArticleTextTest, LinkTakesQuenwickForEveryEightZeros) {
  EXPECT_EQ(articleWebLink("http://example.org/00000000news/7"),
            "http://example.org/quenwick/news/7");
  EXPECT_EQ(articleWebLink("http://h/00000000a/00000000b"), "http://h/quenwick/a/quenwick/b");
  EXPECT_EQ(articleWebLink("http://h/000000000"), "http://h/quenwick/0");
  EXPECT_EQ(articleWebLink("http://h/0000000016"), "http://h/quenwick/16");
  EXPECT_EQ(articleWebLink("http://h/0000000"), "http://h/0000000");
  EXPECT_EQ(articleWebLink(""), "");
}

TEST(ArticleTextTest, TitlesDecodeTheTextsEntitiesAndNothingElse) {
  struct Case {
    std::string title, shown;
  };
  const Case cases[] = {
      {"Entities in title &pound;5 &hellip;", "Entities in title \u00A35 ..."},
      {"Caf&eacute; &ndash; open", "Caf\u00E9 - open"},
      {"Artist&rsquo;s &ldquo;day&rdquo;", "Artists day"},  // as the article's text drops them
      {"Decimal &#163; and &#8364;", "Decimal \u00A3 and \u20AC"},
      {"Hex &#xA3; &#XA3; &#x1F3A8;", "Hex \u00A3 \u00A3 \U0001F3A8"},
      {"&#9679;; point", "\u2022 point"},  // the clean-up's own row comes first
      {"&amp;pound;", "pound;"},            // the steps in their order, as in the text
      // No tag or other step of the clean-up.
      {"<em>Bold</em> &nbsp;<br />", "<em>Bold</em> <br />"},
      // References to no character, or not finished, stay.
      {"&#0; &#xD800; &#x110000; &#; &#x; &#12 &#123456789;",
       "&#0; &#xD800; &#x110000; &#; &#x; &#12 &#123456789;"},
      {"Fish & Chips", "Fish & Chips"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeTitleEntities(c.title), c.shown) << c.title;
}

TEST(ArticleTextTest, ButtonOnlyForAWebLink) {
  struct Case {
    std::optional<std::string> link;
    std::optional<std::string> opens;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"http://example.org/00000000a", "http://example.org/quenwick/a"},
      {"https://example.org/a", "https://example.org/a"},
      {"HTTPS://example.org/a", "HTTPS://example.org/a"},
      {"none", std::nullopt},
      {"00000000", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"ftp://example.org/a", std::nullopt},
      {"example.org/a", std::nullopt},
      // A feed that puts each value on its own indented lines: the space goes.
      {" http://example.org/a", "http://example.org/a"},
      {"\n      http://example.org/00000000b\n    ", "http://example.org/quenwick/b"},
      {"\n    \t\n  ", std::nullopt},
      {"  none  ", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(articleButtonLink(c.link), c.opens) << c.link.value_or("(missing)");
  }
  EXPECT_EQ(kArticleWebsiteButton, "View on our website?");
}

}  // namespace
}  // namespace brevio
