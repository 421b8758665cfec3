#pragma once
// The demo host's routes: everything the app reaches on the maker's web host, and the listings
// page that a user would open in a browser instead.
//
//   GET  /                                the listings as a plain web page
//   POST /brevio/api/all/limit/N          the story feed, all regions
//   POST /brevio/api/regions/LIST/limit/N the story feed for a list of region numbers
//   GET  /brevio/post/ID                  a story's web page
//   GET  /quenwick/rss                    the news, RSS 2.0
//   GET  /quenwick/news/N                 a news item's web page
//   GET/POST /brevio/brevio-post.php      the post form
//   GET  /survey                          the feedback survey
//   GET  /search?q=...&format=json        postcode lookup, Nominatim style

#include <httplib.h>

#include <functional>
#include <memory>

#include "demo_host/DemoData.h"

namespace brevio::demo_host {

// Adds the routes to `server`. `today` is asked at every request, so dates follow the clock of a
// long-running host (or stay fixed when it returns a fixed day). Handlers only read `data`.
void installRoutes(httplib::Server& server, std::shared_ptr<const DemoData> data,
                   std::function<Date()> today);

}  // namespace brevio::demo_host
