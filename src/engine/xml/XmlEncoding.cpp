#include "engine/xml/XmlEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

namespace brevio::xml {

namespace {

// A declaration stands at the very start and is short; a longer head is not one.
constexpr std::size_t kDeclarationReach = 512;

bool isDeclSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value of the declaration's encoding pseudo-attribute, when there is one.
std::optional<std::string> declaredEncoding(std::string_view text) {
  if (!text.starts_with("<?xml")) return std::nullopt;
  const std::string_view head = text.substr(0, std::min(text.size(), kDeclarationReach));
  const std::size_t end = head.find("?>");
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view declaration = head.substr(0, end);
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return std::nullopt;
  at += std::string_view("encoding").size();
  while (at < declaration.size() && isDeclSpace(declaration[at])) ++at;
  if (at >= declaration.size() || declaration[at] != '=') return std::nullopt;
  ++at;
  while (at < declaration.size() && isDeclSpace(declaration[at])) ++at;
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) {
    return std::nullopt;
  }
  const char quote = declaration[at];
  const std::size_t close = declaration.find(quote, at + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(declaration.substr(at + 1, close - at - 1));
}

// Encodings whose text the reader reads as it is. A file whose declaration could be read as ASCII
// is not in UTF-16 or UTF-32, whatever it says, so those are left alone too.
bool readAsItIs(const std::string& encoding) {
  std::string lower = encoding;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower.empty() || lower == "utf-8" || lower == "utf8" || lower == "us-ascii" ||
         lower == "ascii" || lower.starts_with("utf-16") || lower.starts_with("utf-32") ||
         lower.starts_with("ucs");
}

void appendLatin1(std::string& out, unsigned char b) {
  if (b < 0x80) {
    out.push_back(static_cast<char>(b));
    return;
  }
  out.push_back(static_cast<char>(0xC0 | (b >> 6)));
  out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
}

// XML's form of an encoding name: a letter, then letters, digits, ".", "_" and "-". Only such a
// name reaches iconv, so a feed cannot pass it options ("//IGNORE") or anything path-like.
bool isEncodingName(std::string_view name) {
  const auto letter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
  if (name.empty() || !letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

}  // namespace

std::string utf8Document(std::string text) {
  const std::optional<std::string> encoding = declaredEncoding(text);
  if (!encoding || !isEncodingName(*encoding) || readAsItIs(*encoding)) return text;
  iconv_t cd = iconv_open("UTF-8", encoding->c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;

  std::string out;
  out.reserve(text.size() + text.size() / 8);
  char buffer[16 * 1024];
  char* in = text.data();
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    const std::size_t r = iconv(cd, &in, &inLeft, &to, &toLeft);
    const int error = errno;
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    if (r != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    // A byte the encoding does not define, or a sequence cut off at the end: keep the byte.
    appendLatin1(out, static_cast<unsigned char>(*in));
    ++in;
    --inLeft;
  }
  // A stateful encoding may still owe the bytes that end its last shift.
  char* to = buffer;
  std::size_t toLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &to, &toLeft);
  out.append(buffer, static_cast<std::size_t>(to - buffer));
  iconv_close(cd);
  return out;
}

}  // namespace brevio::xml
