#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Posted work that keeps posting more would never let time move; past this many rounds in one
// step the rest waits for the next frame.
constexpr int kMaxPostRounds = 10000;
}  // namespace

Runtime::Runtime(ClockKind clock) : clock_(clock) {}

Runtime::~Runtime() = default;

TimerId Runtime::setTimeout(Ms delay, std::function<void()> fn) {
  const TimerId id = nextId_++;
  timers_.emplace(id, Timer{now_ + std::max(delay, Ms{0}), Ms{0}, seq_++, std::move(fn)});
  return id;
}

TimerId Runtime::setInterval(Ms period, std::function<void()> fn) {
  const TimerId id = nextId_++;
  const Ms p = std::max(period, kFramePeriod);
  timers_.emplace(id, Timer{now_ + p, p, seq_++, std::move(fn)});
  return id;
}

void Runtime::cancelTimer(TimerId id) { timers_.erase(id); }

bool Runtime::timerPending(TimerId id) const { return timers_.count(id) != 0; }

void Runtime::post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

ListenerId Runtime::addFrameListener(std::function<void(Ms)> fn) {
  const ListenerId id = nextId_++;
  frameListeners_.emplace_back(id, std::move(fn));
  ++changes_;  // a new listener gets at least the next frame
  return id;
}

void Runtime::removeFrameListener(ListenerId id) {
  for (auto& [lid, fn] : frameListeners_) {
    if (lid == id) fn = nullptr;  // compacted after the frame, so removal inside a frame is safe
  }
}

ListenerId Runtime::addSystemListener(std::function<void(const std::string&)> fn) {
  const ListenerId id = nextId_++;
  systemListeners_.emplace_back(id, std::move(fn));
  return id;
}

void Runtime::removeSystemListener(ListenerId id) {
  std::erase_if(systemListeners_, [id](const auto& p) { return p.first == id; });
}

void Runtime::dispatchSystemEvent(const std::string& name) {
  post([this, name] {
    // Copy: a listener may add or remove listeners.
    auto listeners = systemListeners_;
    for (auto& [id, fn] : listeners) {
      if (fn) fn(name);
    }
  });
}

void Runtime::addIoSource(IoSource* source) {
  if (std::find(io_.begin(), io_.end(), source) == io_.end()) io_.push_back(source);
}

void Runtime::removeIoSource(IoSource* source) { std::erase(io_, source); }

void Runtime::runPending() {
  for (int round = 0; round < kMaxPostRounds && !posted_.empty(); ++round) {
    auto batch = std::move(posted_);
    posted_.clear();
    ++changes_;
    for (auto& fn : batch) {
      if (fn) fn();
    }
  }
}

void Runtime::pollIo(bool drain) {
  // Sources may be removed while polled; walk a copy and re-check membership.
  auto sources = io_;
  for (IoSource* s : sources) {
    if (std::find(io_.begin(), io_.end(), s) == io_.end()) continue;
    if (drain && s->busy()) {
      s->drain();
    } else {
      s->poll();
    }
  }
  runPending();
}

bool Runtime::fireNextTimerUpTo(Ms t) {
  auto best = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.due > t) continue;
    if (best == timers_.end() || it->second.due < best->second.due ||
        (it->second.due == best->second.due && it->second.seq < best->second.seq)) {
      best = it;
    }
  }
  if (best == timers_.end()) return false;
  now_ = std::max(now_, best->second.due);
  std::function<void()> fn;
  if (best->second.period > Ms{0}) {
    fn = best->second.fn;  // keep the interval; the callback may cancel it
    best->second.due += best->second.period;
    best->second.seq = seq_++;
  } else {
    fn = std::move(best->second.fn);
    timers_.erase(best);
  }
  ++changes_;
  if (fn) fn();
  runPending();
  return true;
}

void Runtime::runFrame(Ms t) {
  now_ = t;
  lastFrame_ = t;
  ++frames_;
  const std::uint64_t changesBefore = changes_;
  const std::size_t count = frameListeners_.size();  // listeners added now start next frame
  for (std::size_t i = 0; i < count && i < frameListeners_.size(); ++i) {
    auto fn = frameListeners_[i].second;
    if (fn) fn(t);
  }
  std::erase_if(frameListeners_, [](const auto& p) { return !p.second; });
  runPending();
  lastFrameQuiet_ = changes_ == changesBefore;
  changesAfterFrame_ = changes_;
}

std::optional<Ms> Runtime::quietUntil() const {
  // Frame listeners that move something note a change, so a quiet frame means that the next
  // one would be quiet too, until a timer fires, I/O has work or an event comes in.
  if (!lastFrameQuiet_ || changes_ != changesAfterFrame_ || !posted_.empty()) return std::nullopt;
  Ms wake = Ms::max();
  for (const auto& [id, t] : timers_) wake = std::min(wake, t.due);
  for (const IoSource* s : io_) {
    if (s->busy() && !s->stalled()) return std::nullopt;
    if (const auto at = s->nextWorkAt()) wake = std::min(wake, *at);
  }
  return wake;
}

void Runtime::skipQuietFrames(Ms target) {
  const std::optional<Ms> quiet = quietUntil();
  if (!quiet) return;
  const Ms wake = std::min(*quiet, target);
  // Every frame strictly before `wake` is skipped; the one at or after it runs as it would.
  if (wake <= lastFrame_ + kFramePeriod) return;
  const auto frames = (wake - lastFrame_ - Ms{1}) / kFramePeriod;
  lastFrame_ += kFramePeriod * frames;
  now_ = lastFrame_;
  skipped_ += static_cast<std::uint64_t>(frames);
}

void Runtime::advance(Ms d) { advanceTo(now_ + std::max(d, Ms{0})); }

void Runtime::advanceTo(Ms target) {
  runPending();
  if (target < now_) target = now_;
  while (true) {
    // In manual time the network gets real time to answer, while it moves, before engine time
    // moves on.
    pollIo(clock_ == ClockKind::Manual);
    skipQuietFrames(target);
    const Ms nextFrame = lastFrame_ + kFramePeriod;
    const Ms step = std::min(nextFrame, target);
    while (fireNextTimerUpTo(step)) {
    }
    if (step == nextFrame || step == target) runFrame(step);
    if (step >= target || quit_) break;
  }
}

}  // namespace engine
