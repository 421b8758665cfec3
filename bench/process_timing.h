#pragma once
// Timing whole processes, for the benchmarks that compare a program with a floor program run
// alternately with it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// What one run of a program took.
struct ProcessRun {
  double milliseconds = 0;  // wall time
  long peakKilobytes = 0;   // peak resident set
};

// Runs the program with standard output and error to /dev/null; nullopt when it could not run or
// did not exit with 0.
inline std::optional<ProcessRun> runProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return ProcessRun{std::chrono::duration<double, std::milli>(end - start).count(),
                    usage.ru_maxrss};
}

// The program's wall time in milliseconds, or a negative number when it could not run or did not
// exit with 0.
inline double timedRun(const std::vector<std::string>& args) {
  const std::optional<ProcessRun> run = runProcess(args);
  return run ? run->milliseconds : -1;
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Each program's times and the pairwise ratios of `pairs` runs of the two, alternately, so that a
// slower moment of the machine falls on both.
struct PairedTimes {
  std::vector<double> app, floor, ratios;
};

// Nullopt when a run failed.
inline std::optional<PairedTimes> alternate(const std::vector<std::string>& app,
                                            const std::vector<std::string>& floor, int pairs) {
  PairedTimes out;
  for (int i = 0; i < pairs; ++i) {
    const double a = timedRun(app);
    const double f = timedRun(floor);
    if (a < 0 || f < 0) return std::nullopt;
    out.app.push_back(a);
    out.floor.push_back(f);
    out.ratios.push_back(a / f);
  }
  return out;
}

}  // namespace bench
