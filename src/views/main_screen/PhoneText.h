#pragma once
// Text measures the phone rows need beyond what a text object reports.

#include <string>

#include "engine/display/Text.h"

namespace brevio {

// The width of the last line of `text` wrapped to `style.wrapWidth` at word boundaries (the
// whole width when the style does not wrap), so that a count can stand right after it.
[[nodiscard]] double lastLineWidth(const std::string& text, const engine::TextStyle& style);

// `text` as it fits on one line of `style.wrapWidth` points: whole when it fits, otherwise cut
// after its last word that fits, followed by "..." (a single word too long for the line is cut
// by characters, never inside a UTF-8 character). Line breaks and tabs become single spaces. A
// row title that would wrap then never loses its end silently to the box's clip.
[[nodiscard]] std::string fitOnOneLine(const std::string& text, const engine::TextStyle& style);

// `text` as it fits on one line of `style.wrapWidth` points, cut by characters: whole when it
// fits (and `cutAlready` is false), otherwise its longest head of whole UTF-8 characters that
// fits with "..." behind it. `cutAlready` says the text is the head of a longer one, so it gets
// the dots in any case.
[[nodiscard]] std::string fitCharactersOnOneLine(const std::string& text,
                                                 const engine::TextStyle& style,
                                                 bool cutAlready = false);

// `text` as it fits on `lines` lines of `style.wrapWidth` points, wrapped as the text box wraps
// it: whole when it fits, otherwise cut after its last word that fits with "..." behind it (by
// characters when not even the first word does). One line is `fitOnOneLine`. A title box of
// that many lines then shows no slice of a further line at its bottom.
[[nodiscard]] std::string fitOnLines(const std::string& text, const engine::TextStyle& style,
                                     int lines);

// The height of one line of text in `style`.
[[nodiscard]] double lineHeight(const engine::TextStyle& style);

// The height of a title box of `nominal` points scaled by the button scale `yScale`, that shows
// up to `lines` lines: never less than those lines, since the box clips what it holds and a
// screen stretched more in y than in x shrinks the box but not the text.
[[nodiscard]] double titleBoxHeight(const engine::TextStyle& style, double nominal, double yScale,
                                    int lines);

}  // namespace brevio
