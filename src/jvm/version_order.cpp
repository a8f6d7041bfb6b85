#include "jvm/version_order.h"

#include "archive/version_range.h"

namespace vd {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNewer(const std::string& a, const std::string& b) {
  std::string va = versionInName(a);
  std::string vb = versionInName(b);
  if (va.empty() != vb.empty()) return vb.empty();
  int order = compareVersions(va, vb);
  if (order != 0) return order > 0;
  return a < b;  // a total order: names break ties
}

}  // namespace

std::string versionInName(const std::string& name) {
  size_t start = 0;
  while (start < name.size() && !isDigit(name[start])) ++start;
  size_t end = start;
  while (end < name.size() && (isDigit(name[end]) || name[end] == '.')) ++end;
  while (end > start && name[end - 1] == '.') --end;
  return name.substr(start, end - start);
}

// An insertion sort: the matches of one hint are few, and it takes a fraction of the code
// std::sort brings in for them.
void sortNewestFirst(std::vector<std::string>& names) {
  for (size_t sorted = 1; sorted < names.size(); ++sorted)
    for (size_t i = sorted; i > 0 && isNewer(names[i], names[i - 1]); --i)
      names[i].swap(names[i - 1]);
}

}  // namespace vd
