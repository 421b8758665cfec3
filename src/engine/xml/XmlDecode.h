#pragma once
// The character rules of the XML reader: which bytes make names and white space, how references
// and entities decode, and where attributes stand in a tag. Decoding works in place, because no
// replacement is longer than the text it replaces; every function is linear in its input and
// adds the bytes it looked at to `steps`, so tests can prove that no input makes it rescan.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace brevio::xml {

// ASCII letters and digits.
[[nodiscard]] constexpr bool isAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}
// Letters, digits and ":": the bytes of a tag name. A table, since every byte of every tag name
// is asked about.
inline constexpr auto kNameBytes = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = isAlnum(static_cast<unsigned char>(c)) || c == ':';
  return table;
}();
[[nodiscard]] inline bool isNameByte(unsigned char c) { return kNameBytes[c]; }
// Space, tab, line feed, vertical tab, form feed, carriage return.
[[nodiscard]] inline bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// True when every byte of `text` is white space (an empty text included).
[[nodiscard]] bool allSpace(std::string_view text, std::uint64_t& steps);

// Decodes text[0, size) in place: hexadecimal references, then decimal references, then the
// five named entities, each step over the result of the one before. Returns the new size.
[[nodiscard]] std::size_t decodeInPlace(char* text, std::size_t size, std::uint64_t& steps);

// Where one attribute stands in the text between a tag's name and its end, as offsets into it.
struct AttributeSpan {
  std::size_t nameBegin;
  std::size_t nameEnd;
  std::size_t valueBegin;
  std::size_t valueEnd;
};

// Every attribute of `text` in order (repeats included; the caller lets a later one win): a run
// of letters and digits, "=", a quote, and the characters up to the next quote of that kind.
void findAttributes(std::string_view text, std::vector<AttributeSpan>& out, std::uint64_t& steps);

}  // namespace brevio::xml
