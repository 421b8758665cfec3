#include "demo_host/DemoHost.h"

#include <charconv>

#include "demo_host/Responses.h"

namespace brevio::demo_host {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kJson = "application/json";

std::optional<std::size_t> countOf(const std::string& text) {
  std::size_t n = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), n);
  if (res.ec != std::errc{} || res.ptr != text.data() + text.size()) return std::nullopt;
  return n;
}

// The address the client reached this host at, for links that point back at it.
std::string baseOf(const httplib::Request& req) {
  std::string host = req.get_header_value("Host");
  if (host.empty() || host.find_first_of("/\\\"<> ") != std::string::npos) host = "127.0.0.1";
  return "http://" + host;
}

}  // namespace

void installRoutes(httplib::Server& server, std::shared_ptr<const DemoData> data,
                   std::function<Date()> today) {
  const auto feed = [data, today](const std::optional<std::vector<int>>& regions,
                                  const std::string& limitText, httplib::Response& res) {
    const auto limit = countOf(limitText);
    if (!limit) {
      res.status = 404;
      res.set_content(notFoundPage("No such limit."), kHtml);
      return;
    }
    res.set_content(feedReply(*data, regions, *limit, today()), kJson);
  };
  server.Post(R"(/brevio/api/all/limit/(\d+))",
              [feed](const httplib::Request& req, httplib::Response& res) {
                feed(std::nullopt, req.matches[1], res);
              });
  server.Post(R"(/brevio/api/regions/([^/]+)/limit/(\d+))",
              [feed](const httplib::Request& req, httplib::Response& res) {
                feed(regionNumbers(req.matches[1].str()), req.matches[2], res);
              });

  server.Get("/", [data, today](const httplib::Request&, httplib::Response& res) {
    res.set_content(listingsPage(*data, today()), kHtml);
  });

  server.Get(R"(/brevio/post/([^/]+))",
             [data, today](const httplib::Request& req, httplib::Response& res) {
               if (auto page = storyPage(*data, req.matches[1].str(), today())) {
                 res.set_content(*page, kHtml);
               } else {
                 res.status = 404;
                 res.set_content(notFoundPage("There is no story with this number."), kHtml);
               }
             });

  server.Get("/quenwick/rss", [data, today](const httplib::Request& req, httplib::Response& res) {
    res.set_content(rssDocument(*data, baseOf(req), today()), "application/rss+xml; charset=utf-8");
  });
  server.Get(R"(/quenwick/news/(\d+))",
             [data](const httplib::Request& req, httplib::Response& res) {
               const auto n = countOf(req.matches[1]);
               if (auto page = n ? newsPage(*data, *n) : std::nullopt) {
                 res.set_content(*page, kHtml);
               } else {
                 res.status = 404;
                 res.set_content(notFoundPage("There is no such news item."), kHtml);
               }
             });

  server.Get("/brevio/brevio-post.php", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(postFormPage(), kHtml);
  });
  server.Post("/brevio/brevio-post.php", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(postThanksPage(req.get_param_value("title")), kHtml);
  });
  server.Get("/survey", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(surveyPage(), kHtml);
  });

  server.Get("/search", [data](const httplib::Request& req, httplib::Response& res) {
    const std::string format = req.get_param_value("format");
    if (format != "json" && format != "jsonv2") {
      res.status = 400;
      res.set_content(R"({"error":"format=json is required"})", kJson);
      return;
    }
    res.set_content(searchReply(*data, req.get_param_value("q")), kJson);
  });
}

}  // namespace brevio::demo_host
