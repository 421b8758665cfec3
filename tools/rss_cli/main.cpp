// brevio-rss FILE: reads FILE with the app's XML and RSS readers and prints the feed record as
// one JSON object, so that the organisation can check what the app will make of its feed.
// Exit codes: 0 the record was printed; 1 the XML reader failed (its message on standard
// error); 2 the file cannot be read or has no channel; 64 the command line is wrong.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

#include <CLI/CLI.hpp>

#include "engine/runtime/Console.h"
#include "records/news/RssFeed.h"
#include "records/news/RssJson.h"

namespace {

constexpr int kExitReaderError = 1;
constexpr int kExitNoFeed = 2;
constexpr int kExitUsage = 64;

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Prints what Brevio's RSS reader makes of a feed file, as JSON."};
  std::string file;
  app.add_option("FILE", file, "the RSS document to read")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }

  // The readers' console lines are diagnostics; standard output carries only the JSON.
  engine::setConsoleSink([](std::string_view line) { std::cerr << line << '\n'; });

  const brevio::FeedResult result = brevio::rss::feed(file);
  if (const auto* error = std::get_if<brevio::XmlError>(&result)) {
    std::cerr << error->text << '\n';
    return kExitReaderError;
  }
  if (const auto* missing = std::get_if<brevio::FeedMissing>(&result)) {
    if (*missing == brevio::FeedMissing::unreadable) {
      std::cerr << "brevio-rss: cannot read " << file << '\n';
    } else {
      std::cerr << "brevio-rss: " << file << " has no channel (its root element has no child)\n";
    }
    return kExitNoFeed;
  }
  // Written in pieces as it is made: the text of a large feed is never held whole.
  brevio::rss::writeFeedJson(std::get<brevio::RssFeed>(result), [](std::string_view piece) {
    std::fwrite(piece.data(), 1, piece.size(), stdout);
  });
  std::fputc('\n', stdout);
  return 0;
}
