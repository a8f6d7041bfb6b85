# -vd:extract writes every embedded file and input.tag; -vd:in input.tag in that directory then
# reproduces the run from the loose files: same exit code, same log error line.
source "$(dirname "$0")/lib.sh"

printf 'INSTRUCTIONS:\n  SET S1 = "ok"\n  SET N1 = abc\n/:\n' > "$VD_TMP/program.txt"
printf 'JVM_EXE: bin/java\nDESC: any\n' > "$VD_TMP/jvm.txt"
"$VD_PACK" build --no-check --stub "$VD_LAUNCHER" --out "$VD_TMP/app" \
  --file "0:0:$VD_TMP/program.txt:program.txt" --file "1:1:$VD_TMP/jvm.txt:jvm.txt" >/dev/null
expected="ERROR: Error in instructions. Invalid value specified for SET command Invalid numeric expression in abc Line number (2)"

run "$VD_TMP/app" -vd:silent -vd:log "$VD_TMP/packed.log"
expect_eq 255 "$rc" "packed run exit code"
expect_eq "$expected" "$(grep '^ERROR' "$VD_TMP/packed.log")" "packed run error line"

mkdir "$VD_TMP/out"
(cd "$VD_TMP/out" && "$VD_TMP/app" -vd:silent -vd:extract) || fail "extract mode"
[ -f "$VD_TMP/out/program.txt" ] && [ -f "$VD_TMP/out/jvm.txt" ] || fail "extracted files missing"
expect_contains "$(cat "$VD_TMP/out/input.tag")" "INSTRUCTIONS:  program.txt" "input.tag names the program"

cd "$VD_TMP/out"
run "$VD_LAUNCHER" -vd:silent -vd:in input.tag -vd:log "$VD_TMP/loose.log"
expect_eq 255 "$rc" "loose run exit code"
expect_eq "$expected" "$(grep '^ERROR' "$VD_TMP/loose.log")" "loose run error line"

# Names Windows opens as a device or shortens are refused by the Windows build too, before
# anything is written. vdpack refuses them, so the name is patched into the index afterwards.
if have_wine; then
  index_offset() {
    local bytes
    read -r -a bytes <<<"$(tail -c 8 "$1" | head -c 4 | od -An -tu1)"
    echo $(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))
  }
  for name in aux.jar NUL COM1.txt Verify.jar.; do
    made="$VD_TMP/device.exe"
    "$VD_PACK" build --no-check --stub "$VD_WIN64_DIR/src/vdlauncher.exe" --out "$made" \
      --file "6:1:$VD_TMP/program.txt:${name//?/Z}" --file "0:0:$VD_TMP/program.txt" >/dev/null
    printf '%s' "$name" | dd of="$made" bs=1 seek=$(($(index_offset "$made") + 4 + 15)) \
      conv=notrunc status=none
    rm -rf "$VD_TMP/win-out" && mkdir "$VD_TMP/win-out"
    pushd "$VD_TMP/win-out" >/dev/null
    run wine_run "$made" -vd:silent -vd:log "$(winpath "$VD_TMP/device.log")" -vd:extract
    popd >/dev/null
    expect_eq 255 "$rc" "wine: extract of $name"
    expect_contains "$(tr -d '\r' <"$VD_TMP/device.log")" \
      "ERROR: Unable to extract embedded files from the launcher. Invalid embedded file name \"$name\"" \
      "wine: the refusal of $name"
    expect_eq "" "$(ls -A "$VD_TMP/win-out")" "wine: files written for $name"
    rm -f "$VD_TMP/device.log"
  done
else
  echo "skipped the Wine part: $(no_wine_reason)"
fi
