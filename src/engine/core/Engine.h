#pragma once
// Everything an app reaches the platform through, made once at start for one backend.

#include <functional>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/device/Device.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/motion/Tweens.h"
#include "engine/native/Native.h"
#include "engine/runtime/Runtime.h"

namespace engine {

struct EngineParts {
  DeviceProfile device;
  ContentMetrics metrics;
  std::filesystem::path cachesDir;
  std::filesystem::path resourceDir;
  ClockKind clock = ClockKind::Manual;
};

// How a backend supplies its own services. Each maker is called once, while the engine is built,
// with the parts the service needs; an empty maker (or one returning nullptr) leaves the
// recording service in place.
struct BackendServices {
  std::function<std::unique_ptr<Native>(Runtime&)> makeNative;
  std::function<std::unique_ptr<Audio>(Files&, Native&)> makeAudio;
};

class Engine {
 public:
  // `native` and `audio` may be given by a backend; by default the recording ones are used.
  explicit Engine(EngineParts parts, std::unique_ptr<Native> native = nullptr,
                  std::unique_ptr<Audio> audio = nullptr);
  // Services made by a backend from the engine's own runtime and files.
  Engine(EngineParts parts, const BackendServices& services);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] const DeviceProfile& device() const { return device_; }
  [[nodiscard]] Runtime& runtime() { return *runtime_; }
  [[nodiscard]] Files& files() { return files_; }
  [[nodiscard]] Display& display() { return *display_; }
  [[nodiscard]] Tweens& tweens() { return *tweens_; }
  [[nodiscard]] Input& input() { return *input_; }
  [[nodiscard]] Native& native() { return *native_; }
  [[nodiscard]] Audio& audio() { return *audio_; }

 private:
  DeviceProfile device_;
  std::unique_ptr<Runtime> runtime_;
  Files files_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Native> native_;
  std::unique_ptr<Audio> audio_;
};

}  // namespace engine
