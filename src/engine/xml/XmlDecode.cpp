#include "engine/xml/XmlDecode.h"

#include "engine/xml/XmlBytes.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace brevio::xml {

namespace {

// Past the largest code point; a longer run of digits stays here instead of overflowing.
constexpr std::uint32_t kBeyondUnicode = 0x110000;
// Any decimal number this large is removed; the cap only keeps the arithmetic in range.
constexpr std::uint32_t kDecimalCap = 10'000'000;

int hexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const unsigned char lower = c | 0x20;
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// Writes `cp` as UTF-8; code points that no character has become U+FFFD. Returns the length.
std::size_t writeUtf8(char* out, std::uint32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp >= kBeyondUnicode) cp = 0xFFFD;
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

std::size_t writeBytes(char* out, std::string_view bytes) {
  std::memcpy(out, bytes.data(), bytes.size());
  return bytes.size();
}

// A hexadecimal reference has a byte form up to FF; above, it becomes its character.
std::size_t writeHexReference(char* out, std::uint32_t value) {
  if (value <= 0xFF) {
    out[0] = static_cast<char>(value);
    return 1;
  }
  return writeUtf8(out, value);
}

std::size_t writeDecimalReference(char* out, std::uint32_t value) {
  switch (value) {
    case 8216:
    case 8217:
    case 8218:
      return writeBytes(out, "'");
    case 8211:
      return writeBytes(out, "-");
    case 8212:
      return writeBytes(out, "--");
    case 8230:
      return writeBytes(out, "...");
    case 8220:
    case 8221:
    case 8222:
      return writeBytes(out, "\"");
    case 8214:
      return writeBytes(out, "(tm)");
    case 8226:
      return writeBytes(out, ".");
    default:
      break;
  }
  if (value >= 1000) return 0;
  if (value < 256) {
    out[0] = static_cast<char>(value);
    return 1;
  }
  return writeUtf8(out, value);
}

// Recognises one reference at s[at] (which is "&"): "&#" or "&#x", digits, ";". On success gives
// its value and the offset just past the ";".
template <bool kHex>
bool readReference(const char* s, std::size_t n, std::size_t at, std::uint32_t& value,
                   std::size_t& end, std::uint64_t& steps) {
  std::size_t i = at + 1;
  if (i >= n || s[i] != '#') return false;
  ++i;
  if constexpr (kHex) {
    if (i >= n || s[i] != 'x') return false;
    ++i;
  }
  const std::size_t digits = i;
  std::uint32_t v = 0;
  for (; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if constexpr (kHex) {
      const int d = hexDigit(c);
      if (d < 0) break;
      v = std::min<std::uint32_t>(v * 16 + static_cast<std::uint32_t>(d), kBeyondUnicode);
    } else {
      if (c < '0' || c > '9') break;
      v = std::min<std::uint32_t>(v * 10 + (c - '0'), kDecimalCap);
    }
  }
  steps += i - at;
  if (i == digits || i >= n || s[i] != ';') return false;
  value = v;
  end = i + 1;
  return true;
}

// One named entity at s[at]; on success gives its character and the offset past its ";".
bool readNamedEntity(const char* s, std::size_t n, std::size_t at, char& out, std::size_t& end) {
  struct Entity {
    std::string_view text;
    char character;
  };
  static constexpr Entity kEntities[] = {
      {"&quot;", '"'}, {"&apos;", '\''}, {"&gt;", '>'}, {"&lt;", '<'}, {"&amp;", '&'}};
  const std::string_view rest(s + at, n - at);
  for (const Entity& e : kEntities) {
    if (rest.starts_with(e.text)) {
      out = e.character;
      end = at + e.text.size();
      return true;
    }
  }
  return false;
}

// One left-to-right pass from `from` (the first "&"), as a global replace would make it: each
// match is replaced and the scan goes on after it, so a replacement is never matched again in
// the same pass. `replace(at, w)` writes the replacement of a match at `at` to text + w and
// returns {matched, bytes written, offset past the match}.
template <typename Replace>
std::size_t replacePass(char* s, std::size_t n, std::size_t from, std::uint64_t& steps,
                        Replace&& replace) {
  std::size_t r = from;
  std::size_t w = from;
  while (r < n) {
    const void* amp = findByte(s + r, '&', n - r);
    const std::size_t a = amp ? static_cast<std::size_t>(static_cast<const char*>(amp) - s) : n;
    steps += a - r;
    if (w != r) std::memmove(s + w, s + r, a - r);
    w += a - r;
    r = a;
    if (r >= n) break;
    std::size_t end = 0;
    const std::size_t written = replace(r, w, end);
    if (end != 0) {
      w += written;
      r = end;
    } else {
      s[w++] = s[r++];
    }
  }
  return w;
}

std::size_t firstAmpersand(const char* s, std::size_t n) {
  const void* amp = findByte(s, '&', n);
  return amp ? static_cast<std::size_t>(static_cast<const char*>(amp) - s) : n;
}

}  // namespace

bool allSpace(std::string_view text, std::uint64_t& steps) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(static_cast<unsigned char>(text[i]))) ++i;
  steps += i;
  return i == text.size();
}

std::size_t decodeInPlace(char* s, std::size_t n, std::uint64_t& steps) {
  std::size_t first = firstAmpersand(s, n);
  steps += first;
  if (first == n) return n;

  n = replacePass(s, n, first, steps, [&](std::size_t at, std::size_t w, std::size_t& end) {
    std::uint32_t v = 0;
    if (!readReference<true>(s, n, at, v, end, steps)) {
      end = 0;
      return std::size_t{0};
    }
    return writeHexReference(s + w, v);
  });
  first = firstAmpersand(s, n);
  n = replacePass(s, n, first, steps, [&](std::size_t at, std::size_t w, std::size_t& end) {
    std::uint32_t v = 0;
    if (!readReference<false>(s, n, at, v, end, steps)) {
      end = 0;
      return std::size_t{0};
    }
    return writeDecimalReference(s + w, v);
  });
  first = firstAmpersand(s, n);
  // The named entities cannot overlap and none of their characters starts another, so one pass
  // gives what five passes in the order quot, apos, gt, lt, amp would: "&amp;lt;" stays "&lt;".
  n = replacePass(s, n, first, steps, [&](std::size_t at, std::size_t w, std::size_t& end) {
    char c = 0;
    if (!readNamedEntity(s, n, at, c, end)) {
      end = 0;
      return std::size_t{0};
    }
    s[w] = c;
    return std::size_t{1};
  });
  return n;
}

void findAttributes(std::string_view text, std::vector<AttributeSpan>& out, std::uint64_t& steps) {
  const char* s = text.data();
  const std::size_t n = text.size();
  std::size_t window = 0;  // a name cannot reach back into the attribute before
  std::size_t pos = 0;
  while (pos < n) {
    const void* eq = findByte(s + pos, '=', n - pos);
    if (!eq) {
      steps += n - pos;
      return;
    }
    const std::size_t e = static_cast<std::size_t>(static_cast<const char*>(eq) - s);
    steps += e - pos;
    pos = e + 1;
    std::size_t nameBegin = e;
    while (nameBegin > window && isAlnum(static_cast<unsigned char>(s[nameBegin - 1]))) {
      --nameBegin;
    }
    steps += e - nameBegin;
    if (nameBegin == e || e + 1 >= n || (s[e + 1] != '"' && s[e + 1] != '\'')) continue;
    const void* close = findByte(s + e + 2, s[e + 1], n - e - 2);
    if (!close) {
      steps += n - e - 2;
      continue;
    }
    const std::size_t c = static_cast<std::size_t>(static_cast<const char*>(close) - s);
    steps += c - e - 2;
    out.push_back({nameBegin, e, e + 2, c});
    window = c + 1;
    pos = c + 1;
  }
}

}  // namespace brevio::xml
