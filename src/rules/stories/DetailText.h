#pragma once
// The texts of the story detail view, worked out once when the view opens, from a feed story or
// a favourite row. Phone and tablet views share these rules; each only lays the texts out.
//
// Lengths ("the first 12 characters") count UTF-8 characters, so a cut never splits one.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "records/story/Story.h"
#include "rules/stories/Favourites.h"

namespace brevio {

inline constexpr std::string_view kNoTitle = "No Title";
inline constexpr std::string_view kNoTextBody = "Im sorry, but this item has no text.";
inline constexpr std::string_view kExpiryPrefix = "Expiry Date: ";
inline constexpr std::string_view kNoEmailLabel = "None";
inline constexpr std::string_view kPaidLabel = "PAID";
inline constexpr std::string_view kUnpaidLabel = "UNPAID";
inline constexpr std::string_view kStoryPagePath = "/brevio/post/";
inline constexpr std::string_view kEmailSubjectPrefix = "Velmora Brevio Post: ";
inline constexpr std::string_view kTelScheme = "tel:";
inline constexpr std::string_view kSelectedStoryCatNone = "none";

// Fixed labels of the view's body.
inline constexpr std::string_view kContactDetailsLabel = "Contact Details";
inline constexpr std::string_view kShareThisLabel = "Share This";
inline constexpr std::string_view kShareRowLabel = "Share";

// The star's images: a favourite, and not one.
inline constexpr std::string_view kStarOnImage = "images/star.png";
inline constexpr std::string_view kStarOffImage = "images/star2.png";

// The phone row's alerts.
inline constexpr std::string_view kCallAlertTitle = "Alert";
inline constexpr std::string_view kCallAlertOk = "OK";
inline constexpr std::string_view kCallAlertCancel = "Cancel";
inline constexpr std::string_view kTabletCallMessage =
    "We're sorry but ringing numbers is not supported on tablets.";

// Where the view was opened and what it needs beyond the record.
struct DetailContext {
  int categoryIndex = 0;  // 1 to 7: the list the story was tapped in
  std::string_view selectedStoryCat = kSelectedStoryCatNone;  // the tapped row's story letter
  std::string_view storyPageBase;  // the maker's web host, "http://name[:port]"
};

struct DetailTexts {
  std::optional<std::string> storyId;   // a favourite's storyID, a feed story's id
  std::string pageAddress;              // storyPageBase + "/brevio/post/" + story id
  std::string plainTitle;               // the title, or "No Title", with apostrophes restored
  std::string headerTitlePhone;         // upper case, 12 characters and "..."
  std::string headerTitleTablet;        // upper case, cut to 28 and "..." only when longer
  std::string heading;                  // the title in sentence case and two line breaks
  std::string bodyText;                 // the text, or the no-text sentence
  std::string expiryText;               // "7-5-2013", "None" or "none"
  std::string expiryLine;               // "Expiry Date: " + expiryText
  std::optional<std::string> payLabel;  // "PAID" / "UNPAID" on the Jobs list only

  // The favourites key the star stores; absent when the view shows no star (the Favourites list,
  // or a story without an id, which could never be found again to be removed).
  std::optional<std::string> favouritesKey;

  std::optional<std::string> emailAddress;  // absent: the e-mail row does nothing
  std::string emailLabel;                   // the address, shortened, or "None"
  std::string emailSubject;                 // "Velmora Brevio Post: " + heading

  std::optional<std::string> phoneNumber;  // absent: no phone row
  std::string telAddress;                  // "tel:" + number, when there is one
  std::string callPrompt;                  // "Are you sure you wish to call " + number + "?"

  std::optional<std::string> webAddress;  // absent: no web site row
  std::string webLabel;                   // the address, shortened
  std::string webOpenAddress;             // what the system browser is asked to open

  [[nodiscard]] bool showsStar() const { return favouritesKey.has_value(); }
};

// All the texts of the view for a story of a category list, the Latest list or the day list.
[[nodiscard]] DetailTexts detailTexts(const Story& story, const DetailContext& context);
// The same for a row of the Favourites list ("none" standing for a missing value).
[[nodiscard]] DetailTexts detailTexts(const Favourite& favourite, const DetailContext& context);
// The same for either, as a detail view holds its record.
[[nodiscard]] inline DetailTexts detailTexts(const std::variant<Story, Favourite>& record,
                                             const DetailContext& context) {
  return std::visit([&](const auto& r) { return detailTexts(r, context); }, record);
}

// The single rules behind detailTexts.

// The title, or "No Title" when it is missing or empty, with every "#" turned into an apostrophe.
[[nodiscard]] std::string plainTitle(const std::optional<std::string>& title);
// The plain title with a to z in upper case, its first 12 characters followed by "...".
[[nodiscard]] std::string headerTitlePhone(std::string_view plain);
// The plain title with a to z in upper case, cut to 28 characters and "..." when longer than 28.
[[nodiscard]] std::string headerTitleTablet(std::string_view plain);
// "No Title" for a missing title or "none"; else the title with A to Z in lower case and a first
// letter a to z raised; then two line breaks, and every "#" as an apostrophe.
[[nodiscard]] std::string headingText(const std::optional<std::string>& title);
// The text, or the no-text sentence when it is missing or "none", with "#" as apostrophes.
[[nodiscard]] std::string bodyText(const std::optional<std::string>& text);
// The expiry date as day-month-year without leading zeros; "None" for a missing field or the
// server's empty date, "none" as stored; a text of another form is shown as it is.
[[nodiscard]] std::string expiryText(const std::optional<std::string>& expiryDate);
// "PAID" for payment type 1 and "UNPAID" for 2, read as numbers, on list 4 only.
[[nodiscard]] std::optional<std::string> payLabel(int categoryIndex,
                                                  const std::optional<std::string>& paymentType);
// The key the star stores for a story opened on this list; nullopt on the Favourites list or an
// index outside 1 to 7. The Latest list takes it from the tapped row's story letter.
[[nodiscard]] std::optional<std::string> favouritesKeyFor(int categoryIndex,
                                                          std::string_view selectedStoryCat);
// The contact address: `email` when there is no `contact_email` field, none when `contact_email`
// is empty, else `contact_email`; a missing value or "none" is no address.
[[nodiscard]] std::optional<std::string> emailAddress(
    const std::optional<std::string>& contactEmail, const std::optional<std::string>& email);
// The address, or its first 20 characters and "..." when longer than 23; "None" without one.
[[nodiscard]] std::string emailLabel(const std::optional<std::string>& address);
// A phone number or web address: present, and neither empty nor "none".
[[nodiscard]] std::optional<std::string> contactValue(const std::optional<std::string>& field);
// The web address, or its first 20 characters and "..." when longer than 26.
[[nodiscard]] std::string webLabel(std::string_view address);
// The address the browser opens: unchanged when it begins with "http://" or "https://" (in any
// case), else with "http://" in front, so no other scheme reaches the browser.
[[nodiscard]] std::string webOpenAddress(std::string_view address);
// storyPageBase + "/brevio/post/" + the id, the id percent-encoded as one path segment; a story
// without an id gets the bare "/brevio/post/" address.
[[nodiscard]] std::string storyPageAddress(std::string_view storyPageBase,
                                           const std::optional<std::string>& storyId);
// "Are you sure you wish to call " + number + "?"
[[nodiscard]] std::string callPrompt(std::string_view number);

}  // namespace brevio
