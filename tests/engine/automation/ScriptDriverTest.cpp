// The script driver on a tiny scene: every command, what it answers, and its failures.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/automation/ScriptDriver.h"
#include "engine/widgets/ScrollView.h"
#include "support/TestEngine.h"

namespace {

using engine::Ms;

class ScriptDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& d = app->display();
    // Two "Open" texts on one line and one above them: reading order is top, then left.
    top = d.newText(nullptr, "Open", {});
    top->setX(160);
    top->setY(100);
    right = d.newText(nullptr, "Open", {});
    right->setX(250);
    right->setY(200);
    left = d.newText(nullptr, "Open", {});
    left->setX(70);
    left->setY(200);
    for (auto* t : {&top, &right, &left}) {
      (*t)->addTapListener([this, t](const engine::TapEvent&) {
        tapped.push_back(t == &top ? "top" : t == &right ? "right" : "left");
        return true;
      });
    }
    icon = d.newImage(nullptr, "images/star.png", 30, 30);
    icon->setX(290);
    icon->setY(30);
    icon->addTapListener([this](const engine::TapEvent&) {
      tapped.push_back("star");
      return true;
    });
  }

  // Runs the lines and returns what the driver answered.
  std::string run(const std::string& lines) {
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) driver.runLine(line);
    std::string out = answers.str();
    answers.str("");
    return out;
  }

  testsupport::TestEngine app;
  engine::Tester tester{*app};
  std::ostringstream answers;
  engine::ScriptDriver driver{tester, answers};
  engine::TextPtr top, right, left;
  engine::ImagePtr icon;
  std::vector<std::string> tapped;
};

TEST_F(ScriptDriverTest, TapsTheNthShownTextInReadingOrder) {
  EXPECT_EQ(run("tap \"Open\"\ntap \"Open\" 3\ntap \"Open\" 2\n"),
            "script: ok tap \"Open\"\nscript: ok tap \"Open\" 3\nscript: ok tap \"Open\" 2\n");
  EXPECT_EQ(tapped, (std::vector<std::string>{"top", "right", "left"}));
  EXPECT_EQ(driver.exitStatus(), 0);
}

TEST_F(ScriptDriverTest, ATapOnACoveredTextReachesWhatCoversIt) {
  auto shield = app->display().newRect(nullptr, 320, 60, {0, 0, 0, 0.01});
  shield->setX(160);
  shield->setY(100);
  int shielded = 0;
  shield->addTouchListener([&](const engine::TouchEvent&) {
    ++shielded;
    return true;
  });
  shield->addTapListener([&](const engine::TapEvent&) { return true; });
  EXPECT_EQ(run("tap \"Open\"\n"), "script: ok tap \"Open\"\n");
  EXPECT_TRUE(tapped.empty()) << "the text is covered";
  EXPECT_EQ(shielded, 2);  // began and ended
}

TEST_F(ScriptDriverTest, OnlyShownTextsCount) {
  struct Case {
    const char* what;
    std::function<void(const engine::TextPtr&)> hide;
  };
  auto& d = app->display();
  engine::RectPtr sheet;
  const std::vector<Case> cases = {
      {"invisible", [](const engine::TextPtr& t) { t->setVisible(false); }},
      {"transparent", [](const engine::TextPtr& t) { t->setAlpha(0); }},
      {"in a hidden group",
       [&](const engine::TextPtr& t) {
         auto g = d.newGroup();
         g->insert(t);
         g->setVisible(false);
       }},
      {"off the screen", [](const engine::TextPtr& t) { t->setX(500); }},
      {"clipped away",
       [&](const engine::TextPtr& t) {
         auto g = d.newGroup();
         g->insert(t);
         g->setClip(engine::Bounds{0, 0, 320, 50});
       }},
      {"removed", [](const engine::TextPtr& t) { t->removeSelf(); }},
      {"under an opaque rectangle drawn after it",
       [&](const engine::TextPtr&) {
         sheet = d.newRect(nullptr, 320, 100, {1, 1, 1, 1});
         sheet->setX(160);
         sheet->setY(300);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = d.newText(nullptr, "Lonely", {});
    t->setX(160);
    t->setY(300);
    EXPECT_TRUE(tester.shows("Lonely"));
    c.hide(t);
    EXPECT_EQ(run("expect-not \"Lonely\"\n"), "script: ok expect-not \"Lonely\"\n");
    EXPECT_NE(run("tap \"Lonely\"\n").find("FAIL"), std::string::npos);
    t->removeSelf();
    if (sheet) sheet->removeSelf();
    sheet.reset();
  }
  // Alpha 0.01 is shown, as touch shields are.
  top->setAlpha(0.01);
  EXPECT_EQ(tester.finder().texts("Open").size(), 3u);
}

// Painted over only where a person would no longer see it: by an opaque rectangle or the opaque
// pixels of an image drawn after the text, over the text's centre, within their clips.
TEST_F(ScriptDriverTest, ATextStaysShownUnlessSomethingOpaqueIsPaintedOverIt) {
  using Made = std::vector<std::shared_ptr<engine::DisplayObject>>;
  struct Case {
    const char* what;
    std::function<Made(engine::Display&, const engine::TextPtr&)> cover;
    bool shown;
  };
  const auto sheet = [](engine::Display& d, engine::Group* parent, engine::Color c) {
    auto r = d.newRect(parent, 200, 60, c);
    r->setX(160);
    r->setY(300);
    return r;
  };
  const std::vector<Case> cases = {
      {"an opaque sheet over it",
       [&](engine::Display& d, const engine::TextPtr&) {
         return Made{sheet(d, nullptr, {1, 1, 1, 1})};
       },
       false},
      {"a translucent dimming layer",
       [&](engine::Display& d, const engine::TextPtr&) {
         return Made{sheet(d, nullptr, {0, 0, 0, 0.6})};
       },
       true},
      {"an opaque sheet in a half-faded group",
       [&](engine::Display& d, const engine::TextPtr&) {
         auto g = d.newGroup();
         g->setAlpha(0.5);
         sheet(d, g.get(), {1, 1, 1, 1});
         return Made{g};
       },
       true},
      {"a button under its label",
       [&](engine::Display& d, const engine::TextPtr& t) {
         auto g = d.newGroup();
         sheet(d, g.get(), {0, 0, 1, 1});
         g->insert(t);
         return Made{g};
       },
       true},
      {"an opaque sheet clipped away from it",
       [&](engine::Display& d, const engine::TextPtr&) {
         auto g = d.newGroup();
         g->setClip(engine::Bounds{0, 0, 320, 250});
         sheet(d, g.get(), {1, 1, 1, 1});
         return Made{g};
       },
       true},
      {"an opaque image over it",
       [&](engine::Display& d, const engine::TextPtr&) {
         auto image = d.newImage(nullptr, "images/halfClear.png", 200, 60);
         image->setX(200);  // the text's centre a third in, on the opaque half
         image->setY(300);
         return Made{image};
       },
       false},
      {"the clear half of an image over it",
       [&](engine::Display& d, const engine::TextPtr&) {
         // The image's right half is clear: the text's centre lies under it.
         auto image = d.newImage(nullptr, "images/halfClear.png", 200, 60);
         image->setX(120);
         image->setY(300);
         return Made{image};
       },
       true},
      {"a rounded sheet's corner",
       [&](engine::Display& d, const engine::TextPtr& t) {
         auto r = d.newRect(nullptr, 100, 100, {1, 1, 1, 1});
         r->setCornerRadius(30);
         r->setAnchor(0, 0);
         const engine::Bounds b = t->contentBounds();
         r->setX((b.xMin + b.xMax) / 2 - 2);
         r->setY((b.yMin + b.yMax) / 2 - 2);
         return Made{r};
       },
       true},
  };
  // Opaque on its left half, clear on its right.
  app.writeImage("images/halfClear.png", 20, 6, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
    cairo_rectangle(cr, 0, 0, 10, 6);
    cairo_fill(cr);
  });
  auto& d = app->display();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = d.newText(nullptr, "Lonely", {});
    t->setX(160);
    t->setY(300);
    const Made made = c.cover(d, t);
    EXPECT_EQ(tester.shows("Lonely"), c.shown);
    EXPECT_EQ(run("expect \"Lonely\"\n").find("FAIL") == std::string::npos, c.shown);
    t->removeSelf();
    for (const auto& m : made) m->removeSelf();
  }
}

// Native views are drawn over the whole tree: a map or web page at full opacity hides the list
// under it (and takes the touches there), one fading in or beside the text does not.
TEST_F(ScriptDriverTest, AnOpaqueNativeViewOverATextHidesIt) {
  struct Case {
    const char* what;
    bool map;
    engine::Bounds area;
    double alpha;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"a map over it", true, {0, 250, 320, 400}, 1, false},
      {"a web page over it", false, {0, 250, 320, 400}, 1, false},
      {"a web page fading in over it", false, {0, 250, 320, 400}, 0.5, true},
      {"a map beside it", true, {0, 320, 320, 400}, 1, true},
  };
  auto& n = app->native();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = app->display().newText(nullptr, "Lonely", {});
    t->setX(160);
    t->setY(300);
    const engine::NativeViewId v =
        c.map ? n.createMapView(c.area, c.alpha) : n.createWebView("about:blank", c.area, c.alpha);
    EXPECT_EQ(tester.shows("Lonely"), c.shown);
    EXPECT_EQ(run("expect-not \"Lonely\"\n").find("FAIL") == std::string::npos, !c.shown);
    n.removeView(v);
    EXPECT_TRUE(tester.shows("Lonely")) << "shown again once the view is gone";
    t->removeSelf();
  }
}

// A long article's text in a view that shows its top: shown by the part in the view, and a tap
// on it lands there, not at its middle far below the view's edge.
TEST_F(ScriptDriverTest, ALongTextPartlyInItsViewIsShownAndTappedWhereItIsSeen) {
  auto& d = app->display();
  auto view = d.newGroup();
  view->setClip(engine::Bounds{0, 100, 320, 200});
  std::string words;
  for (int i = 0; i < 60; ++i) words += "A longer description of the opportunity. ";
  auto body =
      d.newText(view.get(), words,
                engine::TextStyle{"HelveticaNeue", 14, {0, 0, 0, 1}, engine::TextAlign::Left, 280});
  body->setAnchor(0, 0);
  body->setX(20);
  body->setY(150);
  ASSERT_GT(body->contentBounds().yMin + body->contentBounds().height() / 2, 200)
      << "its middle lies below the view";
  double tappedY = -1;
  body->addTapListener([&](const engine::TapEvent& e) {
    tappedY = e.y;
    return true;
  });
  EXPECT_EQ(run("expect-part \"description of the opportunity\"\n"),
            "script: ok expect-part \"description of the opportunity\"\n");
  EXPECT_EQ(run("tap \"" + words + "\"\n").find("FAIL"), std::string::npos);
  EXPECT_GE(tappedY, 150);
  EXPECT_LE(tappedY, 200);
  // Scrolled wholly out of the view, it is not shown.
  body->setY(220);
  EXPECT_NE(run("expect-part \"description of the opportunity\"\n").find("FAIL"),
            std::string::npos);
  view->removeSelf();
}

TEST_F(ScriptDriverTest, FailuresSayWhyAndTheScriptGoesOn) {
  struct Case {
    std::string line, why;
  };
  const std::vector<Case> cases = {
      {"tap \"Close\"", "no text \"Close\" is shown; shown: \"Open\", \"Open\", \"Open\""},
      {"tap \"Open\" 4", "no text \"Open\" (number 4) is shown"},
      {"tap-image \"images/none.png\"", "no image \"images/none.png\" number 1 is shown"},
      {"expect \"Close\"", "\"Close\" is not shown"},
      {"expect-not \"Open\"", "\"Open\" is shown at"},
      {"expect-part \"Clo\"", "no shown text contains \"Clo\""},
      {"expect-alert \"Alert\"", "no alert is open"},
      {"answer \"OK\"", "no alert is open"},
      {"wait", "wait wants one number of milliseconds"},
      {"wait -5", "not a whole number of milliseconds: -5"},
      {"wait 1.5", "not a whole number of milliseconds: 1.5"},
      {"tap Open", "tap wants a text in double quotes or a point X Y"},
      {"tap 10 x", "not a number: x"},
      {"tap \"Open\" 0", "not a match number (1 or more): 0"},
      {"drag 1 2 3 4", "drag wants 5 numbers, got 4"},
      {"press 1", "press wants 2 numbers, got 1"},
      {"expect Open", "expect wants one text in double quotes"},
      {"expect \"Open", "unterminated quote"},
      {"expect \"Open\"x", "a quoted text must be followed by a space"},
      {"screenshot", "screenshot wants one file name"},
      {"quit now", "quit takes no arguments"},
      {"\"Open\"", "a line starts with a command, not a quoted text"},
      {"fly 1 2", "unknown command: fly"},
      {"key Hyper", "key wants one of Escape, Backspace, Up"},
      {"key", "key wants one of Escape"},
      {"key \"Escape\"", "key wants one of Escape"},
      {"key Escape Enter", "key wants one of Escape"},
      {"tap 1e308 1e308", "a coordinate lies between -100000 and 100000 points, not 1e308"},
      {"press 10 -100001", "a coordinate lies between -100000 and 100000 points, not -100001"},
      {"move 1e6 0", "a coordinate lies between -100000 and 100000 points, not 1e6"},
      {"release 0 2e5", "a coordinate lies between -100000 and 100000 points, not 2e5"},
      {"drag 0 0 1 1 1e12", "a drag lasts at most 600000 ms, not 1e12"},
      {"drag 0 0 300000 1 10", "a coordinate lies between -100000 and 100000 points, not 300000"},
      {"wait 86400001", "a wait lasts at most 86400000 ms, not 86400001"},
  };
  for (const auto& c : cases) {
    const std::string out = run(c.line + "\n");
    EXPECT_EQ(out.rfind("script: FAIL " + c.line + ": " + c.why, 0), 0u) << out;
  }
  EXPECT_EQ(driver.failures(), static_cast<int>(cases.size()));
  EXPECT_EQ(driver.exitStatus(), 1);
  EXPECT_EQ(run("expect \"Open\"\n"), "script: ok expect \"Open\"\n") << "it carries on";
}

TEST_F(ScriptDriverTest, WaitLetsExactlyThatMuchEngineTimePass) {
  const auto before = app->runtime().now();
  run("wait 250\nwait 0\nwait 1\n");
  EXPECT_EQ(app->runtime().now() - before, Ms{251});
}

TEST_F(ScriptDriverTest, PressMoveAndReleaseAreOneTouchAndADragWandersOffATap) {
  std::vector<engine::TouchPhase> phases;
  left->addTouchListener([&](const engine::TouchEvent& e) {
    phases.push_back(e.phase);
    app->input().setFocusForCurrent(left.get());
    return true;
  });
  run("press 70 200\nmove 90 260\nrelease 90 260\n");
  EXPECT_EQ(phases,
            (std::vector<engine::TouchPhase>{engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                             engine::TouchPhase::Ended}));
  EXPECT_TRUE(tapped.empty()) << "the finger wandered";
  phases.clear();
  const auto before = app->runtime().now();
  EXPECT_EQ(run("drag 70 200 70 300 160\n"), "script: ok drag 70 200 70 300 160\n");
  EXPECT_EQ(app->runtime().now() - before, Ms{160});
  EXPECT_EQ(phases.size(), 2u + 10u);  // began, a move each frame, ended
  run("tap 70 200\n");
  EXPECT_EQ(tapped, (std::vector<std::string>{"left"}));
  run("tap-image \"images/star.png\"\n");
  EXPECT_EQ(tapped.back(), "star");
}

TEST_F(ScriptDriverTest, WheelScrollsWhatIsUnderThePointer) {
  engine::ScrollViewOptions o;
  o.top = 300;
  o.height = 100;
  o.scrollHeight = 400;  // the end is at -300
  auto view = engine::ScrollView::create(*app, nullptr, o);
  EXPECT_EQ(run("wheel 160 350 -120\nwheel 160 350 40.5\n"),
            "script: ok wheel 160 350 -120\nscript: ok wheel 160 350 40.5\n");
  EXPECT_DOUBLE_EQ(view->contentOffset(), -79.5);
  EXPECT_EQ(run("wheel 160 350 -1000\n"), "script: ok wheel 160 350 -1000\n");
  EXPECT_DOUBLE_EQ(view->contentOffset(), -300);
  struct Case {
    std::string line, why;
  };
  for (const Case& c : {Case{"wheel 160 30 -40", "nothing scrolls at that point"},
                        Case{"wheel 160 350", "wheel wants 3 numbers, got 2"},
                        Case{"wheel 160 350 down", "not a number: down"}}) {
    EXPECT_EQ(run(c.line + "\n"), "script: FAIL " + c.line + ": " + c.why + "\n");
  }
  EXPECT_DOUBLE_EQ(view->contentOffset(), -300);
}

TEST_F(ScriptDriverTest, AlertsAreExpectedAndAnswered) {
  std::vector<int> answered;
  app->native().showAlert("Reload News?", "Reload now?", {"OK", "Cancel"},
                          [&](int i) { answered.push_back(i); });
  app->native().showAlert("Alert", "Done.", {}, [&](int i) { answered.push_back(10 + i); });
  const std::string out = run(
      "expect-alert \"Alert\"\nanswer \"Cancel\"\nanswer \"OK\"\nexpect-alert \"Reload News?\"\n"
      "answer \"Later\"\nanswer \"Cancel\"\nexpect-no-alert\n");
  EXPECT_EQ(out,
            "script: ok expect-alert \"Alert\"\n"
            "script: FAIL answer \"Cancel\": the alert \"Alert\" has no button \"Cancel\" (it has "
            "none)\n"
            "script: ok answer \"OK\"\n"
            "script: ok expect-alert \"Reload News?\"\n"
            "script: FAIL answer \"Later\": the alert \"Reload News?\" has no button \"Later\" (it "
            "has \"OK\", \"Cancel\")\n"
            "script: ok answer \"Cancel\"\n"
            "script: ok expect-no-alert\n");
  EXPECT_EQ(answered, (std::vector<int>{10, 1}));
}

// A native alert is modal: while one is open a touch reaches nothing under it, so a script's
// touch fails (as the user's finger would do nothing) until the alert is answered.
TEST_F(ScriptDriverTest, TouchesFailWhileAnAlertIsOpen) {
  app->native().showAlert("Alert", "No internet connection.", {"Retry"}, [](int) {});
  const std::string why = ": the alert \"Alert\" is open; answer it first\n";
  const char* touches[] = {"tap \"Open\"",  "tap-image \"images/star.png\"", "tap 160 100",
                           "press 160 100", "drag 160 100 160 300 200",      "wheel 160 100 -50"};
  for (const char* line : touches) {
    SCOPED_TRACE(line);
    EXPECT_EQ(run(std::string(line) + "\n"), std::string("script: FAIL ") + line + why);
  }
  EXPECT_TRUE(tapped.empty()) << "nothing under the alert answered";
  EXPECT_EQ(run("answer \"Retry\"\ntap \"Open\"\n"),
            "script: ok answer \"Retry\"\nscript: ok tap \"Open\"\n");
  EXPECT_EQ(tapped, std::vector<std::string>{"top"});
}

// An app that ends in a failure (the error report) fails the line it was on with the app's
// reason, runs no later line, and fails the run.
TEST_F(ScriptDriverTest, AnAppThatEndsInAFailureFailsTheLineAndTheRun) {
  app->native().showAlert("Error/Bug: Please contact support", "ERROR: boom", {"OK"}, [&](int) {
    app->runtime().requestQuit(1, "the app ended with the error report: ERROR: boom: detail");
  });
  EXPECT_EQ(run("expect-alert \"Error/Bug: Please contact support\"\nanswer \"OK\"\n"
                "expect \"Open\"\n"),
            "script: ok expect-alert \"Error/Bug: Please contact support\"\n"
            "script: FAIL answer \"OK\": the app ended with the error report: ERROR: boom: "
            "detail\n");
  EXPECT_EQ(driver.failures(), 1);
  EXPECT_EQ(driver.exitStatus(), 1);
}

TEST_F(ScriptDriverTest, AnAppThatEndsInAFailureBetweenLinesFailsTheRun) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string script = "expect \"Open\"\n";
  ASSERT_EQ(::write(fds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  // While the driver waits for the next line (as in the window), the app ends.
  const int status = driver.run(fds[0], [&] { app->runtime().requestQuit(1); });
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(answers.str(),
            "script: ok expect \"Open\"\nscript: FAIL expect \"Open\": the app ended with status "
            "1\n");
}

TEST_F(ScriptDriverTest, ResumeDeliversTheSystemEvent) {
  std::vector<std::string> events;
  app->runtime().addSystemListener([&](const std::string& e) { events.push_back(e); });
  run("resume\n");
  EXPECT_EQ(events, (std::vector<std::string>{"applicationResume"}));
}

TEST_F(ScriptDriverTest, DumpLogAndScreenshotWriteWhatWasAsked) {
  app->native().openUrl("tel:0123");
  const auto dir = app.dir();
  const std::string out =
      run("dump -\nlog -\nscreenshot " + (dir / "s.png").string() + "\ndump " +
          (dir / "d.json").string() + "\nlog " + (dir / "nowhere" / "l.txt").string() + "\n");
  EXPECT_NE(out.find("{\"kind\":\"text\",\"text\":\"Open\",\"bounds\":["), std::string::npos);
  EXPECT_NE(out.find("\"file\":\"images/star.png\""), std::string::npos);
  EXPECT_NE(out.find("\"alerts\":[]"), std::string::npos);
  EXPECT_NE(out.find("{\"request\":\"openURL\",\"url\":\"tel:0123\"}\nscript: ok log -"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::file_size(dir / "s.png") > 100);
  std::ifstream dump(dir / "d.json");
  std::string json((std::istreambuf_iterator<char>(dump)), {});
  EXPECT_EQ(json.rfind("{\"screen\":[0,0,320,480],\"stage\":", 0), 0u);
  EXPECT_NE(out.find("script: FAIL log " + (dir / "nowhere" / "l.txt").string() + ": cannot write"),
            std::string::npos);
}

// A FIFO at the path is written into, not replaced; a folder is refused with the reason.
TEST_F(ScriptDriverTest, OutputsReachAFifoInPlaceAndRefuseAFolder) {
  const auto dir = app.dir();
  const auto fifo = dir / "dump.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::string out = run("log " + fifo.string() + "\nscreenshot " + dir.string() + "\n");
  EXPECT_NE(out.find("script: ok log " + fifo.string()), std::string::npos) << out;
  EXPECT_NE(out.find("script: FAIL screenshot " + dir.string() + ": " + dir.string() +
                     " is a folder"),
            std::string::npos)
      << out;
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  ::close(reader);
}

TEST_F(ScriptDriverTest, ReadsLinesFromAPipeAndStopsAtQuit) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string script =
      "# a comment, and a blank line, answer nothing\n\nexpect \"Open\"\nquit\nexpect \"x\"\n";
  ASSERT_EQ(::write(fds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  ::close(fds[1]);
  EXPECT_EQ(driver.run(fds[0]), 0);
  ::close(fds[0]);
  EXPECT_EQ(answers.str(), "script: ok expect \"Open\"\nscript: ok quit\n");
}

TEST_F(ScriptDriverTest, AMissingScriptFileFails) {
  EXPECT_EQ(driver.runFile((app.dir() / "none.txt").string()), 1);
  EXPECT_NE(answers.str().find("cannot open the script"), std::string::npos);
}

}  // namespace
