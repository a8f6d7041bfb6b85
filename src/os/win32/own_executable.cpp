#include "os/own_executable.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include "os/process.h"

namespace vd::os {

UniqueFile openOwnExecutable() { return openFile(moduleFileName(), "rb"); }

// ReOpenFile (Windows Vista and later, looked up so that older systems still start) gives a
// handle with a position of its own; DuplicateHandle would share the position.
UniqueFile reopenUnbuffered(std::FILE* open) {
  using ReOpenFileFunction = HANDLE(WINAPI*)(HANDLE, DWORD, DWORD, DWORD);
  auto reopen = reinterpret_cast<ReOpenFileFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "ReOpenFile")));
  if (!reopen) return UniqueFile();
  auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(open)));
  if (handle == INVALID_HANDLE_VALUE) return UniqueFile();
  HANDLE again =
      reopen(handle, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
  if (again == INVALID_HANDLE_VALUE) return UniqueFile();
  int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(again), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(again);
    return UniqueFile();
  }
  UniqueFile stream{_fdopen(descriptor, "rb")};
  if (!stream) {
    _close(descriptor);
    return stream;
  }
  std::setvbuf(stream.get(), nullptr, _IONBF, 0);
  return stream;
}

}  // namespace vd::os
