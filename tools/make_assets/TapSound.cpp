#include "TapSound.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <system_error>

namespace brevio::assets {

namespace {

void put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                     static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
  out.write(b, 4);
}

void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
  out.write(b, 2);
}

}  // namespace

std::vector<std::int16_t> tapSoundSamples(int sampleRate) {
  // 60 ms: a damped wooden "tock" (two low partials) with a brief breath of noise at the start,
  // faded in over half a millisecond and out at the end so it never pops.
  const int n = sampleRate * 60 / 1000;
  const double pi = std::numbers::pi;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
  std::uint32_t noise = 0x2545F491u;
  double lowpass = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    noise = noise * 1664525u + 1013904223u;  // a fixed sequence, so every build makes the same file
    const double white = static_cast<double>(noise >> 8) / (1u << 24) * 2 - 1;
    lowpass += 0.25 * (white - lowpass);
    const double body = 0.75 * std::sin(2 * pi * 1150 * t) * std::exp(-t / 0.009) +
                        0.35 * std::sin(2 * pi * 2300 * t) * std::exp(-t / 0.004);
    const double breath = 0.35 * lowpass * std::exp(-t / 0.0025);
    const double attack = std::min(1.0, t / 0.0005);
    const double tail = std::min(1.0, (n - 1 - i) / (0.01 * sampleRate));
    const double v = (body + breath) * attack * tail * 0.55;
    samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  }
  return samples;
}

bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
              int sampleRate) {
  std::filesystem::path tmp = file;
  tmp += ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);  // the PCM format chunk's size
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    put16(out, 2);                                           // bytes per frame
    put16(out, 16);                                          // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  return !ec;
}

}  // namespace brevio::assets
