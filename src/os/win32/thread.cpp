/*
 * Runs a piece of work on a new thread and waits for it in join or in the destructor. The work
 * lives in a heap state, so the thread keeps a stable pointer to it. If the thread cannot be
 * started, the constructor runs the work itself before returning.
 */
#include "os/thread.h"

#include <windows.h>
#include <process.h>

#include <utility>

namespace vd::os {

struct JoiningThread::State {
  std::function<void()> work;
  HANDLE thread = nullptr;
};

namespace {

// _beginthreadex, not CreateThread: the work uses the C run-time's files.
unsigned __stdcall threadMain(void* state) {
  static_cast<std::function<void()>*>(state)->operator()();
  return 0;
}

}  // namespace

JoiningThread::JoiningThread(std::function<void()> work) : state_(new State) {
  state_->work = std::move(work);
  uintptr_t thread = _beginthreadex(nullptr, 0, threadMain, &state_->work, 0, nullptr);
  if (thread == 0) {
    state_->work();
    return;
  }
  state_->thread = reinterpret_cast<HANDLE>(thread);
}

JoiningThread::~JoiningThread() { join(); }

void JoiningThread::join() {
  if (!state_->thread) return;
  WaitForSingleObject(state_->thread, INFINITE);
  CloseHandle(state_->thread);
  // Clearing the handle makes a second join, such as the destructor's, do nothing.
  state_->thread = nullptr;
}

}  // namespace vd::os
