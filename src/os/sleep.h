#pragma once

namespace vd::os {

// Suspends the calling thread for about `milliseconds`.
void sleepMilliseconds(unsigned milliseconds);

}  // namespace vd::os
