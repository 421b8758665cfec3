#include "records/common/PrintR.h"

#include <cstdio>
#include <set>

#include "engine/runtime/Console.h"

namespace brevio {

namespace {

std::string identity(const DumpTable* t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "table: %p", static_cast<const void*>(t));
  return buf;
}

std::string scalarText(const DumpValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  const double d = std::get<double>(v);
  char buf[32];
  // Whole numbers print without a fraction, as a script language would show them.
  if (d == static_cast<double>(static_cast<long long>(d))) {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(d));
  } else {
    std::snprintf(buf, sizeof buf, "%.14g", d);
  }
  return buf;
}

struct Dumper {
  std::vector<std::string> out;
  std::set<const DumpTable*> seen;

  void entries(const DumpTable& t, const std::string& indent) {
    for (const auto& [key, val] : t.entries) {
      if (const auto* sub = std::get_if<std::shared_ptr<DumpTable>>(&val)) {
        const DumpTable* nested = sub->get();
        if (!nested) {
          out.push_back(indent + "[" + key + "] => nil");
          continue;
        }
        if (seen.count(nested)) {
          out.push_back(indent + "[" + key + "] => *" + identity(nested));
          continue;
        }
        seen.insert(nested);
        out.push_back(indent + "[" + key + "] => " + identity(nested) + " {");
        entries(*nested, indent + std::string(key.size() + 8, ' '));
        out.push_back(indent + std::string(key.size() + 6, ' ') + "}");
      } else if (const auto* s = std::get_if<std::string>(&val)) {
        out.push_back(indent + "[" + key + "] => \"" + *s + "\"");
      } else {
        out.push_back(indent + "[" + key + "] => " + scalarText(val));
      }
    }
  }
};

}  // namespace

std::vector<std::string> printRLines(const DumpValue& value) {
  Dumper d;
  if (const auto* t = std::get_if<std::shared_ptr<DumpTable>>(&value); t && *t) {
    d.seen.insert(t->get());
    d.out.push_back(identity(t->get()) + " {");
    d.entries(**t, "  ");
    d.out.push_back("}");
  } else if (t) {
    d.out.push_back("  nil");
  } else {
    d.out.push_back("  " + scalarText(value));
  }
  d.out.push_back("");
  return d.out;
}

void print_r(const DumpValue& value) {
  for (const auto& line : printRLines(value)) engine::consoleLine(line);
}

}  // namespace brevio
