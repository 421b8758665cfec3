#pragma once
// Finding one byte in the XML reader's texts. Most searches end within a few bytes (the next "<"
// after a short title, the "=" of the next attribute), where the set-up of a library memchr
// costs more than the search: the first bytes are looked at eight at a time here, and only a
// longer search goes on with memchr.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace brevio::xml {

// The first `c` in s[0, n) as a pointer, or nullptr: what memchr(s, c, n) gives.
[[nodiscard]] inline const char* findByte(const char* s, char c, std::size_t n) {
  constexpr std::size_t kShort = 32;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    const std::size_t words = n < kShort ? n / 8 : kShort / 8;
    for (std::size_t w = 0; w < words; ++w) {
      std::uint64_t v = 0;
      std::memcpy(&v, s + w * 8, 8);
      v ^= pattern;
      // The lowest high bit set marks the first byte equal to `c` (later ones may be false).
      const std::uint64_t zero = (v - kOnes) & ~v & kHighs;
      if (zero != 0) return s + w * 8 + static_cast<std::size_t>(std::countr_zero(zero) / 8);
    }
    const std::size_t done = words * 8;
    if (n <= kShort) {
      for (std::size_t i = done; i < n; ++i) {
        if (s[i] == c) return s + i;
      }
      return nullptr;
    }
    return static_cast<const char*>(std::memchr(s + done, c, n - done));
  } else {
    return static_cast<const char*>(std::memchr(s, c, n));
  }
}

[[nodiscard]] inline char* findByte(char* s, char c, std::size_t n) {
  return const_cast<char*>(findByte(static_cast<const char*>(s), c, n));
}

}  // namespace brevio::xml
