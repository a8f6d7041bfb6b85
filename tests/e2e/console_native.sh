# Console launchers on Linux: CONSOLE: 1 in the instruction program's file, a launch script
# with DISPLAY_CONSOLE: 1 and AUTO_SET_WORKING_DIR: 0. With the real JDK: the application's
# output reaches the launcher's own standard streams, its exit code is the launcher's, a
# relative file argument is found in the caller's directory, no progress line is drawn on a
# terminal and the temporary directory is left empty. A JVM that cannot be found ends the run
# at once with the message on standard error, no question asked. Ctrl-C at the terminal, and a
# SIGINT sent to the launcher alone, reach the application, which the launcher waits for.
source "$(dirname "$0")/lib.sh"

need_jdk
verify_jar="$VD_JAVA_DIR/Verify.jar"

# The tool: the trimmed content of the file its first argument names, on standard output; a
# line on standard error; exits with its second argument.
mkdir -p "$VD_TMP/classes"
cat > "$VD_TMP/classes/Tool.java" <<'JAVA'
import java.nio.file.*;

public class Tool {
  public static void main(String[] args) throws Exception {
    System.out.println("read: " + new String(Files.readAllBytes(Paths.get(args[0])), "UTF-8").trim());
    System.err.println("tool diagnostics");
    System.exit(Integer.parseInt(args[1]));
  }
}
JAVA
timeout 120 javac -d "$VD_TMP/classes" "$VD_TMP/classes/Tool.java"
timeout 60 jar cf "$VD_TMP/tool.jar" -C "$VD_TMP/classes" Tool.class

write_jvm() {  # file path-hint
  printf '%s\n' "DESC: Any Java" "JVM_EXE: bin/java" "PATH_HINT: $2" 'CLASSPATH: " -cp "' \
    "JVM_PROPERTIES: java.vm.specification.name=Java Virtual Machine Specification" \
    "CLASSPATH_SEPARATOR: :" 'SYSTEM: " -D"' "SYSTEM_SEPARATOR: =" > "$1"
}
write_jvm "$VD_TMP/found.jvm" "$jdk"
write_jvm "$VD_TMP/missing.jvm" "$VD_TMP/no-such-jdk"
printf '%s\n' "DISPLAY_CONSOLE: 1" "AUTO_SET_WORKING_DIR: 0" \
  'COMMAND: """@JVM_HOME@/@JVM_EXE@"" %CP%(""""""%APPLICATION_ARCHIVE%()"""""") Tool "' \
  > "$VD_TMP/launch.txt"
{ echo "CONSOLE: 1"; cat "$(dirname "$0")/find_and_launch.tag"; } \
  | sed 's/^FIND_JVM 1 0$/FIND_JVM 1 1/' > "$VD_TMP/console.txt"
grep -qx "FIND_JVM 1 1" "$VD_TMP/console.txt" || fail "the program does not show the failure"
grep -v "^CONSOLE:" "$VD_TMP/console.txt" > "$VD_TMP/windowed.txt"
not_found="No Java Runtime Environment (JRE) was found on this system."
echo "MESSAGE: $not_found" > "$VD_TMP/message.txt"

pack() {  # out program jvm-file
  "$VD_PACK" build --stub "$VD_LAUNCHER" --out "$1" --file "0:0:$2" --file "1:1:$3:java.jvm" \
    --file "2:2:$VD_TMP/launch.txt" --file "5:5:$verify_jar" --file "6:6:$VD_TMP/tool.jar" \
    --file "8:8:$VD_TMP/message.txt" > /dev/null || fail "vdpack $1"
}
pack "$VD_TMP/tool" "$VD_TMP/console.txt" "$VD_TMP/found.jvm"
pack "$VD_TMP/tool-no-jvm" "$VD_TMP/console.txt" "$VD_TMP/missing.jvm"
pack "$VD_TMP/windowed" "$VD_TMP/windowed.txt" "$VD_TMP/found.jvm"

temp="$VD_TMP/temp"
work="$VD_TMP/work"
mkdir -p "$temp" "$work"
echo "from the caller's directory" > "$work/data.txt"
expect_temp_empty() {  # what
  [ -z "$(ls -A "$temp")" ] || fail "$1: left in the temporary directory: $(ls -A "$temp")"
}

# --- output, exit code, working directory -----------------------------------------------------
(cd "$work" && run "$VD_TMP/tool" -vd:tempdir "$temp" data.txt 5 > "$VD_TMP/out" 2> "$VD_TMP/err"
 echo "$rc" > "$VD_TMP/rc")
expect_eq 5 "$(cat "$VD_TMP/rc")" "the tool's exit code is the launcher's"
expect_eq "read: from the caller's directory" "$(cat "$VD_TMP/out")" "standard output"
expect_eq "tool diagnostics" "$(cat "$VD_TMP/err")" "standard error holds the tool's line only"
expect_temp_empty "a console run"

# --- on a terminal: no progress line, where the windowed launcher draws one -------------------
# script(1) runs its command with $SHELL. Dash, a usual /bin/sh and what runs with no SHELL set,
# dies of the terminal's SIGINT while it waits for a command; bash waits for the command, which
# is what a user's interactive shell does too.
export SHELL="$BASH"
on_terminal() {  # launcher: its terminal output, with the exit code as the last line
  (cd "$work" && timeout 120 script -qefc \
    "'$1' -vd:tempdir '$temp' data.txt 3 </dev/null; echo \"rc=\$?\"" /dev/null | tr -d '\r')
}
if command -v script >/dev/null; then
  shown=$(on_terminal "$VD_TMP/tool")
  expect_eq "$(printf 'read: from the caller%ss directory\ntool diagnostics\nrc=3' "'")" \
    "$shown" "console launcher on a terminal"
  expect_contains "$(on_terminal "$VD_TMP/windowed")" "[#" "the windowed launcher's progress line"
  expect_temp_empty "runs on a terminal"
else
  echo "skipped the terminal part: no script(1)"
fi

# --- no JVM: the message on standard error, an error exit, nobody asked -----------------------
run timeout 60 "$VD_TMP/tool-no-jvm" -vd:tempdir "$temp" data.txt 0 \
  < /dev/null > "$VD_TMP/out" 2> "$VD_TMP/err"
expect_eq 255 "$rc" "no JVM: exit code"
expect_eq "$not_found" "$(cat "$VD_TMP/err")" "no JVM: standard error"
expect_eq "" "$(cat "$VD_TMP/out")" "no JVM: standard output"
expect_temp_empty "a run without a JVM"
if command -v script >/dev/null; then
  # A terminal could answer a question: none is asked all the same.
  shown=$(cd "$work" && timeout 60 script -qefc "'$VD_TMP/tool-no-jvm'; echo \"rc=\$?\"" \
    /dev/null < /dev/null | tr -d '\r')
  expect_eq "$(printf '%s\nrc=255' "$not_found")" "$shown" "no JVM on a terminal"
fi

# --- SIGINT: the application answers it, the launcher waits and returns its code ---------------
# The stand-in application notes each SIGINT on a line of MARK.hit and, once one came, stays
# LINGER seconds more (a second SIGINT would be noted then) before it exits with 7.
cat > "$VD_TMP/trap.sh" <<'EOF2'
n=0
trap 'n=$((n + 1)); echo interrupted >> "$1.hit"' INT
echo ready > "$1.ready"
i=0
while [ $n -eq 0 ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
[ $n -eq 0 ] && exit 1
i=0
while [ $i -lt $(($2 * 10)) ]; do sleep 0.1; i=$((i + 1)); done
exit 7
EOF2
printf '%s\n' "DESC: unused" "JVM_HOME: /" > "$VD_TMP/unused.jvm"
printf '%s\n' "CONSOLE: 1" "INSTRUCTIONS:" "INITIALIZE_UI" "LAUNCH \"$VD_TMP/unused.jvm\" 0" "/:" \
  > "$VD_TMP/trap-program.txt"
trapping() {  # out linger
  printf '%s\n' "DISPLAY_CONSOLE: 1" "AUTO_SET_WORKING_DIR: 0" \
    "COMMAND: \"sh \"\"$VD_TMP/trap.sh\"\" \"\"$VD_TMP/mark\"\" $2 \"" > "$VD_TMP/trap-launch.txt"
  "$VD_PACK" build --stub "$VD_LAUNCHER" --out "$1" \
    --file "0:0:$VD_TMP/trap-program.txt" --file "2:2:$VD_TMP/trap-launch.txt" > /dev/null \
    || fail "vdpack $1"
}
wait_for() {  # file
  for _ in $(seq 600); do [ -e "$1" ] && return; sleep 0.1; done
  fail "$1 did not appear"
}

# SIGINT sent to the launcher alone is passed on, and the application is given all the time it
# takes: more than the grace period after which a termination signal's child is killed.
# (Job control: a background job of a shell without it ignores SIGINT, and so would the
# application.)
trapping "$VD_TMP/lingering" 6
rm -f "$VD_TMP/mark".*
set -m
"$VD_TMP/lingering" -vd:tempdir "$temp" &
launcher=$!
set +m
wait_for "$VD_TMP/mark.ready"
kill -INT "$launcher"
set +e
wait "$launcher"
rc=$?
set -e
expect_eq 7 "$rc" "SIGINT to the launcher: the application's exit code"
expect_eq interrupted "$(cat "$VD_TMP/mark.hit")" "SIGINT to the launcher reached the application once"
expect_temp_empty "an interrupted run"

# Ctrl-C typed at the terminal reaches the whole foreground group: the application gets it once,
# from the terminal, not a second time from its launcher.
if command -v script >/dev/null; then
  trapping "$VD_TMP/trapping" 1
  rm -f "$VD_TMP/mark".*
  # The terminal's input stays open until the command has ended: script(1) ends the session
  # when its input closes, and a busy machine may take seconds to wind the application down.
  shown=$( { wait_for "$VD_TMP/mark.ready"; printf '\003'; wait_for "$VD_TMP/mark.done"; } |
    timeout 60 script -qfc \
      "'$VD_TMP/trapping' -vd:tempdir '$temp'; echo \"rc=\$?\"; : > '$VD_TMP/mark.done'" \
      /dev/null | tr -d '\r')
  expect_contains "$shown" "rc=7" "Ctrl-C: the application's exit code"
  expect_eq interrupted "$(cat "$VD_TMP/mark.hit")" "Ctrl-C reached the application once"
  expect_temp_empty "a run stopped by Ctrl-C"
fi
echo "console_native: all checks passed"
