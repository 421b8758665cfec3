#include "rules/register/SyncResults.h"

#include "records/story/CategoryCode.h"

namespace brevio {

namespace {

// One lookup for the const and the mutable callers.
template <class Counts>
auto countOf(Counts& counts, std::string_view letter) -> decltype(&counts.funding) {
  if (letter == "a") return &counts.funding;
  if (letter == "c") return &counts.courses;
  if (letter == "d") return &counts.websites;
  if (letter == "e") return &counts.jobs;
  if (letter == "f") return &counts.arts;
  return nullptr;
}

template <class Results>
auto listOf(Results& results, std::string_view letter) -> decltype(&results.funding) {
  if (letter == "a") return &results.funding;
  if (letter == "c") return &results.courses;
  if (letter == "d") return &results.websites;
  if (letter == "e") return &results.jobs;
  if (letter == "f") return &results.arts;
  return nullptr;
}

}  // namespace

int* UnreadCounts::forLetter(std::string_view letter) { return countOf(*this, letter); }

int UnreadCounts::forIndex(int categoryIndex) const {
  if (categoryIndex == kLatestIndex) return latest;
  const CategoryCode* code = categoryByIndex(categoryIndex);
  if (!code || !code->letter) return 0;
  const int* count = countOf(*this, *code->letter);
  return count ? *count : 0;
}

const CategoryList* SyncResults::listFor(int categoryIndex) const {
  if (categoryIndex == kLatestIndex) return &latestList;
  const CategoryCode* code = categoryByIndex(categoryIndex);
  if (!code || !code->letter) return nullptr;
  return listOf(*this, *code->letter);
}

CategoryList* SyncResults::listForLetter(std::string_view letter) { return listOf(*this, letter); }

}  // namespace brevio
