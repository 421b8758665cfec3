#include "engine/native/MailtoAddress.h"

#include <cctype>

namespace engine {

namespace {
bool unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
void percent(std::string& out, unsigned char c) {
  static const char* hex = "0123456789ABCDEF";
  out += '%';
  out += hex[c >> 4];
  out += hex[c & 15];
}
}  // namespace

std::string mailtoEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      out += "%0D%0A";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      percent(out, c);
    }
  }
  return out;
}

std::string mailtoAddress(std::string_view to, std::string_view subject, std::string_view body) {
  std::string out = "mailto:";
  // The recipient keeps its "@"; everything else that could end the address is encoded.
  for (const char ch : to) {
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c) || c == '@' || c == '+') {
      out += ch;
    } else {
      percent(out, c);
    }
  }
  char sep = '?';
  if (!subject.empty()) {
    out += sep;
    out += "subject=" + mailtoEncode(subject);
    sep = '&';
  }
  if (!body.empty()) {
    out += sep;
    out += "body=" + mailtoEncode(body);
  }
  return out;
}

}  // namespace engine
