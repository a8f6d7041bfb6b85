# os_win32_unit.sh for the Windows i686 build (build/win32) under 32-bit Wine; skipped where
# Wine cannot run 32-bit programs.
VD_WIN_ARCH=i686 exec bash "$(dirname "$0")/os_win32_unit.sh"
