/*
 * Wraps an argument in quotes, escaped as though a quote followed it.
 */
#include "launch/argument_quoting.h"

namespace vd {

std::string quoteArgument(const std::string& argument) {
  return " \"" + escapedInQuotes(argument, true) + '"';
}

}  // namespace vd
