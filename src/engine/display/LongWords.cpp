#include "engine/display/LongWords.h"

namespace engine {

namespace {

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool breaksAt(std::string_view text, std::size_t i) {
  const char c = text[i];
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || text.substr(i, 3) == kZeroWidthSpace;
}

}  // namespace

std::string withBreaksInLongWords(std::string_view text) {
  std::string out;
  std::size_t copied = 0;  // text before this is in `out`
  std::size_t run = 0;     // bytes since the last break opportunity
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (breaksAt(text, i)) {
      run = 0;
      continue;
    }
    if (run >= kLongestUnbrokenRun && !isContinuationByte(text[i])) {
      out.append(text.substr(copied, i - copied));
      out.append(kZeroWidthSpace);
      copied = i;
      run = 0;
    }
    ++run;
  }
  if (copied == 0) return std::string(text);
  out.append(text.substr(copied));
  return out;
}

}  // namespace engine
