# A java that cannot be started fails as one candidate, not the whole search: among a bin/java
# without the execute bit and an empty one (both would pass verification if they ran), the
# drive scan goes on and finds the machine's JDK. The test tree is scanned first, the JDK's
# directory after it.
source "$(dirname "$0")/lib.sh"

need_jdk
scan_launcher="$(dirname "$VD_LAUNCHER")/vdlauncher-drive-roots"
[ -x "$scan_launcher" ] || fail "no $scan_launcher (cmake/DriveRootsLauncher.cmake builds it)"
version=$(java -XshowSettings:properties -version 2>&1 |
          sed -n 's/^ *java.specification.version = //p')
[ -n "$version" ] || fail "no java.specification.version from java"

drive="$VD_TMP/drive"
mkdir -p "$drive/not-executable/bin" "$drive/empty/bin"
printf '#!/bin/sh\necho 1739021872\necho %s\n' "$version" > "$drive/not-executable/bin/java"
chmod 644 "$drive/not-executable/bin/java"
: > "$drive/empty/bin/java"
chmod 755 "$drive/empty/bin/java"
roots="$drive:$(dirname "$jdk")"

{
  echo "DESC: This machine's JDK"
  echo "JVM_EXE: bin/java"
  echo "JVM_PROPERTIES: java.specification.version=$version"
  echo 'CLASSPATH: " -cp "'
  echo "CLASSPATH_SEPARATOR: :"
  echo "SEARCH_ALL: 1"
} > "$VD_TMP/jdk.jvm"
search() {  # action → $out, $rc; log in $VD_TMP/<action>.log
  printf '%s\n' "ACTION: $1" "JVM: $VD_TMP/jdk.jvm" "VERIFY_CLASSPATH: $VD_JAVA_DIR/Verify.jar" \
    "VERIFY_CLASS_NAME: Verify" "LOGFILE: $VD_TMP/$1.log" > "$VD_TMP/$1.in"
  set +e
  out=$(VD_TEST_DRIVE_ROOTS="$roots" timeout 120 "$scan_launcher" -vd:silent -vd:in "$VD_TMP/$1.in")
  rc=$?
  set -e
}
failed_starts() {  # log
  for home in not-executable empty; do
    grep -qxF "Verifying JVM at $drive/$home/bin/java" "$1" || fail "$home was not tried"
  done
  expect_eq 2 "$(grep -c '^WARNING: Unable to start the JVM: CreateProcess failed  ==>  ' "$1")" \
    "a warning for each java that did not start"
}

search SEARCH_ALL
expect_eq 0 "$rc" "SEARCH_ALL exit code"
mapfile -t lines <<<"$out"
[ "${lines[0]}" -ge 1 ] || fail "SEARCH_ALL found nothing: [$out]"
found=
for ((i = 1; i < ${#lines[@]}; i += 2)); do
  [ "${lines[i]}" = "$jdk" ] && found=1
  case "${lines[i]}" in "$drive"/*) fail "a java that did not start matched: ${lines[i]}";; esac
  rm -f "${lines[i + 1]}"
done
[ -n "$found" ] || fail "SEARCH_ALL did not find $jdk: [$out]"
failed_starts "$VD_TMP/SEARCH_ALL.log"

# One match wanted: the failures come first, and the scan goes on past them.
search SEARCH
expect_eq 0 "$rc" "SEARCH exit code"
mapfile -t lines <<<"$out"
expect_eq 1 "${lines[0]}" "SEARCH by the scan: [$out]"
expect_eq "$jdk" "${lines[1]}" "SEARCH home"
rm -f "${lines[2]}"
failed_starts "$VD_TMP/SEARCH.log"

echo "scan_failed_start: all checks passed"
