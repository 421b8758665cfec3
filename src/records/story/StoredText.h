#pragma once
// The stored-text form of the favourites store: every apostrophe of a stored title or text is
// held as "#", and whatever shows such a title or text turns each "#" back into an apostrophe.

#include <string>
#include <string_view>

namespace brevio {

// Every apostrophe as "#", the form in which titles and texts are stored.
[[nodiscard]] std::string toStoreForm(std::string_view text);
// Every "#" as an apostrophe, for showing a stored title or text.
[[nodiscard]] std::string fromStoreForm(std::string_view text);

}  // namespace brevio
