#pragma once
// The console reporter of the benchmark programs that print ratios against a peer at the end: it
// also keeps each benchmark's real time per iteration, by name.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // a's time over b's, when both ran.
  [[nodiscard]] std::optional<double> ratio(const std::string& a, const std::string& b) const {
    const auto x = times.find(a);
    const auto y = times.find(b);
    if (x == times.end() || y == times.end() || y->second <= 0) return std::nullopt;
    return x->second / y->second;
  }

  std::map<std::string, double> times;  // in each benchmark's own time unit
};

}  // namespace bench
