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
      audio_(audio ? std::move(audio) : std::make_unique<Audio>(files_, *native_)) {
  // Native views stand over the display tree: a map takes the fingers and the wheel over it.
  // Through the member, so a backend's replacement of the native services is the one asked.
  input_->setOverTree(
      {[this](TouchPhase phase, double x, double y, std::uint64_t finger) {
         return native_->touchMap(phase, x, y, finger);
       },
       [this](double x, double y, double dy) { return native_->wheelMap(x, y, dy); }});

  // What the display tree shows changing is a change the loop must not skip past.
  display_->stage()->setOnChange([rt = runtime_.get()] { rt->noteChange(); });
}

Engine::Engine(EngineParts parts, const BackendServices& services) : Engine(std::move(parts)) {
  // Made after the defaults so that the runtime and files they need exist; nothing refers to
  // the default services yet, so replacing them here is safe.
  if (services.makeNative) {
    if (auto n = services.makeNative(*runtime_)) {
      audio_.reset();
      native_ = std::move(n);
      audio_ = std::make_unique<Audio>(files_, *native_);
    }
  }
  if (services.makeAudio) {
    if (auto a = services.makeAudio(files_, *native_)) audio_ = std::move(a);
  }
}

}  // namespace engine
