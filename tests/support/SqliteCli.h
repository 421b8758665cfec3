#pragma once
// Asks the sqlite3 command what another client sees in a database file.

#include <stdio.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace testsupport {

// Runs the test's own fixed SQL through the sqlite3 command on `db` and returns what it printed
// (list mode, "|" between columns, one line per row). The file name comes from mkdtemp and the
// SQL from the test, so quoting them is enough.
inline std::string sqliteCli(const std::filesystem::path& db, const std::string& sql) {
  const std::string command = "sqlite3 -batch '" + db.string() + "' \"" + sql + "\" 2>&1";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  ::pclose(pipe);
  return out;
}

}  // namespace testsupport
