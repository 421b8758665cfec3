// A touch screen's fingers and the keyboard, through the window's own event translation on SDL's
// dummy video driver: a finger's tap opens a row and its flick glides a tablet's list; SDL's mouse
// events made of the same touch are not heard twice, and a second finger is not heard at all; the
// keys scroll what is under the pointer and answer an open alert.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/widgets/TableView.h"
#include "engine/window/Window.h"
#include "support/TestEngine.h"

namespace {

using engine::Ms;
using engine::RowPhase;

class WindowTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto opened = engine::Window::open(app->display().metrics(), "touch");
    if (auto* why = std::get_if<std::string>(&opened)) GTEST_SKIP() << *why;
    window = std::move(std::get<std::unique_ptr<engine::Window>>(opened));
    window->attach(*app);
    engine::TableViewOptions o;
    o.left = 0;
    o.top = 40;
    o.width = 400;
    o.height = 300;
    o.onRowTouch = [this](const engine::RowTouchEvent& e) {
      if (e.phase == RowPhase::Tap || e.phase == RowPhase::Release) opened_.push_back(e.index);
    };
    table = engine::TableView::create(*app, nullptr, o);
    for (int i = 0; i < 60; ++i) table->insertRow();
    window->turn();
  }
  void TearDown() override {
    table.reset();
    window.reset();
    ::unsetenv("SDL_VIDEODRIVER");
  }

  // Where content point (x, y) is as a fraction of the window, as SDL gives a finger's place.
  [[nodiscard]] std::pair<float, float> fraction(double x, double y) const {
    const double x0 = window->toContentX(0), x1 = window->toContentX(1000);
    const double y0 = window->toContentY(0), y1 = window->toContentY(1000);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    return {static_cast<float>((x - x0) / (x1 - x0) * 1000 / w),
            static_cast<float>((y - y0) / (y1 - y0) * 1000 / h)};
  }
  void fingerEvent(Uint32 type, double x, double y, SDL_FingerID finger = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    const auto [fx, fy] = fraction(x, y);
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    e.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // The mouse event SDL makes of a touch at content point (x, y), marked as coming from it.
  void touchMouse(Uint32 type, double x, double y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    const auto [fx, fy] = fraction(x, y);
    SDL_Event e{};
    e.type = type;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(fx * w);
    e.button.y = static_cast<int>(fy * h);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    window->turn();
  }
  void step(Ms d = Ms{16}) {
    app->runtime().advance(d);
    window->turn();
  }

  testsupport::TestEngine app{"tablet"};
  std::unique_ptr<engine::Window> window;
  std::shared_ptr<engine::TableView> table;
  std::vector<std::size_t> opened_;
};

TEST_F(WindowTouchTest, AFingersTapOpensTheRowOnceEvenWithSDLsMouseEventsOfIt) {
  // Row 2 spans 112..168 of the table, which starts at 40.
  fingerEvent(SDL_FINGERDOWN, 250, 180);
  touchMouse(SDL_MOUSEBUTTONDOWN, 250, 180);
  step();
  fingerEvent(SDL_FINGERUP, 250, 180);
  touchMouse(SDL_MOUSEBUTTONUP, 250, 180);
  step();
  step(Ms{200});
  EXPECT_EQ(opened_, (std::vector<std::size_t>{2}));

  // Beside the list, every phase of the touch is heard once.
  auto beside = app->display().newRect(nullptr, 60, 300, engine::Color{0, 0, 0, 1});
  beside->setAnchorX(0);
  beside->setAnchorY(0);
  beside->setX(410);
  beside->setY(40);
  std::vector<engine::TouchPhase> heard;
  beside->addTouchListener([&](const engine::TouchEvent& e) {
    heard.push_back(e.phase);
    return true;
  });
  fingerEvent(SDL_FINGERDOWN, 440, 180);
  touchMouse(SDL_MOUSEBUTTONDOWN, 440, 180);
  step();
  fingerEvent(SDL_FINGERUP, 440, 180);
  touchMouse(SDL_MOUSEBUTTONUP, 440, 180);
  step();
  EXPECT_EQ(heard, (std::vector<engine::TouchPhase>{engine::TouchPhase::Began,
                                                    engine::TouchPhase::Ended}));
}

TEST_F(WindowTouchTest, AFlickGlidesTheListOnAfterTheFingerLifts) {
  double y = 320;
  fingerEvent(SDL_FINGERDOWN, 250, y);
  step();
  // A second finger meanwhile is not heard: it neither taps nor holds the list.
  fingerEvent(SDL_FINGERDOWN, 100, 200, 8);
  for (int i = 0; i < 6; ++i) {
    y -= 40;
    fingerEvent(SDL_FINGERMOTION, 250, y);
    step();
  }
  fingerEvent(SDL_FINGERUP, 100, 200, 8);
  fingerEvent(SDL_FINGERUP, 250, y);
  step();
  const double atRelease = table->contentOffset();
  EXPECT_LT(atRelease, -150) << "the list followed the finger";
  EXPECT_TRUE(table->isScrolling()) << "it glides on";
  for (int i = 0; i < 30; ++i) step();
  EXPECT_LT(table->contentOffset(), atRelease - 50) << "and went on past where the finger left it";
  EXPECT_TRUE(opened_.empty()) << "a flick opens no row";
}

TEST_F(WindowTouchTest, ScrollingKeysMoveTheListUnderThePointerWithinItsEnds) {
  struct Case {
    SDL_Keycode key;
    double offset;  // after the key, from the top
  };
  // A page is most of the screen; 60 rows of 56 points in a view of 300 end at -(3360 - 300).
  const double page = app->display().metrics().actualContentHeight() * 0.9;
  const Case cases[] = {
      {SDLK_DOWN, -40}, {SDLK_PAGEDOWN, -40 - page}, {SDLK_UP, -page},
      {SDLK_END, -3060}, {SDLK_HOME, 0}, {SDLK_SPACE, -page},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    // The pointer is over the table: the dummy driver keeps where it was warped to.
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    const auto [fx, fy] = fraction(250, 200);
    SDL_WarpMouseInWindow(window->sdlWindow(), static_cast<int>(fx * w), static_cast<int>(fy * h));
    keyDown(c.key);
    for (int i = 0; i < 40 && table->isScrolling(); ++i) step();
    EXPECT_NEAR(table->contentOffset(), c.offset, 1);
  }
}

TEST_F(WindowTouchTest, AnAlertAnswersEnterWithItsFirstButtonAndEscapeWithCancel) {
  struct Case {
    std::vector<std::string> buttons;
    SDL_Keycode key;
    int answer;  // -1: the alert stays open
  };
  const Case cases[] = {
      {{"OK", "Cancel"}, SDLK_RETURN, 0},
      {{"OK", "Cancel"}, SDLK_ESCAPE, 1},
      {{"OK"}, SDLK_ESCAPE, -1},
      {{"Yes", "No"}, SDLK_DOWN, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    int answered = -1;
    app->native().showAlert("Title", "Message", c.buttons, [&](int i) { answered = i; });
    step();
    const double before = table->contentOffset();
    keyDown(c.key);
    step();
    EXPECT_EQ(answered, c.answer);
    EXPECT_EQ(table->contentOffset(), before) << "nothing under an alert hears a key";
    while (app->native().topAlert() != nullptr) app->native().answerIndex(0);
    step();
  }
}

}  // namespace
