# The Windows backend of the OS seam under Wine: vdostest.exe (tests/os, GoogleTest) of the
# x86_64 build, or of the i686 build in os_win32_unit_i686.sh, in a copy of the private prefix.
source "$(dirname "$0")/lib.sh"

need_wine
exe="$VD_WIN_DIR/tests/os/vdostest.exe"
[ -f "$exe" ] || skip "no $exe (tests/os is built with VD_TESTS=ON)"

# The tests write below HKEY_CURRENT_USER and start children: a prefix of their own.
prefix="$VD_TMP/prefix"
cp -a "$VD_WINEPREFIX" "$prefix"
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$VD_TMP"' EXIT

out="$VD_TMP/vdostest.txt"
set +e
(cd "$VD_TMP" && WINEPREFIX="$prefix" WINEDEBUG=-all timeout 120 wine "$exe") > "$out" 2>&1
rc=$?
set -e
# The exit code alone proves nothing (need_wine has checked that this build runs at all):
# GoogleTest's own lines say that the tests ran, and how they ended.
if [ "$rc" != 0 ] || ! grep -q '^\[  PASSED  \] ' "$out" || grep -q '^\[  FAILED  \]' "$out"; then
  cat "$out"
  fail "$exe (exit code $rc)"
fi
echo "$exe: $(grep '^\[  PASSED  \] ' "$out")"
