// The built brevio-demo-host program, run as a child process the way scripts run it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "demo_host/Responses.h"

namespace {

namespace dh = brevio::demo_host;

struct Child {
  pid_t pid = -1;
  int out = -1;  // the child's standard output
  int err = -1;
};

Child spawn(const std::vector<std::string>& args) {
  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return {};
  const std::string program = std::string(BREVIO_BINARY_DIR) + "/brevio-demo-host";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  return {pid, outPipe[0], errPipe[0]};
}

// Reads `fd` up to the first line end, waiting at most `timeoutMs` for each piece.
std::string readLine(int fd, int timeoutMs = 20000) {
  std::string line;
  char c = 0;
  while (true) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0 || ::read(fd, &c, 1) != 1 || c == '\n') return line;
    line.push_back(c);
  }
}

int waitExit(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(DemoHostProgram, PrintsItsPortServesTheFeedAndStopsOnSigterm) {
  const Child child = spawn({"--port", "0", "--today", "2024-03-15"});
  ASSERT_GT(child.pid, 0);
  const std::string line = readLine(child.out);
  const std::string prefix = "listening on 127.0.0.1:";
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  const int port = std::stoi(line.substr(prefix.size()));
  EXPECT_GT(port, 0);

  httplib::Client client("127.0.0.1", port);
  const auto res = client.Post("/brevio/api/all/limit/500", "", "text/plain");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  auto data = dh::loadDemoData(std::string(BREVIO_SOURCE_ROOT) + "/data/demo");
  ASSERT_TRUE(data.data);
  EXPECT_EQ(res->body,
            dh::feedReply(*data.data, std::nullopt, 500, *dh::parseIsoDate("2024-03-15")));

  ::kill(child.pid, SIGTERM);
  EXPECT_EQ(waitExit(child.pid), 0);
  ::close(child.out);
  ::close(child.err);
}

TEST(DemoHostProgram, BadArgumentsEndWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--port", "0", "--today", "2024-02-30"}, 2, "--today"},
      {{"--port", "0", "--data", "/nonexistent/demo"}, 1, "/nonexistent/demo"},
  };
  for (const Case& c : cases) {
    const Child child = spawn(c.args);
    ASSERT_GT(child.pid, 0);
    const std::string err = readLine(child.err);
    EXPECT_EQ(waitExit(child.pid), c.status) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    ::close(child.out);
    ::close(child.err);
  }
}

}  // namespace
