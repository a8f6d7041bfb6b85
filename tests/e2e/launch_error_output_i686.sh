# launch_error_output.sh for the Windows i686 launcher (build/win32) under 32-bit Wine; skipped where Wine
# cannot run 32-bit programs.
# Its dialog watchers share Wine's desktop with the x86_64 run: it takes the same lock.
VD_WIN_ARCH=i686 exec bash "$(dirname "$0")/launch_error_output.sh"
