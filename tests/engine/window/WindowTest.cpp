// The window backend run as a person would run it, under a virtual X server when the machine
// has one (xvfb-run); skipped otherwise.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs a shell command line built from fixed parts and test folders only; returns its output.
// The leak check is off for the child: the X and audio libraries keep their allocations to the
// end of the process.
Outcome runCommand(const std::string& command) {
  Outcome r;
  FILE* p = ::popen(("export ASAN_OPTIONS=detect_leaks=0; " + command).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  const int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch_.ok()); }
  // brevio with its caches in the test folder.
  std::string brevio(const std::string& args) const {
    return "'" + std::string(BREVIO_BINARY_DIR) + "/brevio' --caches '" +
           (dir_ / "caches").string() + "' " + args;
  }
  // `command` under a virtual X server. Its authority file lives in the test folder: left to
  // itself, xvfb-run makes a temporary folder of its own and now and then fails to remove it at
  // the end, exiting with status 5 instead of the command's.
  std::string underXvfb(const std::string& command,
                        const std::string& screen = "-screen 0 1280x1024x24") const {
    return "xvfb-run -a -f '" + (dir_ / "Xauthority").string() + "' -s '" + screen + "' " +
           command;
  }
  fs::path write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  // What a run whose stderr went to the test folder's `err` said there; it must not be a
  // sanitizer's report.
  std::string saidOnStderr() const {
    std::ifstream err(dir_ / "err");
    std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said.find("AddressSanitizer"), std::string::npos) << said;
    return said;
  }
  // The stores the app had written in `caches` are whole.
  static void expectStoresWhole(const fs::path& caches) {
    for (const char* db : {"favs.db3", "store.db3"}) {
      const Outcome check = runCommand("sqlite3 '" + (caches / db).string() +
                                       "' 'pragma integrity_check' 2>&1");
      EXPECT_EQ(check.out, "ok\n") << db;
    }
  }
  testsupport::ScratchFolder scratch_{"window"};
  const fs::path& dir_ = scratch_.path();
};

TEST_F(WindowTest, WithoutADisplayTheWindowSaysSoAndFails) {
  const Outcome r = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                               brevio("--window") + " 2>&1");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("brevio: --window: no display"), std::string::npos) << r.out;
}

TEST_F(WindowTest, AScriptDrivesTheWindowInRealTime) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path shot = dir_ / "window.png";
  const fs::path script = write(
      "s.txt", "wait 300\nscreenshot " + shot.string() + "\nexpect-not \"Nothing here\"\nquit\n");
  const Outcome r =
      runCommand(underXvfb(brevio("--window --script '" + script.string() + "'")) + " 2>/dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("script: ok wait 300\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("script: ok quit\n"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 1000u);
}

// The width and height a PNG file's header gives, or 0 x 0.
std::pair<int, int> pngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {0, 0};
  const auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

TEST_F(WindowTest, WithNoDeviceNamedTheDisplaysShapeChoosesTheProfile) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  struct Case {
    const char* what;
    const char* screen;
    const char* args;
    int w, h;  // the screen's pixels the app runs at
  };
  const Case cases[] = {
      {"a phone's display: the phone on all its pixels", "-screen 0 720x1440x24 -dpi 300", "", 720,
       1440},
      {"a phone's display, a device named", "-screen 0 720x1440x24 -dpi 300", "--device tablet",
       1024, 768},
      {"a landscape desktop: the tablet", "-screen 0 1280x1024x24", "", 1024, 768},
      {"a landscape desktop, full screen: the tablet on its pixels", "-screen 0 1280x1024x24",
       "--fullscreen", 1280, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path shot = dir_ / "profile.png";
    fs::remove(shot);
    const fs::path script = write("s.txt", "wait 200\nscreenshot " + shot.string() + "\nquit\n");
    const Outcome r = runCommand(
        underXvfb(brevio("--window " + std::string(c.args) + " --script '" + script.string() + "'"),
                  c.screen) +
        " 2>/dev/null");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(pngSize(shot), std::make_pair(c.w, c.h));
  }
}

TEST_F(WindowTest, AFailedCommandInTheWindowGivesAFailingStatus) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path script = write("s.txt", "tap \"No such button\"\nwait 50\n");
  const Outcome r =
      runCommand(underXvfb(brevio("--window --script '" + script.string() + "'")) + " 2>/dev/null");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("script: FAIL tap \"No such button\": no text \"No such button\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("script: ok wait 50"), std::string::npos) << r.out;
}

TEST_F(WindowTest, HeadlessScriptsRunOnTheManualClock) {
  const fs::path script = write("s.txt", "wait 1000\nexpect \"Nothing here\"\nlog -\n");
  const Outcome r = runCommand(brevio("--script '" + script.string() + "'") + " 2>/dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("script: FAIL expect \"Nothing here\": \"Nothing here\" is not shown"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("{\"request\":\"statusBar\",\"mode\":\"default\"}"), std::string::npos);
}

}  // namespace

namespace {

// An X server that goes away under a running window ends Brevio with a message of its own and
// a failure status, and the stores it had written stay whole.
TEST_F(WindowTest, ADisplayThatGoesAwayEndsTheAppWithAMessageAndTheStoresIntact) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
  const fs::path caches = dir_ / "caches";
  const std::string script =
      "Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>'" + (dir_ / "display").string() +
      "' >/dev/null 2>&1 & xvfb=$!\n"
      "for i in $(seq 100); do [ -s '" + (dir_ / "display").string() + "' ] && break; sleep 0.1; done\n"
      "DISPLAY=:$(cat '" + (dir_ / "display").string() + "') " +
      brevio("--window --host http://127.0.0.1:1") + " >/dev/null 2>'" + (dir_ / "err").string() +
      "' & app=$!\n"
      "for i in $(seq 200); do [ -s '" + (caches / "version.txt").string() +
      "' ] && break; sleep 0.1; done\n"
      "sleep 0.5; kill $xvfb; wait $app; echo \"status $?\"\n";
  const Outcome r = runCommand("bash -c \"$(cat '" + write("gone.sh", script).string() + "')\"");
  EXPECT_NE(r.out.find("status 1"), std::string::npos) << r.out;
  const std::string said = saidOnStderr();
  EXPECT_NE(said.find("brevio: the display went away; Brevio ends"), std::string::npos) << said;
  expectStoresWhole(caches);
}

}  // namespace

namespace {

// The same on SDL's Wayland driver, in a weston of its own on its X11 backend inside an Xvfb of
// its own (as window.WaylandUnderWeston runs it): a compositor that ends, or dies at once, ends
// Brevio with the same line and status 1, the stores whole; a Brevio told to end while its
// compositor stays ends as it always did, with status 0 and no such line.
TEST_F(WindowTest, AWaylandCompositorThatGoesAwayEndsTheAppWithAMessageAndTheStoresIntact) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v weston >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no Xvfb or weston";
  }
  struct Case {
    const char* what;
    const char* stop;  // the shell line that ends something under the running app
    int status;
    bool said;
  };
  const Case cases[] = {
      {"the compositor ends", "kill -TERM $weston", 1, true},
      {"the compositor is killed", "kill -KILL $weston", 1, true},
      {"the app is told to end, the compositor stays", "kill -TERM $app", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path run = dir_ / "run", caches = dir_ / "caches", display = dir_ / "display";
    fs::remove_all(run);
    fs::remove_all(caches);
    fs::remove(display);
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all);
    const std::string script =
        "export XDG_RUNTIME_DIR='" + run.string() + "'\n"
        "Xvfb -displayfd 3 -screen 0 1100x1100x24 -nolisten tcp 3>'" + display.string() +
        "' >/dev/null 2>&1 & xvfb=$!\n"
        "for i in $(seq 100); do [ -s '" + display.string() + "' ] && break; sleep 0.1; done\n"
        "DISPLAY=:$(cat '" + display.string() + "') weston --backend=x11-backend.so "
        "--socket=brevio-wl --width=1000 --height=1000 --use-pixman --idle-time=0 --log='" +
        (dir_ / "weston.log").string() + "' & weston=$!\n"
        "for i in $(seq 100); do [ -S \"$XDG_RUNTIME_DIR/brevio-wl\" ] && break; sleep 0.1; done\n"
        "env -u DISPLAY WAYLAND_DISPLAY=brevio-wl SDL_VIDEODRIVER=wayland " +
        brevio("--window --host http://127.0.0.1:1") + " >/dev/null 2>'" + (dir_ / "err").string() +
        "' & app=$!\n"
        "for i in $(seq 200); do [ -s '" + (caches / "version.txt").string() +
        "' ] && break; sleep 0.1; done\n"
        "sleep 0.5; " + c.stop + "; wait $app; echo \"status $?\"\n"
        "kill $weston $xvfb 2>/dev/null; wait\n";
    const Outcome r = runCommand("bash -c \"$(cat '" + write("gone.sh", script).string() + "')\"");
    EXPECT_NE(r.out.find("status " + std::to_string(c.status) + "\n"), std::string::npos) << r.out;
    const std::string said = saidOnStderr();
    EXPECT_EQ(said.find("brevio: the display went away; Brevio ends") != std::string::npos, c.said)
        << said;
    expectStoresWhole(caches);
  }
}

}  // namespace
