#include "engine/window/UrlLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

namespace engine {

bool isOpenableUrl(const std::string& url) {
  std::string lower(url.size(), '\0');
  std::transform(url.begin(), url.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool scheme = lower.starts_with("http://") || lower.starts_with("https://") ||
                      lower.starts_with("tel:") || lower.starts_with("mailto:");
  const bool clean =
      std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  return scheme && clean && url.size() < 8192;
}

bool launchUrl(const std::string& url, const std::string& program) {
  if (!isOpenableUrl(url)) return false;
  // Everything the child needs is made before fork: after it only exec-safe calls are made.
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                          nullptr};
  const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child < 0) {
    if (devnull >= 0) ::close(devnull);
    return false;
  }
  if (child == 0) {
    // A second fork leaves the handler to init, so no zombie waits on this process.
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    ::setsid();
    if (devnull >= 0) ::dup2(devnull, STDOUT_FILENO);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  if (devnull >= 0) ::close(devnull);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
