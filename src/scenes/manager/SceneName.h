#pragma once
// The names the scene manager deals in: a scene's name (the name its module is registered by)
// and the effect of a change.

#include <compare>
#include <string>
#include <utility>

namespace brevio {

// A scene's name; "main" is reserved for what belongs to no scene.
class SceneName {
 public:
  explicit SceneName(std::string text) : text_(std::move(text)) {}
  [[nodiscard]] const std::string& text() const { return text_; }
  friend auto operator<=>(const SceneName&, const SceneName&) = default;

 private:
  std::string text_;
};

inline const SceneName kMainScene{"main"};
inline const SceneName kSplashScene{"splash"};
inline const SceneName kTitlePageScene{"titlepage"};
inline const SceneName kTitlePageIPadScene{"titlepageiPad"};

// How the incoming scene replaces the one on screen. `None`: it shows after a short pause.
enum class SceneEffect {
  None,
  MoveFromRight,
  OverFromRight,
  MoveFromLeft,
  OverFromLeft,
  MoveFromTop,
  OverFromTop,
  MoveFromBottom,
  OverFromBottom,
  Crossfade,
  Fade,
  Flip,
  DownFlip,
};

}  // namespace brevio
