#include "archive/tag_index.h"

#include <algorithm>
#include <functional>

namespace vd {
namespace {

uint32_t highBits(size_t hash) { return static_cast<uint32_t>(hash >> (sizeof(size_t) * 8 - 32)); }

}  // namespace

size_t TagIndex::probe(std::string_view name, size_t hash,
                       const std::vector<TagEntry>& entries) const {
  size_t mask = slots_.size() - 1;
  for (size_t i = highBits(hash) & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.position == kEmpty) return i;
    if (slot.position != kErased && slot.tag == highBits(hash) &&
        entries[slot.position].first == name)
      return i;
  }
}

size_t TagIndex::find(std::string_view name, const std::vector<TagEntry>& entries) const {
  if (size_ == 0) return kNone;
  const Slot& slot = slots_[probe(name, std::hash<std::string_view>{}(name), entries)];
  return slot.position == kEmpty ? kNone : size_t{slot.position};
}

size_t TagIndex::assign(std::string_view name, size_t position,
                        const std::vector<TagEntry>& entries) {
  // At most half the slots in use, so that probes stay short.
  if ((used_ + 1) * 2 > slots_.size()) grow(std::max<size_t>(16, (size_ + 1) * 4));
  size_t hash = std::hash<std::string_view>{}(name);
  Slot& slot = slots_[probe(name, hash, entries)];
  if (slot.position != kEmpty) return std::exchange(slot.position, static_cast<uint32_t>(position));
  slot = {highBits(hash), static_cast<uint32_t>(position)};
  ++size_;
  ++used_;
  return kNone;
}

size_t TagIndex::erase(std::string_view name, const std::vector<TagEntry>& entries) {
  if (size_ == 0) return kNone;
  Slot& slot = slots_[probe(name, std::hash<std::string_view>{}(name), entries)];
  if (slot.position == kEmpty) return kNone;
  --size_;
  return std::exchange(slot.position, kErased);
}

void TagIndex::reserve(size_t count) {
  if (count * 2 > slots_.size()) grow(count * 2);
}

void TagIndex::clear() {
  slots_.clear();
  size_ = 0;
  used_ = 0;
}

// Rehashes the live names into at least `capacity` slots (a power of two); erased slots go.
void TagIndex::grow(size_t capacity) {
  size_t size = 16;
  while (size < capacity) size *= 2;
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
  used_ = size_;
  for (const Slot& slot : old) {
    if (slot.position == kEmpty || slot.position == kErased) continue;
    size_t i = slot.tag & (size - 1);
    while (slots_[i].position != kEmpty) i = (i + 1) & (size - 1);
    slots_[i] = slot;
  }
}

}  // namespace vd
