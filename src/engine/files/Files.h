#pragma once
// The app's two folders (caches, resources) and whole-file operations on them.
// Every failure is a returned value; nothing here throws.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

  // The whole file, or nullopt when it cannot be opened or read.
  [[nodiscard]] static std::optional<std::string> read(const std::filesystem::path& file);
  // Writes a temporary file beside `file`, flushes it to disk and renames it over `file`, so a
  // reader sees either the old content or the new, never a part. False on any failure (the old
  // file is then untouched).
  [[nodiscard]] static bool writeAtomic(const std::filesystem::path& file, std::string_view bytes);
  // Deletes the file. True when it was deleted; false when it did not exist or could not be.
  static bool remove(const std::filesystem::path& file, std::string* why = nullptr);
  [[nodiscard]] static bool exists(const std::filesystem::path& file);

 private:
  std::filesystem::path caches_;
  std::filesystem::path resources_;
};

}  // namespace engine
