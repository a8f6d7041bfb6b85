# console_launcher.sh for the Windows i686 console launcher (build/win32) under 32-bit Wine;
# skipped where Wine cannot run 32-bit programs.
VD_WIN_ARCH=i686 exec bash "$(dirname "$0")/console_launcher.sh"
