#pragma once
// The app's two folders (caches, resources) and whole-file operations on them.
// Every failure is a returned value; nothing here throws.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  Files(std::filesystem::path cachesDir, std::filesystem::path resourceDir);

  [[nodiscard]] const std::filesystem::path& cachesDir() const { return caches_; }
  [[nodiscard]] const std::filesystem::path& resourceDir() const { return resources_; }

  // A file of the caches folder. `name` is a plain file name chosen by the app, never user input.
  [[nodiscard]] std::filesystem::path cachePath(std::string_view name) const;
  // A file of the resource folder, e.g. "images/backBtn.png".
  [[nodiscard]] std::filesystem::path resourcePath(std::string_view name) const;

  // Creates the caches folder when missing and checks that it can be written.
  [[nodiscard]] std::optional<std::string> prepareCaches() const;  // error text, or nullopt
  // Deletes the temporary files that writes into the caches folder leave when they are cut short
  // (the process killed, the disk full): writeAtomic's ".NAME.tmp<digits>" and a download's
  // ".NAME.part-XXXXXX". Meant for start-up, before anything writes. Returns what it deleted.
  std::vector<std::filesystem::path> removeLeftoverTemporaries() const;
  // A fresh temporary name beside `file` (".NAME.tmp<random digits>"), as writeAtomic writes to:
  // for a writer that fills a file of its own before renaming it over `file`.
  [[nodiscard]] static std::filesystem::path temporaryBeside(const std::filesystem::path& file);
  // Whether `name` is one of those temporary names.
  [[nodiscard]] static bool isTemporaryName(std::string_view name);

  // The whole file, or nullopt when it cannot be opened or read.
  [[nodiscard]] static std::optional<std::string> read(const std::filesystem::path& file);
  // Writes a temporary file beside `file`, flushes it to disk and renames it over `file`, so a
  // reader sees either the old content or the new, never a part. False on any failure (the old
  // file is then untouched and the temporary file gone). With `durable` false the flush is
  // skipped: the file may be lost in a power cut, but never seen half written.
  [[nodiscard]] static bool writeAtomic(const std::filesystem::path& file, std::string_view bytes,
                                        bool durable = true);
  // Writes a file the user named (a script's dump or screenshot, --screenshot): a missing path or
  // a regular file goes through writeAtomic; anything else that exists (a device, a FIFO, a
  // terminal) is written into in place, since a rename would put a regular file in its stead; a
  // folder, a name holding a NUL byte (which the system would cut there) and a FIFO that nobody
  // reads (which would block the loop) are refused. The reason of a failure, or nullopt.
  [[nodiscard]] static std::optional<std::string> writeOutput(const std::filesystem::path& file,
                                                              std::string_view bytes,
                                                              bool durable = false);
  // The process ignores SIGXFSZ from now on, so that a write past the file-size limit
  // (`ulimit -f`) fails with EFBIG, which the writer handles like a full disk, instead of killing
  // the process.
  static void ignoreFileSizeLimitSignal();
  // Deletes the file. True when it was deleted; false when it did not exist or could not be.
  static bool remove(const std::filesystem::path& file, std::string* why = nullptr);
  [[nodiscard]] static bool exists(const std::filesystem::path& file);

 private:
  std::filesystem::path caches_;
  std::filesystem::path resources_;
};

}  // namespace engine
