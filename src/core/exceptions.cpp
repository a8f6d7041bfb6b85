/*
 * Holds the single out-of-line definition of each exception class's destructor.
 */
#include "core/exceptions.h"

namespace vd {

LauncherException::~LauncherException() = default;
InstructionsException::~InstructionsException() = default;

}  // namespace vd
