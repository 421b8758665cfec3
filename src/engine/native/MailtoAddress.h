#pragma once
// A "mailto:" address (RFC 6068) for a mail composer that the platform has not got: the
// window hands it to the desktop's mail program.

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes everything but RFC 3986's unreserved characters; line ends become CRLF, as
// RFC 6068 asks of a body.
[[nodiscard]] std::string mailtoEncode(std::string_view text);
// "mailto:" + the encoded recipient + "?subject=...&body=..." (each part only when not empty).
[[nodiscard]] std::string mailtoAddress(std::string_view to, std::string_view subject,
                                        std::string_view body);

}  // namespace engine
