// The PE resource reader on arbitrary bytes, as a whole file and as the resource section of a
// small well-formed program, and the writer's round trip: whatever was read is written into a
// new section that reads back to the same resources.
#include <cstdint>
#include <vector>

#include "../unit/pe_fixture.h"
#include "core/exceptions.h"
#include "pe_resources.h"

namespace {

bool sameResources(const std::vector<vd::pack::Resource>& a,
                   const std::vector<vd::pack::Resource>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!(a[i].type == b[i].type) || !(a[i].name == b[i].name) ||
        a[i].language != b[i].language || a[i].codePage != b[i].codePage || a[i].data != b[i].data)
      return false;
  }
  return true;
}

void readAsFile(const std::vector<uint8_t>& bytes) {
  try {
    vd::pack::readResources(bytes, "fuzz");
  } catch (const vd::LauncherException&) {
  }
}

void roundTripAsSection(const std::vector<uint8_t>& bytes) {
  vd::pack::PeFixture fixture;
  fixture.plus = !bytes.empty() && (bytes[0] & 1);
  fixture.resources = bytes;
  const std::vector<uint8_t> image = fixture.build();
  std::vector<vd::pack::Resource> resources;
  try {
    resources = vd::pack::readResources(image, "fuzz");
  } catch (const vd::LauncherException&) {
    return;
  }
  std::vector<uint8_t> rewritten;
  try {
    rewritten = vd::pack::writeResources(image, resources, "fuzz");
  } catch (const vd::LauncherException&) {
    return;  // names that differ only in case, say: refused, not written
  }
  // The writer sorts, so the second read is compared with a second write of itself.
  const std::vector<vd::pack::Resource> again = vd::pack::readResources(rewritten, "fuzz");
  if (again.size() != resources.size()) __builtin_trap();
  const std::vector<uint8_t> twice = vd::pack::writeResources(rewritten, again, "fuzz");
  if (!sameResources(again, vd::pack::readResources(twice, "fuzz"))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  readAsFile(bytes);
  roundTripAsSection(bytes);
  return 0;
}
