#include "rules/register/StoryRegister.h"

#include <algorithm>
#include <string>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/sql/Database.h"
#include "engine/sql/Transaction.h"
#include "rules/register/RegionText.h"
#include "records/story/CategoryCode.h"
#include "services/storage/LocalStores.h"
#include "services/storage/RegionFlags.h"
#include "services/storage/RegisterTable.h"

namespace brevio {

namespace {

constexpr std::string_view kCoursesLetter = "c";
constexpr std::string_view kMissingField = "none";

using engine::Database;

// The date that decides whether a story is current, heads its Workshops group and becomes its
// register row's expiry: a course's event, anything else's expiry.
std::string storyDateText(const Story& story, std::string_view letter) {
  return dateText(letter == kCoursesLetter ? story.event_date : story.expiry_date);
}

// Marks read, row by row key, every unread row whose storedID has an expired row. Touching only
// the rows that change gives the register the same content as one UPDATE per expired id, at one
// cheap statement per changed row instead of a table scan per id.
engine::SqlStatus expireRows(Database& store, std::vector<RegisterRow>& rows, CalendarDate today) {
  std::unordered_set<std::string_view> expiredIds;
  for (const RegisterRow& row : rows) {
    if (hasExpired(row.expiryText, today)) expiredIds.insert(row.storedID);
  }
  if (expiredIds.empty()) return {};
  for (RegisterRow& row : rows) {
    if (row.read == kRead || !expiredIds.contains(row.storedID)) continue;
    engine::SqlStatus marked = markRowRead(store, row.id);
    if (!marked) return marked;
    row.read = kRead;
  }
  return {};
}

struct QueuedStory {
  std::string_view id;
  std::string dateText;
  std::string_view letter;
  std::string regions;
};

// Sorts the feed's current stories into the lists and queues the ones the register lacks.
std::vector<QueuedStory> walkFeed(const StoryFeed& feed, CalendarDate today,
                                  const std::unordered_set<std::string_view>& knownIds,
                                  SyncResults& results,
                                  std::unordered_set<std::string_view>& latestIds) {
  std::vector<QueuedStory> queue;
  std::unordered_set<std::string_view> queuedIds;
  // Each course goes under its own date's header, wherever the feed lists it: the dates keep
  // the order in which they are first met and the courses of one date their feed order. Every
  // view that reads positions in the list (rows, day lists, the detail's index) reads this one.
  std::unordered_map<std::string, std::size_t> courseGroupOf;
  std::vector<CategoryList> courseGroups;
  for (const Story& story : feed.result) {
    const std::string_view letter =
        story.category ? std::string_view(*story.category) : kMissingField;
    std::string date = storyDateText(story, letter);
    if (!isCurrent(date, today)) continue;

    if (letter == kCoursesLetter) {
      const auto [group, firstOfDate] = courseGroupOf.try_emplace(date, courseGroups.size());
      if (firstOfDate) {
        results.courseDates.push_back(date);
        courseGroups.push_back(CategoryList{ListEntry{date, std::nullopt}});
      }
      courseGroups[group->second].push_back(ListEntry{std::nullopt, story});
    } else if (CategoryList* list = results.listForLetter(letter)) {
      list->push_back(ListEntry{std::nullopt, story});
    }
    if (isLatest(dateText(story.published_date), today)) {
      results.latestList.push_back(ListEntry{std::nullopt, story});
      if (story.id) latestIds.insert(*story.id);
    }
    // A story without an id cannot be found again, so it is never registered; an id met twice
    // in one feed is registered once.
    if (story.id && !story.id->empty() && !knownIds.contains(*story.id) &&
        queuedIds.insert(*story.id).second) {
      queue.push_back(QueuedStory{*story.id, std::move(date), letter,
                                  registerRegionsText(story.regions.value_or(""))});
    }
  }
  for (CategoryList& group : courseGroups) {
    std::move(group.begin(), group.end(), std::back_inserter(results.courses));
  }
  return queue;
}

// Runs the expiry pass and the inserts inside `tx`; on any failure rolls everything back.
bool writeSync(Database& store, engine::Transaction& tx, std::vector<RegisterRow>& rows,
               const std::vector<QueuedStory>& queue, CalendarDate today) {
  if (!expireRows(store, rows, today)) return false;
  if (!queue.empty()) {
    auto inserter = RegisterInserter::prepare(store);
    if (!inserter) return false;
    for (const QueuedStory& story : queue) {
      auto row = inserter->insert(story.id, story.dateText, story.letter, story.regions);
      if (!row) return false;
      rows.push_back(std::move(row).value());
    }
  }
  return tx.commit().ok();
}

void countUnread(const std::vector<RegisterRow>& rows,
                 const std::unordered_set<std::string_view>& latestIds, SyncResults& results) {
  for (const RegisterRow& row : rows) {
    if (row.read != kUnread || !inChosenRegions(row.regions, results.regionFlags)) continue;
    results.unreadRows.push_back(row);
    if (int* count = results.counts.forLetter(row.category)) ++*count;
    if (latestIds.contains(row.storedID)) ++results.counts.latest;
  }
}

}  // namespace

bool markExpiredRead(const engine::Files& files, CalendarDate today) {
  auto store = Database::open(files.cachePath(kStoreDatabase), Database::Mode::ReadWrite);
  if (!store) return false;
  auto tx = engine::Transaction::begin(*store);
  if (!tx) return false;
  auto rows = readRegister(*store);
  if (!rows || !expireRows(*store, *rows, today)) return false;
  return tx->commit().ok();
}

SyncResults syncRegister(const engine::Files& files, const std::optional<StoryFeed>& feed,
                         CalendarDate today) {
  SyncResults results;
  // As the feed request: no region chosen, or no readable row, is Nationwide.
  results.regionFlags = regionFlagsInEffect(files);

  auto store = Database::open(files.cachePath(kStoreDatabase), Database::Mode::ReadWrite);
  std::optional<engine::Transaction> tx;
  std::optional<std::vector<RegisterRow>> rows;
  if (store) {
    // The write lock is held from the first read to the commit, so what is read is what the
    // sync's writes apply to and no other writer slips in between.
    if (auto begun = engine::Transaction::begin(*store)) tx.emplace(std::move(begun).value());
    rows = readRegister(*store);
  }

  std::unordered_set<std::string_view> knownIds;
  if (rows) {
    knownIds.reserve(rows->size());
    for (const RegisterRow& row : *rows) knownIds.insert(row.storedID);
  }

  // A feed whose response is 0 found nothing; one without a response is taken as it is.
  std::unordered_set<std::string_view> latestIds;
  std::vector<QueuedStory> queue;
  if (feed && !(feed->response && *feed->response == 0.0)) {
    queue = walkFeed(*feed, today, knownIds, results, latestIds);
  }
  knownIds.clear();  // its views point into rows, which the inserts below extend

  if (rows && tx) {
    if (!writeSync(*store, *tx, *rows, queue, today)) {
      // Nothing of this sync was kept: count what the register holds.
      tx.reset();
      rows = readRegister(*store);
    }
  }
  if (rows) countUnread(*rows, latestIds, results);
  return results;
}

bool markStoryRead(const engine::Files& files, SyncResults& results, std::string_view storyId) {
  bool written = false;
  if (auto store = Database::open(files.cachePath(kStoreDatabase), Database::Mode::ReadWrite)) {
    written = markStoredIdRead(*store, storyId).ok();
  }
  // The id decides, against these results: a row or list from an older sync may be another
  // story's, or past the end, and the story may have left Latest.
  const bool latest = std::any_of(
      results.latestList.begin(), results.latestList.end(),
      [&](const ListEntry& entry) { return entry.story && entry.story->id == storyId; });
  auto lower = [](int* count) {
    if (count && *count > 0) --*count;
  };
  // Each row this call turns from unread to read was counted once by the sync: for its letter,
  // and for Latest when its id is a Latest story. Lowering exactly those keeps the counts what
  // the next sync will find; a row already read lowers nothing.
  for (RegisterRow& row : results.unreadRows) {
    if (row.storedID != storyId || row.read != kUnread) continue;
    row.read = std::string(kRead);
    lower(results.counts.forLetter(row.category));
    if (latest) lower(&results.counts.latest);
  }
  return written;
}

std::optional<std::size_t> newRowIndex(const SyncResults& results,
                                       const std::optional<std::string>& storyId) {
  if (!storyId) return std::nullopt;
  for (std::size_t i = 0; i < results.unreadRows.size(); ++i) {
    const RegisterRow& row = results.unreadRows[i];
    if (row.read == kUnread && row.storedID == *storyId) return i;
  }
  return std::nullopt;
}

}  // namespace brevio
