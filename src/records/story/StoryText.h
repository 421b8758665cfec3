#pragma once
// One field of a story: a text that may be absent, absence kept apart from an empty text.
//
// It reads like std::optional<std::string> whose value is a std::string_view: `has_value()`,
// `if (field)`, `*field`, `field->size()`, `value_or("")` (a std::string), comparisons with texts,
// nullopt and optional strings, and conversion to std::optional<std::string>.
//
// Why not std::optional<std::string>: a feed of 500 stories holds some 4,000 texts longer than a
// string's inline capacity (dates, titles, addresses), one heap block each, and making and freeing
// those blocks cost more than parsing the whole reply. The stories read from a reply keep all
// their texts in one pool that they share (Story::adoptTexts); each field then only points into it.
//
// Ownership: a field on its own never points into another object's block. Copying or moving a
// field out of a story gives a field with its own copy of the text; only a whole Story, copied or
// moved, carries the pointers into its block or pool along (Story.h). A text assigned to a field is
// kept in a block of the field's own.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brevio {

class StoryText {
 public:
  StoryText() noexcept = default;
  StoryText(std::nullopt_t) noexcept {}            // NOLINT: reads as "absent", like std::optional
  StoryText(std::string_view s) { assign(s); }     // NOLINT: a text is a present field
  StoryText(const char* s) { assign(s); }          // NOLINT
  StoryText(const std::string& s) { assign(s); }   // NOLINT
  StoryText(const std::optional<std::string>& s);  // NOLINT
  StoryText(const StoryText& other);
  StoryText(StoryText&& other) noexcept;
  StoryText& operator=(const StoryText& other);
  StoryText& operator=(StoryText&& other) noexcept;
  StoryText& operator=(std::nullopt_t) noexcept;
  ~StoryText() { reset(); }

  [[nodiscard]] bool has_value() const noexcept { return present_; }
  explicit operator bool() const noexcept { return present_; }
  // The text; empty when absent.
  std::string_view operator*() const noexcept { return {data_, size_}; }
  [[nodiscard]] std::string_view view() const noexcept { return {data_, size_}; }

  // `field->size()`, `field->empty()`: the text's string_view members.
  struct Arrow {
    std::string_view text;
    const std::string_view* operator->() const noexcept { return &text; }
  };
  Arrow operator->() const noexcept { return {view()}; }

  [[nodiscard]] std::string value_or(std::string_view fallback) const {
    return std::string(present_ ? view() : fallback);
  }
  operator std::optional<std::string>() const {  // NOLINT: a field is read as an optional text
    return present_ ? std::optional<std::string>(std::string(view())) : std::nullopt;
  }

  // Sets the text, kept in a block of the field's own. Texts of 4 GiB or more are cut there.
  void assign(std::string_view s);
  template <typename T>
  void emplace(const T& s) {
    assign(std::string_view(s));
  }
  void reset() noexcept {
    if (owned_) delete[] data_;
    data_ = nullptr;
    size_ = 0;
    present_ = false;
    owned_ = false;
  }

  friend bool operator==(const StoryText& a, const StoryText& b) noexcept {
    return a.present_ == b.present_ && a.view() == b.view();
  }
  friend bool operator==(const StoryText& a, std::string_view b) noexcept {
    return a.present_ && a.view() == b;
  }
  friend bool operator==(const StoryText& a, const char* b) noexcept {
    return a == std::string_view(b);
  }
  friend bool operator==(const StoryText& a, const std::string& b) noexcept {
    return a == std::string_view(b);
  }
  friend bool operator==(const StoryText& a, std::nullopt_t) noexcept { return !a.present_; }
  friend bool operator==(const StoryText& a, const std::optional<std::string>& b) noexcept {
    return b ? a == std::string_view(*b) : !a.present_;
  }

 private:
  friend struct Story;

  // A field pointing at `size` bytes at `data`, in a block someone else (its story) owns. The
  // field must hold no block of its own.
  void pointAt(const char* data, std::size_t size) noexcept {
    data_ = data;
    size_ = static_cast<std::uint32_t>(size);
    present_ = true;
  }
  // Whether the text lies in a block the field does not own.
  [[nodiscard]] bool borrowed() const noexcept { return present_ && !owned_; }
  // The field's own block, handed over (null when it has none); the field keeps pointing at it.
  [[nodiscard]] std::unique_ptr<char[]> releaseOwned() noexcept {
    if (!owned_) return nullptr;
    owned_ = false;
    return std::unique_ptr<char[]>(const_cast<char*>(data_));
  }
  void takeRaw(StoryText& other) noexcept;

  // 16 bytes, all zero when absent, so that a story's seventeen fields start as one cleared
  // block. When `owned_`, `data_` is a block of the field's own (new[]), freed with it.
  const char* data_ = nullptr;
  std::uint32_t size_ = 0;
  bool present_ = false;
  bool owned_ = false;
};

// For test failure messages: the text in quotes, or "(absent)".
std::ostream& operator<<(std::ostream& out, const StoryText& text);

}  // namespace brevio
