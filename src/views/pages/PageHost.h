#pragma once
// What the Preferences, About and Post pages may ask of the main scene that holds them, on a
// phone or a tablet. The scene keeps the register and its counts; a page only draws itself,
// keeps its own state and asks the scene for the rest.

#include <functional>

#include "services/storage/RegionFlags.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

class PageHost {
 public:
  virtual ~PageHost() = default;

  [[nodiscard]] virtual const ViewContext& context() = 0;
  // The region flags as the scene last read them from the regions row.
  [[nodiscard]] virtual RegionFlags storedRegionFlags() = 0;
  // Every register row becomes read; the scene syncs again and shows the new counts where it
  // shows counts at once (the tablet's side menu). False when the register could not be
  // written: then nothing changed and the counts stay as they were.
  virtual bool markAllRead() = 0;
  // The feed reload that the "Reload News?" prompt's "OK" starts. It must not refer to the
  // scene: the prompt may be answered after the scene has gone.
  [[nodiscard]] virtual std::function<void()> reloadAction() = 0;
};

}  // namespace brevio
