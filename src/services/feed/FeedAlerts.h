#pragma once
// The two alerts of the story feed service.

namespace brevio {

inline constexpr const char* kAlertTitle = "Alert";
// Alert A: nothing to show at all; its button sends the request again.
inline constexpr const char* kNoConnectionMessage =
    "No internet connection was found, please make sure you are connected and try again.";
inline constexpr const char* kRetryButton = "Retry";
// Alert B: the reply had nothing for the chosen regions; the cached feed is shown instead.
inline constexpr const char* kNothingFoundMessage =
    "No information was found for your chosen regions or no new stories could be found, please "
    "try again soon or try changing your preferences.";
inline constexpr const char* kOkButton = "OK";

}  // namespace brevio
