#pragma once
// UTF-8 as the launcher and vdpack accept it: well-formed sequences only, with no overlong
// forms, no surrogates and nothing past U+10FFFF.
#include <cstddef>
#include <string>

namespace vd {

// The length of the well-formed UTF-8 sequence starting at `at` (1 for an ASCII byte), or 0
// when the bytes there start none. `at` must lie inside `text`.
size_t utf8SequenceLength(const std::string& text, size_t at);

}  // namespace vd
