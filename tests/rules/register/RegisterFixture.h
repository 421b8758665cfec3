#pragma once
// Real store files in a fresh caches folder, and stories built with a few fields set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "rules/register/StoryRegister.h"
#include "records/story/DateText.h"
#include "records/story/Story.h"
#include "services/storage/LocalStores.h"
#include "services/storage/RegionFlags.h"
#include "support/ScratchFolder.h"
#include "support/SqliteCli.h"

namespace testsupport {

inline constexpr brevio::CalendarDate kToday{2014, 3, 15};

// A story of letter `letter` that is current, not latest and in region 3.
inline brevio::Story makeStory(const std::string& id, const std::string& letter) {
  brevio::Story s;
  s.id = id;
  s.category = letter;
  s.title = "Story " + id;
  s.published_date = "2014-01-01 00:00:00";
  s.expiry_date = "2014-04-30 00:00:00";
  s.event_date = "0000-00-00 00:00:00";
  s.regions = "3";
  return s;
}

inline brevio::StoryFeed makeFeed(std::vector<brevio::Story> stories) {
  return brevio::StoryFeed{1.0, std::move(stories)};
}

// The ids of a list, a header shown as "[" + date text + "]".
inline std::vector<std::string> idsOf(const brevio::CategoryList& list) {
  std::vector<std::string> out;
  for (const auto& entry : list) {
    if (entry.isHeader()) {
      out.push_back("[" + *entry.header + "]");
    } else {
      out.push_back(entry.story->id.value_or("<no id>"));
    }
  }
  return out;
}

inline brevio::RegionFlags regionsOnly(std::initializer_list<int> regions) {
  brevio::RegionFlags flags;
  for (int region : regions) flags.set(region, true);
  return flags;
}

class RegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)brevio::createLocalStores(files, "info@example.org");
    chooseRegions({3});
  }
  void chooseRegions(std::initializer_list<int> regions) {
    ASSERT_TRUE(brevio::writeRegionFlags(files, regionsOnly(regions)));
  }
  brevio::SyncResults sync(std::vector<brevio::Story> stories,
                           brevio::CalendarDate today = kToday) {
    return brevio::syncRegister(files, makeFeed(std::move(stories)), today);
  }
  std::filesystem::path store() const { return folder.file("store.db3"); }
  // The register as another client sees it: storedID|expiryText|category|read|regions.
  std::string registerSeen() const {
    return sqliteCli(store(),
                     "SELECT storedID, expiryText, category, read, regions FROM ids "
                     "ORDER BY id");
  }
  void addRow(const std::string& values) {
    ASSERT_EQ(sqliteCli(store(),
                        "INSERT INTO ids (storedID, expiryText, category, read, "
                        "regions) VALUES " +
                            values),
              "");
  }

  ScratchFolder folder;
  engine::Files files{folder.path(), folder.path()};
};

}  // namespace testsupport
