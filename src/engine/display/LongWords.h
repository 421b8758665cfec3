#pragma once
// Break opportunities in words too long for any line. Pango, wrapping by word and then by
// character, tries every line of a word longer than the line again from the word's start, so the
// cost of laying out one unbroken word grows with the square of its length: 64 KB of it take 17 s.
// A hostile feed can send exactly that. Giving such a word a zero-width break every
// kLongestUnbrokenRun bytes keeps the cost of a text in step with its size; a word of up to that
// length (any real word, most web addresses) is wrapped by character as before.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kLongestUnbrokenRun = 256;

// `text` with U+200B ZERO WIDTH SPACE put into every run of more than kLongestUnbrokenRun bytes
// that holds no space, tab, line break or zero-width space, at character boundaries only; a text
// without such a run is returned as it is. `text` is valid UTF-8.
[[nodiscard]] std::string withBreaksInLongWords(std::string_view text);

}  // namespace engine
