# The Maven plugin: a project with a dependency from Debian's Maven repository (commons-lang3)
# makes its launchers in `mvn package`. The Linux launcher runs the application with the
# dependency on its class path and returns its exit code; the Windows launchers hold the jars.
# A wrong configuration (unknown target, no main class, no vdpack) fails the build with a
# message that says what is wrong. Everything comes from /usr/share/maven-repo (maven/settings.xml).
source "$(dirname "$0")/lib.sh"

need_jdk
command -v mvn >/dev/null || skip "no mvn on PATH (maven)"
debian_repo=/usr/share/maven-repo
for need in org/apache/commons/commons-lang3/3.12.0 org/apache/maven/plugin-tools/maven-plugin-annotations \
            org/apache/maven/plugins/maven-jar-plugin org/apache/maven/plugins/maven-deploy-plugin; do
  [ -d "$debian_repo/$need" ] || skip "no $debian_repo/$need (scripts/setup installs it)"
done
VD_SOURCE_DIR=${VD_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
settings=$VD_SOURCE_DIR/maven/settings.xml
# Maven's local repository stays in the build directory between runs: what Maven copies from
# Debian's repository is copied once.
local_repo="$(dirname "$VD_JAVA_DIR")/maven-repo"

# --- the plugin from the sources, in a plugin repository of the test's own ------------------
plugin_repo="$VD_TMP/plugin repo"
set +e
timeout 240 "$VD_SOURCE_DIR/maven/build-plugin" "$plugin_repo" "$local_repo" "$VD_TMP/plugin-build" \
  > "$VD_TMP/build-plugin.log" 2>&1
rc=$?
set -e
[ "$rc" = 0 ] || { cat "$VD_TMP/build-plugin.log" >&2; fail "maven/build-plugin: exit code $rc"; }
version=$(sed -n 's/^project(vdlauncher VERSION \([0-9.]*\).*/\1/p' "$VD_SOURCE_DIR/CMakeLists.txt")
deployed="$plugin_repo/org/vdlauncher/vdlauncher-maven-plugin/$version/vdlauncher-maven-plugin-$version"
[ -f "$deployed.jar" ] && [ -f "$deployed.pom" ] || fail "no plugin $version in $plugin_repo"
expect_contains "$(cat "$deployed.pom")" "<version>$version</version>" "the deployed pom's version"

# The stubs of the builds under test; the Windows launchers need the Windows builds.
stubs="$VD_TMP/stubs"
mkdir -p "$stubs"
cp "$VD_LAUNCHER" "$stubs/vdlauncher"
for arch in 64 32; do
  dir=$VD_WIN64_DIR
  [ "$arch" = 32 ] && dir=$VD_WIN32_DIR
  [ -n "$dir" ] && [ -f "$dir/src/vdlauncher-console.exe" ] &&
    cp "$dir/src/vdlauncher-console.exe" "$stubs/vdlauncher-console-win$arch.exe"
done
windows=no
[ -f "$stubs/vdlauncher-console-win64.exe" ] && [ -f "$stubs/vdlauncher-console-win32.exe" ] && windows=yes
export VDPACK_STUBS=$stubs

# --- the project ---------------------------------------------------------------------------
project="$VD_TMP/my project"
mkdir -p "$project/src/main/java/example"
cat > "$project/src/main/java/example/Shout.java" <<'JAVA'
package example;

import org.apache.commons.lang3.StringUtils;

public class Shout {
  public static void main(String[] args) {
    for (String arg : args)
      System.out.println(StringUtils.upperCase(arg) + System.getProperty("shout.end"));
    System.exit(args.length);
  }
}
JAVA

# pom PROJECT_VERSION PLUGIN_CONFIGURATION [JAR_PLUGIN_MAIN_CLASS]: the plugin bound by its
# default phase; plexus-utils, provided, must stay off the launchers' class path.
pom() {
  local jar_plugin=""
  [ -z "${3:-}" ] || jar_plugin="<plugin><artifactId>maven-jar-plugin</artifactId><version>3.3.0</version><configuration>
        <archive><manifest><mainClass>$3</mainClass></manifest></archive></configuration></plugin>"
  cat > "$project/pom.xml" <<XML
<project>
  <modelVersion>4.0.0</modelVersion>
  <groupId>example</groupId>
  <artifactId>shout</artifactId>
  <version>$1</version>
  <properties>
    <maven.compiler.release>8</maven.compiler.release>
    <project.build.sourceEncoding>UTF-8</project.build.sourceEncoding>
  </properties>
  <dependencies>
    <dependency>
      <groupId>org.apache.commons</groupId><artifactId>commons-lang3</artifactId><version>3.12.0</version>
    </dependency>
    <dependency>
      <groupId>org.codehaus.plexus</groupId><artifactId>plexus-utils</artifactId><version>3.4.2</version>
      <scope>provided</scope>
    </dependency>
  </dependencies>
  <pluginRepositories>
    <pluginRepository><id>vdlauncher</id><url>file://$plugin_repo</url></pluginRepository>
  </pluginRepositories>
  <build>
    <plugins>
      $jar_plugin
      <plugin>
        <groupId>org.vdlauncher</groupId>
        <artifactId>vdlauncher-maven-plugin</artifactId>
        <version>$version</version>
        <executions><execution><goals><goal>app</goal></goals></execution></executions>
        <configuration>$2</configuration>
      </plugin>
    </plugins>
  </build>
</project>
XML
}

# Runs `mvn package` in the project with the options given; $rc, the log in $log.
log=$VD_TMP/mvn.log
mvn_package() {
  set +e
  (cd "$project" && timeout 240 mvn -B -Dstyle.color=never -s "$settings" \
    -Dmaven.repo.local="$local_repo" "$@" package) > "$log" 2>&1
  rc=$?
  set -e
}

# --- packed in `mvn package`, vdpack named by the property ------------------------------------
# A version without leading digits writes no VERSION for the Windows launchers: this build does
# not need a vdpack that brands them.
targets="<targets><target>linux</target><target>win64</target><target>win32</target></targets>"
[ "$windows" = yes ] || { targets="<targets><target>linux</target></targets>";
  echo "skipped the Windows launchers: no console stubs in the Windows builds (VD_WIN64_DIR)"; }
pom dev-SNAPSHOT "<console>true</console><javaVersion>[11,)</javaVersion>
  <jvmOptions><jvmOption>-Dshout.end=!</jvmOption></jvmOptions>
  <arguments><argument>Ada Lovelace</argument></arguments>$targets" example.Shout
mvn_package -Dvdlauncher.vdpack="$VD_PACK"
[ "$rc" = 0 ] || { cat "$log" >&2; fail "mvn package: exit code $rc"; }
out="$project/target/vdlauncher"
app_jar="$project/target/shout-dev-SNAPSHOT.jar"
lang3="$local_repo/org/apache/commons/commons-lang3/3.12.0/commons-lang3-3.12.0.jar"
manifest=$(cat "$out/app.tag")
expect_contains "$manifest" "NAME: \"shout\"" "the name: the artifactId"
expect_contains "$manifest" "JAR: \"$app_jar\"" "the project's jar"
expect_contains "$manifest" "MAIN_CLASS: \"example.Shout\"" "the jar plugin's mainClass"
expect_contains "$manifest" "CLASS_PATH:
  \"$lang3\"
/:" "the runtime dependencies, the provided one left out"
! grep -q '^VERSION:' <<<"$manifest" || fail "a VERSION from the version dev-SNAPSHOT: $manifest"
expect_contains "$(cat "$log")" "$out/linux/shout" "vdpack's output in Maven's log"

launcher="$out/linux/shout"
[ -x "$launcher" ] || fail "no $launcher"
cd "$VD_TMP"
run "$launcher" "Grace Hopper" </dev/null >"$VD_TMP/out.txt" 2>"$VD_TMP/err.txt"
expect_eq 2 "$rc" "the application's exit code (two arguments)"
expect_eq "ADA LOVELACE!
GRACE HOPPER!" "$(cat "$VD_TMP/out.txt")" "the application's output, through commons-lang3"

if [ "$windows" = yes ]; then
  for arch in win64 win32; do
    exe="$out/$arch/shout.exe"
    expect_eq MZ "$(head -c 2 "$exe")" "the $arch launcher"
    listing=$("$VD_PACK" list "$exe")
    expect_contains "$listing" "name=commons-lang3-3.12.0.jar" "$arch: the dependency"
    expect_contains "$listing" "name=shout-dev-SNAPSHOT.jar" "$arch: the application jar"
    [[ "$listing" != *plexus-utils* ]] || fail "$arch: the provided dependency was embedded"
  done
fi

# --- vdpack found on PATH; the main class from the plugin's configuration --------------------
rm -rf "$out"
pom dev-SNAPSHOT "<name>loud</name><mainClass>example.Shout</mainClass><console>true</console>
  <jvmOptions><jvmOption>-Dshout.end=?</jvmOption></jvmOptions><targets><target>linux</target></targets>"
PATH="$(dirname "$VD_PACK"):$PATH" mvn_package
[ "$rc" = 0 ] || { cat "$log" >&2; fail "mvn package with vdpack on PATH: exit code $rc"; }
run "$out/linux/loud" hi </dev/null >"$VD_TMP/out.txt" 2>"$VD_TMP/err.txt"
expect_eq 1 "$rc" "loud's exit code"
expect_eq "HI?" "$(cat "$VD_TMP/out.txt")" "loud's output"
[ ! -e "$out/win64" ] || fail "a win64 launcher though targets names linux only"

# --- wrong configurations: the build fails and says why -----------------------------------------
# configuration | what the log must hold
while IFS='|' read -r configuration message; do
  pom dev-SNAPSHOT "$configuration"
  mvn_package -Dvdlauncher.vdpack="$VD_PACK"
  [ "$rc" != 0 ] || fail "[$configuration] built"
  expect_contains "$(cat "$log")" "BUILD FAILURE" "[$configuration]"
  expect_contains "$(cat "$log")" "$message" "[$configuration]: the message"
done <<EOF
<mainClass>example.Shout</mainClass><targets><target>linux</target><target>macos</target></targets>|app.tag:9: unknown target "macos" (TARGETS names linux, win64 and win32)
<targets><target>linux</target></targets>|vdlauncher: no main class: shout-dev-SNAPSHOT.jar names no Main-Class in its manifest; set <mainClass>
<mainClass>example.Shout</mainClass><product>two&#10;lines</product>|the value of PRODUCT holds a line break
EOF

pom dev-SNAPSHOT "<mainClass>example.Shout</mainClass>"
mvn_package -Dvdlauncher.vdpack="$VD_TMP/no/vdpack"
[ "$rc" != 0 ] || fail "built without vdpack"
expect_contains "$(cat "$log")" "no vdpack program at $VD_TMP/no/vdpack" "a missing vdpack"
if ! PATH="$jdk/bin:/usr/bin:/bin" command -v vdpack >/dev/null; then
  PATH="$jdk/bin:/usr/bin:/bin" mvn_package
  [ "$rc" != 0 ] || fail "built without vdpack on PATH"
  expect_contains "$(cat "$log")" "put vdpack on PATH; looked in PATH: $jdk/bin:/usr/bin:/bin" \
    "where the plugin looked for vdpack"
fi

# --- the Windows launchers' details: written into the manifest as given ------------------------
# Whether vdpack takes them is vdpack's own test; here the manifest the plugin writes.
pom 1.4.2-SNAPSHOT "<mainClass>example.Shout</mainClass><targets><target>linux</target></targets>
  <product>Shout</product><company>\"Loud\" Ltd</company><description>Shouts</description>
  <copyright>(c) 2026 Loud</copyright>"
mvn_package -Dvdlauncher.vdpack="$VD_PACK"
manifest=$(cat "$out/app.tag")
expect_contains "$manifest" 'VERSION: "1.4.2"' "the version made numeric"
expect_contains "$manifest" 'PRODUCT: "Shout"' "the product"
expect_contains "$manifest" 'COMPANY: """Loud"" Ltd"' "the company, its quotes doubled"
expect_contains "$manifest" 'DESCRIPTION: "Shouts"' "the description"
expect_contains "$manifest" 'COPYRIGHT: "(c) 2026 Loud"' "the copyright"
if [ "$rc" != 0 ]; then
  expect_contains "$(cat "$log")" "unknown tag VERSION" "the only excuse for failing: a vdpack without branding"
  echo "vdpack does not take the branding keys yet: only the manifest was checked"
fi
echo "the Maven plugin made its launchers"
