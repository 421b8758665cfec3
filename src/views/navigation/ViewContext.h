#pragma once
// What a view is given of the app: the engine, the globals, the settings, today's date, the HTTP
// client, the reachability probes and the tap sound. Views take this in place of the whole app, so
// that a view builds and is tested without the scenes, the feed service or start-up.

#include <functional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "records/story/DateText.h"
#include "records/common/Globals.h"
#include "records/common/Settings.h"

namespace brevio {

class ViewContext {
 public:
  // Every reference must outlive the context. `globals` may still change after this is made
  // (start-up sets the fonts and the tap sound); views read them at each use.
  // `today` is asked at each use, so that a view built after midnight sees the new day.
  ViewContext(engine::Engine& engine, const Globals& globals, const Settings& settings,
              std::function<CalendarDate()> today, engine::Http& http,
              engine::Reachability* reachability = nullptr)
      : engine_(engine),
        globals_(globals),
        settings_(settings),
        today_(std::move(today)),
        http_(http),
        reachability_(reachability) {}

  [[nodiscard]] engine::Engine& engine() const { return engine_; }
  [[nodiscard]] const Globals& globals() const { return globals_; }
  [[nodiscard]] const Settings& settings() const { return settings_; }
  // The device's local date, or the one fixed from the command line.
  [[nodiscard]] CalendarDate today() const { return today_(); }
  // The app's HTTP client, for the views that reach the network themselves (sharing).
  [[nodiscard]] engine::Http& http() const { return http_; }
  // The app's reachability probes, shared with the story feed; nullptr where the platform cannot
  // report changes of network status.
  [[nodiscard]] engine::Reachability* reachability() const { return reachability_; }
  // Plays the tap sound on channel 1.
  void playTap() const { engine_.audio().play(globals_.tapSound, 1); }

 private:
  engine::Engine& engine_;
  const Globals& globals_;
  const Settings& settings_;
  std::function<CalendarDate()> today_;
  engine::Http& http_;
  engine::Reachability* reachability_;
};

}  // namespace brevio
