#pragma once
// Short sounds played on numbered channels. The volume a sound plays at is the channel's volume
// times the master volume. Playing is recorded in the platform log; a backend may also make it
// heard (the window does, through SDL2).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/files/Files.h"
#include "engine/native/Native.h"

namespace engine {

struct Sound {
  std::string file;   // the app's name for it
  std::string bytes;  // the whole WAV file
  bool valid = false;
};

class Audio {
 public:
  Audio(Files& files, Native& native);
  virtual ~Audio() = default;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Loads a WAV from the resource folder once; a missing or unreadable file gives a sound that
  // plays nothing (with one warning).
  std::shared_ptr<Sound> loadSound(const std::string& file);
  // Plays on `channel` (1-based) at channel volume times master volume.
  void play(const std::shared_ptr<Sound>& sound, int channel);
  void setVolume(double v, std::optional<int> channel = std::nullopt);
  [[nodiscard]] double volume(std::optional<int> channel = std::nullopt) const;

 protected:
  // The backend's way of making it heard.
  virtual void platformPlay(const Sound& sound, double volume) {
    (void)sound;
    (void)volume;
  }

 private:
  Files& files_;
  Native& native_;
  double master_ = 1;
  std::map<int, double> channels_;
  std::map<std::string, std::shared_ptr<Sound>> loaded_;
  std::set<std::string> warned_;
};

}  // namespace engine
