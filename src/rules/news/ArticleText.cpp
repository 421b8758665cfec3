#include "rules/news/ArticleText.h"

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

}  // namespace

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
  if (!link || link->empty()) return std::nullopt;
  std::string address = articleWebLink(*link);
  // Only a web page goes to the system browser; any other scheme gets no button.
  if (!startsWithNoCase(address, "http://") && !startsWithNoCase(address, "https://")) {
    return std::nullopt;
  }
  return address;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; seen < count && at < text.size(); ++seen) {
    at += characterLength(text, at);
  }
  return text.substr(0, at);
}

}  // namespace brevio
