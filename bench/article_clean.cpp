// The article clean-up on a 1 MB and a 10 MB description made of the demo host's news
// descriptions, against a single-pass reference: one left-to-right scan that tries the same table
// at each "<" and "&" (first row that matches wins) and never looks again at what it wrote. The
// reference skips plain text the same way (memchr), so the ratio is the cost of doing the 27
// steps exactly. Prints the ratios at the end: the clean-up should stay within twice the
// reference's time, and 10 MB should cost at most 12 times 1 MB.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/Files.h"
#include "engine/json/Json.h"
#include "rules/news/ArticleText.h"
#include "times_reporter.h"

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// The descriptions of the demo host's news, as the news list would hand them to the article.
std::vector<std::string> demoDescriptions() {
  std::vector<std::string> out;
  const auto text = engine::Files::read(BREVIO_SOURCE_ROOT "/data/demo/news.json");
  if (text) {
    const engine::JsonDecodeResult decoded = engine::decodeJson(*text);
    if (decoded.ok()) {
      if (const engine::JsonArray* items = decoded.value->asArray()) {
        for (const engine::JsonValue& item : *items) {
          const engine::JsonValue* description = item.find("description");
          if (description && description->asString()) out.push_back(*description->asString());
        }
      }
    }
  }
  if (out.empty()) {
    out.push_back(
        "<p>This year&rsquo;s Open Studios&hellip;<br />Studios open 11am&ndash;6pm.</p>"
        "<p><strong>Twenty artists</strong> received &pound;1,500 &amp; more.</p>");
  }
  return out;
}

std::string repeatedTo(const std::vector<std::string>& units, std::size_t bytes) {
  std::string out;
  for (std::size_t i = 0; out.size() < bytes; ++i) {
    out += units[i % units.size()];
    out += '\n';
  }
  return out;
}

const std::string& description(std::size_t megabytes) {
  static const std::vector<std::string> units = demoDescriptions();
  static std::map<std::size_t, std::string> made;
  auto it = made.find(megabytes);
  if (it == made.end())
    it = made.emplace(megabytes, repeatedTo(units, megabytes * kMegabyte)).first;
  return it->second;
}

// Markup whose pieces touch, so that the clean-up's exact pipeline does the work.
const std::string& touchingMarkup(std::size_t megabytes) {
  static std::map<std::size_t, std::string> made;
  auto it = made.find(megabytes);
  if (it == made.end()) {
    const std::vector<std::string> units = {"&po<b>und; ", "&&amp;pound; ", "<<em>b>x ",
                                            "&ld&rsquo;quo; ", "<a <br /> x>y "};
    it = made.emplace(megabytes, repeatedTo(units, megabytes * kMegabyte)).first;
  }
  return it->second;
}

bool isTagStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/'; }

// The single-pass reference.
std::string singlePass(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const std::size_t lastClose = text.rfind('>');
  std::size_t at = 0;
  while (at < text.size()) {
    const void* lt = std::memchr(text.data() + at, '<', text.size() - at);
    const void* amp = std::memchr(text.data() + at, '&', text.size() - at);
    const char* end = text.data() + text.size();
    const char* next = lt ? static_cast<const char*>(lt) : end;
    if (amp && static_cast<const char*>(amp) < next) next = static_cast<const char*>(amp);
    const std::size_t special = static_cast<std::size_t>(next - text.data());
    out.append(text.substr(at, special - at));
    at = special;
    if (at == text.size()) break;
    bool matched = false;
    for (const brevio::ArticleCleanupStep& step : brevio::kArticleCleanup) {
      if (step.kind == brevio::ArticleCleanupStep::Kind::literal) {
        if (text.compare(at, step.search.size(), step.search) == 0) {
          out.append(step.replace);
          at += step.search.size();
          matched = true;
          break;
        }
      } else if (text[at] == '<' && lastClose != std::string_view::npos && at + 1 < lastClose &&
                 isTagStart(text[at + 1])) {
        at = text.find('>', at + 2) + 1;
        matched = true;
        break;
      }
    }
    if (!matched) out.push_back(text[at++]);
  }
  return out;
}

void BM_CleanArticleText(benchmark::State& state) {
  const std::string& text = description(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string cleaned = brevio::cleanArticleText(text);
    benchmark::DoNotOptimize(cleaned);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CleanArticleText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_SinglePassReference(benchmark::State& state) {
  const std::string& text = description(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string cleaned = singlePass(text);
    benchmark::DoNotOptimize(cleaned);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SinglePassReference)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_CleanTouchingMarkup(benchmark::State& state) {
  const std::string& text = touchingMarkup(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string cleaned = brevio::cleanArticleText(text);
    benchmark::DoNotOptimize(cleaned);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CleanTouchingMarkup)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Prints the ratios against the peers at the end.
class RatioReporter : public bench::TimesReporter {
 public:
  void printRatios() const {
    std::printf("description: %zu bytes (1 MB), %zu bytes (10 MB); %zu tags and entities in 1 MB\n",
                description(1).size(), description(10).size(), markupCount(description(1)));
    std::printf(
        "same text as the reference on 1 MB: %s\n",
        brevio::cleanArticleText(description(1)) == singlePass(description(1)) ? "yes" : "no");
    ratio("BM_CleanArticleText/1", "BM_SinglePassReference/1",
          "1 MB, clean-up over single-pass reference (goal: at most 2)");
    ratio("BM_CleanArticleText/10", "BM_SinglePassReference/10",
          "10 MB, clean-up over single-pass reference");
    ratio("BM_CleanArticleText/10", "BM_CleanArticleText/1",
          "clean-up, 10 MB over 1 MB (goal: at most 12)");
    ratio("BM_SinglePassReference/10", "BM_SinglePassReference/1", "reference, 10 MB over 1 MB");
    ratio("BM_CleanTouchingMarkup/10", "BM_CleanTouchingMarkup/1",
          "touching markup, 10 MB over 1 MB (goal: at most 12)");
    ratio("BM_CleanTouchingMarkup/1", "BM_CleanArticleText/1",
          "touching markup over the demo description, 1 MB");
  }

 private:
  static std::size_t markupCount(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) n += (c == '<' || c == '&') ? 1 : 0;
    return n;
  }

  void ratio(const char* a, const char* b, const char* what) const {
    const auto x = times.find(a);
    const auto y = times.find(b);
    if (x == times.end() || y == times.end()) return;
    std::printf("ratio %s / %s = %.2f  (%s)\n", a, b, x->second / y->second, what);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
