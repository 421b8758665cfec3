#pragma once
// The story register sync and the read state: which stories are current, new, latest and
// counted, kept apart from the views that show them.
//
// A sync reads the register once, tests known ids in a hash set and makes all its writes in one
// transaction, so it costs time in proportion to the feed plus the register, and a process that
// dies part way leaves the register as it was before the sync.

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/files/Files.h"
#include "rules/register/SyncResults.h"
#include "records/story/DateText.h"
#include "records/story/Story.h"

namespace brevio {

// The sync's first step on its own: every register row whose storedID belongs to a row with a
// date earlier than `today` becomes read. False when the register could not be read or written.
bool markExpiredRead(const engine::Files& files, CalendarDate today);

// Brings the register up to date with `feed` (nullopt while no feed has arrived) and builds
// the results shown by a main scene. Reads the region flags from favs.db3 and the register from
// store.db3. A register that cannot be read or written gives no unread rows and zero counts;
// the lists still come from the feed.
[[nodiscard]] SyncResults syncRegister(const engine::Files& files,
                                       const std::optional<StoryFeed>& feed, CalendarDate today);

// Opening a "NEW" story from a list: marks the story's register rows read, and in `results`
// turns its unread rows read and lowers the counts those rows were counted in (their letter, and
// Latest when the id is a story of the Latest list), never below 0. Goes by the id alone: the
// row and the list a caller saw may come from an older sync. A second call changes nothing.
// False when the register could not be written; the results change all the same, so the badge
// goes at once.
bool markStoryRead(const engine::Files& files, SyncResults& results, std::string_view storyId);

// The "NEW" rule: the index of the first unread row of `unreadRows` whose storedID is the
// story's id; nullopt when the story is not new (always for a story without an id).
[[nodiscard]] std::optional<std::size_t> newRowIndex(const SyncResults& results,
                                                     const std::optional<std::string>& storyId);
[[nodiscard]] inline bool isNew(const SyncResults& results,
                                const std::optional<std::string>& storyId) {
  return newRowIndex(results, storyId).has_value();
}

}  // namespace brevio
