# The drive scan never starts a Java executable that another user could have put or swapped
# where the scan found it. A second user (nobody) plants stand-ins that would pass verification
# and leave a marker when run: in a world-writable directory, in a sticky one, as a link of its
# own, and behind a link of root's that points into the world-writable directory. None runs,
# each is a warning in the log, and the launcher's own stand-ins, one of them in the sticky
# directory, are found.
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || skip "acting as a second user needs root"
command -v setpriv >/dev/null || skip "no setpriv"
scan_launcher="$(dirname "$VD_LAUNCHER")/vdlauncher-drive-roots"
[ -x "$scan_launcher" ] || fail "no $scan_launcher (cmake/DriveRootsLauncher.cmake builds it)"

as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
marker="$VD_TMP/marker"
# A bin/java below $1 that prints what verification wants, after touching the marker when $2.
stand_in() {  # home touch-marker?
  mkdir -p "$1/bin"
  { echo '#!/bin/sh'; [ -n "$2" ] && echo "touch '$marker'"; echo 'echo 1739021872'; echo 'echo 17'; } \
    > "$1/bin/java"
  chmod 755 "$1/bin/java"
}
export -f stand_in
export marker

chmod 755 "$VD_TMP"  # the second user must reach the drive
drive="$VD_TMP/drive"
mkdir -p "$drive/shared" "$drive/sticky" "$drive/safe" "$drive/theirs-link/bin"
chmod 777 "$drive/shared"
chmod 1777 "$drive/sticky" "$drive/theirs-link/bin"

# The launcher's own: in a root-owned tree, and an entry of root's in the sticky directory.
stand_in "$drive/safe/good" ""
stand_in "$drive/sticky/mine" ""
# The second user's.
as_nobody bash -c 'stand_in "$1" 1' _ "$drive/shared/planted"
as_nobody bash -c 'stand_in "$1" 1' _ "$drive/sticky/planted"
as_nobody bash -c 'stand_in "$1" 1 && ln -s "$1/bin/java" "$2"' _ "$drive/sticky/linked" \
  "$drive/theirs-link/bin/java"
# Root's link, into the directory everybody can write.
mkdir -p "$drive/safe/redirect/bin"
ln -s "$drive/shared/planted/bin/java" "$drive/safe/redirect/bin/java"
[ "$(stat -c %u "$drive/shared/planted/bin/java")" = 65534 ] || fail "the second user planted nothing"

printf '%s\n' "DESC: Any" "JVM_EXE: bin/java" "JVM_PROPERTIES: java.version=17" > "$VD_TMP/any.jvm"
search() {  # action → $out, $rc; log in $VD_TMP/<action>.log
  printf '%s\n' "ACTION: $1" "JVM: $VD_TMP/any.jvm" "LOGFILE: $VD_TMP/$1.log" > "$VD_TMP/$1.in"
  set +e
  out=$(VD_TEST_DRIVE_ROOTS="$drive" timeout 120 "$scan_launcher" -vd:silent -vd:in "$VD_TMP/$1.in")
  rc=$?
  set -e
}

search SEARCH_ALL
expect_eq 0 "$rc" "SEARCH_ALL exit code"
mapfile -t lines <<<"$out"
expect_eq 5 "${#lines[@]}" "a count and two lines for each of the launcher's own: [$out]"
expect_eq 2 "${lines[0]}" "SEARCH_ALL count"
expect_eq "$(printf '%s\n' "$drive/safe/good" "$drive/sticky/mine" | sort)" \
  "$(printf '%s\n' "${lines[1]}" "${lines[3]}" | sort)" "the homes found"
rm -f "${lines[2]}" "${lines[4]}"
[ ! -e "$marker" ] || fail "a java the second user planted was started"

log="$VD_TMP/SEARCH_ALL.log"
refused() {  # java reason
  grep -qxF "WARNING: Skipping $1, which another user could have put there: $2" "$log" ||
    fail "no warning for $1 ($2): $(grep WARNING "$log")"
}
refused "$drive/shared/planted/bin/java" "$drive/shared is writable by group or others"
refused "$drive/sticky/planted/bin/java" \
  "$drive/sticky/planted is owned by user 65534, neither root nor the running user"
refused "$drive/theirs-link/bin/java" \
  "$drive/theirs-link/bin/java is owned by user 65534, neither root nor the running user"
refused "$drive/safe/redirect/bin/java" "$drive/shared is writable by group or others"
grep -qF "Verifying JVM at $drive/shared" "$log" && fail "a planted java was verified"

# One match wanted: whichever the scan meets first, never a planted one.
printf '%s\n' "SEARCH_ALL: 1" >> "$VD_TMP/any.jvm"
search SEARCH
mapfile -t lines <<<"$out"
expect_eq 1 "${lines[0]}" "SEARCH by the scan: [$out]"
case "${lines[1]}" in "$drive/safe/good"|"$drive/sticky/mine") ;; *) fail "home ${lines[1]}";; esac
rm -f "${lines[2]}"
[ ! -e "$marker" ] || fail "SEARCH started a planted java"

echo "scan_untrusted: all checks passed"
