#include "engine/window/SdlAudio.h"

#include <algorithm>
#include <cstring>

#include "engine/runtime/Console.h"

namespace engine {

SdlAudio::SdlAudio(Files& files, Native& native) : Audio(files, native) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    consoleLine(std::string("WARNING: no audio: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  if (device_ == 0) {
    consoleLine(std::string("WARNING: no audio device: ") + SDL_GetError());
    // Without a device the subsystem would only keep SDL's device watch running (a thread that
    // wakes every second on ALSA), which is the whole of an idle window's CPU time.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const std::vector<Sint16>> SdlAudio::decode(const Sound& sound) {
  if (auto it = decoded_.find(sound.file); it != decoded_.end()) return it->second;
  std::shared_ptr<const std::vector<Sint16>> out;
  SDL_AudioSpec wav{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
  if (rw && SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, spec_.format, spec_.channels,
                          spec_.freq) >= 0) {
      std::vector<Uint8> work(static_cast<std::size_t>(len) * std::max(cvt.len_mult, 1));
      std::memcpy(work.data(), buf, len);
      cvt.buf = work.data();
      cvt.len = static_cast<int>(len);
      if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
        const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
        auto samples = std::make_shared<std::vector<Sint16>>(static_cast<std::size_t>(bytes) / 2);
        std::memcpy(samples->data(), work.data(), samples->size() * 2);
        out = samples;
      }
    }
    SDL_FreeWAV(buf);
  }
  if (!out && warned_.insert(sound.file).second) {
    consoleLine("WARNING: cannot decode the sound " + sound.file);
  }
  decoded_[sound.file] = out;
  return out;
}

void SdlAudio::platformPlay(const Sound& sound, double volume) {
  if (device_ == 0 || volume <= 0) return;
  auto samples = decode(sound);
  if (!samples || samples->empty()) return;
  SDL_LockAudioDevice(device_);
  voices_.push_back(Voice{std::move(samples), 0, static_cast<float>(volume)});
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
  // SDL holds the device lock while it calls this.
  static_cast<SdlAudio*>(self)->mix(reinterpret_cast<Sint16*>(stream),
                                    static_cast<std::size_t>(len) / 2);
}

void SdlAudio::mix(Sint16* out, std::size_t count) {
  std::vector<float> acc(count, 0.0f);
  for (Voice& v : voices_) {
    const auto& s = *v.samples;
    const std::size_t n = std::min(count, s.size() - v.pos);
    for (std::size_t i = 0; i < n; ++i) acc[i] += static_cast<float>(s[v.pos + i]) * v.volume;
    v.pos += n;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.pos >= v.samples->size(); });
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = static_cast<Sint16>(std::clamp(acc[i], -32768.0f, 32767.0f));
  }
}

}  // namespace engine
