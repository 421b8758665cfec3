// The manual clock skips the frames in which nothing would move: long waits cost a few frames,
// while timers, I/O work and anything in motion keep their exact times and every frame.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/runtime/IoSource.h"
#include "engine/runtime/Runtime.h"
#include "support/TestEngine.h"

namespace {

using engine::Ms;
using engine::Runtime;

// An I/O source with work of its own due at a set time, as a reachability probe is.
class DueSource : public engine::IoSource {
 public:
  explicit DueSource(Runtime& rt) : rt_(rt) {}
  [[nodiscard]] bool busy() const override { return false; }
  void poll() override {
    if (due_ && rt_.now() >= *due_) {
      polledAt.push_back(rt_.now());
      due_ = rt_.now() + Ms{2000};
    }
  }
  void drain() override {}
  [[nodiscard]] std::optional<Ms> nextWorkAt() const override { return due_; }
  std::vector<Ms> polledAt;

 private:
  Runtime& rt_;
  std::optional<Ms> due_ = Ms{5000};
};

TEST(QuietFrames, AnEngineHourWithNothingInFlightCostsAFewFrames) {
  Runtime rt(engine::ClockKind::Manual);
  std::vector<Ms> frames;
  rt.addFrameListener([&](Ms t) { frames.push_back(t); });
  std::optional<Ms> firedAt;
  rt.setTimeout(Ms{1'000'005}, [&] { firedAt = rt.now(); });
  int polls = 0;
  rt.setInterval(Ms{6000}, [&] { ++polls; });

  rt.advance(Ms{3'600'000});
  EXPECT_EQ(rt.now(), Ms{3'600'000});
  EXPECT_EQ(firedAt, Ms{1'000'005}) << "a timer fires at its own time";
  EXPECT_EQ(polls, 600) << "an interval fires every period";
  EXPECT_LT(rt.frameCount(), 2000u) << "a few frames around each timer, not 225,000";
  EXPECT_GT(rt.skippedFrames(), 200'000u);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back(), Ms{3'600'000}) << "the wait still ends with a frame at its end";
  for (const Ms t : frames) {
    EXPECT_TRUE(t.count() % 16 == 0 || t == Ms{3'600'000}) << "frames stay on the frame grid";
  }
}

TEST(QuietFrames, WhatMovesGetsEveryFrame) {
  testsupport::TestEngine app;
  auto& rt = app->runtime();
  rt.advance(Ms{10'000});  // quiet: most of it skipped
  auto box = app->display().newRect(nullptr, 10, 10, engine::Color{1, 0, 0, 1});
  engine::TweenParams p;
  p.time = Ms{500};
  p.delay = Ms{1000};
  p.x = 300;
  std::vector<Ms> frames;
  rt.addFrameListener([&](Ms t) { frames.push_back(t); });
  app->tweens().to(box, p);
  const Ms start = rt.now();
  rt.advance(Ms{3000});
  // From the tween's start until its end every frame runs, the delay included.
  std::vector<Ms> during;
  for (const Ms t : frames) {
    if (t > start && t <= start + Ms{1500}) during.push_back(t);
  }
  ASSERT_GE(during.size(), 90u);
  for (std::size_t i = 1; i < during.size(); ++i) {
    EXPECT_EQ(during[i] - during[i - 1], engine::kFramePeriod) << "at " << during[i].count();
  }
  EXPECT_DOUBLE_EQ(box->x(), 300);
  EXPECT_LT(frames.size(), 150u) << "after the tween, quiet frames are skipped again";
}

TEST(QuietFrames, AFrameListenerThatMovesSomethingKeepsTheFramesComing) {
  Runtime rt(engine::ClockKind::Manual);
  int moving = 20;
  std::vector<Ms> frames;
  rt.addFrameListener([&](Ms t) {
    frames.push_back(t);
    if (moving > 0) {
      --moving;
      rt.noteChange();
    }
  });
  rt.advance(Ms{60'000});
  ASSERT_GE(frames.size(), 21u);
  for (std::size_t i = 1; i <= 20; ++i) EXPECT_EQ(frames[i] - frames[i - 1], engine::kFramePeriod);
  EXPECT_LT(frames.size(), 30u);
}

TEST(QuietFrames, IoWorkDueLaterIsPolledOnTime) {
  Runtime rt(engine::ClockKind::Manual);
  DueSource source(rt);
  rt.addIoSource(&source);
  rt.advance(Ms{11'000});
  rt.removeIoSource(&source);
  // Polled at the first frame at or after each due time, as when every frame runs.
  EXPECT_EQ(source.polledAt, (std::vector<Ms>{Ms{5008}, Ms{7008}, Ms{9008}}));
  EXPECT_LT(rt.frameCount(), 20u);
}

}  // namespace
