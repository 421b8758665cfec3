// print_r's layout: indents that follow the key length, quoted texts, cycles cut.

#include <gtest/gtest.h>

#include "records/common/PrintR.h"

namespace brevio {
namespace {

TEST(PrintR, TablesNestWithIndentsByKeyLengthAndCyclesStop) {
  auto inner = std::make_shared<DumpTable>();
  inner->set("id", std::string("42"));
  auto root = std::make_shared<DumpTable>();
  root->set("title", std::string("Open call"));
  root->set("count", 3.0);
  root->set("ratio", 0.5);
  root->set("new", true);
  root->set("story", inner);
  root->set("again", inner);
  root->set("self", root);
  const auto lines = printRLines(root);
  char id[48], innerId[48];
  std::snprintf(id, sizeof id, "table: %p", static_cast<const void*>(root.get()));
  std::snprintf(innerId, sizeof innerId, "table: %p", static_cast<const void*>(inner.get()));
  const std::vector<std::string> expected = {
      std::string(id) + " {",
      "  [title] => \"Open call\"",
      "  [count] => 3",
      "  [ratio] => 0.5",
      "  [new] => true",
      "  [story] => " + std::string(innerId) + " {",
      "               [id] => \"42\"",  // 2 + len("story") + 8
      "             }",                 // 2 + len("story") + 6
      "  [again] => *" + std::string(innerId),
      "  [self] => *" + std::string(id),
      "}",
      "",
  };
  EXPECT_EQ(lines, expected);
  root->entries.clear();  // the test's own cycle would keep both tables alive
}

TEST(PrintR, AnyOtherValuePrintsIndentedByTwo) {
  EXPECT_EQ(printRLines(std::string("hello")), (std::vector<std::string>{"  hello", ""}));
  EXPECT_EQ(printRLines(7.0), (std::vector<std::string>{"  7", ""}));
  EXPECT_EQ(printRLines(false), (std::vector<std::string>{"  false", ""}));
}

}  // namespace
}  // namespace brevio
