# vdpack app: a Java application with a class-path jar, described by a short manifest, packed
# for every target; the Linux launcher runs against the machine's JDK. Ranges the JDK meets and
# one it does not (the message on standard error, an error exit, no prompt); --print writes
# nothing; a manifest error writes nothing; the Windows launchers hold the jars.
source "$(dirname "$0")/lib.sh"

need_jdk
major=$("$jdk/bin/java" -XshowSettings:properties -version 2>&1 |
  sed -n 's/^ *java.specification.version = \([0-9.]*\)$/\1/p')
[ -n "$major" ] || fail "cannot read the JDK's java.specification.version"

# --- the application: Main greets through a class of lib/greet.jar ---------------------------
project="$VD_TMP/my app"
mkdir -p "$project/src/app" "$project/src/greet/lib" "$project/classes/app" "$project/classes/greet" \
  "$project/lib"
cat > "$project/src/greet/lib/Greet.java" <<'JAVA'
package lib;
public class Greet {
  public static String hello(String name) { return "Hello, " + name + "!"; }
}
JAVA
cat > "$project/src/app/Main.java" <<'JAVA'
public class Main {
  public static void main(String[] args) {
    System.out.println("option=" + System.getProperty("app.option"));
    for (String arg : args) System.out.println(lib.Greet.hello(arg));
    System.exit(args.length);
  }
}
JAVA
timeout 120 javac --release 8 -d "$project/classes/greet" "$project/src/greet/lib/Greet.java" 2>/dev/null
timeout 60 jar cf "$project/lib/greet.jar" -C "$project/classes/greet" lib
timeout 120 javac --release 8 -cp "$project/classes/greet" -d "$project/classes/app" \
  "$project/src/app/Main.java" 2>/dev/null
printf 'Class-Path: lib/greet.jar\n' > "$project/extra.mf"
timeout 60 jar cfem "$project/app.jar" Main "$project/extra.mf" -C "$project/classes/app" Main.class

# MAIN_CLASS and CLASS_PATH come from the jar's manifest.
manifest() {  # JAVA_VERSION [more lines]
  printf '%s\n' "NAME: hello" "JAR: app.jar" "CONSOLE: 1" "JAVA_VERSION: $1" "TARGETS: linux" \
    'JVM_OPTIONS: "-Dapp.option=a ""quoted"" value"' "ARGUMENTS: Ada Lovelace" "${@:2}" \
    > "$project/app.tag"
}

# --- packed and run natively -------------------------------------------------------------------
manifest "[11,)"
run "$VD_PACK" app "$project/app.tag"
expect_eq 0 "$rc" "vdpack app"
launcher="$project/dist/linux/hello"
[ -x "$launcher" ] || fail "no $launcher"
[ ! -e "$project/dist/.hello.vdpack-app" ] || fail "the scratch directory was left behind"
listing=$("$VD_PACK" list "$launcher")
expect_contains "$listing" "3 ClassPathArchive id=100" "the class-path jar"
expect_contains "$listing" "name=greet.jar" "the class-path jar's name"
expect_contains "$listing" "6 ApplicationArchive id=6" "the application jar"
expect_contains "$listing" "5 VerifyArchive" "the verification archive"

cd "$VD_TMP"
run "$launcher" "Alan Turing" </dev/null >"$VD_TMP/out.txt" 2>"$VD_TMP/err.txt"
expect_eq 2 "$rc" "the application's exit code (two names greeted)"
expect_eq 'option=a "quoted" value
Hello, Ada Lovelace!
Hello, Alan Turing!' "$(cat "$VD_TMP/out.txt")" "the application's output"

# A range the JDK meets: exactly its own version.
manifest "$major"
run "$VD_PACK" app "$project/app.tag"
expect_eq 0 "$rc" "vdpack app, JAVA_VERSION $major"
run "$launcher" </dev/null >"$VD_TMP/out.txt" 2>"$VD_TMP/err.txt"
expect_eq 1 "$rc" "exit code with JAVA_VERSION $major (the manifest's one argument)"

# A range it does not meet: the message, an error exit, no prompt and no wait for input.
manifest "[30,)" "MESSAGE: hello wants a newer Java."
run "$VD_PACK" app "$project/app.tag"
expect_eq 0 "$rc" "vdpack app, JAVA_VERSION [30,)"
run "$launcher" </dev/null >"$VD_TMP/out.txt" 2>"$VD_TMP/err.txt"
[ "$rc" != 0 ] && [ "$rc" != 124 ] || fail "[30,): exit code $rc (124: it waited)"
expect_eq "" "$(cat "$VD_TMP/out.txt")" "[30,): nothing on standard output"
# Console mode (CONSOLE: 1 in the program) writes the message on standard error.
expect_contains "$(cat "$VD_TMP/err.txt")" "hello wants a newer Java." "[30,): the message"

# --- --print writes nothing; a manifest error writes nothing -------------------------------------
rm -rf "$project/dist"
printed=$("$VD_PACK" app --print "$project/app.tag")
expect_contains "$printed" "== linux: " "--print: the target"
expect_contains "$printed" "java.specification.version=[30,)" "--print: the jvm file's range"
expect_contains "$printed" "-- greet.jar (ClassPathArchive 100) from " "--print: the class-path jar"
[ ! -e "$project/dist" ] || fail "--print wrote $project/dist"

manifest "[11,)" "CONSOLE: maybe"
run "$VD_PACK" app "$project/app.tag" 2>"$VD_TMP/err.txt"
expect_eq 2 "$rc" "a bad manifest's exit code"
expect_contains "$(cat "$VD_TMP/err.txt")" "app.tag:8: CONSOLE must be 1" "the error names the line"
[ ! -e "$project/dist" ] || fail "a bad manifest wrote $project/dist"

# --- a bundled runtime: no Java meets the range, so the launcher installs its own ------------------
if [ -x "$jdk/bin/jlink" ]; then
  cached_runtime
  manifest "[30,)" "RUNTIME_LINUX: $runtime" "OUT: bundled"
  run "$VD_PACK" app "$project/app.tag"
  expect_eq 0 "$rc" "vdpack app with a runtime"
  expect_contains "$("$VD_PACK" list "$project/bundled/linux/hello")" "4 JvmInstaller id=4" \
    "the installer"
  mkdir -p "$VD_TMP/tmp"
  TMPDIR="$VD_TMP/tmp" run "$project/bundled/linux/hello" Grace </dev/null >"$VD_TMP/out.txt" \
    2>"$VD_TMP/err.txt"
  expect_eq 2 "$rc" "the application on the bundled runtime"
  expect_contains "$(cat "$VD_TMP/out.txt")" "Hello, Grace!" "the output on the bundled runtime"
  expect_eq 0 "$(ls "$VD_TMP/tmp" | wc -l)" "the installed runtime is removed"
else
  echo "skipped the bundled runtime: no jlink in $jdk"
fi

# --- the Windows launchers: stubs of the Windows builds -----------------------------------------
stubs="$VD_TMP/stubs"
mkdir -p "$stubs"
for arch in 64 32; do
  dir=$VD_WIN64_DIR
  [ "$arch" = 32 ] && dir=$VD_WIN32_DIR
  [ -n "$dir" ] || continue
  [ -f "$dir/src/vdlauncher.exe" ] && cp "$dir/src/vdlauncher.exe" "$stubs/vdlauncher-win$arch.exe"
  [ -f "$dir/src/vdlauncher-console.exe" ] &&
    cp "$dir/src/vdlauncher-console.exe" "$stubs/vdlauncher-console-win$arch.exe"
done
[ -f "$stubs/vdlauncher-win64.exe" ] && [ -f "$stubs/vdlauncher-win32.exe" ] ||
  { echo "skipped the Windows launchers: no Windows builds (VD_WIN64_DIR)"; exit 0; }
# A GUI application for both Windows targets, the stub missing for one named in the error.
printf '%s\n' "NAME: hello" "JAR: app.jar" "TARGETS: win64 win32" > "$project/app.tag"
run env VDPACK_STUBS="$VD_TMP/no stubs" "$VD_PACK" app "$project/app.tag" 2>"$VD_TMP/err.txt"
expect_eq 2 "$rc" "no stubs"
expect_contains "$(cat "$VD_TMP/err.txt")" "no win64 launcher: looked for $VD_TMP/no stubs/vdlauncher-win64.exe" \
  "the missing stub's error"
run env VDPACK_STUBS="$stubs" "$VD_PACK" app "$project/app.tag"
expect_eq 0 "$rc" "vdpack app for Windows"
for arch in 64 32; do
  exe="$project/dist/win$arch/hello.exe"
  expect_eq MZ "$(head -c 2 "$exe")" "win$arch launcher"
  listing=$("$VD_PACK" list "$exe")
  expect_contains "$listing" "name=greet.jar" "win$arch: the class-path jar"
  expect_contains "$listing" "name=app.jar" "win$arch: the application jar"
  run "$VD_PACK" extract "$exe" "$VD_TMP/win$arch"
  expect_contains "$(cat "$VD_TMP/win$arch/launch.tag")" 'bin\javaw.exe' "win$arch: a GUI runs javaw"
  expect_contains "$(cat "$VD_TMP/win$arch/java.jvm")" 'java.specification.version=[1.8,)' \
    "win$arch: the default range"
done
# Console launchers need the console stubs.
if [ -f "$stubs/vdlauncher-console-win64.exe" ] && [ -f "$stubs/vdlauncher-console-win32.exe" ]; then
  printf '%s\n' "NAME: hello" "JAR: app.jar" "CONSOLE: 1" "TARGETS: win64 win32" > "$project/app.tag"
  run env VDPACK_STUBS="$stubs" "$VD_PACK" app "$project/app.tag"
  expect_eq 0 "$rc" "vdpack app for Windows consoles"
  cmp -s <(head -c "$(stat -c %s "$stubs/vdlauncher-console-win64.exe")" "$project/dist/win64/hello.exe") \
    "$stubs/vdlauncher-console-win64.exe" || fail "the win64 console launcher starts from the console stub"
else
  echo "skipped the Windows console launchers: no vdlauncher-console.exe in the Windows builds"
fi
