#pragma once
// The app's two SQLite stores in the caches folder: their file names, their creation with the
// default rows, and the one operation that touches the whole register at once.

#include <string_view>

#include "engine/files/Files.h"
#include "engine/sql/Database.h"

namespace brevio {

inline constexpr std::string_view kFavsDatabase = "favs.db3";    // favs, email, regions
inline constexpr std::string_view kStoreDatabase = "store.db3";  // ids: the story register
inline constexpr std::string_view kEmailSubject = "App Information Query";

// What each of the four creation batches did. The app ignores these outcomes: a batch fails on
// every launch after the first, because its table exists already.
struct LocalStoresCreation {
  engine::ScriptOutcome favs;
  engine::ScriptOutcome email;
  engine::ScriptOutcome regions;
  engine::ScriptOutcome ids;
};

// Creates the tables favs, email and regions in favs.db3 and ids in store.db3, each only when
// missing, email and regions with their one default row. Each batch stops at its first failing
// statement, so an existing table keeps its rows and gets no second default row.
LocalStoresCreation createLocalStores(const engine::Files& files,
                                      std::string_view defaultEmailAddress);

// "Mark All": every row of the register becomes read. False when the register could not be
// written.
bool markAllRead(const engine::Files& files);

}  // namespace brevio
