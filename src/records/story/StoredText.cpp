#include "records/story/StoredText.h"

namespace brevio {

namespace {

std::string replaced(std::string_view text, char from, char to) {
  std::string out(text);
  for (char& c : out) {
    if (c == from) c = to;
  }
  return out;
}

}  // namespace

std::string toStoreForm(std::string_view text) { return replaced(text, '\'', '#'); }

std::string fromStoreForm(std::string_view text) { return replaced(text, '#', '\''); }

}  // namespace brevio
