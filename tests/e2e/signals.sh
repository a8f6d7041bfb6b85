# Termination signals against the native launcher and the real JDK. SIGTERM, SIGHUP and SIGINT
# sent to the launcher while its Java application runs end it as a direct java run ends (128 + N,
# or the code of a shutdown hook), with its temporary directory empty and no java process of the
# run left; so does Ctrl-C to the whole process group. A child that ignores the signal is killed
# after a grace period. A signal during the extraction of a large entry leaves no partial file.
source "$(dirname "$0")/lib.sh"

need_jdk
# Background jobs of a shell without job control ignore SIGINT (and so would java); with job
# control each job also gets a process group of its own, as a command typed at a terminal does.
set -m

classes="$VD_TMP/classes"
mkdir -p "$classes"
# App MODE READY: writes its pid to READY once its shutdown hook (if any) is in place, then sleeps.
# sleep: no hook; hook: the hook halts with 3; stubborn: the hook never returns.
cat >"$VD_TMP/App.java" <<'EOF'
import java.nio.file.*;

public class App {
  public static void main(String[] args) throws Exception {
    Runtime runtime = Runtime.getRuntime();
    if (args[0].equals("hook")) runtime.addShutdownHook(new Thread(() -> runtime.halt(3)));
    if (args[0].equals("stubborn"))
      runtime.addShutdownHook(new Thread(() -> {
        for (;;) {
          try { Thread.sleep(60000); } catch (InterruptedException e) { }
        }
      }));
    Path ready = Paths.get(args[1]);
    Path partial = Paths.get(args[1] + ".part");
    Files.write(partial, Long.toString(ProcessHandle.current().pid()).getBytes());
    Files.move(partial, ready, StandardCopyOption.ATOMIC_MOVE);
    Thread.sleep(600000);
  }
}
EOF
javac -d "$classes" "$VD_TMP/App.java"

cat >"$VD_TMP/instructions.txt" <<'EOF'
INSTRUCTIONS:
FIND_JVM 1 1
JMP0 @N1@ NONE
LAUNCH @S2@ 0
GOTO DONE
:NONE
ILAUNCH 99 0
:DONE
/:
EOF
cat >"$VD_TMP/jdk.jvm" <<EOF
DESC: the test's JDK
JVM_EXE: bin/java
JVM_PROPERTIES: java.specification.version=17
PATH_HINT:
$jdk
/:
CLASSPATH: " -cp "
CLASSPATH_SEPARATOR: :
EOF

# pack OUT DISPLAY_CONSOLE [extra vdpack --file ...]: a launcher of App; with a console the
# child is run plainly, without one its output is captured.
pack() {
  local out=$1 console=$2
  shift 2
  printf 'DESC: App\nDISPLAY_CONSOLE: %s\nCOMMAND: """@JVM_HOME@/@JVM_EXE@"" %%CP%%(""%s"") App"\n' \
    "$console" "$classes" >"$VD_TMP/launch$console.txt"
  "$VD_PACK" build --stub "$VD_LAUNCHER" --out "$out" \
    --file "Instructions:0:$VD_TMP/instructions.txt" --file "JvmFile:1:$VD_TMP/jdk.jvm" \
    --file "LaunchScriptFile:2:$VD_TMP/launch$console.txt" \
    --file "VerifyArchive:5:$VD_JAVA_DIR/Verify.jar" "$@" >/dev/null
}
pack "$VD_TMP/captured" 0
pack "$VD_TMP/console" 1

# Polls (up to a minute) until the command succeeds.
wait_until() {
  for ((i = 0; i < 600; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

alive() { kill -0 "$1" 2>/dev/null; }
ready_or_gone() { [ -s "$1" ] || ! alive "$2"; }
dead() { ! alive "$1"; }

# start_and_signal SIGNAL TARGET COMMAND...: starts the command in the background, waits for App
# to be ready, sends SIGNAL to the command (TARGET=process) or to its process group
# (TARGET=group) and waits for it. Sets $rc and $java_pid.
start_and_signal() {
  local signal=$1 target=$2
  shift 2
  local ready="$VD_TMP/ready"
  rm -f "$ready"
  "$@" "$ready" >"$VD_TMP/out.txt" 2>&1 &
  local pid=$!
  wait_until ready_or_gone "$ready" "$pid"
  [ -s "$ready" ] || fail "$*: App did not start: $(cat "$VD_TMP/out.txt")"
  java_pid=$(cat "$ready")
  if [ "$target" = group ]; then kill "-$signal" -- "-$pid"; else kill "-$signal" "$pid"; fi
  set +e
  wait "$pid"
  rc=$?
  set -e
}

tempdir="$VD_TMP/temp"
fresh_tempdir() { rm -rf "$tempdir" && mkdir "$tempdir"; }
expect_empty_tempdir() {
  local left
  left=$(find "$tempdir" -mindepth 1)
  [ -z "$left" ] || fail "$1: left in the temporary directory: $left"
}

declare -A number=([TERM]=15 [HUP]=1 [INT]=2)
# What, signal, target, App mode, expected status, launcher.
cases=()
for signal in TERM HUP INT; do
  cases+=("captured $signal|$signal|process|sleep|$((128 + ${number[$signal]}))|captured")
  cases+=("captured $signal, hook|$signal|process|hook|3|captured")
done
cases+=("console TERM|TERM|process|sleep|143|console")
cases+=("console INT, hook|INT|process|hook|3|console")
cases+=("Ctrl-C to the group|INT|group|sleep|130|captured")
cases+=("Ctrl-C to the group, console|INT|group|sleep|130|console")
cases+=("Ctrl-C to the group, hook|INT|group|hook|3|captured")

for entry in "${cases[@]}"; do
  IFS='|' read -r what signal target mode expected launcher <<<"$entry"
  start_and_signal "$signal" "$target" java -cp "$classes" App "$mode"
  expect_eq "$expected" "$rc" "$what: direct java run"
  fresh_tempdir
  start_and_signal "$signal" "$target" "$VD_TMP/$launcher" -vd:tempdir "$tempdir" "$mode"
  expect_eq "$expected" "$rc" "$what: launcher"
  expect_empty_tempdir "$what"
  wait_until dead "$java_pid" || fail "$what: java $java_pid survived the launcher"
done

# A child that does not end on the signal is killed after the grace period; the launcher then
# dies of the signal it was sent.
fresh_tempdir
start_and_signal TERM process "$VD_TMP/captured" -vd:tempdir "$tempdir" stubborn
expect_eq 143 "$rc" "stubborn child: launcher"
expect_empty_tempdir "stubborn child"
dead "$java_pid" || fail "stubborn child: java $java_pid survived the launcher"

# A signal while a large class path archive is extracted: the launcher is stopped while the
# file is only partly written, sent the signal and resumed. It dies of the signal, leaving
# nothing, and no java starts.
big="$VD_TMP/big.jar"
head -c $((200 * 1024 * 1024)) /dev/zero >"$big"
full=$(stat -c %s "$big")
pack "$VD_TMP/large" 0 --file "ClassPathArchive:3:$big"
rm -f "$big"

# The size of the extracted archive, when one is being written.
partial_size() {
  local file
  file=$(find "$tempdir" -name big.jar -print -quit)
  [ -n "$file" ] && stat -c %s "$file"
}

# Without job control here: with it, bash's wait may report the stop (128 + SIGSTOP) instead of
# the end that follows the SIGCONT.
set +m
caught_partway=0
for attempt in 1 2 3 4 5; do
  fresh_tempdir
  rm -f "$VD_TMP/ready"
  "$VD_TMP/large" -vd:tempdir "$tempdir" sleep "$VD_TMP/ready" >"$VD_TMP/out.txt" 2>&1 &
  pid=$!
  for ((i = 0; i < 30000; i++)); do
    [ -z "$(partial_size)" ] || break
    alive "$pid" || fail "extraction: the launcher ended first: $(cat "$VD_TMP/out.txt")"
  done
  kill -STOP "$pid"
  size=$(partial_size)
  kill -TERM "$pid"
  kill -CONT "$pid"
  set +e
  wait "$pid"
  rc=$?
  set -e
  if [ "$size" -lt "$full" ]; then
    caught_partway=1
    break
  fi
  # The extraction was done before the stop: the signal met java, which must be gone too.
  [ ! -s "$VD_TMP/ready" ] || wait_until dead "$(cat "$VD_TMP/ready")" || fail "extraction: java left"
done
set -m
[ "$caught_partway" = 1 ] || fail "extraction: never stopped the launcher while it extracted"
expect_eq 143 "$rc" "signal during extraction: launcher"
expect_empty_tempdir "signal during extraction"
[ ! -e "$VD_TMP/ready" ] || fail "signal during extraction: App started"

echo "signals: all checks passed"
