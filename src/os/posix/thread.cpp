/*
 * Runs the work on a std::thread that is joined at destruction.
 */
#include "os/thread.h"

#include <system_error>
#include <thread>

namespace vd::os {

struct JoiningThread::State {
  std::thread thread;
};

JoiningThread::JoiningThread(std::function<void()> work) : state_(new State) {
  try {
    state_->thread = std::thread(work);
  } catch (const std::system_error&) {
    // When no thread can start, the work runs here in the constructor, so it runs either way.
    work();
  }
}

JoiningThread::~JoiningThread() { join(); }

void JoiningThread::join() {
  if (state_->thread.joinable()) state_->thread.join();
}

}  // namespace vd::os
