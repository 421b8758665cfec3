#include "records/StoryText.h"

#include <cstring>
#include <ostream>

namespace brevio {

StoryText::StoryText(const std::optional<std::string>& s) {
  if (s) assign(*s);
}

StoryText::StoryText(const StoryText& other) {
  if (other.present_) assign(other.view());
}

StoryText::StoryText(StoryText&& other) noexcept {
  if (other.borrowed()) {
    // Moved out of its story on its own: the story's block may go before this field does.
    // (A whole Story moves its fields' pointers along with the block itself.)
    assign(other.view());
  } else {
    data_ = other.data_;
    size_ = other.size_;
    present_ = other.present_;
    owned_ = std::move(other.owned_);
  }
  other.reset();
}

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
    assign(other.view());
  } else {
    data_ = other.data_;
    size_ = other.size_;
    present_ = other.present_;
    owned_ = std::move(other.owned_);
  }
  other.reset();
  return *this;
}

StoryText& StoryText::operator=(std::nullopt_t) noexcept {
  reset();
  return *this;
}

void StoryText::assign(std::string_view s) {
  // The new block is made before the old one goes: `s` may lie in it.
  std::unique_ptr<char[]> block;
  if (!s.empty()) {
    block = std::make_unique_for_overwrite<char[]>(s.size());
    std::memcpy(block.get(), s.data(), s.size());
  }
  owned_ = std::move(block);
  data_ = owned_ ? owned_.get() : "";
  size_ = s.size();
  present_ = true;
}

void StoryText::reset() noexcept {
  owned_.reset();
  data_ = "";
  size_ = 0;
  present_ = false;
}

void StoryText::pointAt(const char* data, std::size_t size) noexcept {
  owned_.reset();
  data_ = size == 0 ? "" : data;
  size_ = size;
  present_ = true;
}

std::ostream& operator<<(std::ostream& out, const StoryText& text) {
  if (!text) return out << "(absent)";
  return out << '"' << text.view() << '"';
}

}  // namespace brevio
