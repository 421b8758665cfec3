// Start-up's work on the local stores: the data version rule and the creation of the tables.

#include "app/App.h"
#include "engine/runtime/Console.h"
#include "services/storage/DataVersion.h"
#include "services/storage/LocalStores.h"
#include "services/storage/StoreCheck.h"

namespace brevio {

void App::applyDataVersion() {
  const DataVersionOutcome outcome = applyDataVersionRule(engine_.files());
  for (const auto& line : outcome.consoleLines) engine::consoleLine(line);
}

void App::createStores() {
  // A table that exists already fails to be created, quietly: the outcome is not inspected.
  (void)createLocalStores(engine_.files(), config_.defaultEmail);
  // A damaged or unreadable store is told once here; the screens show it only as nothing.
  for (const auto& line : unreadableStoreLines(engine_.files())) engine::consoleLine(line);
}

}  // namespace brevio
