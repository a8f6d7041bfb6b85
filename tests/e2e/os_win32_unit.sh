# The Windows backend of the OS seam under Wine: vdostest.exe (tests/os, GoogleTest) of the
# x86_64 and of the i686 build, in a copy of the private prefix. Fails when either fails;
# skipped when neither could run (a build that cannot run is named in a note).
source "$(dirname "$0")/lib.sh"

command -v wine >/dev/null || skip "no wine on PATH"
[ -n "${VD_WIN64_DIR:-}" ] || skip "no Windows build (VD_WIN64_DIR is empty)"
VD_WIN32_DIR=${VD_WIN32_DIR:-${VD_WIN64_DIR%64}32}
[ -d "${VD_WINEPREFIX:-}" ] || fail "no Wine prefix at $VD_WINEPREFIX (scripts/wineprefix makes it)"

# The tests write below HKEY_CURRENT_USER and start children: a prefix of their own.
prefix="$VD_TMP/prefix"
cp -a "$VD_WINEPREFIX" "$prefix"
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$VD_TMP"' EXIT

failed=() not_run=() passed=0
for build in "$VD_WIN64_DIR" "$VD_WIN32_DIR"; do
  exe="$build/tests/os/vdostest.exe"
  if [ ! -f "$exe" ]; then
    not_run+=("no $exe (tests/os is built with VD_TESTS=ON)")
    continue
  fi
  out="$VD_TMP/$(basename "$build").txt"
  set +e
  (cd "$VD_TMP" && WINEPREFIX="$prefix" WINEDEBUG=-all timeout 120 wine "$exe") > "$out" 2>&1
  rc=$?
  set -e
  # The exit code alone proves nothing: without 32-bit Wine, wine "runs" an i686 program by
  # exiting 0 at once. GoogleTest's own lines say that the tests ran, and how they ended.
  if [ "$rc" = 0 ] && grep -q '^\[  PASSED  \] ' "$out" && ! grep -q '^\[  FAILED  \]' "$out"; then
    echo "$exe: $(grep '^\[  PASSED  \] ' "$out")"
    passed=$((passed + 1))
  elif [ "$rc" = 0 ] && ! grep -q '^\[==========\]' "$out" && [ "$build" = "$VD_WIN32_DIR" ]; then
    not_run+=("$exe did not start: no 32-bit Wine (wine32:i386)?")
  else
    echo "--- $exe (exit code $rc):"
    cat "$out"
    failed+=("$exe")
  fi
done
[ ${#failed[@]} = 0 ] || fail "${failed[*]}"
reasons=$(printf '%s; ' "${not_run[@]}")
[ "$passed" != 0 ] || skip "${reasons%; }"
[ ${#not_run[@]} = 0 ] || echo "os_win32_unit: not run: ${reasons%; }"
echo "os_win32_unit: $passed build(s) passed"
