// The built programs as a newcomer runs them: brevio against the demo host, both as child
// processes, with the caches folder read back as any other client would.

#include <cairo.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/json/Json.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs a program of the build (or one at an absolute path) with `args` to its end and collects what it printed. Its files may
// grow to `fileSizeLimit` bytes (as under `ulimit -f`); `env` is added to its environment.
Outcome run(const std::string& program, const std::vector<std::string>& args,
            rlim_t fileSizeLimit = RLIM_INFINITY,
            const std::vector<std::pair<std::string, std::string>>& env = {}) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const std::string path =
      program.starts_with('/') ? program : std::string(BREVIO_BINARY_DIR) + "/" + program;
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  Outcome r;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  char buf[4096];
  while (open > 0 && ::poll(fds, 2, 60000) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// The demo host on a free port for the length of a test.
class DemoHost {
 public:
  explicit DemoHost(const std::string& today) {
    int out[2];
    if (::pipe(out) != 0) return;
    const std::string path = std::string(BREVIO_BINARY_DIR) + "/brevio-demo-host";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::execl(path.c_str(), path.c_str(), "--port", "0", "--today", today.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c = 0;
    pollfd p{out[0], POLLIN, 0};
    while (::poll(&p, 1, 20000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) == 0) port_ = std::stoi(line.substr(prefix.size()));
  }
  ~DemoHost() { stop(); }
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

class CommandLine : public ::testing::Test {
 protected:
  std::string script(const std::string& text) {
    const fs::path f = dir_ / "script.txt";
    std::ofstream(f) << text;
    return f.string();
  }
  fs::path caches() const { return dir_ / "caches"; }
  testsupport::ScratchFolder scratch_{"cli"};
  const fs::path& dir_ = scratch_.path();
};

std::pair<int, int> pngSize(const fs::path& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  const std::pair<int, int> size{cairo_image_surface_get_width(s),
                                 cairo_image_surface_get_height(s)};
  cairo_surface_destroy(s);
  return size;
}

TEST_F(CommandLine, ScreenshotsOfTheSplashAndTheStoresOnFirstAndSecondLaunch) {
  struct Case {
    const char* device;
    int w, h;
  };
  for (const Case c : {Case{"phone", 640, 960}, Case{"tablet", 1024, 768}}) {
    SCOPED_TRACE(c.device);
    fs::remove_all(caches());
    const fs::path png = dir_ / (std::string(c.device) + ".png");
    const std::vector<std::string> args = {"--headless",         "--device",        c.device,
                                           "--caches",           caches().string(), "--host",
                                           "http://127.0.0.1:1", "--screenshot",    png.string()};
    Outcome first = run("brevio", args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(pngSize(png), std::make_pair(c.w, c.h));
    EXPECT_NE(first.out.find("stored ID's database deleted."), std::string::npos) << first.out;
    EXPECT_EQ(engine::Files::read(caches() / "version.txt"), "2");
    for (const char* db : {"favs.db3", "store.db3"}) {
      std::ifstream f(caches() / db, std::ios::binary);
      std::string magic(15, '\0');
      f.read(magic.data(), 15);
      EXPECT_EQ(magic, "SQLite format 3") << db << " is a real SQLite file";
    }
    Outcome second = run("brevio", args);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("file found, currentVersion is 2"), std::string::npos) << second.out;
  }
}

// libcurl and the libraries under it are loaded with the first request, not at start-up: the
// dynamic loader's own account (LD_DEBUG) of a screenshot with the host unreachable (no request
// is made) names none of them; one against the demo host, which downloads the feed, does.
TEST_F(CommandLine, TheNetworkLibrariesAreLoadedOnlyWhenARequestIsMade) {
  DemoHost host("2026-12-23");
  ASSERT_GT(host.port(), 0);
  struct Case {
    std::string host;
    bool loadsCurl;
  };
  for (const Case& c : {Case{"http://127.0.0.1:1", false}, Case{host.url(), true}}) {
    SCOPED_TRACE(c.host);
    fs::remove_all(caches());
    const fs::path png = dir_ / "shot.png";
    Outcome r = run("brevio",
                    {"--headless", "--caches", caches().string(), "--host", c.host, "--today",
                     "2026-12-23", "--screenshot", png.string()},
                    RLIM_INFINITY, {{"LD_DEBUG", "files"}});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_NE(r.err.find("libpango"), std::string::npos) << "the loader's account is missing";
    EXPECT_EQ(r.err.find("libcurl") != std::string::npos, c.loadsCurl);
    EXPECT_EQ(r.err.find("libbrevio-net.so") != std::string::npos, c.loadsCurl);
  }
}

// The network layer is loaded from beside the program or from its prefix's lib/brevio, and from
// nowhere else: a copy of the program outside the build folder never loads the object left in the
// build folder it was made in (nor one the loader's search would find), and its request then fails
// naming the object it lacks.
TEST_F(CommandLine, TheNetworkLayerLoadsOnlyFromBesideTheProgramOrItsLibraryFolder) {
  DemoHost host("2026-12-23");
  ASSERT_GT(host.port(), 0);
  const fs::path built = fs::path(BREVIO_BINARY_DIR) / "libbrevio-net.so";
  ASSERT_TRUE(fs::exists(built)) << "the object in the build folder is the planted one";
  struct Case {
    const char* placed;  // where the prefix holds the object, relative to it, or ""
    bool loads;
  };
  for (const Case& c : {Case{"", false}, Case{"bin", true}, Case{"lib/brevio", true}}) {
    SCOPED_TRACE(std::string("object in: ") + (*c.placed ? c.placed : "nowhere"));
    const fs::path prefix = dir_ / "prefix";
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::copy_file(fs::path(BREVIO_BINARY_DIR) / "brevio", prefix / "bin" / "brevio");
    if (*c.placed) {
      fs::create_directories(prefix / c.placed);
      fs::copy_file(built, prefix / c.placed / "libbrevio-net.so");
    }
    fs::remove_all(caches());
    Outcome r = run((prefix / "bin" / "brevio").string(),
                    {"--headless", "--caches", caches().string(), "--host", host.url(),
                     "--resources", BREVIO_RESOURCE_DIR, "--settings",
                     std::string(BREVIO_SOURCE_ROOT) + "/config/brevio.toml", "--today",
                     "2026-12-23", "--screenshot", (dir_ / "shot.png").string()},
                    RLIM_INFINITY,
                    {{"LD_DEBUG", "files"}, {"LD_LIBRARY_PATH", BREVIO_BINARY_DIR}});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_NE(r.err.find("libpango"), std::string::npos) << "the loader's account is missing";
    EXPECT_EQ(r.err.find(built.string()), std::string::npos) << "the build folder's object loaded";
    EXPECT_EQ(r.err.find((prefix / c.placed / "libbrevio-net.so").string()) != std::string::npos,
              c.loads);
    EXPECT_EQ(r.err.find("libcurl") != std::string::npos, c.loads);
  }
}

TEST_F(CommandLine, AScriptAgainstTheDemoHostCachesTheReplyAndFallsBackToItOffline) {
  DemoHost host("2026-12-23");
  ASSERT_GT(host.port(), 0);
  const std::vector<std::string> common = {"--caches", caches().string(), "--host",
                                           host.url(), "--today",         "2026-12-23"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> all = common;
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  };
  Outcome online = run("brevio", with({"--script", script("wait 3000\n"
                                                          "expect \"BREVIO\"\n"
                                                          "expect-no-alert\n"
                                                          "tap \"Workshops & Courses\"\n"
                                                          "wait 600\n"
                                                          "expect \"NEW\"\n"
                                                          "expect-not \"No such text\"\n")}));
  EXPECT_EQ(online.status, 0) << online.out << online.err;
  EXPECT_NE(online.out.find("script: ok expect \"NEW\""), std::string::npos) << online.out;

  httplib::Client client("127.0.0.1", host.port());
  auto served = client.Post("/brevio/api/all/limit/500", "", "text/plain");
  ASSERT_TRUE(served);
  EXPECT_EQ(engine::Files::read(caches() / "savedInfo.json"), served->body)
      << "the cache holds the reply byte for byte";

  host.stop();
  Outcome offline = run("brevio", with({"--script", script("wait 3000\n"
                                                           "expect-alert \"Alert\"\n"
                                                           "answer \"OK\"\n"
                                                           "wait 1000\n"
                                                           "expect \"BREVIO\"\n")}));
  EXPECT_EQ(offline.status, 0) << offline.out << offline.err;

  // A failing command is reported with its reason and fails the run, which goes on.
  Outcome failing =
      run("brevio", with({"--script", script("expect \"Not on screen\"\nwait 10\n")}));
  EXPECT_NE(failing.status, 0);
  EXPECT_NE(failing.out.find("script: FAIL expect \"Not on screen\""), std::string::npos)
      << failing.out;
  EXPECT_NE(failing.out.find("script: ok wait 10"), std::string::npos) << failing.out;
}

// Writes cut short by the file-size limit fail like writes to a full disk: the run goes on, the
// old files stay, and neither the next start nor a failed screenshot leaves files behind.
TEST_F(CommandLine, WritesPastTheFileSizeLimitFailAndLeaveNothingBehind) {
  DemoHost host("2026-12-23");
  ASSERT_GT(host.port(), 0);
  const std::vector<std::string> common = {"--caches", caches().string(), "--host",
                                           host.url(), "--today",         "2026-12-23"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> all = common;
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  };
  const std::string menu = script("wait 3000\nexpect \"Workshops & Courses\"\n");
  Outcome first = run("brevio", with({"--script", menu}));
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  const auto reply = engine::Files::read(caches() / "savedInfo.json");
  ASSERT_TRUE(reply.has_value());

  // An older feed, and what a write killed in an earlier run left.
  const std::string olderFeed = R"({"response":1,"result":[]})";
  std::ofstream(caches() / "savedInfo.json") << olderFeed;
  std::ofstream(caches() / ".savedInfo.json.tmp2846019") << std::string(100000, '{');
  std::ofstream(caches() / ".storedRSS.rss.part-Ab12Cd") << "<rss>";

  // The reply no longer fits under the limit; the stores, already made, do.
  Outcome limited = run("brevio", with({"--script", menu}), reply->size() - 1);
  EXPECT_EQ(limited.status, 0) << "128 + " << SIGXFSZ << " is a kill by SIGXFSZ\n"
                               << limited.out << limited.err;
  EXPECT_NE(limited.out.find("script: ok expect \"Workshops & Courses\""), std::string::npos)
      << limited.out;
  EXPECT_NE(limited.out.find("WARNING: the feed could not be saved to savedInfo.json"),
            std::string::npos)
      << limited.out;
  EXPECT_EQ(engine::Files::read(caches() / "savedInfo.json"), olderFeed);
  for (const auto& e : fs::directory_iterator(caches())) {
    EXPECT_FALSE(engine::Files::isTemporaryName(e.path().filename().string())) << e.path();
  }

  const fs::path png = dir_ / "shot.png";
  Outcome shot = run("brevio", with({"--screenshot", png.string()}), 2048);
  EXPECT_EQ(shot.status, 1) << shot.out << shot.err;
  EXPECT_NE(shot.err.find("cannot write " + png.string()), std::string::npos) << shot.err;
  EXPECT_FALSE(fs::exists(png)) << "no empty or partial screenshot";
  EXPECT_EQ(engine::Files::read(caches() / "savedInfo.json"), olderFeed);
}

TEST_F(CommandLine, BadSettingsAndOptionsStopWithAMessage) {
  const fs::path settings = dir_ / "broken.toml";
  std::ofstream(settings) << "[maker]\nhost = \"http://127.0.0.1:8080\"\n";
  Outcome r = run("brevio", {"--settings", settings.string(), "--caches", caches().string(),
                             "--screenshot", (dir_ / "x.png").string()});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("is missing"), std::string::npos) << r.err;

  Outcome today = run("brevio", {"--today", "2026-02-30", "--caches", caches().string(),
                                 "--screenshot", (dir_ / "y.png").string()});
  EXPECT_NE(today.status, 0);
  EXPECT_NE(today.err.find("--today"), std::string::npos) << today.err;

  std::ofstream(dir_ / "file") << "not a folder";
  Outcome caches = run("brevio", {"--caches", (dir_ / "file" / "sub").string(), "--host",
                                  "http://127.0.0.1:1", "--screenshot", (dir_ / "z.png").string()});
  EXPECT_NE(caches.status, 0);
  EXPECT_NE(caches.err.find("caches folder"), std::string::npos) << caches.err;

  // A resources folder that is not there or is not a folder stops start-up naming it.
  struct Resources {
    fs::path folder;
    const char* said;
  };
  for (const Resources& c : {Resources{dir_ / "no-such-folder", "does not exist"},
                             Resources{dir_ / "file", "is not a folder"}}) {
    Outcome res = run("brevio", {"--resources", c.folder.string(), "--caches", (dir_ / "caches").string(),
                                 "--host", "http://127.0.0.1:1", "--screenshot",
                                 (dir_ / "r.png").string()});
    EXPECT_EQ(res.status, 2) << c.folder;
    EXPECT_NE(res.err.find("the resources folder " + c.folder.string() + " " + c.said),
              std::string::npos)
        << res.err;
    EXPECT_FALSE(fs::exists(dir_ / "r.png"));
  }
}

// The bounds [x, y, w, h] of the first text node of the dump that shows `text`.
std::optional<std::vector<double>> dumpedBounds(const engine::JsonValue& node,
                                                const std::string& text) {
  if (const auto* t = node.find("text"); t && t->asString() && *t->asString() == text) {
    std::vector<double> b;
    if (const auto* arr = node.find("bounds") ? node.find("bounds")->asArray() : nullptr) {
      for (const auto& v : *arr) b.push_back(v.asNumber().value_or(0));
    }
    if (b.size() == 4) return b;
  }
  const auto visit = [&](const engine::JsonValue& v) { return dumpedBounds(v, text); };
  if (const auto* obj = node.asObject()) {
    for (const auto& [key, v] : *obj) {
      if (auto b = visit(v)) return b;
    }
  } else if (const auto* arr = node.asArray()) {
    for (const auto& v : *arr) {
      if (auto b = visit(v)) return b;
    }
  }
  return std::nullopt;
}

TEST_F(CommandLine, MenuTitlesArePaintedAsWideAsTheDumpSaysOnEveryPhoneScreen) {
  DemoHost host("2026-12-23");
  ASSERT_GT(host.port(), 0);
  // Evenly scaled, the Nexus 4's uneven stretch, and a taller screen given on the command line.
  const std::vector<std::vector<std::string>> screens = {
      {"--device", "phone"},
      {"--device", "android"},
      {"--device", "phone", "--screen", "640x1136"}};
  for (const auto& screen : screens) {
    const std::string name = screen.back();
    SCOPED_TRACE(name);
    fs::remove_all(caches());
    const fs::path png = dir_ / (name + ".png"), dump = dir_ / (name + ".json");
    std::vector<std::string> args = {"--caches", caches().string(), "--host",
                                     host.url(), "--today",         "2026-12-23"};
    args.insert(args.end(), screen.begin(), screen.end());
    args.insert(args.end(), {"--script", script("wait 3000\nscreenshot " + png.string() +
                                                "\ndump " + dump.string() + "\n")});
    Outcome r = run("brevio", args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto tree = engine::decodeJson(engine::Files::read(dump).value_or(""));
    ASSERT_TRUE(tree.ok()) << tree.error;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const double ppx = cairo_image_surface_get_width(s) / 320.0;
    const double ppy = cairo_image_surface_get_height(s) / 480.0;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (const char* title :
         {"Workshops & Courses", "Jobs & Unpaid Opportunities", "Rudovi Veza"}) {
      SCOPED_TRACE(title);
      const auto b = dumpedBounds(*tree.value, title);
      ASSERT_TRUE(b.has_value());
      const double left = (*b)[0], right = (*b)[0] + (*b)[2];
      // The title is black; its count, which follows it, is grey and is left out.
      int first = -1, last = -1;
      for (int y = static_cast<int>((*b)[1] * ppy); y < ((*b)[1] + (*b)[3]) * ppy; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
          const std::uint32_t p = row[x];
          if (((p >> 16) & 0xff) < 60 && ((p >> 8) & 0xff) < 60 && (p & 0xff) < 60) {
            first = first < 0 ? x : std::min(first, x);
            last = std::max(last, x);
          }
        }
      }
      ASSERT_GE(first, 0) << "the title is painted";
      EXPECT_GE(first / ppx, left - 0.5);
      EXPECT_LE((last + 1) / ppx, right + 0.5) << "painted wider than the dump's " << right;
      EXPECT_GE((last + 1) / ppx, right - 1.5) << "painted narrower than the dump's " << right;
    }
    cairo_surface_destroy(s);
  }
}

}  // namespace
