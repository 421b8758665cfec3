// brevio-rss-floor FILE: the least a feed check can cost, for the benchmark of `brevio-rss FILE`:
// loads the file into a pugixml document and exits, 0 when it parsed.

#include <cstdio>

#include <pugixml.hpp>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: brevio-rss-floor FILE\n");
    return 2;
  }
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_file(argv[1]);
  if (!result) {
    std::fprintf(stderr, "brevio-rss-floor: %s\n", result.description());
    return 1;
  }
  return 0;
}
