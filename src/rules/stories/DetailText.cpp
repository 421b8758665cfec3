#include "rules/stories/DetailText.h"

#include <charconv>
#include <cstddef>

#include "records/common/AsciiCase.h"
#include "records/common/ShownText.h"
#include "records/story/CategoryCode.h"
#include "records/story/DateText.h"
#include "records/story/StoredText.h"

namespace brevio {

namespace {

constexpr std::string_view kEllipsis = "...";
constexpr std::string_view kMissingValue = "none";
constexpr std::string_view kLineBreaks = "\n\n";
constexpr std::size_t kPhoneTitleLength = 12;
constexpr std::size_t kTabletTitleLength = 28;
constexpr std::size_t kEmailLabelLimit = 23;
constexpr std::size_t kWebLabelLimit = 26;
constexpr std::size_t kShortLabelLength = 20;
constexpr std::string_view kDefaultLatestKey = "funding";

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first `count` UTF-8 characters of `text`, or npos when it has no more.
std::size_t prefixBytes(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++seen) {
    if (seen == count) return at;
    ++at;
    while (at < text.size() && isContinuationByte(text[at])) ++at;
  }
  return std::string_view::npos;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += isContinuationByte(c) ? 0 : 1;
  return count;
}

// The text itself, or its first `keep` characters and "..." when it has more than `limit`.
std::string shortened(std::string_view text, std::size_t limit, std::size_t keep) {
  if (characterCount(text) <= limit) return std::string(text);
  return std::string(text.substr(0, prefixBytes(text, keep))).append(kEllipsis);
}

bool isMissing(const std::optional<std::string>& field) {
  return !field || *field == kMissingValue;
}

// A favourite's "none" stands for an absent value; a feed story's fields pass as they are.
std::optional<std::string> storedValue(const std::string& value) {
  if (value == kMissingValue) return std::nullopt;
  return value;
}

// The text read as a number the way a script runtime would: surrounding blanks and a leading
// "+" allowed, the whole of the rest a decimal number.
std::optional<double> readNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  text.remove_suffix(text.size() - text.find_last_not_of(" \t\r\n") - 1);
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool isUnreservedPathByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string encodedPathSegment(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(segment.size());
  for (const char ch : segment) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreservedPathByte(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

// The fields the view reads, whichever kind of record they come from.
struct DetailRecord {
  std::optional<std::string> storyId;
  std::optional<std::string> title;
  std::optional<std::string> text;
  std::optional<std::string> expiryDate;
  std::optional<std::string> paymentType;
  std::optional<std::string> contactEmail;
  std::optional<std::string> email;
  std::optional<std::string> contactTel;
  std::optional<std::string> contactUrl;
};

DetailTexts textsOf(const DetailRecord& record, const DetailContext& context) {
  DetailTexts out;
  out.storyId = record.storyId;
  out.pageAddress = storyPageAddress(context.storyPageBase, record.storyId);
  out.plainTitle = plainTitle(record.title);
  out.headerTitlePhone = headerTitlePhone(out.plainTitle);
  out.headerTitleTablet = headerTitleTablet(out.plainTitle);
  out.heading = headingText(record.title);
  out.bodyText = bodyText(record.text);
  out.expiryText = expiryText(record.expiryDate);
  out.expiryLine = std::string(kExpiryPrefix).append(out.expiryText);
  out.payLabel = payLabel(context.categoryIndex, record.paymentType);
  if (record.storyId) {
    out.favouritesKey = favouritesKeyFor(context.categoryIndex, context.selectedStoryCat);
  }
  out.emailAddress = emailAddress(record.contactEmail, record.email);
  out.emailLabel = emailLabel(out.emailAddress);
  out.emailSubject = std::string(kEmailSubjectPrefix).append(out.heading);
  out.phoneNumber = contactValue(record.contactTel);
  if (out.phoneNumber) {
    out.telAddress = std::string(kTelScheme).append(*out.phoneNumber);
    out.callPrompt = callPrompt(*out.phoneNumber);
  }
  out.webAddress = contactValue(record.contactUrl);
  if (out.webAddress) {
    out.webLabel = webLabel(*out.webAddress);
    out.webOpenAddress = webOpenAddress(*out.webAddress);
  }
  return out;
}

}  // namespace

DetailTexts detailTexts(const Story& story, const DetailContext& context) {
  DetailRecord record;
  if (story.id && !story.id->empty()) record.storyId = story.id;
  record.title = story.title;
  record.text = story.text;
  record.expiryDate = story.expiry_date;
  record.paymentType = story.payment_type;
  record.contactEmail = story.contact_email;
  record.email = story.email;
  record.contactTel = story.contact_tel;
  record.contactUrl = story.contact_url;
  return textsOf(record, context);
}

DetailTexts detailTexts(const Favourite& favourite, const DetailContext& context) {
  // A favourite keeps no contact e-mail or payment type; its stored "none" values go through
  // the same rules as a feed story's, which is what shows "none" in its expiry line.
  DetailRecord record;
  if (!favourite.storyID.empty()) record.storyId = storedValue(favourite.storyID);
  record.title = favourite.title;
  record.text = favourite.text;
  record.expiryDate = favourite.expiry_date;
  record.email = favourite.email;
  record.contactTel = favourite.contact_tel;
  record.contactUrl = favourite.contact_url;
  return textsOf(record, context);
}

std::string plainTitle(const std::optional<std::string>& title) {
  if (!title || title->empty()) return std::string(kNoTitle);
  return fromStoreForm(*title);
}

std::string headerTitlePhone(std::string_view plain) {
  const std::string upper = upperAscii(plain);
  return upper.substr(0, prefixBytes(upper, kPhoneTitleLength)).append(kEllipsis);
}

std::string headerTitleTablet(std::string_view plain) {
  return shortened(upperAscii(plain), kTabletTitleLength, kTabletTitleLength);
}

std::string headingText(const std::optional<std::string>& title) {
  if (isMissing(title)) return std::string(kNoTitle).append(kLineBreaks);
  return shownText(*title, [](std::string_view shown) {
           return sentenceCaseAscii(fromStoreForm(shown));
         }).append(kLineBreaks);
}

std::string bodyText(const std::optional<std::string>& text) {
  if (isMissing(text)) return std::string(kNoTextBody);
  return shownText(*text, [](std::string_view shown) { return fromStoreForm(shown); });
}

std::string expiryText(const std::optional<std::string>& expiryDate) {
  std::string text = dateText(expiryDate);
  if (text == kEmptyServerDate) return std::string(kNoDateText);
  // courseHeaderText writes a real date as day-month-year and leaves "None", "none" and any
  // text that is not a date as it is.
  return courseHeaderText(text);
}

std::optional<std::string> payLabel(int categoryIndex,
                                    const std::optional<std::string>& paymentType) {
  if (categoryIndex != kJobsIndex || !paymentType) return std::nullopt;
  const auto number = readNumber(*paymentType);
  if (number == 1.0) return std::string(kPaidLabel);
  if (number == 2.0) return std::string(kUnpaidLabel);
  return std::nullopt;
}

std::optional<std::string> favouritesKeyFor(int categoryIndex, std::string_view selectedStoryCat) {
  if (categoryIndex == kLatestIndex) {
    const CategoryCode* code = categoryByLetter(selectedStoryCat);
    if (code && code->favouritesKey) return std::string(*code->favouritesKey);
    return std::string(kDefaultLatestKey);
  }
  if (categoryIndex < 1 || categoryIndex > kLatestIndex) return std::nullopt;
  const CategoryCode* code = categoryByIndex(categoryIndex);
  if (!code || !code->favouritesKey) return std::nullopt;
  return std::string(*code->favouritesKey);
}

std::optional<std::string> emailAddress(const std::optional<std::string>& contactEmail,
                                        const std::optional<std::string>& email) {
  const std::optional<std::string>& chosen = contactEmail ? contactEmail : email;
  if (isMissing(chosen) || chosen->empty()) return std::nullopt;
  return chosen;
}

std::string emailLabel(const std::optional<std::string>& address) {
  if (!address) return std::string(kNoEmailLabel);
  return shortened(*address, kEmailLabelLimit, kShortLabelLength);
}

std::optional<std::string> contactValue(const std::optional<std::string>& field) {
  if (isMissing(field) || field->empty()) return std::nullopt;
  return field;
}

std::string webLabel(std::string_view address) {
  return shortened(address, kWebLabelLimit, kShortLabelLength);
}

std::string webOpenAddress(std::string_view address) {
  if (startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://")) {
    return std::string(address);
  }
  return std::string("http://").append(address);
}

std::string storyPageAddress(std::string_view storyPageBase,
                             const std::optional<std::string>& storyId) {
  if (!storyPageBase.empty() && storyPageBase.back() == '/') storyPageBase.remove_suffix(1);
  std::string address(storyPageBase);
  address.append(kStoryPagePath);
  if (storyId) address.append(encodedPathSegment(*storyId));
  return address;
}

std::string callPrompt(std::string_view number) {
  return std::string("Are you sure you wish to call ").append(number).append("?");
}

}  // namespace brevio
