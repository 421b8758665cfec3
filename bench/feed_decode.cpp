// Decoding a 500-story feed reply into StoryFeed, on the same bytes in the same run: the app's
// decoder against simdjson's own parse of the reply (what any decoder on it pays at least), the
// cost of the 500 records alone (copying a decoded feed: the strings every Story owns), and the
// same rules written on nlohmann::json.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "services/feed/StoryDecode.h"
#include "times_reporter.h"

#ifdef BREVIO_HAVE_NLOHMANN
#include <nlohmann/json.hpp>
#endif

namespace {

using engine::JsonObject;
using engine::JsonValue;

// A reply like the maker's: 500 stories with every field, some numbers where text is expected.
std::string makeReply() {
  engine::JsonArray result;
  const char* letters = "acdef";
  for (int i = 0; i < 500; ++i) {
    JsonObject s;
    auto text = [&](const char* k, std::string v) { s.emplace_back(k, JsonValue(std::move(v))); };
    if (i % 7 == 0) {
      s.emplace_back("id", JsonValue(std::int64_t{10000 + i}));
    } else {
      text("id", std::to_string(10000 + i));
    }
    text("category", std::string(1, letters[i % 5]));
    text("title", "Open Call " + std::to_string(i) + ": Artists' Commissions for the Riverside");
    text("text",
         "Proposals are invited from artists at any stage of their career for a series of new "
         "works along the river. Budgets cover fees, materials and installation, and a mentor "
         "is attached to each commission. Apply with a one-page proposal and three images.");
    text("published_date", "2024-03-" + std::to_string(10 + i % 18) + " 00:00:00");
    text("expiry_date", "2024-04-" + std::to_string(10 + i % 18) + " 00:00:00");
    text("event_date", "0000-00-00 00:00:00");
    text("regions", std::to_string(1 + i % 9) + "," + std::to_string(1 + (i + 3) % 10));
    text("postcode", "M1 1AE");
    text("contact_tel", "0161 496 0505");
    text("contact_url", "http://example.org/opportunities/" + std::to_string(i));
    text("contact_email", "opportunities@example.org");
    text("email", "info@example.org");
    s.emplace_back("payment_type", JsonValue(std::int64_t{1 + i % 2}));
    text("name", "Velmora");
    text("time", "10:00");
    text("date", "2024-03-01");
    result.emplace_back(std::move(s));
  }
  JsonObject reply;
  reply.emplace_back("response", JsonValue(std::int64_t{1}));
  reply.emplace_back("result", JsonValue(std::move(result)));
  return engine::encodeJson(JsonValue(std::move(reply)));
}

const std::string& reply() {
  static const std::string r = makeReply();
  return r;
}

void BM_DecodeSimdjson(benchmark::State& state) {
  for (auto _ : state) {
    auto r = brevio::decodeStoryFeed(reply());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}
BENCHMARK(BM_DecodeSimdjson);

// The same, through simdjson's tree (the way the tests and the fuzz target compare with).
void BM_DecodeThroughTree(benchmark::State& state) {
  brevio::FeedDecodeOptions options;
  options.throughTree = true;
  for (auto _ : state) {
    auto r = brevio::decodeStoryFeed(reply(), options);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}
BENCHMARK(BM_DecodeThroughTree);

// The floor of parsing: simdjson's parse of the same bytes into its own tape, and no records.
// Handled as the decoder handles a reply: one parser kept from call to call, the bytes copied
// into its padded buffer (kept too) on every call.
void BM_SimdjsonParseOnly(benchmark::State& state) {
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    auto err = parser.parse(reply().data(), reply().size()).get(root);
    benchmark::DoNotOptimize(err);
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}
BENCHMARK(BM_SimdjsonParseOnly);

// The floor of the records: the same records made again from the decoded feed's texts, into one
// pool as the decoder makes them, with no JSON. (A plain copy of the feed would only share the
// pool.)
void BM_RecordsOnly(benchmark::State& state) {
  const brevio::StoryFeed decoded = brevio::decodeStoryFeed(reply()).feed;
  std::vector<brevio::Story::FoundText> found;
  for (auto _ : state) {
    brevio::StoryFeed copy;
    copy.response = decoded.response;
    copy.result.reserve(decoded.result.size());
    const auto pool = std::make_shared<brevio::StoryTextPool>();
    for (const brevio::Story& s : decoded.result) {
      found.clear();
      for (const brevio::Story::Field f : brevio::Story::kFields) {
        if ((s.*f).has_value()) found.push_back({f, (s.*f).view(), false});
      }
      copy.result.emplace_back().adoptTexts(found, pool);
    }
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_RecordsOnly);

#ifdef BREVIO_HAVE_NLOHMANN
using nlohmann::json;
using Field = brevio::Story::Field;

const std::map<std::string, Field, std::less<>>& fields() {
  static const std::map<std::string, Field, std::less<>> f{
      {"id", &brevio::Story::id},
      {"category", &brevio::Story::category},
      {"title", &brevio::Story::title},
      {"text", &brevio::Story::text},
      {"published_date", &brevio::Story::published_date},
      {"expiry_date", &brevio::Story::expiry_date},
      {"event_date", &brevio::Story::event_date},
      {"regions", &brevio::Story::regions},
      {"postcode", &brevio::Story::postcode},
      {"contact_tel", &brevio::Story::contact_tel},
      {"contact_url", &brevio::Story::contact_url},
      {"contact_email", &brevio::Story::contact_email},
      {"email", &brevio::Story::email},
      {"payment_type", &brevio::Story::payment_type},
      {"name", &brevio::Story::name},
      {"time", &brevio::Story::time},
      {"date", &brevio::Story::date}};
  return f;
}

// The text of a value (numbers written into `made`), given to the story with the others, as the
// app's decoder does.
brevio::Story::FoundText fieldText(Field f, const json& v, std::deque<std::string>& made) {
  switch (v.type()) {
    case json::value_t::string:
      return {f, v.get_ref<const std::string&>(), false};
    case json::value_t::number_integer:
      return {f, made.emplace_back(std::to_string(v.get<std::int64_t>())), false};
    case json::value_t::number_unsigned:
      return {f, made.emplace_back(std::to_string(v.get<std::uint64_t>())), false};
    case json::value_t::number_float:
      return {f, made.emplace_back(engine::shortestNumberText(v.get<double>())), false};
    case json::value_t::boolean:
      return {f, v.get<bool>() ? "true" : "false", false};
    default:
      return {f, {}, true};
  }
}

// The same rules as brevio::decodeStoryFeed, on nlohmann's tree.
brevio::FeedDecodeResult decodeNlohmann(const std::string& body) {
  brevio::FeedDecodeResult out;
  const json doc = json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return out;
  out.isObject = true;
  if (const auto r = doc.find("response"); r != doc.end() && r->is_number()) {
    out.feed.response = r->get<double>();
  }
  const auto list = doc.find("result");
  out.hasResultList = list != doc.end() && list->is_array();
  if (!out.hasResultList) return out;
  out.feed.result.reserve(list->size());
  std::vector<brevio::Story::FoundText> found;
  std::deque<std::string> made;
  for (const json& entry : *list) {
    if (!entry.is_object()) continue;
    for (const auto& [key, value] : entry.items()) {
      if (const auto f = fields().find(key); f != fields().end())
        found.push_back(fieldText(f->second, value, made));
    }
    out.feed.result.emplace_back().adoptTexts(found);
    found.clear();
    made.clear();
  }
  return out;
}

bool sameFeed(const brevio::StoryFeed& a, const brevio::StoryFeed& b) {
  if (a.response != b.response || a.result.size() != b.result.size()) return false;
  for (std::size_t i = 0; i < a.result.size(); ++i) {
    for (const auto& [key, f] : fields()) {
      if (a.result[i].*f != b.result[i].*f) return false;
    }
  }
  return true;
}

void BM_DecodeNlohmann(benchmark::State& state) {
  for (auto _ : state) {
    auto r = decodeNlohmann(reply());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}
BENCHMARK(BM_DecodeNlohmann);
#endif

}  // namespace

int main(int argc, char** argv) {
  const auto simd = brevio::decodeStoryFeed(reply());
  if (!simd.good() || simd.feed.result.size() != 500) {
    std::fprintf(stderr, "the generated reply does not decode\n");
    return 1;
  }
#ifdef BREVIO_HAVE_NLOHMANN
  if (!sameFeed(simd.feed, decodeNlohmann(reply()).feed)) {
    std::fprintf(stderr, "the two decoders disagree\n");
    return 1;
  }
#endif
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("reply: %zu bytes, 500 stories\n", reply().size());
  auto ratio = [&](const char* label, const char* a, const char* b) {
    if (const auto r = reporter.ratio(a, b)) std::printf("%s: %.2fx\n", label, *r);
  };
  ratio("decode / simdjson's parse alone (goal: at most 1.4x)", "BM_DecodeSimdjson",
        "BM_SimdjsonParseOnly");
  ratio("decode / the records alone", "BM_DecodeSimdjson", "BM_RecordsOnly");
  ratio("the records alone / simdjson's parse alone", "BM_RecordsOnly", "BM_SimdjsonParseOnly");
  ratio("nlohmann::json / decode (goal: at least 10x)", "BM_DecodeNlohmann", "BM_DecodeSimdjson");
  return 0;
}
