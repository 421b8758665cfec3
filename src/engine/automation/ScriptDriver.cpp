#include "engine/automation/ScriptDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

#include "engine/files/Files.h"
#include "engine/native/Native.h"

namespace engine {

namespace {

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::optional<std::string> fromCheck(const Check& c) {
  if (c.ok) return std::nullopt;
  return c.why;
}

// A touch that would begin while a native alert is open: the alert is modal, so the finger
// reaches nothing under it (moves and releases still end a touch begun before it opened).
bool beginsATouch(ScriptCommand::Kind kind) {
  using Kind = ScriptCommand::Kind;
  return kind == Kind::TapText || kind == Kind::TapImage || kind == Kind::TapPoint ||
         kind == Kind::Press || kind == Kind::Drag || kind == Kind::Wheel;
}

}  // namespace

ScriptDriver::ScriptDriver(Tester& tester, std::ostream& out) : tester_(tester), out_(out) {}

bool ScriptDriver::runLine(const std::string& raw) {
  if (stopped_) return false;
  const std::string line = trimmed(raw);
  const ParsedLine parsed = parseScriptLine(line);
  if (!parsed.command && parsed.why.empty()) return true;  // blank or a comment
  lastLine_ = line;
  std::optional<std::string> failure;
  if (!parsed.command) {
    failure = parsed.why;
  } else {
    failure = execute(*parsed.command);
    if (parsed.command->kind == ScriptCommand::Kind::Quit) stopped_ = true;
  }
  if (!failure && appFailed()) {
    failure = appFailureReason();
    appFailureReported_ = true;
  }
  if (failure) {
    ++failures_;
    out_ << "script: FAIL " << line << ": " << *failure << "\n";
  } else {
    out_ << "script: ok " << line << "\n";
  }
  out_.flush();
  if (tester_.engine().runtime().quitRequested()) stopped_ = true;
  return !stopped_;
}

bool ScriptDriver::appFailed() const {
  const Runtime& rt = tester_.engine().runtime();
  return rt.quitRequested() && rt.quitStatus() != 0;
}

std::string ScriptDriver::appFailureReason() const {
  const Runtime& rt = tester_.engine().runtime();
  if (!rt.quitReason().empty()) return rt.quitReason();
  return "the app ended with status " + std::to_string(rt.quitStatus());
}

int ScriptDriver::exitStatus() const { return failures_ == 0 && !appFailed() ? 0 : 1; }

std::optional<std::string> ScriptDriver::writeOut(const std::string& file,
                                                  const std::string& text) {
  if (file == "-") {
    out_ << text;
    if (!text.empty() && text.back() != '\n') out_ << "\n";
    return std::nullopt;
  }
  return Files::writeOutput(file, text, /*durable=*/true);
}

std::optional<std::string> ScriptDriver::execute(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  const auto& n = c.numbers;
  if (beginsATouch(c.kind)) {
    if (const Alert* alert = tester_.engine().native().topAlert()) {
      return "the alert \"" + alert->title + "\" is open; answer it first";
    }
  }
  switch (c.kind) {
    case Kind::Wait:
      tester_.pump(Ms{static_cast<long long>(n[0])});
      return std::nullopt;
    case Kind::TapText:
      return fromCheck(tester_.tap(c.text, c.index));
    case Kind::TapImage:
      return fromCheck(tester_.tapImage(c.text, c.index));
    case Kind::TapPoint:
      tester_.tapAt(n[0], n[1]);
      return std::nullopt;
    case Kind::Press:
      tester_.press(n[0], n[1]);
      return std::nullopt;
    case Kind::Move:
      tester_.move(n[0], n[1]);
      return std::nullopt;
    case Kind::Release:
      tester_.release(n[0], n[1]);
      return std::nullopt;
    case Kind::Drag:
      tester_.drag(n[0], n[1], n[2], n[3], Ms{static_cast<long long>(n[4])});
      return std::nullopt;
    case Kind::Wheel:
      if (!tester_.wheel(n[0], n[1], n[2])) return "nothing scrolls at that point";
      return std::nullopt;
    case Kind::Expect:
      return fromCheck(tester_.expectShows(c.text));
    case Kind::ExpectNot:
      return fromCheck(tester_.expectNotShown(c.text));
    case Kind::ExpectPart:
      return fromCheck(tester_.expectPart(c.text));
    case Kind::ExpectAlert:
      return fromCheck(tester_.expectAlert(c.text));
    case Kind::ExpectNoAlert:
      return fromCheck(tester_.expectNoAlert());
    case Kind::Answer:
      return fromCheck(tester_.answer(c.text));
    case Kind::Resume:
      tester_.resume();
      return std::nullopt;
    case Kind::Key:
      tester_.key(c.text);
      return std::nullopt;
    case Kind::Screenshot:
      return fromCheck(tester_.screenshot(c.text));
    case Kind::Dump:
      return writeOut(c.text, tester_.dump());
    case Kind::Log:
      return writeOut(c.text, tester_.log());
    case Kind::Quit:
      return std::nullopt;
  }
  return "unknown command";
}

std::optional<std::string> ScriptDriver::readLine(int fd, const std::function<void()>& idle) {
  while (true) {
    if (auto nl = pending_.find('\n'); nl != std::string::npos) {
      std::string line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return line;
    }
    if (eof_) {
      if (pending_.empty()) return std::nullopt;
      std::string line = std::move(pending_);
      pending_.clear();
      return line;
    }
    pollfd p{fd, POLLIN, 0};
    const int timeout = idle ? static_cast<int>(kFramePeriod.count()) : -1;
    const int r = ::poll(&p, 1, timeout);
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) {
      idle();
      if (tester_.engine().runtime().quitRequested()) return std::nullopt;
      continue;
    }
    char buf[4096];
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      eof_ = true;
    } else {
      pending_.append(buf, static_cast<std::size_t>(got));
    }
  }
}

int ScriptDriver::run(int fd, const std::function<void()>& idle) {
  while (!stopped_) {
    auto line = readLine(fd, idle);
    if (!line) break;
    runLine(*line);
  }
  // The app may end between lines (in the window, a person answers its error report).
  if (appFailed() && !appFailureReported_) {
    out_ << "script: FAIL " << lastLine_ << ": " << appFailureReason() << "\n";
    out_.flush();
    appFailureReported_ = true;
  }
  return exitStatus();
}

int ScriptDriver::runFile(const std::string& file, const std::function<void()>& idle) {
  if (file == "-") return run(STDIN_FILENO, idle);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ++failures_;
    out_ << "script: FAIL " << file << ": cannot open the script\n";
    out_.flush();
    return exitStatus();
  }
  const int status = run(fd, idle);
  ::close(fd);
  return status;
}

}  // namespace engine
