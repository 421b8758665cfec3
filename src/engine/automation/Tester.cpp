#include "engine/automation/Tester.h"

#include <algorithm>

#include "engine/automation/TreeDump.h"
#include "engine/core/Keys.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
constexpr std::size_t kListedTexts = 12;  // how many shown texts a failure message names
}

Tester::Tester(Engine& engine, Pump pump)
    : engine_(engine), finder_(engine.display(), &engine.native()), pump_(std::move(pump)) {
  if (!pump_) pump_ = [this](Ms d) { engine_.runtime().advance(d); };
}

void Tester::pump(Ms d) { pump_(d); }

void Tester::settle() { engine_.runtime().runPending(); }

std::string Tester::shownList() const {
  const auto texts = finder_.shownTexts();
  if (texts.empty()) return "no text is shown";
  std::string out = "shown:";
  for (std::size_t i = 0; i < texts.size() && i < kListedTexts; ++i) {
    out += i ? ", \"" : " \"";
    out += texts[i] + "\"";
  }
  if (texts.size() > kListedTexts) out += ", ...";
  return out;
}

Check Tester::tap(const std::string& text, int n) {
  const auto found = finder_.texts(text);
  if (n < 1 || static_cast<std::size_t>(n) > found.size()) {
    const std::string which = n == 1 ? "" : " (number " + std::to_string(n) + ")";
    return Check::fail("no text \"" + text + "\"" + which + " is shown; " + shownList());
  }
  const Found& f = found[static_cast<std::size_t>(n - 1)];
  tapAt(f.tapX(), f.tapY());
  return Check::pass();
}

Check Tester::tapImage(const std::string& file, int n) {
  const auto found = finder_.images(file);
  if (n < 1 || static_cast<std::size_t>(n) > found.size()) {
    return Check::fail("no image \"" + file + "\" number " + std::to_string(n) + " is shown (" +
                       std::to_string(found.size()) + " shown)");
  }
  const Found& f = found[static_cast<std::size_t>(n - 1)];
  tapAt(f.tapX(), f.tapY());
  return Check::pass();
}

void Tester::tapAt(double x, double y) {
  press(x, y);
  release(x, y);
}

void Tester::press(double x, double y) {
  if (down_) release(x, y);  // one finger: a new press lifts the old one first
  down_ = true;
  engine_.input().touch(TouchPhase::Began, x, y, kFinger);
  engine_.runtime().noteChange();
  settle();
}

void Tester::move(double x, double y) {
  if (!down_) return;
  engine_.input().touch(TouchPhase::Moved, x, y, kFinger);
  engine_.runtime().noteChange();
  settle();
}

void Tester::release(double x, double y) {
  if (!down_) return;
  down_ = false;
  engine_.input().touch(TouchPhase::Ended, x, y, kFinger);
  engine_.runtime().noteChange();
  settle();
}

void Tester::drag(double x1, double y1, double x2, double y2, Ms duration) {
  press(x1, y1);
  // A finger on a touch screen moves once a frame and lifts in the frame of its last move. Each
  // pump here ends in one frame, so every step but the last is one frame period long and the
  // last takes what is left: a frame never passes without a move, which would leave the
  // release with no speed.
  const long long total = std::max<long long>(duration.count(), 0);
  const long long period = kFramePeriod.count();
  const long long steps = std::max<long long>(1, (total + period - 1) / period);
  long long done = 0;
  for (long long i = 1; i <= steps; ++i) {
    const long long at = i < steps ? i * period : total;
    pump(Ms{at - done});
    done = at;
    // Where the finger is at that time, moving evenly.
    const double k = total > 0 ? static_cast<double>(at) / static_cast<double>(total) : 1.0;
    move(x1 + (x2 - x1) * k, y1 + (y2 - y1) * k);
  }
  release(x2, y2);
}

bool Tester::wheel(double x, double y, double dy) {
  const bool taken = engine_.input().wheel(x, y, dy);
  engine_.runtime().noteChange();
  settle();
  return taken;
}

bool Tester::shows(const std::string& text) const { return !finder_.texts(text).empty(); }

bool Tester::showsPart(const std::string& part) const {
  return !finder_.textsContaining(part).empty();
}

Check Tester::expectShows(const std::string& text) const {
  if (shows(text)) return Check::pass();
  return Check::fail("\"" + text + "\" is not shown; " + shownList());
}

Check Tester::expectNotShown(const std::string& text) const {
  const auto found = finder_.texts(text);
  if (found.empty()) return Check::pass();
  const Bounds& b = found.front().bounds;
  return Check::fail("\"" + text + "\" is shown at (" + std::to_string(b.xMin) + ", " +
                     std::to_string(b.yMin) + ")");
}

Check Tester::expectPart(const std::string& part) const {
  if (showsPart(part)) return Check::pass();
  return Check::fail("no shown text contains \"" + part + "\"; " + shownList());
}

Check Tester::expectAlert(const std::string& title) const {
  const Alert* a = alert();
  if (!a) return Check::fail("no alert is open");
  if (a->title != title) return Check::fail("the topmost alert is \"" + a->title + "\"");
  return Check::pass();
}

Check Tester::expectNoAlert() const {
  const Alert* a = alert();
  if (!a) return Check::pass();
  return Check::fail("an alert is open: \"" + a->title + "\"");
}

Check Tester::answer(const std::string& button) {
  const Alert* a = alert();
  if (!a) return Check::fail("no alert is open");
  const std::string title = a->title;
  if (!engine_.native().answer(button)) {
    std::string labels;
    for (const auto& b : a->buttons) labels += (labels.empty() ? "\"" : ", \"") + b + "\"";
    return Check::fail("the alert \"" + title + "\" has no button \"" + button + "\" (it has " +
                       (labels.empty() ? std::string("none") : labels) + ")");
  }
  settle();
  return Check::pass();
}

void Tester::key(const std::string& name) {
  const ContentMetrics& m = engine_.display().metrics();
  deliverKey(engine_, name, m.screenOriginX() + m.actualContentWidth() / 2,
             m.screenOriginY() + m.actualContentHeight() / 2);
  settle();
}

void Tester::resume() {
  engine_.runtime().dispatchSystemEvent("applicationResume");
  settle();
}

Check Tester::screenshot(const std::filesystem::path& file) {
  Painter painter(engine_.display());
  std::string why;
  if (!writeScreenPng(painter, engine_.native(), engine_.runtime().now(), file, &why)) {
    return Check::fail(why);
  }
  return Check::pass();
}

std::string Tester::dump() { return dumpTree(engine_.display(), engine_.native()); }

std::string Tester::log() const {
  std::string out;
  for (const auto& line : engine_.native().log()) out += line + "\n";
  return out;
}

}  // namespace engine
