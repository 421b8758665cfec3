#pragma once
// What Brevio's keys mean (engine/core/Keys.h brings them as system events): Escape and Backspace
// close the overlay or popup that is open (its "Click to Close" bar), else press the back button
// that is shown, or close the open side panel; F5 and Ctrl+R press the
// reload button; Ctrl+1 to Ctrl+4 press the phone's four tabs. A key is the press a finger would
// make on what the user sees, so it does only what a tap there would, and nothing where no such
// button is shown.

#include "engine/core/Engine.h"
#include "engine/runtime/Runtime.h"

namespace brevio {

class KeyActions {
 public:
  explicit KeyActions(engine::Engine& engine);
  KeyActions(const KeyActions&) = delete;
  KeyActions& operator=(const KeyActions&) = delete;
  ~KeyActions();

 private:
  void key(const std::string& name);

  engine::Engine& engine_;
  engine::ListenerId listener_ = 0;
};

}  // namespace brevio
