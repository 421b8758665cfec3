#include "records/Story.h"

#include <array>
#include <cstring>
#include <utility>

namespace brevio {

namespace {

constexpr std::size_t kFieldCount = std::size(Story::kFields);

}  // namespace

void Story::adoptTexts(std::span<const FoundText> found) {
  // What each field will hold: the last text found for it, or what it holds now when it lies in
  // the block about to go.
  struct Next {
    std::string_view text;
    bool inBlock = false;  // the field's text goes into the new block
    bool absent = false;
  };
  std::array<Next, kFieldCount> next{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const StoryText& field = this->*kFields[i];
    if (field.borrowed()) next[i] = {field.view(), true, false};
  }
  for (const FoundText& f : found) {
    std::size_t i = 0;
    while (i < kFieldCount && kFields[i] != f.field) ++i;
    if (i == kFieldCount) continue;
    next[i] = {f.text, !f.absent, f.absent};
  }
  std::size_t total = 0;
  for (const Next& n : next) total += n.inBlock ? n.text.size() : 0;
  std::unique_ptr<char[]> block;
  if (total > 0) block = std::make_unique_for_overwrite<char[]>(total);
  char* at = block.get();
  // Blocks of the fields' own are let go only at the end: a text found may lie in one.
  std::array<std::unique_ptr<char[]>, kFieldCount> replaced;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    StoryText& field = this->*kFields[i];
    if (next[i].absent || next[i].inBlock) replaced[i] = std::move(field.owned_);
    if (next[i].absent) {
      field.reset();
    } else if (next[i].inBlock) {
      const std::string_view text = next[i].text;
      if (!text.empty()) std::memcpy(at, text.data(), text.size());
      field.pointAt(at, text.size());
      at += text.size();
    }
  }
  block_ = std::move(block);
}

Story::Story(const Story& other) {
  std::array<FoundText, kFieldCount> all{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const StoryText& field = other.*kFields[i];
    all[i] = {kFields[i], field.view(), !field.has_value()};
  }
  adoptTexts(all);
}

Story& Story::operator=(const Story& other) {
  if (this != &other) {
    Story copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Story::Story(Story&& other) noexcept { takeFrom(other); }

Story& Story::operator=(Story&& other) noexcept {
  if (this != &other) takeFrom(other);
  return *this;
}

void Story::takeFrom(Story& other) noexcept {
  // The block moves whole, so the fields pointing into it stay valid: their pointers are
  // carried over as they are, which a field moved on its own would not do.
  for (const Field member : kFields) {
    StoryText& to = this->*member;
    StoryText& from = other.*member;
    to.data_ = from.data_;
    to.size_ = from.size_;
    to.present_ = from.present_;
    to.owned_ = std::move(from.owned_);
    from.data_ = "";
    from.size_ = 0;
    from.present_ = false;
  }
  block_ = std::move(other.block_);
}

}  // namespace brevio
