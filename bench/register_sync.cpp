// The register sync against the plain way of doing the same work: every statement in autocommit
// mode, known ids looked up in a list. Both give the same register and the same results; the
// figures show what one transaction and a hash set buy, and that the sync stays linear in the
// size of the register.
//
//   brevio-bench-register_sync   (build with -DCMAKE_BUILD_TYPE=Release)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/sql/Database.h"
#include "engine/sql/Transaction.h"
#include "rules/register/RegionText.h"
#include "rules/register/StoryRegister.h"
#include "records/story/DateText.h"
#include "services/storage/LocalStores.h"
#include "services/storage/RegionFlags.h"
#include "services/storage/RegisterTable.h"
#include "times_reporter.h"

namespace {

namespace fs = std::filesystem;
using brevio::CalendarDate;

constexpr CalendarDate kToday{2014, 3, 15};
constexpr int kFeedSize = 500;

brevio::Story feedStory(int i) {
  brevio::Story s;
  s.id = std::to_string(1000000 + i);
  static const char* letters[] = {"a", "c", "d", "e", "f"};
  s.category = letters[i % 5];
  s.title = "Story " + std::to_string(i);
  s.published_date = i % 3 ? "2014-03-10 00:00:00" : "2014-01-02 00:00:00";
  s.expiry_date = "2014-06-30 00:00:00";
  s.event_date = "2014-04-" + std::to_string(10 + i % 10) + " 00:00:00";
  s.regions = std::to_string(1 + i % 10);
  return s;
}

brevio::StoryFeed makeFeed() {
  brevio::StoryFeed feed{1.0, {}};
  for (int i = 0; i < kFeedSize; ++i) feed.result.push_back(feedStory(i));
  return feed;
}

// A caches folder on disk (beside the build, so the timings include real file syncs).
class Caches {
 public:
  Caches() {
    std::string pattern = (fs::path(BREVIO_BINARY_DIR) / "bench-register-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    files_.emplace(path_, path_);
    (void)brevio::createLocalStores(*files_, "bench@example.org");
    brevio::RegionFlags flags;
    flags.set(3, true);
    flags.set(7, true);
    (void)brevio::writeRegionFlags(*files_, flags);
  }
  ~Caches() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const engine::Files& files() const { return *files_; }
  fs::path store() const { return path_ / "store.db3"; }
  // Keeps the register as it is now, to be put back before each measured sync.
  void keep() { fs::copy_file(store(), path_ / "kept.db3", fs::copy_options::overwrite_existing); }
  void restore() {
    fs::copy_file(path_ / "kept.db3", store(), fs::copy_options::overwrite_existing);
  }

 private:
  fs::path path_;
  std::optional<engine::Files> files_;
};

// Fills the register with `rows` old rows (unexpired, unread), then registers the feed.
void fillRegister(Caches& caches, int rows, const brevio::StoryFeed& feed) {
  auto db = engine::Database::open(caches.store());
  auto tx = engine::Transaction::begin(*db);
  auto inserter = brevio::RegisterInserter::prepare(*db);
  for (int i = 0; i < rows - kFeedSize; ++i) {
    (void)inserter->insert(std::to_string(i), "2014-09-01", "e", "3,");
  }
  (void)tx->commit();
  (void)brevio::syncRegister(caches.files(), feed, kToday);
}

// The same sync written the plain way: one statement per expired id and per new story, each in
// autocommit mode, and known ids (and latest ids) looked up in a list.
brevio::SyncResults plainSync(const engine::Files& files, const brevio::StoryFeed& feed,
                              CalendarDate today) {
  using namespace brevio;
  SyncResults results;
  auto db =
      engine::Database::open(files.cachePath(kStoreDatabase), engine::Database::Mode::ReadWrite);
  if (!db) return results;
  std::vector<std::string> expired;
  for (const RegisterRow& row : readRegister(*db).value_or(std::vector<RegisterRow>{})) {
    if (hasExpired(row.expiryText, today)) expired.push_back(row.storedID);
  }
  for (const std::string& id : expired) (void)markStoredIdRead(*db, id);
  results.regionFlags = readRegionFlags(files).value_or(RegionFlags{});
  std::vector<std::string> known;
  for (const RegisterRow& row : readRegister(*db).value_or(std::vector<RegisterRow>{})) {
    known.push_back(row.storedID);
  }
  auto inserter = RegisterInserter::prepare(*db);
  std::vector<std::string> queued;
  for (const Story& story : feed.result) {
    const std::string letter = story.category.value_or("none");
    const std::string date = dateText(letter == "c" ? story.event_date : story.expiry_date);
    if (!isCurrent(date, today)) continue;
    if (CategoryList* list = results.listForLetter(letter)) {
      if (letter == "c" && std::find(results.courseDates.begin(), results.courseDates.end(),
                                     date) == results.courseDates.end()) {
        results.courseDates.push_back(date);
        list->push_back(ListEntry{date, std::nullopt});
      }
      list->push_back(ListEntry{std::nullopt, story});
    }
    if (isLatest(dateText(story.published_date), today)) {
      results.latestList.push_back(ListEntry{std::nullopt, story});
    }
    if (story.id && std::find(known.begin(), known.end(), *story.id) == known.end() &&
        std::find(queued.begin(), queued.end(), *story.id) == queued.end()) {
      queued.emplace_back(*story.id);
      (void)inserter->insert(*story.id, date, letter,
                             registerRegionsText(story.regions.value_or("")));
    }
  }
  for (const RegisterRow& row : readRegister(*db).value_or(std::vector<RegisterRow>{})) {
    if (row.read != kUnread || !inChosenRegions(row.regions, results.regionFlags)) continue;
    results.unreadRows.push_back(row);
    if (int* count = results.counts.forLetter(row.category)) ++*count;
    for (const ListEntry& entry : results.latestList) {
      if (entry.story->id == row.storedID) {
        ++results.counts.latest;
        break;
      }
    }
  }
  return results;
}

using SyncFn = brevio::SyncResults (*)(const engine::Files&, const brevio::StoryFeed&,
                                       CalendarDate);

brevio::SyncResults oneTransactionSync(const engine::Files& files, const brevio::StoryFeed& feed,
                                       CalendarDate today) {
  return brevio::syncRegister(files, feed, today);
}

// First sync: an empty register, so all 500 stories are new rows.
void firstSync(benchmark::State& state, SyncFn sync) {
  Caches caches;
  caches.keep();
  const brevio::StoryFeed feed = makeFeed();
  for (auto _ : state) {
    state.PauseTiming();
    caches.restore();
    state.ResumeTiming();
    benchmark::DoNotOptimize(sync(caches.files(), feed, kToday));
  }
  state.counters["new_rows"] = kFeedSize;
}

// A later sync: the register holds `range(0)` rows and already knows the feed's stories.
void laterSync(benchmark::State& state, SyncFn sync) {
  Caches caches;
  const brevio::StoryFeed feed = makeFeed();
  const auto rows = static_cast<int>(state.range(0));
  fillRegister(caches, rows, feed);
  for (auto _ : state) benchmark::DoNotOptimize(sync(caches.files(), feed, kToday));
  state.counters["register_rows"] = rows;
  state.counters["per_register_row"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_FirstSync_OneTransaction(benchmark::State& s) { firstSync(s, oneTransactionSync); }
void BM_FirstSync_Autocommit(benchmark::State& s) { firstSync(s, plainSync); }
void BM_Sync_HashSet(benchmark::State& s) { laterSync(s, oneTransactionSync); }
void BM_Sync_ListScan(benchmark::State& s) { laterSync(s, plainSync); }

BENCHMARK(BM_FirstSync_OneTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSync_Autocommit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Sync_HashSet)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sync_ListScan)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Both ways must leave the same register and give the same results.
bool sameResults() {
  const brevio::StoryFeed feed = makeFeed();
  Caches a;
  Caches b;
  fillRegister(a, 5000, brevio::StoryFeed{1.0, {}});
  fillRegister(b, 5000, brevio::StoryFeed{1.0, {}});
  const auto fast = brevio::syncRegister(a.files(), feed, kToday);
  const auto plain = plainSync(b.files(), feed, kToday);
  auto rowsOf = [](const Caches& c) {
    auto db = engine::Database::open(c.store());
    return brevio::readRegister(*db).value_or(std::vector<brevio::RegisterRow>{});
  };
  return fast.counts == plain.counts && fast.unreadRows == plain.unreadRows &&
         fast.courseDates == plain.courseDates &&
         fast.latestList.size() == plain.latestList.size() && rowsOf(a) == rowsOf(b);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("same register and results both ways: %s\n", sameResults() ? "yes" : "NO");
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  auto perRow = [&t](const std::string& name, int rows) {
    return t.count(name) ? t[name] / rows : 0.0;
  };
  if (t.count("BM_FirstSync_OneTransaction") && t.count("BM_FirstSync_Autocommit/iterations:5")) {
    std::printf("first sync, autocommit / one transaction: %.1fx\n",
                t["BM_FirstSync_Autocommit/iterations:5"] / t["BM_FirstSync_OneTransaction"]);
  }
  for (const char* name : {"BM_Sync_HashSet", "BM_Sync_ListScan"}) {
    const std::string base = name;
    const double small = perRow(base + "/500", 500);
    const double large = perRow(base + "/50000", 50000);
    if (small > 0 && large > 0) {
      std::printf(
          "%s: %.3f us per register row at 500, %.3f at 5000, %.3f at 50000; "
          "largest/smallest %.2f\n",
          name, small * 1000, perRow(base + "/5000", 5000) * 1000, large * 1000, large / small);
    }
  }
  if (t.count("BM_Sync_HashSet/50000") && t.count("BM_Sync_ListScan/50000")) {
    std::printf("sync against 50000 rows, list scan / hash set: %.1fx\n",
                t["BM_Sync_ListScan/50000"] / t["BM_Sync_HashSet/50000"]);
  }
  benchmark::Shutdown();
  return 0;
}
