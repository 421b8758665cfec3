// The single text rules of the story detail view, each as a table of cases.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/stories/DetailText.h"

namespace {

using Field = std::optional<std::string>;

struct TitleCase {
  Field title;
  std::string plain;
  std::string phone;
  std::string tablet;
  std::string heading;
};

TEST(DetailTitles, PlainHeaderAndHeadingFollowTheTitle) {
  const std::string t28 = "abcdefghijklmnopqrstuvwxyz12";
  const std::vector<TitleCase> cases = {
      {"Tom#s Show", "Tom's Show", "TOM'S SHOW...", "TOM'S SHOW", "Tom's show\n\n"},
      {std::nullopt, "No Title", "NO TITLE...", "NO TITLE", "No Title\n\n"},
      {"", "No Title", "NO TITLE...", "NO TITLE", "\n\n"},
      // A favourite stored without a title holds "none": the header shows it, the heading not.
      {"none", "none", "NONE...", "NONE", "No Title\n\n"},
      {"2013 Summer School", "2013 Summer School", "2013 SUMMER ...", "2013 SUMMER SCHOOL",
       "2013 summer school\n\n"},
      {"ARTS FUNDING", "ARTS FUNDING", "ARTS FUNDING...", "ARTS FUNDING", "Arts funding\n\n"},
      // Exactly 12 characters still gets "..." on a phone.
      {"Twelve chars", "Twelve chars", "TWELVE CHARS...", "TWELVE CHARS", "Twelve chars\n\n"},
      {t28, t28, "ABCDEFGHIJKL...", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12",
       "Abcdefghijklmnopqrstuvwxyz12\n\n"},
      {t28 + "3", t28 + "3", "ABCDEFGHIJKL...", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12...",
       "Abcdefghijklmnopqrstuvwxyz123\n\n"},
      {"'quoted' Title", "'quoted' Title", "'QUOTED' TIT...", "'QUOTED' TITLE",
       "'quoted' title\n\n"},
      {"#hash first", "'hash first", "'HASH FIRST...", "'HASH FIRST", "'hash first\n\n"},
      {"It's here", "It's here", "IT'S HERE...", "IT'S HERE", "It's here\n\n"},
      // Only a to z change case; the cut never splits a character of two bytes.
      {"Café ÉTÉ Ünterricht", "Café ÉTÉ Ünterricht", "CAFé ÉTÉ ÜNT...", "CAFé ÉTÉ ÜNTERRICHT",
       "Café ÉtÉ Ünterricht\n\n"},
      // A first character outside a to z keeps every later letter in lower case as well.
      {"ÉCOLE D'ART", "ÉCOLE D'ART", "ÉCOLE D'ART...", "ÉCOLE D'ART", "École d'art\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.value_or("<missing>"));
    EXPECT_EQ(brevio::plainTitle(c.title), c.plain);
    EXPECT_EQ(brevio::headerTitlePhone(brevio::plainTitle(c.title)), c.phone);
    EXPECT_EQ(brevio::headerTitleTablet(brevio::plainTitle(c.title)), c.tablet);
    EXPECT_EQ(brevio::headingText(c.title), c.heading);
  }
}

TEST(DetailBody, TextOrTheNoTextSentence) {
  const std::vector<std::pair<Field, std::string>> cases = {
      {std::nullopt, "Im sorry, but this item has no text."},
      {"none", "Im sorry, but this item has no text."},
      {"", ""},
      {"None", "None"},
      {"It#s #1 # right", "It's '1 ' right"},
      {"  Spaces kept\r\n<b>tags</b> kept  ", "  Spaces kept\r\n<b>tags</b> kept  "},
  };
  for (const auto& [text, body] : cases) {
    SCOPED_TRACE(text.value_or("<missing>"));
    EXPECT_EQ(brevio::bodyText(text), body);
  }
}

TEST(DetailExpiry, DateWrittenDayMonthYear) {
  const std::vector<std::pair<Field, std::string>> cases = {
      {"2013-05-07 00:00:00", "7-5-2013"},
      {"2014-12-01 00:00:00", "1-12-2014"},
      {"2014-12-01", "1-12-2014"},
      {"2014-12-01 13:45:00", "1-12-2014"},  // anything behind the tenth character goes
      {"0000-00-00 00:00:00", "None"},
      {"0000-00-00", "None"},
      {std::nullopt, "None"},
      {"None", "None"},
      {"none", "none"},  // a favourite stored without a date
      {"", ""},
      {"soon", "soon"},
      {"2014/12/01", "2014/12/01"},
      {"2014-1-5", "2014-1-5"},
  };
  for (const auto& [field, text] : cases) {
    SCOPED_TRACE(field.value_or("<missing>"));
    EXPECT_EQ(brevio::expiryText(field), text);
  }
}

TEST(DetailPayLabel, OnlyTheJobsListShowsIt) {
  struct Case {
    int index;
    Field payment;
    std::optional<std::string> label;
  };
  const std::vector<Case> cases = {
      {4, "1", "PAID"},        {4, "2", "UNPAID"},        {4, "1.0", "PAID"},
      {4, " 2 ", "UNPAID"},    {4, "+1", "PAID"},         {4, "0", std::nullopt},
      {4, "3", std::nullopt},  {4, "", std::nullopt},     {4, "paid", std::nullopt},
      {4, "1x", std::nullopt}, {4, "none", std::nullopt}, {4, std::nullopt, std::nullopt},
      {7, "1", std::nullopt},  // a job opened from Latest Opportunities
      {6, "2", std::nullopt},  {1, "1", std::nullopt},    {2, "2", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " / " + c.payment.value_or("<missing>"));
    EXPECT_EQ(brevio::payLabel(c.index, c.payment), c.label);
  }
}

TEST(DetailFavouritesKey, ListOrTappedRowDecides) {
  struct Case {
    int index;
    std::string selected;
    std::optional<std::string> key;
  };
  const std::vector<Case> cases = {
      {1, "none", "funding"}, {2, "a", "courses"},    {3, "none", "websites"},
      {4, "c", "jobs"},       {5, "none", "arts"},    {6, "a", std::nullopt},
      {7, "a", "funding"},    {7, "c", "courses"},    {7, "d", "websites"},
      {7, "e", "jobs"},       {7, "f", "arts"},       {7, "none", "funding"},
      {7, "b", "funding"},    {7, "", "funding"},     {7, "courses", "funding"},
      {0, "a", std::nullopt}, {8, "a", std::nullopt}, {-1, "a", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " / " + c.selected);
    EXPECT_EQ(brevio::favouritesKeyFor(c.index, c.selected), c.key);
  }
}

TEST(DetailEmail, AddressComesFromContactEmailOrEmail) {
  struct Case {
    Field contactEmail;
    Field email;
    std::optional<std::string> address;
    std::string label;
  };
  const std::vector<Case> cases = {
      {"jo@arts.example", "other@x.example", "jo@arts.example", "jo@arts.example"},
      {"", "other@x.example", std::nullopt, "None"},
      {std::nullopt, "other@x.example", "other@x.example", "other@x.example"},
      {std::nullopt, "none", std::nullopt, "None"},
      {"none", "other@x.example", std::nullopt, "None"},
      {std::nullopt, std::nullopt, std::nullopt, "None"},
      {std::nullopt, "", std::nullopt, "None"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contactEmail.value_or("<missing>") + " / " + c.email.value_or("<missing>"));
    const auto address = brevio::emailAddress(c.contactEmail, c.email);
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(brevio::emailLabel(address), c.label);
  }
}

TEST(DetailEmail, LabelCutsAfterTwentyThreeCharacters) {
  const std::string a23 = "abcdefghijk@mnopqrs.org";
  const std::string a24 = "abcdefghijkl@mnopqrs.org";
  ASSERT_EQ(a23.size(), 23u);
  ASSERT_EQ(a24.size(), 24u);
  EXPECT_EQ(brevio::emailLabel(a23), a23);
  EXPECT_EQ(brevio::emailLabel(a24), "abcdefghijkl@mnopqrs...");
  EXPECT_EQ(brevio::emailLabel(std::nullopt), "None");
}

TEST(DetailWeb, LabelAndAddressToOpen) {
  const std::string u26 = "www.abcdefghijklmnop.co.uk";
  const std::string u27 = "www.abcdefghijklmnopq.co.uk";
  ASSERT_EQ(u26.size(), 26u);
  ASSERT_EQ(u27.size(), 27u);
  const std::vector<std::pair<std::string, std::string>> labels = {
      {u26, u26},
      {u27, "www.abcdefghijklmnop..."},
      {"x.org", "x.org"},
  };
  for (const auto& [address, label] : labels) EXPECT_EQ(brevio::webLabel(address), label);

  const std::vector<std::pair<std::string, std::string>> opens = {
      {"http://arts.example/call", "http://arts.example/call"},
      {"www.arts.example", "http://www.arts.example"},
      {"arts.example/a?b=c", "http://arts.example/a?b=c"},
      {"https://arts.example", "https://arts.example"},
      {"HTTP://ARTS.EXAMPLE", "HTTP://ARTS.EXAMPLE"},
      // Any other scheme is kept from the browser.
      {"javascript:alert(1)", "http://javascript:alert(1)"},
      {"file:///etc/passwd", "http://file:///etc/passwd"},
      {"http:/broken", "http://http:/broken"},
  };
  for (const auto& [address, open] : opens) EXPECT_EQ(brevio::webOpenAddress(address), open);
}

TEST(DetailContacts, PhoneAndWebRowsNeedAValue) {
  const std::vector<std::pair<Field, std::optional<std::string>>> cases = {
      {"0161 555 0100", "0161 555 0100"}, {"", std::nullopt}, {"none", std::nullopt},
      {std::nullopt, std::nullopt},       {"None", "None"},   {" ", " "},
  };
  for (const auto& [field, value] : cases) {
    SCOPED_TRACE(field.value_or("<missing>"));
    EXPECT_EQ(brevio::contactValue(field), value);
  }
  EXPECT_EQ(brevio::callPrompt("0161 555 0100"), "Are you sure you wish to call 0161 555 0100?");
}

TEST(DetailPageAddress, BasePathAndId) {
  struct Case {
    std::string base;
    Field id;
    std::string address;
  };
  const std::vector<Case> cases = {
      {"http://velmora.example", "1234", "http://velmora.example/brevio/post/1234"},
      {"http://127.0.0.1:8080", "7", "http://127.0.0.1:8080/brevio/post/7"},
      {"http://velmora.example/", "12", "http://velmora.example/brevio/post/12"},
      {"http://velmora.example", std::nullopt, "http://velmora.example/brevio/post/"},
      // An id of an unexpected form stays one path segment.
      {"http://v.example", "12/../admin?x=1#top",
       "http://v.example/brevio/post/12%2F..%2Fadmin%3Fx%3D1%23top"},
      {"http://v.example", "a b", "http://v.example/brevio/post/a%20b"},
      {"http://v.example", "1.5e3", "http://v.example/brevio/post/1.5e3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base + " / " + c.id.value_or("<missing>"));
    EXPECT_EQ(brevio::storyPageAddress(c.base, c.id), c.address);
  }
}

}  // namespace
