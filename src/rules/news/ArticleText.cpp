#include "rules/news/ArticleText.h"

#include <cstdint>
#include <utility>

#include "records/common/AsciiCase.h"
#include "records/common/ShownText.h"

namespace brevio {

namespace {

constexpr std::string_view kMissingValue = "none";
constexpr std::string_view kLineBreaks = "\n\n";
constexpr std::string_view kEllipsis = "...";
constexpr std::string_view kLinkMarker = "00000000";
constexpr std::string_view kLinkMarkerReplacement = "quenwick/";

bool isMissing(const std::optional<std::string>& field) {
  return !field || *field == kMissingValue;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `at`, or 1 for a byte that starts none.
std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  if (at + length > text.size()) return 1;
  const auto second = static_cast<unsigned char>(text[at + 1]);
  if (second < low || second > high) return 1;
  for (std::size_t k = 2; k < length; ++k) {
    if (!isContinuation(static_cast<unsigned char>(text[at + k]))) return 1;
  }
  return length;
}

void replaceEvery(std::string& text, std::string_view search, std::string_view replace) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(search, from)) != std::string::npos;) {
    out.append(text, from, at - from).append(replace);
    from = at + search.size();
  }
  if (from == 0) return;
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character of the reference "&#...;" at text[at], and the reference's length; nullopt when
// none stands there or it names no character.
std::optional<std::pair<std::uint32_t, std::size_t>> numericReference(std::string_view text,
                                                                     std::size_t at) {
  constexpr std::size_t kMostDigits = 8;  // more than any character needs
  std::size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const std::size_t digitsFrom = i;
  std::uint32_t c = 0;
  for (; i < text.size() && i - digitsFrom < kMostDigits; ++i) {
    const char d = text[i];
    int value = -1;
    if (d >= '0' && d <= '9') value = d - '0';
    if (hex && d >= 'a' && d <= 'f') value = d - 'a' + 10;
    if (hex && d >= 'A' && d <= 'F') value = d - 'A' + 10;
    if (value < 0) break;
    c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
  }
  if (i == digitsFrom || i >= text.size() || text[i] != ';') return std::nullopt;
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return std::pair{c, i + 1 - at};
}

}  // namespace

std::string decodeTitleEntities(std::string_view title) {
  std::string text(title);
  for (const ArticleCleanupStep& step : kArticleCleanup) {
    if (step.kind == ArticleCleanupStep::Kind::literal && step.search.starts_with('&')) {
      replaceEvery(text, step.search, step.replace);
    }
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, 2, "&#") == 0) {
      if (const auto reference = numericReference(text, at)) {
        appendUtf8(out, reference->first);
        at += reference->second;
        continue;
      }
    }
    out += text[at++];
  }
  return out;
}

std::string articleBodyText(const std::optional<std::string>& description) {
  if (isMissing(description)) return std::string(kArticleNoText);
  return shownText(cleanArticleText(*description));
}

std::string articleHeading(const std::optional<std::string>& title) {
  if (isMissing(title)) return std::string(kArticleNoTitle).append(kLineBreaks);
  return shownText(*title, [](std::string_view shown) {
           return sentenceCaseAscii(std::string(shown));
         }).append(kLineBreaks);
}

std::string articleHeaderTitle(const std::optional<std::string>& title, std::size_t characters) {
  // Without a title the header says what the heading says.
  return upperAscii(firstCharacters(isMissing(title) ? kArticleNoTitle : *title, characters))
      .append(kEllipsis);
}

std::string articleWebLink(std::string_view link) {
  std::string out;
  out.reserve(link.size());
  std::size_t from = 0;
  for (std::size_t at; (at = link.find(kLinkMarker, from)) != std::string_view::npos;) {
    out.append(link.substr(from, at - from)).append(kLinkMarkerReplacement);
    from = at + kLinkMarker.size();
  }
  return out.append(link.substr(from));
}

std::optional<std::string> articleButtonLink(const std::optional<std::string>& link) {
  if (!link) return std::nullopt;
  const std::string_view trimmed = trimmedSpace(*link);
  if (trimmed.empty()) return std::nullopt;
  std::string address = articleWebLink(trimmed);
  // Only a web page goes to the system browser; any other scheme gets no button.
  if (!startsWithNoCase(address, "http://") && !startsWithNoCase(address, "https://")) {
    return std::nullopt;
  }
  return address;
}

std::string_view trimmedSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; seen < count && at < text.size(); ++seen) {
    at += characterLength(text, at);
  }
  return text.substr(0, at);
}

}  // namespace brevio
