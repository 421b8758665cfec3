#pragma once
// What start-up sets once for every screen: fonts, the tap sound, the button scale factors.

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "records/common/ButtonScale.h"

namespace brevio {

struct Globals {
  std::string bold = "HelveticaNeue-Bold";
  std::string reg = "HelveticaNeue";
  std::optional<ButtonScale> buttonScale;  // phone only
  std::shared_ptr<engine::Sound> tapSound;
};

}  // namespace brevio
