#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/runtime/Console.h"

namespace engine {

Audio::Audio(Files& files, Native& native) : files_(files), native_(native) {}

std::shared_ptr<Sound> Audio::loadSound(const std::string& file) {
  if (auto it = loaded_.find(file); it != loaded_.end()) return it->second;
  auto s = std::make_shared<Sound>();
  s->file = file;
  if (auto bytes = Files::read(files_.resourcePath(file))) {
    s->valid = bytes->size() > 44 && bytes->compare(0, 4, "RIFF") == 0 &&
               bytes->compare(8, 4, "WAVE") == 0;
    s->bytes = std::move(*bytes);
  }
  if (!s->valid && warned_.insert(file).second) {
    consoleLine("WARNING: sound not found or not a WAV file: " + file);
  }
  loaded_[file] = s;
  return s;
}

void Audio::play(const std::shared_ptr<Sound>& sound, int channel) {
  if (!sound || !sound->valid) return;
  const double v = volume(channel) * master_;
  native_.playedSound(sound->file, channel, v);
  platformPlay(*sound, v);
}

void Audio::setVolume(double v, std::optional<int> channel) {
  v = std::clamp(v, 0.0, 1.0);
  if (channel) {
    channels_[*channel] = v;
  } else {
    master_ = v;
  }
}

double Audio::volume(std::optional<int> channel) const {
  if (!channel) return master_;
  auto it = channels_.find(*channel);
  return it == channels_.end() ? 1.0 : it->second;
}

}  // namespace engine
