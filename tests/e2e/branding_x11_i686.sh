# branding_x11.sh for the Windows i686 build (build/win32) under 32-bit Wine; skipped where Wine
# cannot run 32-bit programs. Its dialog watchers share Wine's desktop: it takes the same lock.
VD_WIN_ARCH=i686 exec bash "$(dirname "$0")/branding_x11.sh"
