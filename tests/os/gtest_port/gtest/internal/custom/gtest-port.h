#pragma once
// GoogleTest's hook for a platform's own pieces, found ahead of the packaged (empty) one.
// mingw-w64's GCC 12 in its win32 thread model has no std::mutex or std::condition_variable,
// which GoogleTest's Notification is made of; the rest of its Windows port uses the Win32 API
// already, and so does this Notification. With a C++ library that has them, nothing changes.
#include <cstddef>

#if defined(__MINGW32__) && !defined(_GLIBCXX_HAS_GTHREADS)
#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

// Lets threads wait until a controller notifies them once.
class Notification {
 public:
  Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(event_); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace testing::internal
#endif
