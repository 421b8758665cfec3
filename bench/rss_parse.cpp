// Parsing a 10 MB RSS document (real items repeated) with the app's XML reader, with pugixml and
// with libxml2's DOM reader, on the same bytes in the same run. Prints the time ratios at the
// end: the reader should beat libxml2 and stay within twice pugixml's time. Then the peak memory
// of one parse by each reader, on that document and on 10 MB of empty items (<item/>): every
// allocation of the program is counted (operator new here, pugixml's and libxml2's allocation
// hooks), and the peak above what was held before the parse is the parse's. The reader should
// stay within twice pugixml's peak.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "records/news/RssFeed.h"
#include "engine/xml/XmlParser.h"

#ifdef BREVIO_HAVE_PUGIXML
#include <pugixml.hpp>
#endif
#ifdef BREVIO_HAVE_LIBXML2
#include <libxml/parser.h>
#include <libxml/tree.h>
#endif

#include "real_items_document.h"
#include "times_reporter.h"

// Bytes held through the counted allocation functions, and the most held since the last reset.
namespace counted {
std::size_t held = 0;
std::size_t peak = 0;

void note(std::ptrdiff_t change) {
  held = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(held) + change);
  peak = std::max(peak, held);
}
void* take(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p) note(static_cast<std::ptrdiff_t>(malloc_usable_size(p)));
  return p;
}
// This program's operator new takes its memory from malloc, so its operator delete gives it back
// with free; GCC, seeing the two meet once inlined, takes that for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void give(void* p) {
  if (!p) return;
  note(-static_cast<std::ptrdiff_t>(malloc_usable_size(p)));
  std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
void* retake(void* p, std::size_t n) {
  const std::size_t before = p ? malloc_usable_size(p) : 0;
  void* q = std::realloc(p, n);
  if (q) {
    note(static_cast<std::ptrdiff_t>(malloc_usable_size(q)) - static_cast<std::ptrdiff_t>(before));
  }
  return q;
}
char* copyText(const char* text) {
  const std::size_t n = std::strlen(text) + 1;
  auto* p = static_cast<char*>(take(n));
  if (p) std::memcpy(p, text, n);
  return p;
}

// The most held at once while `f` ran, above what was held before it.
template <class F>
std::size_t peakOf(F&& f) {
  const std::size_t before = held;
  peak = before;
  f();
  return peak - before;
}
}  // namespace counted

void* operator new(std::size_t n) {
  if (void* p = counted::take(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = counted::take(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted::take(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted::take(n); }
void operator delete(void* p) noexcept { counted::give(p); }
void operator delete[](void* p) noexcept { counted::give(p); }
void operator delete(void* p, std::size_t) noexcept { counted::give(p); }
void operator delete[](void* p, std::size_t) noexcept { counted::give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { counted::give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { counted::give(p); }

namespace {

using bench::document;
using bench::kRssEnd;
using bench::kRssStart;
using bench::kTargetBytes;

void BM_Brevio(benchmark::State& state) {
  const std::string& doc = document();
  const brevio::XmlParser parser = brevio::newParser();
  for (auto _ : state) {
    brevio::XmlResult result = parser.ParseXmlText(doc);  // copies the bytes, as pugixml does
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_Brevio)->Unit(benchmark::kMillisecond);

void BM_BrevioFeedRecord(benchmark::State& state) {
  const std::string& doc = document();
  const brevio::XmlParser parser = brevio::newParser();
  std::size_t items = 0;
  for (auto _ : state) {
    brevio::XmlResult result = parser.ParseXmlText(doc);
    const auto feed = brevio::rss::feedFromDocument(
        std::make_shared<const brevio::XmlDocument>(std::get<brevio::XmlDocument>(std::move(result))));
    items = feed ? feed->items.size() : 0;
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = static_cast<double>(items);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_BrevioFeedRecord)->Unit(benchmark::kMillisecond);

#ifdef BREVIO_HAVE_PUGIXML
void BM_Pugixml(benchmark::State& state) {
  const std::string& doc = document();
  for (auto _ : state) {
    pugi::xml_document p;
    const pugi::xml_parse_result ok = p.load_buffer(doc.data(), doc.size());
    benchmark::DoNotOptimize(ok.status);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_Pugixml)->Unit(benchmark::kMillisecond);
#endif

#ifdef BREVIO_HAVE_LIBXML2
void BM_Libxml2(benchmark::State& state) {
  const std::string& doc = document();
  for (auto _ : state) {
    xmlDocPtr x = xmlReadMemory(doc.data(), static_cast<int>(doc.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    benchmark::DoNotOptimize(x);
    xmlFreeDoc(x);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_Libxml2)->Unit(benchmark::kMillisecond);
#endif

// Prints the ratios of the reader's time to its peers' at the end.
class RatioReporter : public bench::TimesReporter {
 public:
  void printRatios() const {
    const auto brevio = times.find("BM_Brevio");
    if (brevio == times.end()) return;
    std::printf("document: %zu bytes\n", document().size());
    for (const char* peer : {"BM_Pugixml", "BM_Libxml2"}) {
      const auto it = times.find(peer);
      if (it == times.end()) continue;
      std::printf("ratio %s / %s = %.2f (time of this reader over the peer's; below 1 is faster)\n",
                  "BM_Brevio", peer, brevio->second / it->second);
    }
  }
};

// 10 MB of empty items: the most elements for the bytes, the reader's worst case.
const std::string& emptyItems() {
  static const std::string doc = [] {
    std::string out = kRssStart;
    while (out.size() < kTargetBytes) out += "<item/>";
    return out + kRssEnd;
  }();
  return doc;
}

void printPeakMemory(const char* what, const std::string& doc) {
  const brevio::XmlParser parser = brevio::newParser();
  const std::size_t brevio = counted::peakOf([&] {
    const brevio::XmlResult result = parser.ParseXmlText(doc);  // with its copy of the bytes
    benchmark::DoNotOptimize(result);
  });
  auto perByte = [&](std::size_t bytes) { return static_cast<double>(bytes) / doc.size(); };
  std::printf("peak memory of one parse, %s (%zu bytes): BM_Brevio %.2f bytes per byte\n", what,
              doc.size(), perByte(brevio));
#ifdef BREVIO_HAVE_PUGIXML
  const std::size_t pugi = counted::peakOf([&] {
    pugi::xml_document p;
    const pugi::xml_parse_result ok = p.load_buffer(doc.data(), doc.size());
    benchmark::DoNotOptimize(ok.status);
  });
  std::printf(
      "  BM_Pugixml %.2f bytes per byte; ratio BM_Brevio / BM_Pugixml = %.2f (goal: at "
      "most 2)\n",
      perByte(pugi), static_cast<double>(brevio) / static_cast<double>(pugi));
#endif
#ifdef BREVIO_HAVE_LIBXML2
  const std::size_t libxml2 = counted::peakOf([&] {
    xmlDocPtr x = xmlReadMemory(doc.data(), static_cast<int>(doc.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    benchmark::DoNotOptimize(x);
    xmlFreeDoc(x);
  });
  std::printf("  BM_Libxml2 %.2f bytes per byte; ratio BM_Brevio / BM_Libxml2 = %.2f\n",
              perByte(libxml2), static_cast<double>(brevio) / static_cast<double>(libxml2));
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // The peers allocate through the counted functions too, set before they allocate anything.
#ifdef BREVIO_HAVE_PUGIXML
  pugi::set_memory_management_functions(counted::take, counted::give);
#endif
#ifdef BREVIO_HAVE_LIBXML2
  xmlMemSetup(counted::give, counted::take, counted::retake, counted::copyText);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  printPeakMemory("real items", document());
  printPeakMemory("empty items", emptyItems());
  return 0;
}
