#pragma once
// One listing of the story feed and the feed document, as the app reads them.
// Every field may be absent in a reply; absence is kept apart from an empty value.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "records/story/StoryText.h"

namespace brevio {

struct Story {
  StoryText id;        // decimal digits; a JSON number is kept in its text form
  StoryText category;  // "a", "c", "d", "e" or "f"
  StoryText title;
  StoryText text;
  StoryText published_date;  // "YYYY-MM-DD 00:00:00"
  StoryText expiry_date;
  StoryText event_date;
  StoryText regions;  // region numbers separated by non-digits
  StoryText postcode;
  StoryText contact_tel;
  StoryText contact_url;
  StoryText contact_email;
  StoryText email;
  StoryText payment_type;  // "1" paid, "2" unpaid (numbers kept as text)
  StoryText name;
  StoryText time;
  StoryText date;

  using Field = StoryText Story::*;
  // Every field, in the order the feed writes them.
  static constexpr Field kFields[] = {&Story::id,
                                      &Story::category,
                                      &Story::title,
                                      &Story::text,
                                      &Story::published_date,
                                      &Story::expiry_date,
                                      &Story::event_date,
                                      &Story::regions,
                                      &Story::postcode,
                                      &Story::contact_tel,
                                      &Story::contact_url,
                                      &Story::contact_email,
                                      &Story::email,
                                      &Story::payment_type,
                                      &Story::name,
                                      &Story::time,
                                      &Story::date};

  // One text for a field, as a reader found it; `absent` for a value that reads as no text.
  struct FoundText {
    Field field = nullptr;
    std::string_view text;
    bool absent = false;
  };

  Story() = default;
  // A copy keeps all its texts in one block of its own.
  Story(const Story& other);
  Story& operator=(const Story& other);
  // A move carries the block and the fields pointing into it along; nothing is copied.
  Story(Story&& other) noexcept;
  Story& operator=(Story&& other) noexcept;
  ~Story() = default;

  // Sets the fields from `found`, in order (a later text for a field replaces an earlier one),
  // copying every text once into one new block that the story keeps, with the texts of the
  // fields not named that lay in the old block. The texts may lie anywhere, in the old block too.
  // One allocation, whatever the number of fields.
  void adoptTexts(std::span<const FoundText> found);

 private:
  void takeFrom(Story& other) noexcept;

  std::unique_ptr<char[]> block_;  // the texts of the fields that point into it
  std::size_t blockSize_ = 0;
};

struct StoryFeed {
  // The JSON number `response`; absent when the reply had none or not a number.
  std::optional<double> response;
  std::vector<Story> result;
};

}  // namespace brevio
