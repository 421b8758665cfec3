#pragma once
// Runs an automation script: one command a line, each answered on the output with
// "script: ok <line>" or "script: FAIL <line>: <why>" before the next line is read, so another
// program can drive the app interactively through a pipe. The exit status is 0 when every
// command passed and the app did not end in a failure; an app that ends with a failing status
// fails the line it was on, with the app's reason.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/automation/ScriptCommand.h"
#include "engine/automation/Tester.h"

namespace engine {

class ScriptDriver {
 public:
  ScriptDriver(Tester& tester, std::ostream& out);

  // Runs one line and writes its answer. False once the script has asked to stop.
  bool runLine(const std::string& line);
  [[nodiscard]] int failures() const { return failures_; }
  [[nodiscard]] int exitStatus() const;

  // Runs the lines read from `fd` until its end, `quit`, or the app asking to quit. While it
  // waits for a line, `idle` runs every frame period (the window keeps painting); without it
  // the read blocks. Returns the exit status.
  int run(int fd, const std::function<void()>& idle = {});
  // Opens `file` ("-": standard input) and runs it; a file that cannot be opened is a failure.
  int runFile(const std::string& file, const std::function<void()>& idle = {});

 private:
  // Nullopt when the command passed; otherwise why not.
  std::optional<std::string> execute(const ScriptCommand& c);
  std::optional<std::string> writeOut(const std::string& file, const std::string& text);
  std::optional<std::string> readLine(int fd, const std::function<void()>& idle);
  // Whether the app has ended with a failing status, and why.
  [[nodiscard]] bool appFailed() const;
  [[nodiscard]] std::string appFailureReason() const;

  Tester& tester_;
  std::ostream& out_;
  int failures_ = 0;
  bool stopped_ = false;
  std::string pending_;  // bytes read past the current line
  bool eof_ = false;
  std::string lastLine_;  // the last command line run
  bool appFailureReported_ = false;
};

}  // namespace engine
