# Shared by the end-to-end tests. Sourced; the test runner sets:
#   VD_LAUNCHER   the native launcher      VD_PACK        the native vdpack
#   VD_WIN64_DIR  the Windows x86_64 build directory (empty when not built)
#   VD_WINEPREFIX the private Wine prefix  VD_JAVA_DIR    where Verify.jar is built
# and may set VD_WIN32_DIR, the Windows i686 build directory (by default the x86_64 one's
# sibling ending in 32 instead of 64).
#
# The Wine tests of the launcher's behaviour run once per Windows build: NAME.sh for x86_64 and
# NAME_i686.sh, which runs NAME.sh with VD_WIN_ARCH=i686. VD_WIN_DIR is the build under test;
# parts that do not depend on it (native runs) run only in the x86_64 run (native_parts).
set -euo pipefail
VD_WIN64_DIR=${VD_WIN64_DIR:-}
VD_WIN32_DIR=${VD_WIN32_DIR:-${VD_WIN64_DIR:+${VD_WIN64_DIR%64}32}}
VD_WIN_ARCH=${VD_WIN_ARCH:-x86_64}
case "$VD_WIN_ARCH" in
  x86_64) VD_WIN_DIR=$VD_WIN64_DIR ;;
  i686) VD_WIN_DIR=$VD_WIN32_DIR ;;
  *) echo "FAIL: unknown VD_WIN_ARCH $VD_WIN_ARCH" >&2; exit 1 ;;
esac

# Wine maps non-Latin file names through the locale's character set: a bare environment (no
# LANG, hence the C locale) runs the tests in C.UTF-8.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LANG=C.UTF-8
  unset LC_ALL LC_CTYPE
fi

# A fresh scratch directory per test, removed when the test ends.
VD_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vde2e.XXXXXX")
trap 'rm -rf "$VD_TMP"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Ends the test as skipped: 77 is the tests' SKIP_RETURN_CODE, so a test that could not run
# what it is about never counts as passed.
skip() { echo "SKIPPED: $*"; exit 77; }

expect_eq() {  # expected actual what
  [ "$1" == "$2" ] || fail "$3: expected [$1], got [$2]"
}

expect_contains() {  # file-or-text needle what
  grep -qF -- "$2" <<<"$1" || fail "$3: [$2] not in [$1]"
}

# Whether the parts that need no Windows build run in this run (the x86_64 one).
native_parts() { [ "$VD_WIN_ARCH" = x86_64 ]; }

# Whether Wine runs 32-bit programs in the test prefix. Exit code 0 proves nothing (without
# 32-bit Wine, wine "runs" an i686 program by exiting 0 at once): a bare i686 launcher, which
# has no archive, must end with its 255. Asked once per test.
have_wine32() {
  if [ -z "${vd_wine32:-}" ]; then
    local rc=0
    WINEPREFIX="$VD_WINEPREFIX" WINEDEBUG=-all timeout 60 wine "$VD_WIN32_DIR/src/vdlauncher.exe" \
      -vd:silent >/dev/null 2>&1 || rc=$?
    [ "$rc" = 255 ] && vd_wine32=yes || vd_wine32=no
  fi
  [ "$vd_wine32" = yes ]
}

# Whether the Windows build under test can run here.
have_wine() {
  [ -n "$VD_WIN_DIR" ] && [ -x "$(command -v wine)" ] && [ -f "$VD_WIN_DIR/src/vdlauncher.exe" ] &&
    { [ "$VD_WIN_ARCH" != i686 ] || have_wine32; }
}

# Why have_wine says no, for the skip message.
no_wine_reason() {
  if [ -z "$VD_WIN_DIR" ]; then echo "no Windows $VD_WIN_ARCH build (VD_WIN64_DIR is empty)"
  elif [ ! -x "$(command -v wine)" ]; then echo "no wine on PATH"
  elif [ ! -f "$VD_WIN_DIR/src/vdlauncher.exe" ]; then echo "no $VD_WIN_DIR/src/vdlauncher.exe"
  else echo "Wine does not run 32-bit programs in $VD_WINEPREFIX (wine32:i386; scripts/wineprefix)"; fi
}

# For a test whose whole subject is the Windows build.
need_wine() { have_wine || skip "$(no_wine_reason)"; }

# The end of the native part of a test with a Wine part: the i686 run starts here, and a Wine
# part that cannot run skips the i686 run (it has nothing else) but not the x86_64 one.
wine_part() {
  if have_wine; then return; fi
  native_parts || skip "$(no_wine_reason)"
  echo "skipped the Wine part: $(no_wine_reason)"
  exit 0
}

# Runs a Windows program under the private, headless prefix; prints its output, keeps its exit code.
wine_run() {
  WINEPREFIX="$VD_WINEPREFIX" WINEDEBUG=-all timeout 60 wine "$@"
}

# A packed Windows launcher whose program launches the stand-in java.exe (fake_java, its exit
# code from FAKE_JAVA_EXIT) runs it and gets its exit code back, and extract mode writes its
# files whole: program.txt and payload.bin of the current directory, extracted into ./extracted.
expect_runs_and_extracts() {  # launcher what
  local launcher
  launcher=$(realpath "$1")
  FAKE_JAVA_EXIT=42 run wine_run "$launcher" -vd:silent
  expect_eq 42 "$rc" "$2: the application's exit code"
  rm -rf extracted && mkdir extracted
  pushd extracted >/dev/null
  run wine_run "$launcher" -vd:silent -vd:extract
  popd >/dev/null
  expect_eq 0 "$rc" "$2: extract"
  cmp -s payload.bin extracted/payload.bin || fail "$2: extracted payload differs"
  cmp -s program.txt extracted/program.txt || fail "$2: extracted program differs"
}

# The host path of a file as Wine sees it (drive Z: is the host's root).
winpath() { echo "Z:${1//\//\\}"; }

# Runs a command with a time limit, capturing the exit code in $rc without stopping the test.
# Shell functions (such as wine_run, which has its own limit) run directly.
run() {
  set +e
  if declare -F "$1" >/dev/null; then "$@"; else timeout 60 "$@"; fi
  rc=$?
  set -e
}

# Ends the test as skipped without a JDK (java, javac, jar) or Verify.jar; otherwise sets $jdk
# to the JDK's home.
need_jdk() {
  if ! command -v java >/dev/null || ! command -v javac >/dev/null || ! command -v jar >/dev/null \
     || [ ! -f "$VD_JAVA_DIR/Verify.jar" ]; then
    skip "no JDK (java, javac, jar) or no $VD_JAVA_DIR/Verify.jar"
  fi
  jdk=$(dirname "$(dirname "$(readlink -f "$(command -v java)")")")
}

# Sets $runtime to a java.base runtime jlinked from $jdk (need_jdk first). It is cached in the
# build directory: jlink takes seconds, and the tests that bundle a runtime reuse it. It is made
# under a temporary name and moved into place, so a test running at the same time never sees
# half of it.
cached_runtime() {
  local cache
  cache="$(dirname "$VD_JAVA_DIR")/jre-cache"
  runtime="$cache/java.base"
  [ -x "$runtime/bin/java" ] && return 0
  mkdir -p "$cache"
  rm -rf "$cache/partial.$$"
  timeout 240 "$jdk/bin/jlink" --add-modules java.base --strip-debug --no-header-files \
    --no-man-pages --output "$cache/partial.$$" || fail "jlink"
  rm -rf "$runtime"
  mv "$cache/partial.$$" "$runtime"
}

# A display of its own (Xvfb names the free display it took) and the Wine prefix beside the test
# prefix that draws on it with Wine's X11 driver (wineprefix-x11), for the tests that look at
# dialogs drawn for real. Sets DISPLAY, x11_prefix and shots (where screenshots are kept:
# VD_SCREENSHOT_DIR, by default build/screenshots); both end with the test. Skips without Wine,
# Xvfb or ImageMagick's import.
start_x11_wine() {
  need_wine
  if ! command -v Xvfb > /dev/null || ! command -v import > /dev/null; then
    skip "no Xvfb or no ImageMagick's import (scripts/setup installs them)"
  fi
  shots=${VD_SCREENSHOT_DIR:-$(dirname "$VD_WINEPREFIX")/screenshots}
  mkdir -p "$shots"
  x11_prefix="$(dirname "$VD_WINEPREFIX")/wineprefix-x11"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$VD_TMP/display" \
    2> "$VD_TMP/xvfb.log" &
  x11_server=$!
  trap 'WINEPREFIX="$x11_prefix" wineserver -k 2>/dev/null || true
        kill $x11_server 2>/dev/null || true; rm -rf "$VD_TMP"' EXIT
  for _ in $(seq 50); do [ -s "$VD_TMP/display" ] && break; sleep 0.1; done
  [ -s "$VD_TMP/display" ] || fail "Xvfb did not start: $(cat "$VD_TMP/xvfb.log")"
  export DISPLAY=":$(cat "$VD_TMP/display")"
  # Wine processes left from an earlier run would still talk to that run's display.
  WINEPREFIX="$x11_prefix" wineserver -k 2>/dev/null || true
  # Made with the Wine the test prefix was made with: it carries that prefix's marker. Without
  # a window manager Wine draws the frames and captions itself when its windows are not managed.
  if ! cmp -s "$VD_WINEPREFIX/.vd-ready" "$x11_prefix/.vd-ready"; then
    rm -rf "$x11_prefix"
    mkdir -p "$x11_prefix"
    WINEPREFIX="$x11_prefix" WINEDEBUG=-all timeout 120 wineboot -i > /dev/null 2>&1 || true
    x11_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f > /dev/null 2>&1
    WINEPREFIX="$x11_prefix" wineserver -w || true
    cp "$VD_WINEPREFIX/.vd-ready" "$x11_prefix/.vd-ready"
  fi
}

x11_wine() {  # program args...: run on the display of start_x11_wine
  WINEPREFIX="$x11_prefix" WINEDEBUG=-all timeout 60 wine "$@"
}

# env, so that the shell does not try (and warn about) a locale the host may not have.
locale_wine() {  # locale program args...
  local locale=$1
  shift
  env LC_ALL="$locale" WINEPREFIX="$x11_prefix" WINEDEBUG=-all timeout 60 wine "$@"
}

wait_for_line() {  # file pattern what: waits up to 20 s for a line of FILE to match PATTERN
  for _ in $(seq 200); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  fail "$3: [$2] did not appear in $(cat "$1" 2>/dev/null)"
}

# Shows the progress dialog of DEMO (a uidemo.exe copy) with STEPS on the display of
# start_x11_wine, takes the screenshot NAME and prints dialogwatch's report of it.
shoot_dialog() {  # name demo locale steps...
  local name=$1 demo=$2 locale=$3
  shift 3
  local release="$VD_TMP/release"
  rm -f "$release" "$VD_TMP/watch.txt"
  locale_wine "$locale" "$VD_WIN_DIR/tests/support/dialogwatch.exe" 30 --sleep 4000 \
    --touch "$(winpath "$release")" > "$VD_TMP/watch.txt" &
  local watcher=$!
  locale_wine "$locale" "$demo" "$@" "waitfile=$(winpath "$release")" > /dev/null &
  local shown=$!
  wait_for_line "$VD_TMP/watch.txt" "^control 1001 " "$name"
  sleep 0.5
  import -window root "$shots/$name.png"
  wait $watcher || fail "$name: no progress dialog"
  wait $shown || true
  tr -d '\r' < "$VD_TMP/watch.txt"
}
