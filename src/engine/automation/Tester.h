#pragma once
// Drives an engine as a finger and an eye would: lets time pass, taps what is shown (through
// real hit testing, so a covered target does not react), drags, reads the screen and answers
// alerts. The scenario tests use it directly; `brevio --script` drives it line by line.
//
//   tester.tap("Workshops & Courses"); tester.pump(Ms{250}); EXPECT_TRUE(tester.shows("NEW"));

#include <filesystem>
#include <functional>
#include <string>

#include "engine/automation/Finder.h"
#include "engine/core/Engine.h"

namespace engine {

// The outcome of a step: ok, or why not (naming what was looked for and what was there).
struct Check {
  bool ok = true;
  std::string why;
  explicit operator bool() const { return ok; }
  static Check pass() { return {}; }
  static Check fail(std::string reason) { return {false, std::move(reason)}; }
};

class Tester {
 public:
  // How engine time passes: by default the engine's manual clock; the window passes real time.
  using Pump = std::function<void(Ms)>;
  explicit Tester(Engine& engine, Pump pump = {});

  [[nodiscard]] Engine& engine() { return engine_; }
  [[nodiscard]] const Finder& finder() const { return finder_; }

  // Lets `d` of engine time pass, frame by frame.
  void pump(Ms d);

  // A touch that begins and ends at the centre of the n-th (from 1, in reading order) shown
  // text equal to `text`.
  Check tap(const std::string& text, int n = 1);
  // The same for the n-th shown image drawn from `file`.
  Check tapImage(const std::string& file, int n = 1);
  // A touch that begins and ends at a content point.
  void tapAt(double x, double y);
  // One touch in parts.
  void press(double x, double y);
  void move(double x, double y);
  void release(double x, double y);
  // Presses at (x1, y1), moves to (x2, y2) a step each frame over `duration`, and releases.
  void drag(double x1, double y1, double x2, double y2, Ms duration);
  // Turns the mouse wheel with the pointer at (x, y): the content there moves `dy` points down
  // (negative: up, towards its end). False when nothing there scrolls.
  bool wheel(double x, double y, double dy);

  // Whether a shown text equals `text` / contains `part`.
  [[nodiscard]] bool shows(const std::string& text) const;
  [[nodiscard]] bool showsPart(const std::string& part) const;
  [[nodiscard]] Check expectShows(const std::string& text) const;
  [[nodiscard]] Check expectNotShown(const std::string& text) const;
  [[nodiscard]] Check expectPart(const std::string& part) const;

  // The topmost open alert, or nullptr.
  [[nodiscard]] const Alert* alert() const { return engine_.native().topAlert(); }
  [[nodiscard]] Check expectAlert(const std::string& title) const;
  [[nodiscard]] Check expectNoAlert() const;
  // Presses the button labelled `button` of the topmost alert; its answer runs at once after.
  Check answer(const std::string& button);

  // Delivers the resume system event.
  void resume();
  // Presses the key `name` (engine/core/Keys.h) with the pointer in the middle of the screen.
  void key(const std::string& name);

  // Writes the screen as PNG.
  Check screenshot(const std::filesystem::path& file);
  // The display tree and the open alerts as JSON.
  [[nodiscard]] std::string dump();
  // The platform requests made so far, one JSON object a line.
  [[nodiscard]] std::string log() const;

  // The finger the tester touches with.
  static constexpr std::uint64_t kFinger = 1;

 private:
  [[nodiscard]] std::string shownList() const;
  void settle();

  Engine& engine_;
  Finder finder_;
  Pump pump_;
  bool down_ = false;
};

}  // namespace engine
