#pragma once
// The tap sound: a short, soft click played when a row, tab or button acts.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace brevio::assets {

// The click as 16-bit mono samples at the given rate.
[[nodiscard]] std::vector<std::int16_t> tapSoundSamples(int sampleRate);

// Writes samples as a 16-bit PCM mono WAV file.
[[nodiscard]] bool writeWav(const std::filesystem::path& file,
                            const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace brevio::assets
