#include "engine/core/Engine.h"

namespace engine {

Engine::Engine(EngineParts parts, std::unique_ptr<Native> native, std::unique_ptr<Audio> audio)
    : device_(std::move(parts.device)),
      runtime_(std::make_unique<Runtime>(parts.clock)),
      files_(parts.cachesDir, parts.resourceDir),
      display_(std::make_unique<Display>(parts.metrics, parts.resourceDir)),
      tweens_(std::make_unique<Tweens>(*runtime_)),
      input_(std::make_unique<Input>(*display_)),
      native_(native ? std::move(native) : std::make_unique<Native>(*runtime_)),
      audio_(audio ? std::move(audio) : std::make_unique<Audio>(files_, *native_)) {}

}  // namespace engine
