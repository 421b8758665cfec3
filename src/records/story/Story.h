#pragma once
// One listing of the story feed and the feed document, as the app reads them.
// Every field may be absent in a reply; absence is kept apart from an empty value.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "records/story/StoryText.h"

namespace brevio {

// The texts of many stories (a feed's) kept together: each is copied in once and never moves, and
// all are freed together when the last story pointing into the pool goes. Making the 500 records
// of a feed then costs one allocation or a few, not one per story, and copying a story costs none.
class StoryTextPool {
 public:
  StoryTextPool() = default;
  // A pool that also keeps `source` (a reply whose texts the stories point at where they lie) alive
  // through `keeper`, which holds it: the texts read from it need no copy of their own.
  StoryTextPool(std::shared_ptr<const void> keeper, std::string_view source) noexcept
      : source_(source), sourceKeeper_(std::move(keeper)) {}
  StoryTextPool(const StoryTextPool&) = delete;
  StoryTextPool& operator=(const StoryTextPool&) = delete;

  // `bytes` of room in the pool, in one piece, for texts to be copied into.
  char* room(std::size_t bytes);
  // The kept source; empty when there is none.
  [[nodiscard]] std::string_view source() const noexcept { return source_; }

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* at_ = nullptr;
  std::size_t left_ = 0;
  std::string_view source_;
  std::shared_ptr<const void> sourceKeeper_;
};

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

  // Not defaulted: a defaulted one makes `emplace_back()` clear the whole record with a string
  // instruction before the fields are set, which costs a good part of reading a story.
  Story() noexcept {}  // NOLINT(modernize-use-equals-default)
  // A copy shares the block (or pool) of the texts it read and copies only the texts set on
  // fields one by one, which have blocks of their own.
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
  // The same, with the texts copied into `pool`, which the story then shares (a feed's stories
  // share one): no allocation of the story's own.
  void adoptTexts(std::span<const FoundText> found, const std::shared_ptr<StoryTextPool>& pool);

  // Sets the fields of a story being read, one text at a time, into the pool that the stories of
  // one feed share. A text that lies in the pool's source (the reply being read) is pointed at
  // where it lies; any other is copied into the pool. A later text for a field replaces an
  // earlier one. The story must be new and unused until finish(); a maker that is not finished
  // leaves it with every field absent.
  class Maker {
   public:
    Maker(Story& story, const std::shared_ptr<StoryTextPool>& pool) noexcept
        : story_(story), pool_(pool), source_(pool->source()) {}
    Maker(const Maker&) = delete;
    Maker& operator=(const Maker&) = delete;
    ~Maker();

    void set(Field field, std::string_view piece) {
      // Most texts lie in the source: kept inline, as it runs for every field of every story.
      const auto at = reinterpret_cast<std::uintptr_t>(piece.data());
      const auto begin = reinterpret_cast<std::uintptr_t>(source_.data());
      if (at >= begin && at - begin <= source_.size() &&
          piece.size() <= source_.size() - (at - begin) && piece.size() <= kMostBytes) {
        // The fields of a story being made never hold blocks of their own (setElsewhere copies
        // into the pool too), so a text set earlier is only pointed away from.
        (story_.*field).pointAt(piece.data(), piece.size());
        return;
      }
      setElsewhere(field, piece);
    }
    void setAbsent(Field field) noexcept { (story_.*field).reset(); }
    void finish();

   private:
    static constexpr std::size_t kMostBytes = 0xFFFFFFFFu;  // what a field holds
    // A piece that does not lie in the source: copied into the pool now.
    void setElsewhere(Field field, std::string_view piece);

    Story& story_;
    const std::shared_ptr<StoryTextPool>& pool_;
    std::string_view source_;
    bool finished_ = false;
  };

 private:
  void takeFrom(Story& other) noexcept;
  // The bytes that adoptTexts copies: those of every text found (a field named twice costs its
  // first text's bytes too) and those of the fields that point into what `kept_` holds.
  [[nodiscard]] std::size_t bytesToPlace(std::span<const FoundText> found) const;
  // Sets the fields from `found`, and the fields not named that point into what `kept_` holds,
  // with their texts copied one after another to `at`, which has room for bytesToPlace; then
  // `keeper`, which holds `at`, is kept instead of `kept_`.
  void placeTexts(std::span<const FoundText> found, char* at, std::shared_ptr<const void> keeper);

  // Keeps alive the memory that every field not holding a block of its own points into: the
  // story's own block or the pool of its feed.
  std::shared_ptr<const void> kept_;
};

struct StoryFeed {
  // The JSON number `response`; absent when the reply had none or not a number.
  std::optional<double> response;
  std::vector<Story> result;
};

}  // namespace brevio
