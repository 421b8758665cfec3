#pragma once
// A fresh folder for one test's files, removed afterwards.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace newstest {

class NewsScratch {
 public:
  NewsScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brevio-news-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  NewsScratch(const NewsScratch&) = delete;
  NewsScratch& operator=(const NewsScratch&) = delete;
  ~NewsScratch() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  [[nodiscard]] bool ok() const { return !path_.empty(); }
  [[nodiscard]] std::filesystem::path file(const std::string& name) const { return path_ / name; }
  // Writes `bytes` to the file `name` and returns its path.
  std::filesystem::path write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(file(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file(name);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace newstest
