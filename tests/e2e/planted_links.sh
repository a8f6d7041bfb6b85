# Another user's traps in a shared, world-writable directory: a symbolic link planted where
# -vd:extract writes (an entry or input.tag) is refused and what it points at stays as it was;
# a linked input.tag is not read; 65,535 taken names LRE1.tmp ... LREFFFF.tmp in the temporary
# directory do not stop a run. The second user is nobody (65534), made with setpriv.
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || skip "not root: no second user to plant the links"
command -v setpriv >/dev/null || skip "no setpriv"
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
as_nobody true || skip "setpriv cannot switch to user 65534"

# nobody must reach the shared directory: a sticky, world-writable one, as /tmp is.
chmod 755 "$VD_TMP"
shared="$VD_TMP/shared"
mkdir -m 1777 "$shared"
private="$VD_TMP/private"
mkdir -m 700 "$private"
echo "victim" > "$private/victim"

printf 'INSTRUCTIONS:\n  SET S1 = "ok"\n/:\n' > "$private/program.txt"
echo "application bytes" > "$private/app.jar"
"$VD_PACK" build --stub "$VD_LAUNCHER" --out "$private/app" \
  --file "0:0:$private/program.txt:program.txt" --file "6:1:$private/app.jar:app.jar" >/dev/null

refused() {  # name
  echo "ERROR: Unable to extract embedded files from the launcher. Refused to write $1: it is a" \
    "link (a symbolic link or reparse point), which is never followed."
}

# extract LOG: -vd:extract in the shared directory, as root.
extract() {
  rm -f "$1"
  pushd "$shared" >/dev/null
  run "$private/app" -vd:silent -vd:log "$1" -vd:extract
  popd >/dev/null
}

# --- a link at an entry's name -------------------------------------------------------------------
as_nobody ln -s "$private/victim" "$shared/app.jar"
extract "$VD_TMP/entry.log"
expect_eq 255 "$rc" "extract over a planted link"
expect_eq "$(refused app.jar)" "$(grep '^ERROR' "$VD_TMP/entry.log")" "the refusal"
expect_eq "victim" "$(cat "$private/victim")" "the link's target"
[ -L "$shared/app.jar" ] || fail "the planted link was replaced"

# --- a dangling link at input.tag, the last file written ---------------------------------------
rm "$shared/app.jar"
as_nobody ln -s "$private/created-by-root" "$shared/input.tag"
extract "$VD_TMP/input.log"
expect_eq 255 "$rc" "extract over a planted input.tag"
expect_eq "$(refused input.tag)" "$(grep '^ERROR' "$VD_TMP/input.log")" "the input.tag refusal"
[ ! -e "$private/created-by-root" ] && [ ! -L "$private/created-by-root" ] \
  || fail "the dangling link's target was created"
cmp -s "$private/app.jar" "$shared/app.jar" || fail "the entries before input.tag"

# --- a linked input.tag is not read --------------------------------------------------------------
printf 'ACTION: RUN_INSTRUCTIONS\nINSTRUCTIONS: %s\n' "$private/program.txt" > "$private/input.tag"
rm "$shared/input.tag"
as_nobody ln -s "$private/input.tag" "$shared/input.tag"
pushd "$shared" >/dev/null
run "$VD_LAUNCHER" -vd:silent -vd:log "$VD_TMP/in.log" -vd:in input.tag
popd >/dev/null
expect_eq 255 "$rc" "-vd:in of a linked input.tag"
expect_contains "$(cat "$VD_TMP/in.log")" "Refused to read input.tag: it is a link" "the read refusal"

# --- without traps the same extraction works ---------------------------------------------------
rm -f "$shared/input.tag" "$shared/app.jar" "$shared/program.txt"
extract "$VD_TMP/clean.log"
expect_eq 0 "$rc" "extract without traps"
cmp -s "$private/app.jar" "$shared/app.jar" || fail "app.jar after a clean extract"

# --- every 16-bit temporary name taken by another user ------------------------------------------
# The installer is a script: it runs in the launcher's new temporary directory and says where.
mkdir -m 1777 "$shared/tmp"
as_nobody bash -c 'cd "$1" && for ((n = 1; n <= 0xFFFF; n++)); do printf -v f "LRE%X.tmp" $n; : > "$f"; done' \
  _ "$shared/tmp"
expect_eq 65535 "$(find "$shared/tmp" -name 'LRE*.tmp' | wc -l)" "names planted"
printf '#!/bin/sh\npwd > "$INSTALLER_RAN_IN"\n' > "$private/installer.sh"
printf 'INSTRUCTIONS:\n  INSTALL_JVM 0\n/:\n' > "$private/install.txt"
"$VD_PACK" build --stub "$VD_LAUNCHER" --out "$private/installs" \
  --file "0:0:$private/install.txt:install.txt" --file "4:1:$private/installer.sh:setup" >/dev/null
export INSTALLER_RAN_IN="$private/ran-in"
run "$private/installs" -vd:silent -vd:log "$VD_TMP/temp.log" -vd:tempdir "$shared/tmp"
expect_eq 0 "$rc" "a run with every 16-bit name taken"
grep -q 'GetTempFileName failed' "$VD_TMP/temp.log" && fail "no temporary name: $(cat "$VD_TMP/temp.log")"
ran_in=$(cat "$INSTALLER_RAN_IN")
[[ "$ran_in" =~ ^"$shared/tmp/LRE"[0-9A-F]{8}\.tmp$ ]] || fail "the installer ran in [$ran_in]"
[ ! -e "$ran_in" ] || fail "the temporary directory stayed"
expect_eq 65535 "$(find "$shared/tmp" -mindepth 1 | wc -l)" "the planted names after the run"
echo "planted_links: ok"
