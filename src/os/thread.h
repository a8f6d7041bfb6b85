#pragma once
// A second thread for work that can run beside the caller's (the Windows toolchain's threads
// are not std::thread).
#include <functional>
#include <memory>

namespace vd::os {

// Runs `work` on a thread of its own from construction; join() and the destructor wait for it
// to end. `work` must not throw: it hands its failure back through what it captured. When no
// thread can be made, the constructor runs `work` itself before it returns.
class JoiningThread {
 public:
  explicit JoiningThread(std::function<void()> work);
  ~JoiningThread();
  JoiningThread(const JoiningThread&) = delete;
  JoiningThread& operator=(const JoiningThread&) = delete;

  void join();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vd::os
