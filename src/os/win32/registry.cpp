/*
 * Reads a text value from the registry and lists the subkeys of a key, under one of five fixed
 * roots. readRegistryText opens the key for reading, lets queryValue fetch the data and then
 * closes the key. Its status tells whether opening or reading failed, and the system error code is
 * kept in both cases.
 */
#include "os/registry.h"

#include <windows.h>

#include <vector>

namespace vd::os {
namespace {

HKEY rootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kLocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RegistryRoot::kCurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::kUsers:
      return HKEY_USERS;
    case RegistryRoot::kClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::kCurrentConfig:
      return HKEY_CURRENT_CONFIG;
  }
  // Reached only for a value outside the enumeration, which falls back to the local machine root.
  return HKEY_LOCAL_MACHINE;
}

// Queries the size first, then the data; a value that grows in between is asked for again.
LONG queryValue(HKEY key, const std::string& valueName, std::string& text) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = 0;
    LONG rc = RegQueryValueExA(key, valueName.c_str(), nullptr, nullptr, nullptr, &size);
    if (rc != ERROR_SUCCESS) return rc;
    // The byte beyond the reported size stays zero.
    std::vector<char> data(size + 1, '\0');
    rc = RegQueryValueExA(key, valueName.c_str(), nullptr, nullptr,
                          reinterpret_cast<BYTE*>(data.data()), &size);
    // The value grew between the two calls; after four tries the read gives up with
    // ERROR_MORE_DATA.
    if (rc == ERROR_MORE_DATA) continue;
    if (rc != ERROR_SUCCESS) return rc;
    text.assign(data.data());  // up to the first NUL; the extra byte ends unterminated data
    return ERROR_SUCCESS;
  }
  return ERROR_MORE_DATA;
}

}  // namespace

RegistryRead readRegistryText(RegistryRoot root, const std::string& keyPath,
                              const std::string& valueName) {
  RegistryRead read;
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExA(rootKey(root), keyPath.c_str(), 0, KEY_READ, &key);
  if (rc != ERROR_SUCCESS) {
    read.status = RegistryRead::Status::kKeyNotOpened;
    read.error = static_cast<uint32_t>(rc);
    return read;
  }
  rc = queryValue(key, valueName, read.text);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) {
    read.status = RegistryRead::Status::kValueNotRead;
    read.error = static_cast<uint32_t>(rc);
    // A failed read leaves no partial text behind.
    read.text.clear();
    return read;
  }
  read.status = RegistryRead::Status::kFound;
  return read;
}

std::vector<std::string> listRegistrySubkeys(RegistryRoot root, const std::string& keyPath) {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExA(rootKey(root), keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return names;
  // Key names are at most 255 characters.
  char name[256];
  // The listing runs until any error other than ERROR_MORE_DATA; a key that cannot be opened gives
  // an empty list.
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof name;
    LONG rc = RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) continue;  // longer than a key name may be: not ours to read
    if (rc != ERROR_SUCCESS) break;
    // On success, length holds the name's size without its terminator.
    names.emplace_back(name, length);
  }
  RegCloseKey(key);
  return names;
}

}  // namespace vd::os
