#pragma once
// A fresh folder under the system's temporary folder for one test or fixture, removed with all it
// holds when the object goes. mkdtemp makes it, so no two tests, no two runs of one test
// (--gtest_repeat, --gtest_shuffle) and no two test programs running at once ever share one.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

// Writes `bytes` to `file` as they are, replacing what was there.
inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    ADD_FAILURE() << "cannot write " << file;
    return;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

class ScratchFolder {
 public:
  // `label` goes into the folder's name ("brevio-<label>-XXXXXX"), so a folder left behind by a
  // killed run says which tests made it.
  explicit ScratchFolder(std::string_view label = "test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("brevio-" + std::string(label) + "-XXXXXX"))
            .string();
    if (::mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    } else {
      ADD_FAILURE() << "mkdtemp " << pattern << ": " << std::strerror(errno);
    }
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }

  [[nodiscard]] bool ok() const { return !path_.empty(); }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::filesystem::path file(const std::string& name) const { return path_ / name; }
  // Writes `bytes` to the file `name` (its folders made as needed) and returns its path.
  std::filesystem::path write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path target = file(name);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    writeFile(target, bytes);
    return target;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
