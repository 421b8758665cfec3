#include "rules/register/RegionText.h"

namespace brevio {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::string> regionNumbers(std::string_view text) {
  std::vector<std::string> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isDigit(text[end])) ++end;
    std::string_view run = text.substr(i, end - i);
    const auto significant = run.find_first_not_of('0');
    numbers.emplace_back(significant == std::string_view::npos ? std::string_view("0")
                                                               : run.substr(significant));
    i = end;
  }
  return numbers;
}

std::string registerRegionsText(std::string_view storyRegions) {
  std::string text;
  for (const std::string& number : regionNumbers(storyRegions)) {
    text += number;
    text += ',';
  }
  return text;
}

bool inChosenRegions(std::string_view regionsText, const RegionFlags& flags) {
  if (flags.chosen(kNationwide)) return true;
  for (const std::string& number : regionNumbers(regionsText)) {
    if (number.size() > 2) continue;  // no region has three digits
    if (flags.chosen(std::stoi(number))) return true;
  }
  return false;
}

}  // namespace brevio
