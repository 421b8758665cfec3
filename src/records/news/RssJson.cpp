#include "records/news/RssJson.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/json/Json.h"

namespace brevio::rss {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return 0;
  return length;
}

// A byte that is not part of a well-formed sequence, as the character with its number.
void appendLatin1(std::string& out, unsigned char b) {
  out.push_back(static_cast<char>(0xC0 | (b >> 6)));
  out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
}

// The length of the leading run of `s` that goes into a JSON string as it is: printable ASCII
// other than the quote and the backslash. Eight bytes at a time, since nearly all of a feed's
// text is such runs.
std::size_t plainRun(const char* s, std::size_t n) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t v = 0;
    std::memcpy(&v, s + i, 8);
    const std::uint64_t quote = v ^ (kOnes * '"');
    const std::uint64_t backslash = v ^ (kOnes * '\\');
    // A high bit set where a byte is 0x80 or above, below 0x20, or zero after the XORs: exact
    // for whether any byte of the word is one of those, which is all that is asked here.
    const std::uint64_t special = (v | ((v - kOnes * 0x20) & ~v) | ((quote - kOnes) & ~quote) |
                                   ((backslash - kOnes) & ~backslash)) &
                                  kHighs;
    if (special != 0) break;
  }
  for (; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
  }
  return i;
}

// Appends `s` as a JSON string literal of its valid UTF-8 form (validUtf8), in one pass.
void appendString(std::string& out, std::string_view s) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t run = plainRun(s.data() + i, s.size() - i);
    out.append(s.data() + i, run);
    i += run;
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const std::size_t length = sequenceLength(s, i);
      if (length > 0) {
        out.append(s.data() + i, length);
        i += length;
      } else {
        appendLatin1(out, c);
        ++i;
      }
      continue;
    }
    ++i;
    engine::appendJsonAsciiEscaped(out, c);
  }
  out.push_back('"');
}

// Writes members of one object at a time into `out`, with the commas between them.
class ObjectWriter {
 public:
  explicit ObjectWriter(std::string& out) : out_(out) { out_.push_back('{'); }
  ~ObjectWriter() { out_.push_back('}'); }
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;

  // The member's name and ":"; its value follows.
  std::string& member(std::string_view name) {
    if (!first_) out_.push_back(',');
    first_ = false;
    appendString(out_, name);
    out_.push_back(':');
    return out_;
  }
  void field(std::string_view name, const std::optional<std::string>& value) {
    if (value) appendString(member(name), *value);
  }

 private:
  std::string& out_;
  bool first_ = true;
};

void appendTable(std::string& out, const XmlTable& table) {
  ObjectWriter o(out);
  for (const auto& [name, value] : table) appendString(o.member(name), value);
}

void appendItem(std::string& out, const RssItem& item) {
  ObjectWriter o(out);
  o.field("title", item.title());
  o.field("link", item.link());
  o.field("pubDate", item.pubDate());
  o.field("description", item.description());
  o.field("author", item.author());
  o.field("comments", item.comments());
  o.field("source", item.source());
  o.field("guid", item.guid());
  o.field("dc_creator", item.dc_creator());
  o.field("content_encoded", item.content_encoded());
  std::string& enclosures = o.member("enclosures");
  enclosures.push_back('[');
  bool first = true;
  for (const XmlTable& e : item.enclosures()) {
    if (!first) enclosures.push_back(',');
    first = false;
    appendTable(enclosures, e);
  }
  enclosures.push_back(']');
  appendTable(o.member("thumbnail"), item.thumbnail());
}

// Where the text is handed on: at least this much at a time, apart from the last piece.
constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

std::string validUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t length = sequenceLength(s, i);
    if (length > 0) {
      out.append(s, i, length);
      i += length;
      continue;
    }
    appendLatin1(out, static_cast<unsigned char>(s[i++]));
  }
  return out;
}

void writeFeedJson(const RssFeed& feed, const std::function<void(std::string_view)>& write) {
  std::string out;
  out.reserve(2 * kPiece);
  {
    ObjectWriter o(out);
    o.field("title", feed.title);
    o.field("link", feed.link);
    o.field("description", feed.description);
    o.field("lastBuildDate", feed.lastBuildDate);
    o.field("language", feed.language);
    o.field("generator", feed.generator);
    o.field("pubDate", feed.pubDate);
    o.field("ttl", feed.ttl);
    o.field("managingEditor", feed.managingEditor);
    o.field("webMaster", feed.webMaster);
    o.field("image", feed.image);
    o.field("rating", feed.rating);
    {
      ObjectWriter sy(o.member("sy"));
      sy.field("updateFrequency", feed.sy.updateFrequency);
      sy.field("updatePeriod", feed.sy.updatePeriod);
    }
    std::string& items = o.member("items");
    items.push_back('[');
    bool first = true;
    for (const RssItem& item : feed.items) {
      if (!first) items.push_back(',');
      first = false;
      appendItem(items, item);
      if (out.size() >= kPiece) {
        write(out);
        out.clear();
      }
    }
    items.push_back(']');
  }
  write(out);
}

std::string feedJson(const RssFeed& feed) {
  std::string text;
  writeFeedJson(feed, [&](std::string_view piece) { text.append(piece); });
  return text;
}

}  // namespace brevio::rss
