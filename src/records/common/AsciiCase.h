#pragma once
// Letter case of the ASCII letters in a text; every other byte, UTF-8 included, stays as it is.
// The story detail and the news article change case the same way.

#include <string>
#include <string_view>

namespace brevio {

// `text` with a to z made capitals.
[[nodiscard]] inline std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// `text` in small letters but for its first byte, made a capital when it is a letter.
[[nodiscard]] inline std::string sentenceCaseAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
    text.front() = static_cast<char>(text.front() - 'a' + 'A');
  }
  return text;
}

// Whether `text` starts with `prefix` (written in small letters) in either case.
[[nodiscard]] inline bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace brevio
