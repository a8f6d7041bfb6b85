# The native launcher's terminal UI on a real terminal (a tmux pane): while a console
# application runs, its output and its prompt stay as it wrote them, with no status line drawn
# over them; and a status line of wide (Japanese) characters is cut by screen columns, so it
# never wraps and leaves no rows behind.
source "$(dirname "$0")/lib.sh"

command -v tmux >/dev/null || skip "no tmux"
need_jdk
verify_jar="$VD_JAVA_DIR/Verify.jar"

# The application: two lines, a prompt on the same line as the answer, a greeting, exit 3.
mkdir -p "$VD_TMP/app"
cat > "$VD_TMP/app/Console.java" <<'JAVA'
import java.io.BufferedReader;
import java.io.InputStreamReader;

public class Console {
  public static void main(String[] args) throws Exception {
    System.out.println("first line of the application");
    System.out.println("second line of the application");
    System.out.print("Your name: ");
    System.out.flush();
    String name = new BufferedReader(new InputStreamReader(System.in)).readLine();
    System.out.println("Hello, " + name + "!");
    System.exit(3);
  }
}
JAVA
timeout 120 javac -d "$VD_TMP/app" "$VD_TMP/app/Console.java"
timeout 60 jar cf "$VD_TMP/app.jar" -C "$VD_TMP/app" Console.class

# The JDK's own major version, which its verification must report.
major=$("$jdk/bin/java" -XshowSettings:properties -version 2>&1 |
        sed -n 's/^ *java.specification.version = //p')
[ -n "$major" ] || fail "the JDK's java.specification.version"
cat > "$VD_TMP/java.jvm" <<JVM
DESC: The machine's JDK
JVM_EXE: bin/java
JVM_PROPERTIES: java.specification.version=$major
CLASSPATH: " -cp "
CLASSPATH_SEPARATOR: :
SYSTEM: " -D"
SYSTEM_SEPARATOR: =
PATH_HINT: $jdk
JVM
# The console is shown (the application owns the terminal), and LAUNCH keeps the progress line
# for five seconds with the bar running: long after the application has written its prompt.
cat > "$VD_TMP/launch.txt" <<'LAUNCH'
DESC: A console application
DISPLAY_CONSOLE: 1
COMMAND: """@JVM_HOME@/@JVM_EXE@"" %CP%(""""""%APPLICATION_ARCHIVE%()"""""") Console "
LAUNCH
cat > "$VD_TMP/instructions.txt" <<'PROGRAM'
INSTRUCTIONS:
INITIALIZE_UI
FIND_JVM 1 0
JMP0 @N1@ NO_JVM
LAUNCH @S2@ 5
GOTO DONE
:NO_JVM
ILAUNCH 99 0
:DONE
/:
PROGRAM
echo "MESSAGE: No Java was found." > "$VD_TMP/message.txt"
"$VD_PACK" build --stub "$VD_LAUNCHER" --out "$VD_TMP/console-app" \
  --file "0:0:$VD_TMP/instructions.txt" --file "1:1:$VD_TMP/java.jvm" \
  --file "2:2:$VD_TMP/launch.txt" --file "5:5:$verify_jar" \
  --file "6:6:$VD_TMP/app.jar" --file "8:8:$VD_TMP/message.txt" > /dev/null || fail "vdpack"

# A tmux server of this test's own, without the user's configuration.
socket="vde2e-terminal-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$VD_TMP"' EXIT

pane() { tmux_ capture-pane -p -t run; }

# Waits for `text` on the pane; a run that ended without showing it fails at once.
wait_for() {  # text what
  local i screen
  for ((i = 0; i < 600; i++)); do
    screen=$(pane)
    grep -qF -- "$1" <<<"$screen" && return 0
    grep -qF -- "[exit " <<<"$screen" && break
    sleep 0.1
  done
  fail "$2: [$1] never showed; the pane: $(pane)"
}

# Nothing of the progress line may be left on the pane: neither its bar nor its status.
no_status_text() {  # screen what status-words...
  local screen=$1 what=$2 word
  shift 2
  ! grep -qF -- "[#" <<<"$screen" || fail "$what: a progress bar on the pane: $screen"
  for word in "$@"; do
    ! grep -qF -- "$word" <<<"$screen" || fail "$what: status text [$word] on the pane: $screen"
  done
}

# The pane's text without the empty rows below the last written one.
lines() { printf '%s\n' "$1" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

start() {  # columns environment...
  local columns=$1
  shift
  tmux_ kill-session -t run 2>/dev/null || true
  tmux_ new-session -d -s run -x "$columns" -y 20 \
    "cd '$VD_TMP' && env -u LC_ALL -u LC_MESSAGES $* ./console-app; echo \"[exit \$?]\"; sleep 600"
}

waiting_screen=$(printf '%s\n' "first line of the application" "second line of the application" \
  "Your name:")

# --- English: the application's output and prompt stay intact ---------------------------------
start 80 LANG=C.UTF-8
wait_for "Your name:" "the prompt"
# Long enough for several of the bar's 100 ms steps: none of them may draw over the prompt.
sleep 1
screen=$(lines "$(pane)")
expect_eq "$waiting_screen" "$screen" "the pane while the application waits"
no_status_text "$screen" "while the application waits" "Running" "Searching" "Initializing"

tmux_ send-keys -t run "Ada" Enter
wait_for "[exit " "the end of the run"
expect_eq "$(printf '%s\n' "$waiting_screen Ada" "Hello, Ada!" "[exit 3]")" \
  "$(lines "$(pane)")" "the pane after the run"

# --- Japanese on a narrow terminal: wide characters are two columns each ---------------------
# 50 columns leave 26 for the status "Vandrel Wizard を初期化しています...": counted as one
# column each, its 26 first characters would take 35, the line would wrap, and erasing it
# would leave its first row behind.
start 50 LANG=ja_JP.UTF-8 LC_CTYPE=C.UTF-8
wait_for "Your name:" "the prompt (Japanese)"
sleep 1
screen=$(lines "$(pane)")
expect_eq "$waiting_screen" "$screen" "the pane while the application waits (Japanese)"
no_status_text "$screen" "Japanese" "Vandrel" "Java"
tmux_ send-keys -t run "Ada" Enter
wait_for "[exit " "the end of the Japanese run"
expect_contains "$(pane)" "[exit 3]" "the application's exit code (Japanese)"
