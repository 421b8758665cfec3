#include "engine/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

namespace engine {

namespace fs = std::filesystem;

Files::Files(fs::path cachesDir, fs::path resourceDir)
    : caches_(std::move(cachesDir)), resources_(std::move(resourceDir)) {}

fs::path Files::cachePath(std::string_view name) const { return caches_ / fs::path(name); }

fs::path Files::resourcePath(std::string_view name) const { return resources_ / fs::path(name); }

std::optional<std::string> Files::prepareCaches() const {
  std::error_code ec;
  fs::create_directories(caches_, ec);
  if (ec) return "cannot create the caches folder " + caches_.string() + ": " + ec.message();
  if (!fs::is_directory(caches_, ec))
    return "the caches folder " + caches_.string() + " is not a folder";
  if (::access(caches_.c_str(), W_OK | X_OK) != 0) {
    return "cannot write to the caches folder " + caches_.string() + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

bool Files::isTemporaryName(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return false;
  auto allOf = [](std::string_view s, auto pred) {
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [&](char c) { return pred(static_cast<unsigned char>(c)); });
  };
  // writeAtomic: "." + name + ".tmp" + a random number.
  if (const auto at = name.rfind(".tmp"); at != std::string_view::npos && at > 1) {
    if (allOf(name.substr(at + 4), [](unsigned char c) { return std::isdigit(c) != 0; }))
      return true;
  }
  // A download: "." + name + ".part-" + mkstemp's six letters and digits.
  constexpr std::string_view kPart = ".part-";
  if (name.size() > 1 + kPart.size() + 6) {
    const std::string_view tail = name.substr(name.size() - 6 - kPart.size());
    if (tail.starts_with(kPart) &&
        allOf(tail.substr(kPart.size()), [](unsigned char c) { return std::isalnum(c) != 0; }))
      return true;
  }
  return false;
}

std::vector<fs::path> Files::removeLeftoverTemporaries() const {
  std::vector<fs::path> removed;
  std::error_code ec;
  for (fs::directory_iterator it(caches_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    std::error_code typeEc;
    if (!isTemporaryName(p.filename().string()) || !it->is_regular_file(typeEc)) continue;
    std::error_code removeEc;
    if (fs::remove(p, removeEc)) removed.push_back(p);
  }
  return removed;
}

void Files::ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

std::optional<std::string> Files::read(const fs::path& file) {
  // One open, one fstat and reads straight into the string: a stream read byte by byte through
  // its buffer cost a tenth of reading and parsing a large feed.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  // The size is a hint: a file that grows or shrinks meanwhile is read to its end all the same.
  std::size_t want = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 4096;
  std::size_t have = 0;
  for (;;) {
    if (out.size() < have + 1) out.resize(std::max(want, have + 4096));
    const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
    want = out.size() * 2;
  }
  ::close(fd);
  out.resize(have);
  return out;
}

namespace {

// Writes all of `bytes` to `fd`; false with errno set on failure.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes into an existing file that is not a regular one, without creating or truncating it.
std::optional<std::string> writeInPlace(const fs::path& file, std::string_view bytes) {
  // O_NONBLOCK for the open only: a FIFO without a reader fails with ENXIO instead of blocking.
  const int fd = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO) return "nothing reads the FIFO " + file.string();
    return "cannot open " + file.string() + ": " + std::strerror(errno);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::optional<std::string> why;
  if (!writeAll(fd, bytes)) why = "cannot write " + file.string() + ": " + std::strerror(errno);
  if (::close(fd) != 0 && !why) {
    why = "cannot write " + file.string() + ": " + std::strerror(errno);
  }
  return why;
}

}  // namespace

std::optional<std::string> Files::writeOutput(const fs::path& file, std::string_view bytes,
                                              bool durable) {
  const std::string& name = file.native();
  if (name.empty()) return "no file name";
  if (name.find('\0') != std::string::npos) return "the file name holds a NUL byte";
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno != ENOENT) return "cannot reach " + name + ": " + std::strerror(errno);
    if (writeAtomic(file, bytes, durable)) return std::nullopt;
    return "cannot write " + name + ": " + std::strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) return name + " is a folder";
  if (!S_ISREG(info.st_mode)) return writeInPlace(file, bytes);
  // A link to a regular file: its target is replaced, the link stays a link.
  std::error_code ec;
  const fs::path target = fs::is_symlink(file, ec) ? fs::canonical(file, ec) : file;
  if (ec) return "cannot reach " + name + ": " + ec.message();
  if (writeAtomic(target, bytes, durable)) return std::nullopt;
  return "cannot write " + name + ": " + std::strerror(errno);
}

fs::path Files::temporaryBeside(const fs::path& file) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::random_device rd;
  // Built up in steps: one long chain of + on temporaries trips a false -Wrestrict in GCC 12.
  std::string tmpName = ".";
  tmpName += file.filename().string();
  tmpName += ".tmp";
  tmpName += std::to_string(rd());
  return dir / tmpName;
}

bool Files::writeAtomic(const fs::path& file, std::string_view bytes, bool durable) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const fs::path tmp = temporaryBeside(file);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  if (ok && durable && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) ok = false;
  if (!ok) {
    const int err = errno;  // the failure's reason, for writeOutput to tell
    ::unlink(tmp.c_str());
    errno = err;
    return false;
  }
  if (!durable) return true;
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Files::remove(const fs::path& file, std::string* why) {
  std::error_code ec;
  const bool removed = fs::remove(file, ec);
  if (why) *why = ec ? ec.message() : (removed ? "removed" : "no such file");
  return removed;
}

bool Files::exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

}  // namespace engine
