/*
 * Builds the terminal's progress line from a fixed-width bar plus the fitted status, and produces
 * the escape sequence that erases a drawn line even after the terminal narrowed and it wrapped.
 */
#include "ui/posix/terminal_status_line.h"

#include <algorithm>

namespace vd {
namespace {

constexpr int kBarWidth = 20;

}  // namespace

std::string renderStatusLine(const std::string& status, int position, int columns,
                             const TextColumns& measure) {
  // Position 0 gives 1 filled cell, 50 gives 11, and 99 or more gives 20, so the bar is never
  // empty.
  int filled = std::clamp(position, 0, 99) * kBarWidth / 100 + 1;
  std::string line;
  line.append(1, '[').append(filled, '#').append(kBarWidth - filled, ' ').append(1, ']');
  // The last column stays free: a line that fills it makes some terminals wrap.
  int room = columns - static_cast<int>(line.size()) - 2;
  if (room > 0 && !status.empty()) line.append(1, ' ').append(measure.fit(status, room));
  return line;
}

int statusLineRows(int drawnColumns, int columns) {
  if (columns <= 0 || drawnColumns <= 0) return 1;
  // For example, 81 drawn columns on an 80-wide terminal cover 2 rows, so the erase moves up 1 row
  // and clears to the end of the screen.
  return (drawnColumns - 1) / columns + 1;
}

std::string eraseStatusLine(int drawnColumns, int columns) {
  int rowsAbove = statusLineRows(drawnColumns, columns) - 1;
  if (rowsAbove == 0) return "\r\x1b[K";
  return "\r\x1b[" + std::to_string(rowsAbove) + "A\x1b[J";
}

}  // namespace vd
