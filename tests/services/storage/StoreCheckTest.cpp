// The look at the stores at start: sound stores say nothing; a store that is not a database,
// lacks its tables, is missing or is damaged inside says so in one line that names the file.

#include "services/storage/StoreCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/files/Files.h"
#include "support/ScratchFolder.h"
#include "support/SqliteCli.h"
#include "services/storage/LocalStores.h"

namespace {

using testsupport::sqliteCli;

// Overwrites `length` bytes of the file from `offset` with junk.
void scribble(const std::filesystem::path& file, std::streamoff offset, std::size_t length) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  const std::string junk(length, '\xA5');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

TEST(StoreCheck, EachUnreadableStoreIsToldInOneLine) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& favs, const std::filesystem::path& store)>
        damage;
    std::vector<std::string> linesStartWith;
  } cases[] = {
      {"both sound", [](auto&, auto&) {}, {}},
      {"favs.db3 is not a database",
       [](auto& favs, auto&) { testsupport::writeFile(favs, std::string(4096, 'z')); },
       {"favs.db3 cannot be read ("}},
      {"store.db3 is not a database",
       [](auto&, auto& store) { testsupport::writeFile(store, std::string(4096, 'z')); },
       {"store.db3 cannot be read ("}},
      {"favs.db3 has lost its regions table",
       [](auto& favs, auto&) { sqliteCli(favs, "DROP TABLE regions"); },
       {"favs.db3 cannot be read ("}},
      {"store.db3 is missing",
       [](auto&, auto& store) { std::filesystem::remove(store); },
       {"store.db3 cannot be read ("}},
      {"store.db3 is damaged inside",
       [](auto&, auto& store) {
         sqliteCli(store,
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                   "3000) INSERT INTO ids (storedID, expiryText, category, read, regions) "
                   "SELECT i, '2014-01-01', 'a', 'no', '10,' FROM n");
         scribble(store, 4096 * 4, 4096 * 3);  // pages of rows in the middle of the table
       },
       {"store.db3 cannot be read ("}},
      {"both damaged",
       [](auto& favs, auto& store) {
         testsupport::writeFile(favs, std::string(4096, 'z'));
         testsupport::writeFile(store, std::string(4096, 'z'));
       },
       {"favs.db3 cannot be read (", "store.db3 cannot be read ("}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ScratchFolder folder;
    engine::Files files{folder.path(), folder.path()};
    (void)brevio::createLocalStores(files, "info@example.org");
    c.damage(folder.file("favs.db3"), folder.file("store.db3"));
    const auto lines = brevio::unreadableStoreLines(files);
    ASSERT_EQ(lines.size(), c.linesStartWith.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].starts_with(c.linesStartWith[i])) << lines[i];
    }
    EXPECT_EQ(std::filesystem::exists(folder.file("store.db3")),
              std::string(c.what) != "store.db3 is missing")
        << "the look creates nothing";
  }
}

}  // namespace
