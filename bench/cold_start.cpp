// A cold start to the first listing screen, Brevio against headless Chromium, as processes.
//
// Brevio: a fresh caches folder, start-up, the feed downloaded from the demo host on loopback,
// the register sync, and the category menu shown with its counts and painted into a PNG. The
// script on standard input asks for the menu's text every 10 ms of engine time, lets the scene
// change's curtain clear, then takes the screenshot; the time runs from the spawn to the answer
// to `screenshot`. The engine runs on its manual clock there, so the app's own animations (the
// splash swap and the 400 ms fade into the menu) cost their frames but not their length.
//
// Chromium: `chromium --headless --screenshot --window-size=640,960` of the demo host's
// listings page at "/", a fresh profile folder each run; the time runs from the spawn to its
// line saying the PNG is written.
//
// The two alternate, the first of each pair taking turns, after one pair that is not counted.
// Prints each pair, the median times and the median of the pairwise ratios.
//
//   brevio-bench-cold_start [--pairs N] [--keep DIR]
//
// Chromium is not part of the test setup: `apt-get install chromium` brings it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kBin = BREVIO_BINARY_DIR;
constexpr const char* kToday = "2026-12-23";
constexpr int kLineTimeoutMs = 30000;

// A child process with pipes to its standard input and from its standard output or error.
struct Child {
  pid_t pid = -1;
  int in = -1;   // its standard input, or -1
  int out = -1;  // the stream that is read: its standard output or error
  std::string buffered;

  // The next line from `out`, without its end; nullopt at the end of the stream or after
  // kLineTimeoutMs without a byte.
  std::optional<std::string> readLine() {
    while (true) {
      const auto end = buffered.find('\n');
      if (end != std::string::npos) {
        std::string line = buffered.substr(0, end);
        buffered.erase(0, end + 1);
        return line;
      }
      pollfd p{out, POLLIN, 0};
      if (::poll(&p, 1, kLineTimeoutMs) <= 0) return std::nullopt;
      char chunk[4096];
      const ssize_t n = ::read(out, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffered.append(chunk, static_cast<std::size_t>(n));
    }
  }

  bool writeLine(const std::string& line) {
    const std::string text = line + "\n";
    return ::write(in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  int finish() {
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    in = out = -1;
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Starts `args` with a pipe to its standard input when `withInput`, and a pipe from its standard
// output (or, with `readErr`, its standard error); the other stream goes to /dev/null.
std::optional<Child> spawn(const std::vector<std::string>& args, bool withInput, bool readErr) {
  int outPipe[2];
  int inPipe[2] = {-1, -1};
  if (::pipe2(outPipe, O_CLOEXEC) != 0) return std::nullopt;
  if (withInput && ::pipe2(inPipe, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (withInput) {
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], readErr ? 2 : 1);
  posix_spawn_file_actions_addopen(&actions, readErr ? 1 : 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]);
  if (withInput) ::close(inPipe[0]);
  if (rc != 0) {
    ::close(outPipe[0]);
    if (withInput) ::close(inPipe[1]);
    return std::nullopt;
  }
  return Child{pid, withInput ? inPipe[1] : -1, outPipe[0], {}};
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

fs::path freshFolder(const char* name) {
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The answer of the script to the command just sent: "script: ok ..." or "script: FAIL ...".
std::optional<std::string> answer(Child& c) {
  while (auto line = c.readLine()) {
    if (line->rfind("script: ", 0) == 0) return line;
  }
  return std::nullopt;
}

bool ask(Child& c, const std::string& command) {
  if (!c.writeLine(command)) return false;
  const auto a = answer(c);
  return a && a->rfind("script: ok", 0) == 0;
}

// Milliseconds from the spawn of brevio to its menu painted into `png`; nullopt on a failure,
// which is printed.
std::optional<double> brevioRun(const std::string& host, const fs::path& png) {
  const fs::path caches = freshFolder("brevio-cold-caches");
  const auto start = Clock::now();
  auto child = spawn({(kBin / "brevio").string(), "--device", "phone", "--host", host, "--caches",
                      caches.string(), "--today", kToday, "--script", "-"},
                     true, false);
  if (!child) {
    std::fprintf(stderr, "cannot start %s\n", (kBin / "brevio").c_str());
    return std::nullopt;
  }
  std::optional<double> ms;
  // Up to 10 s of engine time for the menu to show.
  bool shown = false;
  for (int i = 0; i < 1000 && !shown; ++i) {
    shown = ask(*child, "expect \"Rudovi Veza\"");
    if (!shown && !ask(*child, "wait 10")) break;
  }
  // The menu is swapped in under the fade's black curtain, which takes 200 ms to clear.
  if (shown && ask(*child, "wait 250") && ask(*child, "screenshot " + png.string())) {
    ms = msSince(start);
  } else {
    std::fprintf(stderr, "brevio did not show the menu\n");
  }
  (void)child->writeLine("quit");
  child->finish();
  std::error_code ec;
  fs::remove_all(caches, ec);
  return ms;
}

// Milliseconds from the spawn of chromium to its line saying `png` is written; nullopt on a
// failure, which is printed.
std::optional<double> chromiumRun(const std::string& page, const fs::path& png) {
  const fs::path profile = freshFolder("brevio-cold-chromium");
  std::vector<std::string> args = {"chromium", "--headless", "--user-data-dir=" + profile.string(),
                                   "--screenshot=" + png.string(), "--window-size=640,960"};
  // Chromium refuses to run as root inside its sandbox.
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  args.push_back(page);
  const auto start = Clock::now();
  auto child = spawn(args, false, true);
  if (!child) {
    std::fprintf(stderr, "cannot start chromium\n");
    return std::nullopt;
  }
  std::optional<double> ms;
  while (auto line = child->readLine()) {
    if (line->find("written to file") != std::string::npos) {
      ms = msSince(start);
      break;
    }
  }
  if (!ms) std::fprintf(stderr, "chromium wrote no screenshot\n");
  child->finish();
  std::error_code ec;
  fs::remove_all(profile, ec);
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 15;
  fs::path keep;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pairs" && i + 1 < argc) {
      pairs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--keep" && i + 1 < argc) {
      keep = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--pairs N] [--keep DIR]\n", argv[0]);
      return 2;
    }
  }
  if (!onPath("chromium")) {
    std::fprintf(stderr,
                 "chromium is not installed; this benchmark needs Debian's chromium package:\n"
                 "  apt-get install chromium\n");
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);

  auto host =
      spawn({(kBin / "brevio-demo-host").string(), "--port", "0", "--today", kToday}, false, false);
  const std::string prefix = "listening on 127.0.0.1:";
  const auto listening = host ? host->readLine() : std::nullopt;
  if (!listening || listening->rfind(prefix, 0) != 0) {
    std::fprintf(stderr, "the demo host did not start\n");
    return 1;
  }
  const std::string base = "http://127.0.0.1:" + listening->substr(prefix.size());

  const fs::path pngs = keep.empty() ? freshFolder("brevio-cold-png") : keep;
  fs::create_directories(pngs);
  const fs::path brevioPng = pngs / "brevio.png";
  const fs::path chromiumPng = pngs / "chromium.png";

  std::vector<double> brevioMs, chromiumMs, ratios;
  bool failed = false;
  std::printf("pair  brevio ms  chromium ms  ratio\n");
  for (int pair = 0; pair <= pairs && !failed; ++pair) {
    std::optional<double> b, c;
    // The first of the pair takes turns, so that neither always runs on the other's heels.
    if (pair % 2 == 0) {
      b = brevioRun(base, brevioPng);
      c = chromiumRun(base + "/", chromiumPng);
    } else {
      c = chromiumRun(base + "/", chromiumPng);
      b = brevioRun(base, brevioPng);
    }
    if (!b || !c) {
      failed = true;
      break;
    }
    if (pair == 0) {
      std::printf("warm  %9.1f  %11.1f  (not counted)\n", *b, *c);
      continue;
    }
    brevioMs.push_back(*b);
    chromiumMs.push_back(*c);
    ratios.push_back(*b / *c);
    std::printf("%4d  %9.1f  %11.1f  %.3f\n", pair, *b, *c, *b / *c);
  }

  ::kill(host->pid, SIGTERM);
  host->finish();
  if (failed || ratios.empty()) return 1;
  std::printf("median: brevio %.1f ms, chromium %.1f ms\n", median(brevioMs), median(chromiumMs));
  std::printf(
      "brevio cold start / chromium = %.3f, median of %zu pairwise ratios (goal: at most 0.1)\n",
      median(ratios), ratios.size());
  if (keep.empty()) {
    std::error_code ec;
    fs::remove_all(pngs, ec);
  } else {
    std::printf("last screenshots: %s, %s\n", brevioPng.c_str(), chromiumPng.c_str());
  }
  return 0;
}
