#pragma once
// The name index of a tag file: where each live tag's entry is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vd {

using TagEntry = std::pair<std::string, std::vector<std::string>>;

// Open addressing over entry positions, each slot keeping its name's hash beside the position:
// a lookup of a name not yet there (every tag of a file read for the first time) reads one
// array and no entry, which keeps a file of many tags near the speed of a small one. Names are
// compared against `entries`, which must hold every position the index gives.
class TagIndex {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  size_t find(std::string_view name, const std::vector<TagEntry>& entries) const;
  // Gives the name the position, adding the name when it is new; returns its old position or
  // kNone. The entry at `position` must already carry the name.
  size_t assign(std::string_view name, size_t position, const std::vector<TagEntry>& entries);
  // Forgets the name; returns its position or kNone.
  size_t erase(std::string_view name, const std::vector<TagEntry>& entries);
  // Room for `count` names in all without growing.
  void reserve(size_t count);
  void clear();
  size_t size() const { return size_; }

 private:
  // Eight bytes a slot, half of them the hash's high bits, so that the slots of a file of
  // many tags stay in the processor's caches.
  static constexpr uint32_t kEmpty = UINT32_MAX;
  static constexpr uint32_t kErased = UINT32_MAX - 1;
  struct Slot {
    uint32_t tag = 0;  // the hash's high bits
    uint32_t position = kEmpty;
  };

  // The slot holding the name, or the empty one where the probe for it ended.
  size_t probe(std::string_view name, size_t hash, const std::vector<TagEntry>& entries) const;
  void grow(size_t capacity);

  std::vector<Slot> slots_;
  size_t size_ = 0;
  size_t used_ = 0;  // live and erased slots: they both lengthen probes
};

}  // namespace vd
