#include "os/text.h"

#include <windows.h>

#include <vector>

namespace vd::os {

uint32_t lastErrorCode() { return GetLastError(); }

std::string systemErrorText(uint32_t code) {
  char* text = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0,
      nullptr);
  std::string result;
  if (length != 0 && text) result.assign(text, length);
  if (text) LocalFree(text);
  return result;
}

namespace {

// LoadString truncates silently, and in a multi-byte code page (UTF-8, the East Asian ones) a
// character that does not fit is left out whole, leaving up to its length minus one unused.
constexpr size_t kLongestCharacter = 4;

}  // namespace

std::string loadStringResource(unsigned id) {
  // Grow the buffer until the text leaves more room than any character could need.
  std::vector<char> buffer(64, '\0');
  for (;;) {
    int length = LoadStringA(GetModuleHandleA(nullptr), id, buffer.data(),
                             static_cast<int>(buffer.size()));
    if (length <= 0) return std::string();
    if (static_cast<size_t>(length) + kLongestCharacter < buffer.size())
      return std::string(buffer.data(), length);
    buffer.assign(buffer.size() + 64, '\0');
  }
}

namespace {

// The largest N of the "%N" inserts in a pattern ("%%" is a percent sign, not an insert).
size_t highestInsert(const std::string& pattern) {
  size_t highest = 0;
  for (size_t i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    if (pattern[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t number = 0;
    size_t j = i + 1;
    for (; j < pattern.size() && j < i + 3 && pattern[j] >= '0' && pattern[j] <= '9'; ++j)
      number = number * 10 + static_cast<size_t>(pattern[j] - '0');
    if (number > highest) highest = number;
    i = j - 1;
  }
  return highest;
}

}  // namespace

std::optional<std::string> formatMessage(const std::string& pattern,
                                         const std::vector<std::string>& inserts) {
  // The formatter reads an insert's argument without knowing how many there are: one past the
  // end would be read from beyond the array.
  if (highestInsert(pattern) > inserts.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  std::vector<DWORD_PTR> arguments;
  for (const std::string& insert : inserts)
    arguments.push_back(reinterpret_cast<DWORD_PTR>(insert.c_str()));
  char* text = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY,
      pattern.c_str(), 0, 0, reinterpret_cast<char*>(&text), 0,
      arguments.empty() ? nullptr : reinterpret_cast<va_list*>(arguments.data()));
  if (length == 0 && !pattern.empty()) {
    if (text) LocalFree(text);
    return std::nullopt;
  }
  std::string result = text ? std::string(text, length) : std::string();
  if (text) LocalFree(text);
  return result;
}

}  // namespace vd::os
