#pragma once
#include <string>

#include "ui/posix/text_columns.h"

namespace vd {

// The progress line of the terminal UI: a bar for `position` (0 to 99) followed by the
// status, cut to fit `columns` screen columns as `measure` counts them, without splitting a
// character and leaving the last column free. No control characters.
std::string renderStatusLine(const std::string& status, int position, int columns,
                             const TextColumns& measure);

// How many rows a line of `drawnColumns` columns covers on a terminal `columns` wide (1 for an
// empty line).
int statusLineRows(int drawnColumns, int columns);

// The terminal text that erases a line of `drawnColumns` columns drawn from the start of the
// cursor's row, on a terminal now `columns` wide: a line that has since come to wrap (the
// terminal got narrower) covers more than one row, and all of them are cleared.
std::string eraseStatusLine(int drawnColumns, int columns);

}  // namespace vd
