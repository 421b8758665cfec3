#include "services/storage/LocalStores.h"

#include <array>
#include <functional>
#include <string>

#include "engine/sql/Transaction.h"

namespace brevio {

namespace {

constexpr std::string_view kCreateFavs =
    "CREATE TABLE favs (id INTEGER PRIMARY KEY, category, storyID, date, email, event_date, "
    "expiry_date, name, postcode, text, time, title, contact_tel, contact_url);";
constexpr std::string_view kCreateEmail =
    "CREATE TABLE email (id INTEGER PRIMARY KEY, address, subject);";
constexpr std::string_view kInsertEmail = "INSERT INTO email (address, subject) VALUES (?, ?);";
constexpr std::string_view kCreateRegions =
    "CREATE TABLE regions (id INTEGER PRIMARY KEY, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10);\n"
    "INSERT INTO regions (r1, r2, r3, r4, r5, r6, r7, r8, r9, r10) "
    "VALUES ('0', '0', '0', '0', '0', '0', '0', '0', '0', '1');";
constexpr std::string_view kCreateIds =
    "CREATE TABLE ids (id INTEGER PRIMARY KEY, storedID, expiryText, category, read, regions);";

engine::ScriptOutcome failedAt(std::size_t index, std::string_view statement,
                               engine::SqlError error) {
  engine::ScriptOutcome outcome;
  outcome.completed = index;
  outcome.failure = engine::ScriptFailure{index, std::string(statement), std::move(error)};
  return outcome;
}

// One creation batch: the script, then an optional statement with a bound value (the default
// address is a setting, so it is never part of the script text). The batch runs in a savepoint of
// the file's one creation transaction: a failing batch (its table exists already) undoes only
// itself, and a launch cut short before the commit leaves no table at all, never a table without
// its default row.
engine::ScriptOutcome runBatch(engine::Database& db, std::string_view script,
                               std::string_view boundStatement = {},
                               std::initializer_list<engine::SqlValue> values = {}) {
  if (engine::SqlStatus opened = db.exec("SAVEPOINT creation_batch"); !opened) {
    return failedAt(0, "SAVEPOINT creation_batch", opened.error());
  }
  engine::ScriptOutcome outcome = db.runScript(script);
  if (outcome.ok() && !boundStatement.empty()) {
    engine::SqlStatus inserted = db.exec(boundStatement, values);
    if (inserted) {
      ++outcome.completed;
    } else {
      outcome = failedAt(outcome.completed, boundStatement, inserted.error());
    }
  }
  if (!outcome.ok()) (void)db.exec("ROLLBACK TO creation_batch");
  (void)db.exec("RELEASE creation_batch");
  return outcome;
}

// Runs the batches of one file in one transaction, so that a first launch syncs the file once
// rather than once a batch. Each batch keeps its own outcome; when the transaction cannot begin
// or commit, every batch reports that failure and nothing is stored.
template <std::size_t N>
void runBatches(engine::Database& db,
                const std::array<std::function<engine::ScriptOutcome()>, N>& batches,
                const std::array<engine::ScriptOutcome*, N>& outcomes) {
  auto tx = engine::Transaction::begin(db);
  if (!tx) {
    for (auto* o : outcomes) *o = failedAt(0, "BEGIN IMMEDIATE", tx.error());
    return;
  }
  for (std::size_t i = 0; i < N; ++i) *outcomes[i] = batches[i]();
  engine::SqlStatus committed = tx->commit();
  if (!committed) {
    for (auto* o : outcomes) {
      if (o->ok()) *o = failedAt(o->completed, "COMMIT", committed.error());
    }
  }
}

engine::ScriptOutcome unopened(const engine::SqlError& error) { return failedAt(0, "", error); }

}  // namespace

LocalStoresCreation createLocalStores(const engine::Files& files,
                                      std::string_view defaultEmailAddress) {
  LocalStoresCreation creation;
  if (auto favs = engine::Database::open(files.cachePath(kFavsDatabase))) {
    runBatches<3>(*favs,
                  {[&] { return runBatch(*favs, kCreateFavs); },
                   [&] {
                     return runBatch(*favs, kCreateEmail, kInsertEmail,
                                     {defaultEmailAddress, std::string_view(kEmailSubject)});
                   },
                   [&] { return runBatch(*favs, kCreateRegions); }},
                  {&creation.favs, &creation.email, &creation.regions});
  } else {
    creation.favs = creation.email = creation.regions = unopened(favs.error());
  }
  if (auto store = engine::Database::open(files.cachePath(kStoreDatabase))) {
    runBatches<1>(*store, {[&] { return runBatch(*store, kCreateIds); }}, {&creation.ids});
  } else {
    creation.ids = unopened(store.error());
  }
  return creation;
}

bool markAllRead(const engine::Files& files) {
  auto store =
      engine::Database::open(files.cachePath(kStoreDatabase), engine::Database::Mode::ReadWrite);
  if (!store) return false;
  return store->exec("UPDATE ids SET read = 'yes'").ok();
}

}  // namespace brevio
