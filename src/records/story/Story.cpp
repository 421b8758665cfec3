#include "records/story/Story.h"

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

namespace brevio {

namespace {

constexpr std::size_t kFieldCount = std::size(Story::kFields);

}  // namespace

void Story::adoptTexts(std::span<const FoundText> found) {
  const char* const oldBegin = block_.get();
  const char* const oldEnd = oldBegin + blockSize_;
  const auto inOldBlock = [&](const StoryText& field) {
    return field.borrowed() && field.size_ > 0 &&
           std::greater_equal<const char*>()(field.data_, oldBegin) &&
           std::less<const char*>()(field.data_, oldEnd);
  };
  // Room for every text found (a field named twice costs its first text's bytes too) and for the
  // texts of the old block that fields not named still point at.
  std::size_t total = 0;
  for (const FoundText& f : found) total += f.text.size();
  if (oldBegin != nullptr) {
    for (const Field member : kFields) {
      if (inOldBlock(this->*member)) total += (this->*member).size_;
    }
  }
  std::unique_ptr<char[]> block;
  if (total > 0) block = std::make_unique_for_overwrite<char[]>(total);
  char* at = block.get();
  // Blocks of the fields' own are let go only at the end: a text found may lie in one. (Kept
  // in an array left uninitialised: a reader's story has none, and clearing even this much costs
  // a good part of placing its texts.)
  struct LaterFrees {
    char* blocks[kFieldCount];
    std::size_t count = 0;
    LaterFrees() {}  // NOLINT: `blocks` is written before it is read
    LaterFrees(const LaterFrees&) = delete;
    LaterFrees& operator=(const LaterFrees&) = delete;
    ~LaterFrees() {
      for (std::size_t i = 0; i < count; ++i) delete[] blocks[i];
    }
  } replaced;
  const auto letGo = [&](StoryText& field) {
    if (auto owned = field.releaseOwned()) replaced.blocks[replaced.count++] = owned.release();
  };
  const auto place = [&](StoryText& field, std::string_view piece) {
    letGo(field);
    piece = piece.substr(0, std::numeric_limits<std::uint32_t>::max());
    if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
    field.pointAt(at, piece.size());
    at += piece.size();
  };
  for (const FoundText& f : found) {
    StoryText& field = this->*f.field;
    if (f.absent) {
      letGo(field);
      field.reset();
    } else {
      place(field, f.text);
    }
  }
  if (oldBegin != nullptr) {
    for (const Field member : kFields) {
      if (inOldBlock(this->*member)) place(this->*member, (this->*member).view());
    }
  }
  block_ = std::move(block);
  blockSize_ = total;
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
    (this->*member).reset();
    (this->*member).takeRaw(other.*member);
  }
  block_ = std::move(other.block_);
  blockSize_ = other.blockSize_;
  other.blockSize_ = 0;
}

}  // namespace brevio
