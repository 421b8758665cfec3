#include "views/main_screen/PhoneText.h"

#include <algorithm>
#include <vector>

#include "engine/display/Fonts.h"

namespace brevio {

namespace {

double oneLineWidth(const std::string& text, engine::TextStyle style) {
  style.wrapWidth = 0;
  double w = 0, h = 0;
  engine::Fonts::instance().measure(text, style, &w, &h);
  return w;
}

// A one-line text cannot show a line break: each run of line breaks and tabs stands as one space,
// so that what follows a break is not lost to the line's clip.
std::string onOneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inBreak = false;
  for (const char c : text) {
    const bool isBreak = c == '\n' || c == '\r' || c == '\t';
    if (isBreak && !inBreak) out += ' ';
    if (!isBreak) out += c;
    inBreak = isBreak;
  }
  return out;
}

}  // namespace

double lastLineWidth(const std::string& text, const engine::TextStyle& style) {
  if (style.wrapWidth <= 0) return oneLineWidth(text, style);
  // Greedy word wrap, as the text box does: a line takes words while they fit.
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(pos, end - pos);
    const std::string tried = line.empty() ? word : line + " " + word;
    if (!line.empty() && oneLineWidth(tried, style) > style.wrapWidth) {
      line = word;
    } else {
      line = tried;
    }
    pos = end + 1;
  }
  return std::min(oneLineWidth(line, style), style.wrapWidth);
}

std::string fitOnOneLine(const std::string& original, const engine::TextStyle& style) {
  const std::string text = onOneLine(original);
  if (style.wrapWidth <= 0 || oneLineWidth(text, style) <= style.wrapWidth) return text;
  const auto fits = [&](const std::string& head) {
    return oneLineWidth(head + "...", style) <= style.wrapWidth;
  };
  // The longest run of whole words that fits with the dots.
  std::string best;
  for (std::size_t space = text.find(' '); space != std::string::npos;
       space = text.find(' ', space + 1)) {
    const std::string head = text.substr(0, space);
    if (!fits(head)) break;
    best = head;
  }
  if (!best.empty()) return best + "...";
  // No word fits whole: as many characters of the first as fit.
  return fitCharactersOnOneLine(text, style, true);
}

std::string fitCharactersOnOneLine(const std::string& text, const engine::TextStyle& style,
                                   bool cutAlready) {
  const auto fits = [&](const std::string& head) {
    return style.wrapWidth <= 0 || oneLineWidth(head, style) <= style.wrapWidth;
  };
  if (!cutAlready && fits(text)) return text;
  std::size_t end = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (!fits(text.substr(0, i) + "...")) break;
    end = i;
  }
  return text.substr(0, end) + "...";
}

std::string fitOnLines(const std::string& text, const engine::TextStyle& style, int lines) {
  if (lines <= 1) return fitOnOneLine(text, style);
  if (style.wrapWidth <= 0) return text;
  // Fewer than lines + 1 lines: line heights vary a little with the fonts a text falls back on.
  const double limit = (lines + 0.5) * lineHeight(style);
  const auto fits = [&](const std::string& candidate) {
    double w = 0, h = 0;
    engine::Fonts::instance().measure(candidate, style, &w, &h);
    return h <= limit;
  };
  if (fits(text)) return text;
  // The heads that can end a cut: before each space, else after each whole UTF-8 character.
  std::vector<std::size_t> ends;
  for (std::size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1)) {
    if (i > 0) ends.push_back(i);
  }
  const auto longestFitting = [&](const std::vector<std::size_t>& candidates) -> std::size_t {
    // A longer head takes at least as many lines, so the ones that fit come first.
    std::size_t lo = 0, hi = candidates.size();
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (fits(text.substr(0, candidates[mid]) + "...")) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return lo == 0 ? 0 : candidates[lo - 1];
  };
  std::size_t end = longestFitting(ends);
  if (end == 0) {
    std::vector<std::size_t> chars;
    for (std::size_t i = 1; i < text.size(); ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) chars.push_back(i);
    }
    end = longestFitting(chars);
  }
  return text.substr(0, end) + "...";
}

double lineHeight(const engine::TextStyle& style) {
  engine::TextStyle one = style;
  one.wrapWidth = 0;
  double w = 0, h = 0;
  engine::Fonts::instance().measure("Ag", one, &w, &h);
  return h;
}

double titleBoxHeight(const engine::TextStyle& style, double nominal, double yScale, int lines) {
  return std::max(nominal * yScale, lines * lineHeight(style));
}

}  // namespace brevio
