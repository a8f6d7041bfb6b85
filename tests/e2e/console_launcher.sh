# The Windows console launcher (vdlauncher-console.exe) under Wine, with a stand-in java.exe: the
# application shares the launcher's standard handles, so its output reaches a file or a pipe
# the caller redirected the launcher to, its exit code is the launcher's (also through cmd's
# %ERRORLEVEL%), it runs in the caller's directory and the temporary directory is left empty.
# A JVM that cannot be found ends the run with the message on standard error, nothing asked.
# Ctrl+C at the console reaches the application, which the launcher waits for before it returns
# its exit code.
source "$(dirname "$0")/lib.sh"

need_wine
stub="$VD_WIN_DIR/src/vdlauncher-console.exe"
[ -f "$stub" ] || skip "no $stub"
support="$VD_WIN_DIR/tests/support"

dir="$VD_TMP/app"
temp="$VD_TMP/temp"
work="$VD_TMP/work"
mkdir -p "$dir/jdk/bin" "$temp" "$work"
cp "$support/fake_java.exe" "$dir/jdk/bin/java.exe"
printf 'java.version=1.8.0_99\n' > "$dir/jdk/bin/java.properties"
printf 'DESC: Stand-in\nJVM_HOME: %s\nJVM_EXE: bin\\java.exe\n' "$(winpath "$dir/jdk")" \
  > "$dir/app.jvm"
echo "an application archive" > "$dir/app.jar"
# The archive is extracted into the temporary directory for the run.
printf '%s\n' "DISPLAY_CONSOLE: 1" "AUTO_SET_WORKING_DIR: 0" \
  'COMMAND: """@JVM_HOME@\@JVM_EXE@"" -cp %APPLICATION_ARCHIVE%() Main "' \
  > "$dir/launch.txt"
printf '%s\n' "INSTRUCTIONS:" "INITIALIZE_UI" "LAUNCH \"$(winpath "$dir/app.jvm")\" 0" "/:" \
  > "$dir/program.txt"
"$VD_PACK" build --stub "$stub" --out "$dir/tool.exe" --file "0:0:$dir/program.txt" \
  --file "2:2:$dir/launch.txt" --file "6:6:$dir/app.jar" > /dev/null || fail "vdpack tool.exe"

expect_temp_empty() {  # what
  [ -z "$(ls -A "$temp")" ] || fail "$1: left in the temporary directory: $(ls -A "$temp")"
}
tool="$(winpath "$dir/tool.exe") -vd:tempdir $(winpath "$temp")"
in_work() {  # command...: run in the caller's directory, exit code in $rc
  set +e
  (cd "$work" && WINEPREFIX="$VD_WINEPREFIX" WINEDEBUG=-all timeout 60 wine "$@")
  rc=$?
  set -e
}

# --- redirected to a file by cmd ------------------------------------------------------------------
in_work cmd /c "$tool one two > out.txt"
expect_eq 0 "$rc" "cmd /c tool > out.txt: exit code"
mapfile -t lines < <(tr -d '\r' < "$work/out.txt")
expect_eq 3 "${#lines[@]}" "lines the application wrote to the file"
expect_contains "${lines[0]}" ' "one" "two"' "the application's command line"
expect_eq "JAVA_HOME=$(winpath "$dir/jdk")" "${lines[1]}" "the application's JAVA_HOME"
expect_eq "CWD=$(winpath "$work")" "${lines[2]}" "the application runs in the caller's directory"
expect_temp_empty "a redirected run"

# --- through a pipe, and the exit code in %ERRORLEVEL% ------------------------------------------
# A batch file: cmd expands %ERRORLEVEL% one line at a time, so a later line sees the launcher's.
printf '%s\r\n' "@echo off" "set FAKE_JAVA_EXIT=42" "$tool piped" "echo level=%ERRORLEVEL%" \
  > "$work/run.bat"
# (echo keeps the level, so cmd ends with it too.)
out=$(cd "$work" && WINEPREFIX="$VD_WINEPREFIX" WINEDEBUG=-all timeout 60 wine cmd /c run.bat |
  tr -d '\r' || true)
expect_contains "$out" ' "piped"' "output through a pipe"
expect_contains "$out" "level=42" "the application's exit code in %ERRORLEVEL%"
expect_temp_empty "a piped run"

# --- the exit code to a Unix shell ----------------------------------------------------------------
FAKE_JAVA_EXIT=3 in_work "$dir/tool.exe" -vd:tempdir "$(winpath "$temp")" > /dev/null
expect_eq 3 "$rc" "the application's exit code"

# --- no JVM: the message on standard error, an error exit, nothing asked -----------------------
not_found="No Java Runtime Environment (JRE) was found on this system."
echo "MESSAGE: $not_found" > "$dir/message.txt"
printf '%s\n' "DESC: Nowhere" 'JVM_EXE: bin\java.exe' "JVM_PROPERTIES: java.version=1.8..." \
  "PATH_HINT: $(winpath "$VD_TMP/no-jdk")" 'CLASSPATH: " -cp "' "CLASSPATH_SEPARATOR: ;" \
  'SYSTEM: " -D"' "SYSTEM_SEPARATOR: =" > "$dir/nowhere.jvm"
printf '%s\n' "INSTRUCTIONS:" "FIND_JVM 1 1" "JMP0 @N1@ NONE" "LAUNCH @S2@ 0" ":NONE" "/:" \
  > "$dir/find.txt"
"$VD_PACK" build --stub "$stub" --out "$dir/no-jvm.exe" --file "0:0:$dir/find.txt" \
  --file "1:1:$dir/nowhere.jvm" --file "2:2:$dir/launch.txt" --file "5:5:$dir/app.jar" \
  --file "8:8:$dir/message.txt" \
  > /dev/null || fail "vdpack no-jvm.exe"
in_work "$dir/no-jvm.exe" -vd:tempdir "$(winpath "$temp")" < /dev/null > "$VD_TMP/out" \
  2> "$VD_TMP/err"
expect_eq 255 "$rc" "no JVM: exit code"
expect_eq "$not_found" "$(tr -d '\r' < "$VD_TMP/err")" "no JVM: standard error"
expect_eq "" "$(cat "$VD_TMP/out")" "no JVM: standard output"
expect_temp_empty "a run without a JVM"

# --- Ctrl+C -------------------------------------------------------------------------------------
# Wine delivers console events only on a console bound to a terminal: script(1) gives it one.
command -v script >/dev/null || { echo "skipped the Ctrl+C part: no script(1)"; exit 0; }
probe="$support/console_interrupt.exe"
ready="$VD_TMP/mark.ready"
hit="$VD_TMP/mark.hit"
printf '%s\n' "DISPLAY_CONSOLE: 1" \
  "COMMAND: \"\"\"$(winpath "$probe")\"\" child \"\"$(winpath "$ready")\"\" \"\"$(winpath "$hit")\"\" 9 \"" \
  > "$dir/interrupt.txt"
"$VD_PACK" build --stub "$stub" --out "$dir/interrupted.exe" --file "0:0:$dir/program.txt" \
  --file "2:2:$dir/interrupt.txt" --file "6:6:$dir/app.jar" > /dev/null \
  || fail "vdpack interrupted.exe"
out=$(WINEPREFIX="$VD_WINEPREFIX" WINEDEBUG=-all timeout 90 script -qfec \
  "wine '$probe' send '$(winpath "$ready")' '$(winpath "$dir/interrupted.exe") -vd:tempdir $(winpath "$temp")'" \
  /dev/null < /dev/null | tr -d '\r' | sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' || true)
# The application takes half a second after the event: exit=9 says the launcher waited.
expect_eq "exit=9" "$out" "Ctrl+C: the launcher returns the application's exit code"
expect_eq interrupted "$(cat "$hit" 2>/dev/null || true)" "Ctrl+C reached the application"
expect_temp_empty "a run interrupted by Ctrl+C"
echo "console_launcher: all checks passed"
