// Test program for Wine: what Windows reads of a program's branding, through the system's own
// calls. `version_info_probe FILE [NAME...]` prints, UTF-8, one line each:
//   version: A.B.C.D                 the fixed file version (GetFileVersionInfo)
//   product version: A.B.C.D
//   translation: LLLLCCCC            the first language and code page of VarFileInfo
//   NAME: TEXT                       each NAME of that StringFileInfo table (VerQueryValue)
//   string 105: TEXT                 string resource 105 of the user's language (LoadString)
//   icon 102: WxH                    the image of group icon 102 the loader picks for 32 x 32
// and exits 1 with a line on standard error when one of them cannot be read.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text, int length = -1) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  if (length < 0 && !out.empty()) out.pop_back();
  return out;
}

std::wstring wide(const char* text) {
  int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring out(size > 0 ? size : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), size);
  out.resize(out.size() - 1);
  return out;
}

// The version calls live in version.dll, which the launcher's programs do not link: taken at
// run time, the probe needs nothing of the build but its own source.
struct VersionCalls {
  decltype(&GetFileVersionInfoSizeW) infoSize = nullptr;
  decltype(&GetFileVersionInfoW) info = nullptr;
  decltype(&VerQueryValueW) query = nullptr;

  bool load() {
    HMODULE dll = LoadLibraryW(L"version.dll");
    if (!dll) return false;
    infoSize = reinterpret_cast<decltype(infoSize)>(
        reinterpret_cast<void*>(GetProcAddress(dll, "GetFileVersionInfoSizeW")));
    info = reinterpret_cast<decltype(info)>(
        reinterpret_cast<void*>(GetProcAddress(dll, "GetFileVersionInfoW")));
    query = reinterpret_cast<decltype(query)>(
        reinterpret_cast<void*>(GetProcAddress(dll, "VerQueryValueW")));
    return infoSize && info && query;
  }
};

int failWith(const char* what) {
  std::fprintf(stderr, "%s failed, error %lu\n", what, GetLastError());
  return 1;
}

std::string dotted(DWORD high, DWORD low) {
  return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
         std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

int printVersionInfo(const std::wstring& file, int argc, char** argv) {
  VersionCalls calls;
  if (!calls.load()) return failWith("loading version.dll");
  DWORD ignored = 0;
  DWORD size = calls.infoSize(file.c_str(), &ignored);
  if (size == 0) return failWith("GetFileVersionInfoSize");
  std::vector<char> data(size);
  if (!calls.info(file.c_str(), 0, size, data.data())) return failWith("GetFileVersionInfo");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!calls.query(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length))
    return failWith("VerQueryValue(\\)");
  std::printf("version: %s\n", dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str());
  std::printf("product version: %s\n",
              dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());
  WORD* translation = nullptr;
  if (!calls.query(data.data(), L"\\VarFileInfo\\Translation",
                   reinterpret_cast<void**>(&translation), &length) ||
      length < 4)
    return failWith("VerQueryValue(Translation)");
  wchar_t table[16];
  swprintf(table, 16, L"%04X%04X", translation[0], translation[1]);
  std::printf("translation: %s\n", utf8(table).c_str());
  for (int i = 2; i < argc; ++i) {
    std::wstring path = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + wide(argv[i]);
    wchar_t* text = nullptr;
    if (!calls.query(data.data(), path.c_str(), reinterpret_cast<void**>(&text), &length))
      return failWith(argv[i]);
    std::printf("%s: %s\n", argv[i], utf8(text).c_str());
  }
  return 0;
}

int printResources(const std::wstring& file) {
  HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return failWith("LoadLibraryEx");
  const wchar_t* text = nullptr;
  int length = LoadStringW(module, 105, reinterpret_cast<wchar_t*>(&text), 0);
  if (length <= 0) return failWith("LoadString(105)");
  std::printf("string 105: %s\n", utf8(text, length).c_str());
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(102), MAKEINTRESOURCEW(14));
  if (!group) return failWith("FindResource(group icon 102)");
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
  int id = LookupIconIdFromDirectoryEx(directory, TRUE, 32, 32, LR_DEFAULTCOLOR);
  HRSRC image = id ? FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)) : nullptr;
  if (!image) return failWith("FindResource(icon image)");
  HICON icon = CreateIconFromResourceEx(
      static_cast<BYTE*>(LockResource(LoadResource(module, image))), SizeofResource(module, image),
      TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
  if (!icon) return failWith("CreateIconFromResourceEx");
  ICONINFO info{};
  BITMAP bitmap{};
  if (!GetIconInfo(icon, &info) || !GetObjectW(info.hbmMask, sizeof bitmap, &bitmap))
    return failWith("GetIconInfo");
  // Without a colour bitmap the mask holds both halves: the icon is half its height.
  int height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
  std::printf("icon 102: %ldx%d\n", bitmap.bmWidth, height);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DestroyIcon(icon);
  FreeLibrary(module);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: version_info_probe FILE [NAME...]\n");
    return 2;
  }
  std::wstring file = wide(argv[1]);
  int result = printVersionInfo(file, argc, argv);
  if (result == 0) result = printResources(file);
  std::fflush(stdout);
  return result;
}
