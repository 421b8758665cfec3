#pragma once
// Sound through SDL2 audio: each WAV is decoded from memory once, converted to the device's
// format, and mixed with whatever else is playing at channel volume times master volume.
// Without an audio device everything still works, silently (plays are still recorded).

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class SdlAudio : public Audio {
 public:
  SdlAudio(Files& files, Native& native);
  ~SdlAudio() override;

  // Whether an audio device is open.
  [[nodiscard]] bool hasDevice() const { return device_ != 0; }

 protected:
  void platformPlay(const Sound& sound, double volume) override;

 private:
  struct Voice {
    std::shared_ptr<const std::vector<Sint16>> samples;
    std::size_t pos = 0;
    float volume = 1;
  };
  static void callback(void* self, Uint8* stream, int len);
  void mix(Sint16* out, std::size_t count);
  std::shared_ptr<const std::vector<Sint16>> decode(const Sound& sound);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::map<std::string, std::shared_ptr<const std::vector<Sint16>>> decoded_;
  std::set<std::string> warned_;
  std::vector<Voice> voices_;  // touched by the audio thread: only under the device lock
};

}  // namespace engine
