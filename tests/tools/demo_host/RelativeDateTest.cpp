#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "demo_host/RelativeDate.h"

namespace {

using namespace brevio::demo_host;

Date day(const char* iso) { return parseIsoDate(iso).value(); }

TEST(RelativeDate, ResolvesAgainstToday) {
  const Date today = day("2024-03-15");
  struct Case {
    const char* notation;
    std::optional<std::string> iso;
  };
  const Case cases[] = {
      {"today", "2024-03-15"},      {"+0d", "2024-03-15"},
      {"+3d", "2024-03-18"},        {"-1d", "2024-03-14"},
      {"+17d", "2024-04-01"},       {"-15d", "2024-02-29"},
      {"-366d", "2023-03-15"},      {"month:1", "2024-03-01"},
      {"month+0:15", "2024-03-15"}, {"month+1:12", "2024-04-12"},
      {"month-1:24", "2024-02-24"}, {"month-1:31", "2024-02-29"},
      {"month+1:31", "2024-04-30"}, {"month+10:31", "2025-01-31"},
      {"month-3:30", "2023-12-30"}, {"3d", std::nullopt},
      {"+d", std::nullopt},         {"+1x", std::nullopt},
      {"+1.5d", std::nullopt},      {"month", std::nullopt},
      {"month+1", std::nullopt},    {"month:0", std::nullopt},
      {"month:32", std::nullopt},   {"month+a:3", std::nullopt},
      {"month1:3", std::nullopt},   {"0000-00-00 00:00:00", std::nullopt},
      {"None", std::nullopt},       {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto d = resolveRelativeDate(c.notation, today);
    ASSERT_EQ(d.has_value(), c.iso.has_value()) << c.notation;
    if (d) {
      EXPECT_EQ(isoDate(*d), *c.iso) << c.notation;
    }
  }
}

TEST(RelativeDate, ReadsOnlyRealIsoDates) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {{"2024-03-15", true},  {"2024-02-29", true},   {"2023-02-29", false},
                        {"2024-13-01", false}, {"2024-00-10", false},  {"2024-3-15", false},
                        {"15/03/2024", false}, {"2024-03-15x", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(parseIsoDate(c.text).has_value(), c.ok) << c.text;
}

TEST(RelativeDate, FeedAndRssForms) {
  EXPECT_EQ(feedDate(day("2024-03-05")), "2024-03-05 00:00:00");
  EXPECT_EQ(rssDate(day("2024-03-15")), "Fri, 15 Mar 2024 09:00:00 +0000");
  EXPECT_EQ(rssDate(day("2023-12-31")), "Sun, 31 Dec 2023 09:00:00 +0000");
}

}  // namespace
