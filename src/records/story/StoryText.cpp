#include "records/story/StoryText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>

namespace brevio {

StoryText::StoryText(const std::optional<std::string>& s) {
  if (s) assign(*s);
}

StoryText::StoryText(const StoryText& other) {
  if (other.present_) assign(other.view());
}

StoryText::StoryText(StoryText&& other) noexcept { *this = std::move(other); }

StoryText& StoryText::operator=(const StoryText& other) {
  if (this == &other) return *this;
  if (other.present_) {
    assign(other.view());
  } else {
    reset();
  }
  return *this;
}

StoryText& StoryText::operator=(StoryText&& other) noexcept {
  if (this == &other) return *this;
  if (other.borrowed()) {
    // Moved out of its story on its own: the story's block may go before this field does.
    // (A whole Story carries its fields' pointers along with the block itself.)
    assign(other.view());
    other.reset();
  } else {
    reset();
    takeRaw(other);
  }
  return *this;
}

StoryText& StoryText::operator=(std::nullopt_t) noexcept {
  reset();
  return *this;
}

void StoryText::assign(std::string_view s) {
  const std::size_t size =
      std::min<std::size_t>(s.size(), std::numeric_limits<std::uint32_t>::max());
  // The new block is made before the old one goes: `s` may lie in it.
  char* block = nullptr;
  if (size > 0) {
    block = new char[size];
    std::memcpy(block, s.data(), size);
  }
  reset();
  data_ = block;
  size_ = static_cast<std::uint32_t>(size);
  present_ = true;
  owned_ = block != nullptr;
}

void StoryText::takeRaw(StoryText& other) noexcept {
  data_ = other.data_;
  size_ = other.size_;
  present_ = other.present_;
  owned_ = other.owned_;
  other.data_ = nullptr;
  other.size_ = 0;
  other.present_ = false;
  other.owned_ = false;
}

std::ostream& operator<<(std::ostream& out, const StoryText& text) {
  if (!text) return out << "(absent)";
  return out << '"' << text.view() << '"';
}

}  // namespace brevio
