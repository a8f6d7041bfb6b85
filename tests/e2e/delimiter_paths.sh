#!/bin/bash
# With the machine's real JDK and the native launcher: a launcher in a directory whose name holds
# the launch script's own delimiters (@ # %) and blanks, a temporary directory with @ and % in
# its name, and a JDK home reached through such a name. Verification (Verify.jar extracted into
# that temporary directory) must pass, and every path the launch script inserts must reach the
# application byte for byte, while the script's own tokens and doubled delimiters keep their
# meaning.
source "$(dirname "$0")/lib.sh"

need_jdk
verify_jar="$VD_JAVA_DIR/Verify.jar"

# The application: its properties and arguments, one per line, into $APP_OUT; exits with 42.
mkdir -p "$VD_TMP/app"
cat > "$VD_TMP/app/Main.java" <<'JAVA'
public class Main {
  public static void main(String[] args) throws Exception {
    StringBuilder out = new StringBuilder();
    for (String name : new String[] {"vd.launcher.dir", "vd.launcher.file", "vd.temp.dir",
                                     "vd.jvm.home", "vd.literal", "java.class.path"})
      out.append(name).append('=').append(System.getProperty(name)).append('\n');
    for (String a : args) out.append('[').append(a).append("]\n");
    java.nio.file.Files.write(java.nio.file.Paths.get(System.getenv("APP_OUT")),
                              out.toString().getBytes("UTF-8"));
    System.exit(42);
  }
}
JAVA
timeout 120 javac -d "$VD_TMP/app" "$VD_TMP/app/Main.java"
timeout 60 jar cf "$VD_TMP/app.jar" -C "$VD_TMP/app" Main.class

cat > "$VD_TMP/java.jvm" <<'EOF'
DESC: OpenJDK 17 or later
JVM_EXE: bin/java
JVM_PROPERTIES: java.vendor.url=http...
CLASSPATH: " -cp "
CLASSPATH_SEPARATOR: :
SYSTEM: " -D"
SYSTEM_SEPARATOR: =
EOF

# The literal property comes after the last function call: a doubled % opens a token when
# another % follows it.
cat > "$VD_TMP/launch.txt" <<'EOF'
DESC: The test application
COMMAND: """@JVM_HOME@/@JVM_EXE@"" %CP%(""""""%APPLICATION_ARCHIVE%()"""""") %SYSTEMPROP%(""vd.launcher.dir"", """"""%LAUNCHER_DIR%()"""""") %SYSTEMPROP%(""vd.launcher.file"", """"""%LAUNCHER_FILE%()"""""") %SYSTEMPROP%(""vd.temp.dir"", """"""%TEMP_DIR%()"""""") %SYSTEMPROP%(""vd.jvm.home"", """"""@JVM_HOME@"""""") ""-Dvd.literal=50%% @@x"" Main "
EOF
cp "$(dirname "$0")/find_and_launch.tag" "$VD_TMP/instructions.txt"
echo "MESSAGE: No Java Runtime Environment (JRE) was found on this system." > "$VD_TMP/message.txt"

dir="$VD_TMP/at@home #1 %x%"
mkdir -p "$dir"
"$VD_PACK" build --stub "$VD_LAUNCHER" --out "$dir/setup" \
  --file "0:0:$VD_TMP/instructions.txt" --file "1:1:$VD_TMP/java.jvm:java.jvm" \
  --file "2:2:$VD_TMP/launch.txt" --file "5:5:$verify_jar" \
  --file "6:6:$VD_TMP/app.jar" --file "8:8:$VD_TMP/message.txt" > /dev/null || fail "vdpack"

home="$dir/jdk @17@ #2# %y%"
ln -s "$jdk" "$home"
temp="$VD_TMP/tmp @1@ %T%"
mkdir -p "$temp"
extra="$dir/lib @a@ %b%.jar"
cp "$VD_TMP/app.jar" "$extra"

export APP_OUT="$VD_TMP/app.out"
log="$VD_TMP/run.log"
run "$dir/setup" -vd:silent -vd:log "$log" -vd:tempdir "$temp" -vd:javahome "$home" \
  -cp:a "$extra" "%x% @y@ #z#" '50%% @@'
[ "$rc" == 42 ] || fail "exit code $rc, expected 42; log: $(cat "$log" 2>/dev/null)"

grep -qF "Found matching JVM at $home" "$log" || fail "the JDK was not verified: $(cat "$log")"
grep -qF "Invalid magic value" "$log" && fail "the verification class did not run: $(cat "$log")"

out=$(cat "$APP_OUT")
line() { grep -m1 "^$1=" <<<"$out" | cut -d= -f2-; }
expect_eq "$dir" "$(line vd.launcher.dir)" "LAUNCHER_DIR"
expect_eq "$dir/setup" "$(line vd.launcher.file)" "LAUNCHER_FILE"
expect_eq "$home" "$(line vd.jvm.home)" "JVM_HOME"
expect_eq "50% @x" "$(line vd.literal)" "the script's own doubled delimiters"
temp_dir=$(line vd.temp.dir)
case "$temp_dir" in
  "$temp"*) ;;
  *) fail "TEMP_DIR: [$temp_dir] is not inside [$temp]" ;;
esac
[ -d "$temp_dir" ] || fail "TEMP_DIR: [$temp_dir] is not the directory the launcher used"
class_path=$(line java.class.path)
case "$class_path" in
  "$temp"*/app.jar:"$extra") ;;
  *) fail "class path: [$class_path], expected the extracted app.jar in [$temp] and [$extra]" ;;
esac
expect_contains "$out" "[%x% @y@ #z#]" "an application argument"
expect_contains "$out" "[50%% @@]" "an application argument with doubled delimiters"
