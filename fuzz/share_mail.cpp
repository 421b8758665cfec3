// Fuzzes the builders of the addresses and messages the share menu hands to other apps (the mail
// composer's mailto: address, the Twitter web intent page): any title, text and address give a
// result without a crash, and every encoded part holds nothing but unreserved characters and
// well-formed percent escapes (the intent page's query: no byte that separates or breaks), so no
// input can add a header, a parameter or a line of its own.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/native/MailtoAddress.h"
#include "rules/share/ShareMessages.h"

namespace {

using fuzzcheck::check;

bool onlyEncoded(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') continue;
    if (c != '%' || i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      return false;
    }
    i += 2;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input holds up to four parts, split at NUL bytes: title, address, text, recipient.
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::string_view parts[4];
  std::string_view rest = all;
  for (std::string_view& part : parts) {
    const auto nul = rest.find('\0');
    part = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  }
  const auto& [title, url, text, to] = parts;

  check(onlyEncoded(engine::mailtoEncode(all)));
  const std::string subject = brevio::emailSubject(title);
  const brevio::SharedStory story{std::string(title), std::string(url), std::string(text),
                                  std::string(title) + "\n\n"};
  const std::string body = brevio::emailBody(story);
  const std::string mailto = engine::mailtoAddress(to, subject, body);
  check(mailto.rfind("mailto:", 0) == 0);
  // After "mailto:" come the encoded recipient and, each after its own "?" or "&", the subject
  // and the body: there is no other "?", "&" or "=" for an input to have made.
  std::size_t separators = 0;
  for (const char c : std::string_view(mailto).substr(7)) separators += c == '?' || c == '&';
  check(separators <= 2);

  // The intent page's query: no byte that ends a parameter, starts another or breaks a line.
  const std::string tweet = brevio::twitterMessage(title, url);
  const std::string query = brevio::twitterQueryEncode(tweet);
  for (const char c : query) {
    const auto u = static_cast<unsigned char>(c);
    check(c != '&' && c != '=' && c != ' ' && u >= 32 && u != 127);
  }
  (void)brevio::facebookMessage(title, url);
  const std::string intent = brevio::twitterIntentAddress("https://twitter.example/intent", tweet);
  check(intent.size() >= query.size() && intent.find('&') == std::string::npos);
  (void)brevio::twitterRoute(title, url);
  return 0;
}
