#pragma once
// The name index of a tag file: where each live tag's record is.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vd {

// The names behind an index's positions: the index keeps no names of its own.
class TagNames {
 public:
  virtual std::string_view nameAt(size_t position) const = 0;

 protected:
  ~TagNames() = default;
};

// Open addressing over record positions, each slot keeping its name's hash beside the
// position: a lookup of a name not yet there (every tag of a file read for the first time)
// reads one array and no name, which keeps a file of many tags near the speed of a small one.
// Names are compared through `names`, which must hold every position the index gives.
class TagIndex {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  size_t find(std::string_view name, const TagNames& names) const;
  // Gives the name the position, adding the name when it is new; returns its old position or
  // kNone. `names` must already give the name at `position`.
  size_t assign(std::string_view name, size_t position, const TagNames& names);
  // Forgets the name; returns its position or kNone.
  size_t erase(std::string_view name, const TagNames& names);

  // One change of a batch: the name at `position` gets that position, or is forgotten.
  struct Change {
    uint32_t position;
    bool erases;
    uint32_t tag = 0;  // the name's hash bits, apply's own
  };
  // Makes the changes as assign and erase would, those of one name in their order, and adds
  // to `lost` every position that lost its name. The changes are made in the order of the
  // slots their probes start at (apply reorders them so) rather than in their own: a batch as
  // large as a file of many tags then reads a table larger than the processor's caches once,
  // front to back, instead of missing the cache on nearly every name.
  void apply(std::vector<Change>& changes, const TagNames& names, std::vector<size_t>& lost);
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

  // The slot holding the name `nameOf()` gives, or the empty one where the probe for it
  // ended. The name is asked for only when a slot's hash bits match: a batch then reads no
  // name of a tag that is new.
  template <typename NameOf>
  size_t probe(uint32_t tag, const NameOf& nameOf, const TagNames& names) const;
  // assign and erase with the hash's bits already made, for the name at `position`.
  size_t assignTagged(uint32_t tag, size_t position, const TagNames& names);
  size_t eraseTagged(uint32_t tag, size_t position, const TagNames& names);
  void grow(size_t capacity);

  std::vector<Slot> slots_;
  size_t size_ = 0;
  size_t used_ = 0;  // live and erased slots: they both lengthen probes
};

}  // namespace vd
