#include "views/calendar/DayCourses.h"

#include "views/main_screen/PhoneRows.h"
#include "views/main_screen/PhoneText.h"
#include "records/story/DateText.h"

namespace brevio {

namespace {

// A byte that continues a UTF-8 character (10xxxxxx).
bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::vector<DayCourse> coursesOn(const CategoryList& courses, std::string_view dateText) {
  std::vector<DayCourse> found;
  for (std::size_t i = 0; i < courses.size(); ++i) {
    const std::optional<Story>& story = courses[i].story;
    if (!story || !story->event_date) continue;
    if (brevio::dateText(story->event_date) == dateText) found.push_back(DayCourse{i, *story});
  }
  return found;
}

std::string tabletDayRowTitle(const std::optional<std::string>& title) {
  std::string shown = storyRowTitle(title);
  if (shown.size() <= kDayRowTitleBytes) return shown;
  std::size_t cut = kDayRowTitleBytes;
  // Byte 41 continuing a character means that character began within the first 40: keep none
  // of it.
  while (cut > 0 && continuesCharacter(shown[cut])) --cut;
  shown.resize(cut);
  return shown + "...";
}

std::string fitTabletDayRowTitle(const std::optional<std::string>& title,
                                 const engine::TextStyle& style) {
  const std::string whole = storyRowTitle(title);
  const std::string byBytes = tabletDayRowTitle(title);
  if (byBytes == whole) return fitCharactersOnOneLine(whole, style);
  // Cut at 40 bytes already: the head keeps its dots however far it is cut again.
  return fitCharactersOnOneLine(byBytes.substr(0, byBytes.size() - 3), style, true);
}

}  // namespace brevio
