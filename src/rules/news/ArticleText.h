#pragma once
// The texts of the news article view, worked out once when it opens from a news item: the header
// title, the heading, the plain text made from the item's HTML description, and the web link.
// Phone and tablet share these rules; each view only lays the texts out.
//
// Character counts are counts of UTF-8 characters: a cut never splits a well-formed sequence (a
// byte that is not part of one, as the XML reader may leave from a numeric reference, counts as
// one character of its own).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brevio {

inline constexpr std::string_view kArticleNoTitle = "No Title";
inline constexpr std::string_view kArticleNoText = "Im sorry, but this item has no text.";
inline constexpr std::string_view kArticleWebsiteButton = "View on our website?";
inline constexpr std::size_t kPhoneArticleTitleCharacters = 12;
inline constexpr std::size_t kTabletArticleTitleCharacters = 28;

// One step of the description's clean-up. A literal step replaces every occurrence of `search`,
// left to right without overlaps, by `replace`. The tag step removes every tag: "<", a letter A to
// Z or a to z or "/", any run of characters other than ">", then ">".
struct ArticleCleanupStep {
  enum class Kind { literal, tag };
  Kind kind = Kind::literal;
  std::string_view search;
  std::string_view replace;
};

// The 27 steps, applied one after the other, each to the whole text the step before left. The
// line-break tag is turned into a line break before the tag step would remove it; curly quotes,
// non-breaking spaces and ampersands are dropped; replacements are UTF-8.
inline constexpr std::array<ArticleCleanupStep, 27> kArticleCleanup = {{
    {ArticleCleanupStep::Kind::literal, "<em>", ""},
    {ArticleCleanupStep::Kind::literal, "<br />", "\n"},
    {ArticleCleanupStep::Kind::literal, "</em>", ""},
    {ArticleCleanupStep::Kind::literal, "&rdquo;", ""},
    {ArticleCleanupStep::Kind::literal, "&rsquo;", ""},
    {ArticleCleanupStep::Kind::literal, "&ndash;", "-"},
    {ArticleCleanupStep::Kind::literal, "&ldquo;", ""},
    {ArticleCleanupStep::Kind::literal, "&lsquo;", ""},
    {ArticleCleanupStep::Kind::literal, "&hellip;", "..."},
    {ArticleCleanupStep::Kind::literal, "<strong>", ""},
    {ArticleCleanupStep::Kind::literal, "</strong>", ""},
    {ArticleCleanupStep::Kind::literal, "</a>", ""},
    {ArticleCleanupStep::Kind::literal, "&nbsp;", ""},
    {ArticleCleanupStep::Kind::literal, "&amp;", ""},
    {ArticleCleanupStep::Kind::tag, "", ""},
    {ArticleCleanupStep::Kind::literal, "&pound;", "\u00A3"},   // £
    {ArticleCleanupStep::Kind::literal, "&#9679;;", "\u2022"},  // •
    {ArticleCleanupStep::Kind::literal, "&aacute;", "\u00E1"},  // á
    {ArticleCleanupStep::Kind::literal, "&agrave;", "\u00E0"},  // à
    {ArticleCleanupStep::Kind::literal, "&eacute;", "\u00E9"},  // é
    {ArticleCleanupStep::Kind::literal, "&egrave;", "\u00E8"},  // è
    {ArticleCleanupStep::Kind::literal, "&uuml;", "\u00FC"},    // ü
    {ArticleCleanupStep::Kind::literal, "&Uuml;", "\u00DC"},    // Ü
    {ArticleCleanupStep::Kind::literal, "&ocirc;", "\u00F4"},   // ô
    {ArticleCleanupStep::Kind::literal, "&ucirc;", "\u00FB"},   // û
    {ArticleCleanupStep::Kind::literal, "&ugrave;", "\u00F9"},  // ù
    {ArticleCleanupStep::Kind::literal, "&igrave;", "\u00EC"},  // ì
}};

// The description after the 27 clean-up steps, exactly as if each ran over the whole text in
// turn (what one step leaves or joins is what the next one sees), in one pass over the text:
// its time is linear in the description's length.
[[nodiscard]] std::string cleanArticleText(std::string_view description);

// A news title as rows and headings show it: the entities the article's text decodes, and
// nothing else of its clean-up (no tag is removed). The clean-up's entity steps run in their
// order, then each decimal ("&#163;") or hexadecimal ("&#xA3;") reference becomes its
// character; a reference to no character (0, a surrogate, past U+10FFFF) stays as it is.
[[nodiscard]] std::string decodeTitleEntities(std::string_view title);

// The article's text: "Im sorry, but this item has no text." when the description is missing or
// "none", else the cleaned description.
[[nodiscard]] std::string articleBodyText(const std::optional<std::string>& description);

// "No Title" and two line breaks when the title is missing or "none"; else the title with A to Z
// in lower case and a first letter a to z raised, and two line breaks. Nothing else is cleaned.
[[nodiscard]] std::string articleHeading(const std::optional<std::string>& title);

// The header's title: the title ("No Title" when missing or "none") with a to z in upper case,
// its first `characters` characters, and "..." always.
[[nodiscard]] std::string articleHeaderTitle(const std::optional<std::string>& title,
                                             std::size_t characters);

// The link with every "00000000" (left to right, without overlaps) replaced by "quenwick/".
[[nodiscard]] std::string articleWebLink(std::string_view link);

// What the "View on our website?" button opens: the link, without the white space around it,
// after the "00000000" rule, when that is not empty and is an http or https address (scheme in
// any case); nullopt means no button.
[[nodiscard]] std::optional<std::string> articleButtonLink(const std::optional<std::string>& link);

// `text` without the white space (space, tab, line breaks) before and after it. Feeds that put
// each value on its own indented lines keep that space in the item, as the reader must; what
// shows or checks a value trims it.
[[nodiscard]] std::string_view trimmedSpace(std::string_view text);

// The first `count` characters of `text` (all of it when shorter), never splitting a well-formed
// UTF-8 sequence.
[[nodiscard]] std::string_view firstCharacters(std::string_view text, std::size_t count);

}  // namespace brevio
