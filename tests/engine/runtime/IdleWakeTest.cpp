// A backend that sleeps while nothing moves asks the loop how long it may: not at all while
// anything moves, else until the next timer or I/O work. After the sleep, the real clock catches up
// in one step that fires each timer at its time, without the frames of the sleep.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/runtime/IoSource.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Ms;
using engine::Runtime;

class ProbeAt : public engine::IoSource {
 public:
  explicit ProbeAt(std::optional<Ms> at, bool busy = false) : at_(at), busy_(busy) {}
  [[nodiscard]] bool busy() const override { return busy_; }
  void poll() override {}
  void drain() override {}
  [[nodiscard]] std::optional<Ms> nextWorkAt() const override { return at_; }

 private:
  std::optional<Ms> at_;
  bool busy_;
};

TEST(IdleWake, TheLoopMaySleepUntilWhatFallsDueFirstAndNotWhileAnythingMoves) {
  struct Case {
    const char* what;
    std::optional<Ms> timer, probe;
    bool probeBusy, posted, moving;
    std::optional<Ms> sleepsUntil;
  };
  const Case cases[] = {
      {"nothing at all", {}, {}, false, false, false, Ms::max()},
      {"a timer", Ms{5000}, {}, false, false, false, Ms{5000}},
      {"a probe due before the timer", Ms{5000}, Ms{3000}, false, false, false, Ms{3000}},
      {"a transfer in flight", Ms{5000}, {}, true, false, false, std::nullopt},
      {"posted work", Ms{5000}, {}, false, true, false, std::nullopt},
      {"something in motion", Ms{5000}, {}, false, false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt(engine::ClockKind::Real);
    if (c.timer) rt.setTimeout(*c.timer, [] {});
    ProbeAt probe(c.probe, c.probeBusy);
    if (c.probe || c.probeBusy) rt.addIoSource(&probe);
    rt.addFrameListener([&](Ms) {
      if (c.moving) rt.noteChange();
    });
    rt.advanceTo(Ms{100});
    if (c.posted) rt.post([] {});
    EXPECT_EQ(rt.quietUntil(), c.sleepsUntil);
    rt.removeIoSource(&probe);
  }
}

TEST(IdleWake, TheRealClockCatchesUpASleepInAFewFramesAndFiresEachTimerOnTime) {
  Runtime rt(engine::ClockKind::Real);
  std::vector<Ms> fired;
  rt.setInterval(Ms{10000}, [&] { fired.push_back(rt.now()); });
  rt.setTimeout(Ms{25000}, [&] { fired.push_back(rt.now()); });
  rt.advanceTo(Ms{100});
  const auto framesBefore = rt.frameCount();
  // The backend slept through a minute and wakes up.
  rt.advanceTo(Ms{60100});
  EXPECT_EQ(fired, (std::vector<Ms>{Ms{10000}, Ms{20000}, Ms{25000}, Ms{30000}, Ms{40000},
                                    Ms{50000}, Ms{60000}}));
  EXPECT_LT(rt.frameCount() - framesBefore, 40u) << "a minute is 3600 frames when none is skipped";
  EXPECT_EQ(rt.now(), Ms{60100});
}

}  // namespace
