// brevio-demo-host: a loopback stand-in for the maker's web host, serving the demo data.
//   brevio-demo-host --port P [--data DIR] [--today YYYY-MM-DD]
// Prints "listening on 127.0.0.1:PORT" once it accepts connections (--port 0 picks a free port).

#include <httplib.h>
#include <signal.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "demo_host/DemoData.h"
#include "demo_host/DemoHost.h"
#include "demo_host/RelativeDate.h"

namespace dh = brevio::demo_host;

int main(int argc, char** argv) {
  CLI::App cli{"Brevio demo host: the maker's web host on 127.0.0.1, with demo data"};
  int port = 8080;
  std::string dataDir = std::string(BREVIO_SOURCE_ROOT) + "/data/demo";
  std::string todayText;
  cli.add_option("--port", port, "port to listen on (0: any free port)")
      ->check(CLI::Range(0, 65535));
  cli.add_option("--data", dataDir, "folder holding stories.json, news.json and postcodes.json");
  cli.add_option("--today", todayText, "the day demo dates are relative to (YYYY-MM-DD)");
  CLI11_PARSE(cli, argc, argv);

  std::function<dh::Date()> today = dh::localToday;
  if (!todayText.empty()) {
    const auto fixed = dh::parseIsoDate(todayText);
    if (!fixed) {
      std::cerr << "brevio-demo-host: --today: \"" << todayText << "\" is not a date YYYY-MM-DD\n";
      return 2;
    }
    today = [d = *fixed] { return d; };
  }

  auto loaded = dh::loadDemoData(dataDir);
  if (!loaded.data) {
    std::cerr << "brevio-demo-host: " << loaded.error << "\n";
    return 1;
  }
  auto data = std::make_shared<const dh::DemoData>(std::move(*loaded.data));

  // Stop cleanly on SIGINT/SIGTERM: a thread waits for them, so no handler runs async code.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  dh::installRoutes(server, data, today);
  const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                              : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    std::cerr << "brevio-demo-host: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::thread waiter([&server, stopSignals] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
  });
  std::cout << "listening on 127.0.0.1:" << bound << std::endl;
  const bool ok = server.listen_after_bind();
  // listen ended by itself (an error): wake the waiter so it can be joined.
  if (waiter.joinable()) {
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
  }
  return ok ? 0 : 1;
}
