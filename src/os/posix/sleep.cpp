/*
 * Sleeps with nanosleep, splitting milliseconds into seconds and nanoseconds.
 */
#include "os/sleep.h"

#include <cerrno>
#include <ctime>

namespace vd::os {

void sleepMilliseconds(unsigned milliseconds) {
  timespec remaining{static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1000000L};
  // A signal resumes the sleep with the time left; any other error ends it.
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

}  // namespace vd::os
