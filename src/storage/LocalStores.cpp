#include "storage/LocalStores.h"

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
// address is a setting, so it is never part of the script text). The batch runs in one
// transaction, so a launch cut short mid-batch never leaves a table without its default row.
engine::ScriptOutcome runBatch(engine::Database& db, std::string_view script,
                               std::string_view boundStatement = {},
                               std::initializer_list<engine::SqlValue> values = {}) {
  auto tx = engine::Transaction::begin(db);
  if (!tx) return failedAt(0, "BEGIN IMMEDIATE", tx.error());
  engine::ScriptOutcome outcome = db.runScript(script);
  if (outcome.ok() && !boundStatement.empty()) {
    engine::SqlStatus inserted = db.exec(boundStatement, values);
    if (inserted) {
      ++outcome.completed;
    } else {
      outcome = failedAt(outcome.completed, boundStatement, inserted.error());
    }
  }
  if (!outcome.ok()) return outcome;  // the transaction rolls back what ran before the failure
  engine::SqlStatus committed = tx->commit();
  if (!committed) return failedAt(outcome.completed, "COMMIT", committed.error());
  return outcome;
}

engine::ScriptOutcome unopened(const engine::SqlError& error) { return failedAt(0, "", error); }

}  // namespace

LocalStoresCreation createLocalStores(const engine::Files& files,
                                      std::string_view defaultEmailAddress) {
  LocalStoresCreation creation;
  if (auto favs = engine::Database::open(files.cachePath(kFavsDatabase))) {
    creation.favs = runBatch(*favs, kCreateFavs);
    creation.email = runBatch(*favs, kCreateEmail, kInsertEmail,
                              {defaultEmailAddress, std::string_view(kEmailSubject)});
    creation.regions = runBatch(*favs, kCreateRegions);
  } else {
    creation.favs = creation.email = creation.regions = unopened(favs.error());
  }
  if (auto store = engine::Database::open(files.cachePath(kStoreDatabase))) {
    creation.ids = runBatch(*store, kCreateIds);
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
