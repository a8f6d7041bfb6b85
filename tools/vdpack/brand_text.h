#pragma once
// The texts vdpack writes into a Windows program's resources, which hold UTF-16.
#include <string>

namespace vd::pack {

// `text` (UTF-8) as UTF-16; a byte sequence that is not UTF-8 raises LauncherException.
std::u16string utf16FromUtf8(const std::string& text);

// The number of characters (code points) of UTF-8 `text`, which must be valid.
size_t characterCount(const std::string& text);

// Whether `text` holds a control character (a line break, a tab, ...), which a one-line
// text of the dialog or the version information cannot show.
bool hasControlCharacter(const std::string& text);

}  // namespace vd::pack
