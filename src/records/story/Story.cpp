#include "records/story/Story.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

namespace brevio {

namespace {

constexpr std::size_t kFieldCount = std::size(Story::kFields);
static_assert(kFieldCount <= 32, "one bit a field");

// The longest text a field holds.
std::string_view fieldSized(std::string_view text) {
  return text.substr(0, std::numeric_limits<std::uint32_t>::max());
}

}  // namespace

char* StoryTextPool::room(std::size_t bytes) {
  if (bytes > left_) {
    // Chunks of a size that the allocator keeps on its heap and hands out again: a larger block
    // is mapped afresh, and touching its new pages costs more than copying the texts into them.
    constexpr std::size_t kChunk = 32u * 1024u;
    const std::size_t size = std::max(bytes, kChunk);
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    at_ = chunks_.back().get();
    left_ = size;
  }
  char* const room = at_;
  at_ += bytes;
  left_ -= bytes;
  return room;
}

std::size_t Story::bytesToPlace(std::span<const FoundText> found) const {
  std::size_t total = 0;
  for (const FoundText& f : found) total += fieldSized(f.text).size();
  for (const Field member : kFields) {
    if ((this->*member).borrowed()) total += (this->*member).size_;
  }
  return total;
}

void Story::placeTexts(std::span<const FoundText> found, char* at,
                       std::shared_ptr<const void> keeper) {
  // The fields that point into what `kept_` holds: those not named in `found` are copied over
  // too, since `kept_` is let go at the end. (A story a reader is making has none.)
  std::uint32_t inKept = 0;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const StoryText& field = this->*kFields[i];
    if (field.borrowed() && field.size_ > 0) inKept |= std::uint32_t{1} << i;
  }
  // Blocks of the fields' own are let go only at the end: a text found may lie in one, as it
  // may in `kept_`. (Kept in an array left uninitialised: a reader's story has none, and
  // clearing even this much costs a good part of placing its texts.)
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
  const auto keep = [&](std::string_view piece) {
    piece = fieldSized(piece);
    if (piece.empty()) return std::string_view();
    std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
    return std::string_view(at - piece.size(), piece.size());
  };
  for (const FoundText& f : found) {
    StoryText& field = this->*f.field;
    if (inKept != 0) {
      for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (kFields[i] == f.field) inKept &= ~(std::uint32_t{1} << i);
      }
    }
    letGo(field);
    if (f.absent) {
      field.reset();
    } else {
      const std::string_view kept = keep(f.text);
      field.pointAt(kept.data(), kept.size());
    }
  }
  for (std::size_t i = 0; inKept != 0 && i < kFieldCount; ++i) {
    if ((inKept & (std::uint32_t{1} << i)) == 0) continue;
    StoryText& field = this->*kFields[i];
    const std::string_view kept = keep(field.view());
    field.pointAt(kept.data(), kept.size());
  }
  kept_ = std::move(keeper);
}

void Story::adoptTexts(std::span<const FoundText> found) {
  const std::size_t total = bytesToPlace(found);
  std::shared_ptr<char[]> block;
  if (total > 0) block = std::make_shared_for_overwrite<char[]>(total);
  char* const at = block.get();
  placeTexts(found, at, std::move(block));
}

void Story::adoptTexts(std::span<const FoundText> found,
                       const std::shared_ptr<StoryTextPool>& pool) {
  placeTexts(found, pool->room(bytesToPlace(found)), pool);
}

Story::Maker::~Maker() {
  if (finished_) return;
  for (const Field member : kFields) (story_.*member).reset();
}

void Story::Maker::setElsewhere(Field field, std::string_view piece) {
  piece = fieldSized(piece);
  StoryText& slot = story_.*field;
  slot.reset();
  char* const at = piece.empty() ? nullptr : pool_->room(piece.size());
  if (at != nullptr) std::memcpy(at, piece.data(), piece.size());
  slot.pointAt(at, piece.size());
}

void Story::Maker::finish() {
  story_.kept_ = pool_;
  finished_ = true;
}

Story::Story(const Story& other) : kept_(other.kept_) {
  // Texts in what `kept_` holds are shared as they are; a field's own block is copied.
  for (const Field member : kFields) {
    const StoryText& field = other.*member;
    if (field.borrowed()) {
      (this->*member).pointAt(field.data_, field.size_);
    } else if (field.has_value()) {
      (this->*member).assign(field.view());
    }
  }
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
  // What `kept_` holds moves whole, so the fields pointing into it stay valid: their pointers
  // are carried over as they are, which a field moved on its own would not do.
  for (const Field member : kFields) {
    (this->*member).reset();
    (this->*member).takeRaw(other.*member);
  }
  kept_ = std::move(other.kept_);
}

}  // namespace brevio
