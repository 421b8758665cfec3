#include "records/story/CategoryCode.h"

namespace brevio {

namespace {

constexpr std::array<CategoryCode, 8> kCodes{{
    {1, "a", "Funding, Commissions, Platforms & Calls For Artists", "Funding, Commissions, Plat...",
     "FUNDING...", "FUNDING, COMMUNICATIONS...", "funding", "Funding, Communications..."},
    {2, "c", "Workshops & Courses", "Workshops & Courses", "WORKSHOPS &...", "WORKSHOPS & COURSES",
     "courses", "Workshops & Courses"},
    {3, "d", "Websites & Services", "Websites & Services", "WEBSITES &...", "WEBSITES & SERVICES",
     "websites", "Websites & Services"},
    {4, "e", "Jobs & Unpaid Opportunities", "Jobs & Unpaid Opportunities", "JOBS & UN...",
     "JOBS & UNPAID OPPORTUNITIES", "jobs", "Jobs & Unpaid Opportunities"},
    {5, "f", "Rudovi Veza", "Rudovi Veza", "LONELY ARTS...", "LONELY ARTS", "arts", "Rudovi Veza"},
    {6, std::nullopt, "Favourites", "Favourites", "FAVOURITES", "FAVOURITES", std::nullopt,
     std::nullopt},
    {7, std::nullopt, "Latest Opportunities", "Latest Opportunities", "LATEST OPPOR...",
     "LATEST OPPORTUNITIES", std::nullopt, std::nullopt},
    {8, std::nullopt, std::nullopt, "Velmora News", std::nullopt, std::nullopt, std::nullopt,
     std::nullopt},
}};

constexpr std::array<std::string_view, 5> kKeysInOrder{"funding", "courses", "websites", "jobs",
                                                       "arts"};

}  // namespace

const std::array<CategoryCode, 8>& categoryCodes() { return kCodes; }

const CategoryCode* categoryByIndex(int index) {
  if (index < 1 || index > static_cast<int>(kCodes.size())) return nullptr;
  return &kCodes[static_cast<std::size_t>(index - 1)];
}

const CategoryCode* categoryByLetter(std::string_view letter) {
  for (const CategoryCode& code : kCodes) {
    if (code.letter && *code.letter == letter) return &code;
  }
  return nullptr;
}

const CategoryCode* categoryByFavouritesKey(std::string_view key) {
  for (const CategoryCode& code : kCodes) {
    if (code.favouritesKey && *code.favouritesKey == key) return &code;
  }
  return nullptr;
}

const std::array<std::string_view, 5>& favouritesKeysInOrder() { return kKeysInOrder; }

}  // namespace brevio
