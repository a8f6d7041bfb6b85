# branding.sh for the Windows i686 launchers (build/win32): the resources with wrestool, and
# under 32-bit Wine what the system reads of them; the Wine part is skipped where Wine cannot run
# 32-bit programs.
VD_WIN_ARCH=i686 exec bash "$(dirname "$0")/branding.sh"
