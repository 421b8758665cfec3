// Whole-file writes cut short: by the file-size limit, by a kill (what the next start finds), and
// screenshots that cannot be written.

#include "engine/files/Files.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brevio-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void put(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir_;
};

// Runs `body` in a child process whose files may grow to `limit` bytes at most, ignoring SIGXFSZ
// as the app does. The child's exit status, or 128 + the signal that ended it.
int inChildUnderFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    Files::ignoreFileSizeLimitSignal();
    const rlimit l{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &l) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(FilesTest, TemporaryNamesAreOnlyTheOnesTheWritersMake) {
  struct Case {
    const char* name;
    bool temporary;
  };
  const Case cases[] = {
      {".savedInfo.json.tmp3735928559", true},
      {".favs.db3.tmp0", true},
      {".storedRSS.rss.part-a1B2c3", true},
      {"savedInfo.json", false},
      {"favs.db3-journal", false},
      {".savedInfo.json.tmp", false},
      {".savedInfo.json.tmp12x", false},
      {".tmp123", false},
      {"x.tmp123", false},
      {".storedRSS.rss.part-a1B2c", false},
      {".storedRSS.rss.part-a1B2c3d", false},
      {".part-abcdef", false},
      {".hidden", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Files::isTemporaryName(c.name), c.temporary) << c.name;
}

TEST_F(FilesTest, LeftoversOfCutShortWritesAreRemovedAndNothingElse) {
  put(".savedInfo.json.tmp123456", std::string(4096, '{'));
  put(".storedRSS.rss.part-Qx9k2L", "<rss>");
  put("savedInfo.json", "{}");
  put("favs.db3", "");
  put(".keep.tmp", "not ours");
  fs::create_directory(dir_ / ".folder.tmp1");
  Files files(dir_, dir_);
  const auto removed = files.removeLeftoverTemporaries();
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(names(),
            (std::vector<std::string>{".folder.tmp1", ".keep.tmp", "favs.db3", "savedInfo.json"}));
}

TEST_F(FilesTest, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
  const fs::path file = dir_ / "savedInfo.json";
  put("savedInfo.json", "old");
  const int status = inChildUnderFileSizeLimit(4096, [&] {
    if (Files::writeAtomic(file, std::string(64 * 1024, 'x'))) return 1;  // it must fail
    if (Files::read(file) != "old") return 2;
    if (!Files::writeAtomic(file, "new")) return 3;  // a write within the limit still works
    return 0;
  });
  EXPECT_EQ(status, 0) << "128 + " << SIGXFSZ << " is a kill by SIGXFSZ";
  EXPECT_EQ(Files::read(file), "new");
  EXPECT_EQ(names(), std::vector<std::string>{"savedInfo.json"}) << "no temporary file is left";
}

TEST_F(FilesTest, AScreenshotThatCannotBeWrittenLeavesNoFile) {
  // Noise, so that the PNG is much larger than the limit.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200);
  unsigned char* px = cairo_image_surface_get_data(s);
  std::uint32_t seed = 12345;
  for (int i = 0; i < cairo_image_surface_get_stride(s) * 200; ++i) {
    seed = seed * 1103515245u + 12345u;
    px[i] = static_cast<unsigned char>(seed >> 24);
  }
  cairo_surface_mark_dirty(s);
  const int status = inChildUnderFileSizeLimit(4096, [&] {
    if (engine::writePngFast(s, dir_ / "shot.png")) return 1;
    if (engine::writePngFast(s, dir_ / "no" / "folder.png")) return 2;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(names().empty()) << "neither an empty nor a partial file";

  put("old.png", "old picture");
  ASSERT_EQ(inChildUnderFileSizeLimit(
                4096, [&] { return engine::writePngFast(s, dir_ / "old.png") ? 1 : 0; }),
            0);
  EXPECT_EQ(Files::read(dir_ / "old.png"), "old picture");

  ASSERT_TRUE(engine::writePngFast(s, dir_ / "shot.png"));
  cairo_surface_t* back = cairo_image_surface_create_from_png((dir_ / "shot.png").c_str());
  EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 200);
  cairo_surface_destroy(back);
  cairo_surface_destroy(s);
}

// What a user-named output path holds decides how it is written: only a regular file (or none)
// is replaced through a temporary file and a rename; a FIFO (standing for devices and terminals,
// which a test run as root must not risk) is written into and stays a FIFO.
TEST_F(FilesTest, AnOutputPathThatIsNoRegularFileIsWrittenInPlaceOrRefused) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(Files::writeOutput(fifo, "dumped"), std::nullopt);
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 6);
  EXPECT_EQ(std::string(got), "dumped");
  ::close(reader);
  struct stat info {};
  ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced by a regular file";

  // Without a reader the write would block the loop: it is refused at once.
  const auto unread = Files::writeOutput(fifo, "x");
  ASSERT_TRUE(unread.has_value());
  EXPECT_NE(unread->find("nothing reads"), std::string::npos) << *unread;

  fs::create_directory(dir_ / "folder");
  const auto folder = Files::writeOutput(dir_ / "folder", "x");
  ASSERT_TRUE(folder.has_value());
  EXPECT_NE(folder->find("is a folder"), std::string::npos) << *folder;
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));

  // A NUL byte would cut the name at "cut": nothing of that name is made.
  const std::string withNul = (dir_ / "cut").string() + std::string(1, '\0') + ".json";
  EXPECT_EQ(Files::writeOutput(fs::path(withNul), "x"), "the file name holds a NUL byte");

  // A regular file is replaced whole; a link to one keeps being a link to the new content.
  put("old.json", "old");
  fs::create_symlink(dir_ / "old.json", dir_ / "link.json");
  EXPECT_EQ(Files::writeOutput(dir_ / "link.json", "new"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.json"));
  EXPECT_EQ(Files::read(dir_ / "old.json"), "new");
  EXPECT_EQ(Files::writeOutput(dir_ / "fresh.json", "made"), std::nullopt);
  EXPECT_EQ(Files::read(dir_ / "fresh.json"), "made");
  EXPECT_EQ(names(), (std::vector<std::string>{"folder", "fresh.json", "link.json", "old.json",
                                               "pipe"}));
}

}  // namespace
