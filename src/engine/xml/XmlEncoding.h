#pragma once
// The text of a feed file as UTF-8, which is what the XML reader and everything after it reads.
// Many feeds are still written in ISO-8859-1 or windows-1252 and say so in their XML declaration;
// their accented letters and curly quotes would otherwise reach the screen as broken characters.

#include <string>

namespace brevio::xml {

// `text` converted to UTF-8 from the encoding its XML declaration names. A document without a
// declaration, with a UTF-8 byte order mark, declared UTF-8 or US-ASCII, or declared in an encoding
// this system cannot convert, is returned as it is. A byte the named encoding does not define
// becomes the character with that byte's number, so nothing of the text is lost.
[[nodiscard]] std::string utf8Document(std::string text);

}  // namespace brevio::xml
