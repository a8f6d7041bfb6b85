#include "jvm/version_order.h"

#include <algorithm>

#include "archive/version_range.h"

namespace vd {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string versionInName(const std::string& name) {
  size_t start = 0;
  while (start < name.size() && !isDigit(name[start])) ++start;
  size_t end = start;
  while (end < name.size() && (isDigit(name[end]) || name[end] == '.')) ++end;
  while (end > start && name[end - 1] == '.') --end;
  return name.substr(start, end - start);
}

void sortNewestFirst(std::vector<std::string>& names) {
  auto newer = [](const std::string& a, const std::string& b) {
    std::string va = versionInName(a);
    std::string vb = versionInName(b);
    if (va.empty() != vb.empty()) return vb.empty();
    int order = compareVersions(va, vb);
    if (order != 0) return order > 0;
    return a < b;
  };
  std::sort(names.begin(), names.end(), newer);  // a total order: names break ties
}

}  // namespace vd
