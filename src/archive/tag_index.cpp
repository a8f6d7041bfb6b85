#include "archive/tag_index.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vd {
namespace {

// The slots keep the hash's high bits, which also pick where a probe starts.
uint32_t tagOf(std::string_view name) {
  size_t hash = std::hash<std::string_view>{}(name);
  return static_cast<uint32_t>(hash >> (sizeof(size_t) * 8 - 32));
}

// Slots of a table small enough for the processor's first caches: no order is worth making.
constexpr size_t kCachedSlots = 2048;

// One stable counting-sort pass of `from` into `to` by a digit below `radix`.
template <typename Digit>
void sortByDigit(const std::vector<TagIndex::Change>& from, std::vector<TagIndex::Change>& to,
                 size_t radix, const Digit& digit) {
  std::vector<uint32_t> starts(radix + 1, 0);
  for (const TagIndex::Change& change : from) ++starts[digit(change) + 1];
  for (size_t d = 1; d <= radix; ++d) starts[d] += starts[d - 1];
  for (const TagIndex::Change& change : from) to[starts[digit(change)]++] = change;
}

// Orders the changes by the slot their probes start at (`tag & mask`): two stable passes, by
// the low digit of the slot and then the high one, so that the changes of one name (which start
// at the same slot) keep their order.
void sortBySlot(std::vector<TagIndex::Change>& changes, size_t mask) {
  if (mask < kCachedSlots) return;
  std::vector<TagIndex::Change> byLowDigit(changes.size());
  sortByDigit(changes, byLowDigit, kCachedSlots,
              [&](const TagIndex::Change& change) { return (change.tag & mask) % kCachedSlots; });
  sortByDigit(byLowDigit, changes, (mask + 1) / kCachedSlots,
              [&](const TagIndex::Change& change) { return (change.tag & mask) / kCachedSlots; });
}

}  // namespace

template <typename NameOf>
size_t TagIndex::probe(uint32_t tag, const NameOf& nameOf, const TagNames& names) const {
  size_t mask = slots_.size() - 1;
  for (size_t i = tag & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.position == kEmpty) return i;
    if (slot.position != kErased && slot.tag == tag && names.nameAt(slot.position) == nameOf())
      return i;
  }
}

size_t TagIndex::find(std::string_view name, const TagNames& names) const {
  if (size_ == 0) return kNone;
  const Slot& slot = slots_[probe(
      tagOf(name), [name] { return name; }, names)];
  return slot.position == kEmpty ? kNone : size_t{slot.position};
}

size_t TagIndex::assign(std::string_view name, size_t position, const TagNames& names) {
  // At most half the slots in use, so that probes stay short.
  if ((used_ + 1) * 2 > slots_.size()) grow(std::max<size_t>(16, (size_ + 1) * 4));
  return assignTagged(tagOf(name), position, names);
}

size_t TagIndex::assignTagged(uint32_t tag, size_t position, const TagNames& names) {
  Slot& slot = slots_[probe(
      tag, [&] { return names.nameAt(position); }, names)];
  if (slot.position != kEmpty) return std::exchange(slot.position, static_cast<uint32_t>(position));
  slot = {tag, static_cast<uint32_t>(position)};
  ++size_;
  ++used_;
  return kNone;
}

size_t TagIndex::erase(std::string_view name, const TagNames& names) {
  if (size_ == 0) return kNone;
  Slot& slot = slots_[probe(
      tagOf(name), [name] { return name; }, names)];
  if (slot.position == kEmpty) return kNone;
  --size_;
  return std::exchange(slot.position, kErased);
}

size_t TagIndex::eraseTagged(uint32_t tag, size_t position, const TagNames& names) {
  Slot& slot = slots_[probe(
      tag, [&] { return names.nameAt(position); }, names)];
  if (slot.position == kEmpty) return kNone;
  --size_;
  return std::exchange(slot.position, kErased);
}

void TagIndex::apply(std::vector<Change>& changes, const TagNames& names,
                     std::vector<size_t>& lost) {
  if (changes.empty()) return;
  // Room for every change at once: no rehash in the middle of the batch.
  if ((used_ + changes.size()) * 2 > slots_.size()) grow((size_ + changes.size()) * 2);
  // The changes carry their hash bits, so that making them in the order of their slots reads
  // nothing out of order.
  for (Change& change : changes) change.tag = tagOf(names.nameAt(change.position));
  sortBySlot(changes, slots_.size() - 1);
  for (const Change& change : changes) {
    size_t old = change.erases ? eraseTagged(change.tag, change.position, names)
                               : assignTagged(change.tag, change.position, names);
    if (old != kNone) lost.push_back(old);
  }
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
