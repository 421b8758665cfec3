#pragma once
// The bound on what one text of a page shows. A story or news text may come from a reply of up
// to 16 MB; laying out and painting all of it would take the app to gigabytes and freeze it for
// seconds, and nobody reads that far down a phone's page. A longer text is shown up to the bound
// and says where it is cut.

#include <cstddef>
#include <string>
#include <string_view>

namespace brevio {

inline constexpr std::size_t kShownTextBytes = 64u * 1024u;
// A list row's title shows a few lines at most.
inline constexpr std::size_t kRowTitleBytes = 1024u;
inline constexpr std::string_view kTextCutLine =
    "\n\n(The text is longer than this page shows: it is cut here.)";

// The longest start of `text` of at most `maxBytes` bytes that does not split a UTF-8 character.
[[nodiscard]] inline std::string_view utf8Start(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  // Back over continuation bytes (10xxxxxx) to the start of the character the bound falls in.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// `text` as a page shows it: whole up to kShownTextBytes, else its start and kTextCutLine.
[[nodiscard]] inline std::string shownText(std::string text) {
  if (text.size() <= kShownTextBytes) return text;
  text.resize(utf8Start(text, kShownTextBytes).size());
  text.append(kTextCutLine);
  return text;
}

// The same for a text that `form` turns into what is shown, without changing its length much
// (cases, stored forms): only the start that is shown is turned.
template <class Form>
[[nodiscard]] std::string shownText(std::string_view text, Form&& form) {
  std::string shown = form(utf8Start(text, kShownTextBytes));
  if (text.size() > kShownTextBytes) shown.append(kTextCutLine);
  return shown;
}

}  // namespace brevio
