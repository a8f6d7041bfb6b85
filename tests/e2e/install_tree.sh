# The installed tree scripts/build leaves in build/install, made here the same way from the
# builds under test (the native one, then the stubs of the two Windows builds) into a scratch
# prefix: every file in its place and nothing else, the executables stripped, and the installed
# vdpack packing with a stub named by platform from nothing but the tree.
source "$(dirname "$0")/lib.sh"

command -v cmake >/dev/null || skip "no cmake on PATH"
native=$(cd "$(dirname "$VD_LAUNCHER")/.." && pwd)
[ -f "$native/cmake_install.cmake" ] || skip "no install rules in $native"
for dir in "$VD_WIN64_DIR" "$VD_WIN32_DIR"; do
  [ -n "$dir" ] && [ -f "$dir/cmake_install.cmake" ] || skip "no Windows build: VD_WIN64_DIR=[$VD_WIN64_DIR] VD_WIN32_DIR=[$VD_WIN32_DIR]"
done
command -v readelf >/dev/null || skip "no readelf on PATH"

prefix="$VD_TMP/prefix"
install_build() {  # build-dir [cmake --install options...]
  local dir=$1
  shift
  run cmake --install "$dir" --prefix "$prefix" --strip "$@"
  expect_eq 0 "$rc" "cmake --install $dir $*"
}
install_build "$native"
install_build "$VD_WIN64_DIR" --component stubs
install_build "$VD_WIN32_DIR" --component stubs

# Exactly the layout vdpack looks in.
expect_eq "bin lib share" "$(cd "$prefix" && echo *)" "the prefix"
expect_eq "vdlauncher" "$(ls "$prefix/lib")" "lib"
expect_eq "vdlauncher" "$(ls "$prefix/share")" "share"
expect_eq "vdpack" "$(ls "$prefix/bin")" "bin"
expect_eq "vdjre
vdjre-win32.exe
vdjre-win64.exe
vdlauncher
vdlauncher-console-win32.exe
vdlauncher-console-win64.exe
vdlauncher-win32.exe
vdlauncher-win64.exe" "$(ls "$prefix/lib/vdlauncher")" "lib/vdlauncher"
shared="jvm"
[ -f "$VD_JAVA_DIR/Verify.jar" ] && shared="Verify.jar
jvm"
expect_eq "$shared" "$(ls "$prefix/share/vdlauncher")" "share/vdlauncher"
for system in linux windows; do
  expect_eq "$(cd "$VD_SOURCE_DIR/share/jvm/$system" && ls)" \
    "$(cd "$prefix/share/vdlauncher/jvm/$system" && ls)" "share/vdlauncher/jvm/$system"
done
if [ -f "$VD_JAVA_DIR/Verify.jar" ]; then
  cmp -s "$VD_JAVA_DIR/Verify.jar" "$prefix/share/vdlauncher/Verify.jar" ||
    fail "the installed Verify.jar is not the built one"
fi

# Stripped: no symbol table in the ELF files, none in the PE files (the COFF header counts
# no symbols), and every installed executable smaller than the built one it came from.
for file in bin/vdpack lib/vdlauncher/vdlauncher lib/vdlauncher/vdjre; do
  [[ $(readelf -S "$prefix/$file") == *.symtab* ]] && fail "$file is not stripped"
  [ -x "$prefix/$file" ] || fail "$file is not executable"
done
pe_symbols() {  # file: NumberOfSymbols of the COFF header
  local pe
  pe=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
  od -An -tu4 -j $((pe + 16)) -N 4 "$1" | tr -d ' '
}
for arch in win64 win32; do
  for stub in vdlauncher vdlauncher-console vdjre; do
    file="lib/vdlauncher/$stub-$arch.exe"
    expect_eq 0 "$(pe_symbols "$prefix/$file")" "symbols in $file"
  done
done
smaller() {  # installed built
  [ "$(stat -c %s "$1")" -lt "$(stat -c %s "$2")" ] || fail "$1 is not smaller than $2"
}
smaller "$prefix/lib/vdlauncher/vdlauncher" "$VD_LAUNCHER"
smaller "$prefix/lib/vdlauncher/vdlauncher-win64.exe" "$VD_WIN64_DIR/src/vdlauncher.exe"
smaller "$prefix/lib/vdlauncher/vdlauncher-console-win32.exe" "$VD_WIN32_DIR/src/vdlauncher-console.exe"
smaller "$prefix/lib/vdlauncher/vdjre-win32.exe" "$VD_WIN32_DIR/tools/vdjre/vdjre.exe"

# The installed vdpack finds a stub named by platform, the jvm files and Verify.jar beside it,
# with no other path given: the launcher it writes starts with the installed stub.
project="$VD_TMP/project"
mkdir -p "$project"
printf 'INSTRUCTIONS:\n  INITIALIZE_UI\n/:\n' > "$project/program.txt"
{
  printf 'STUB: win64\nOUT: app.exe\nFILES:\n  Instructions 0 program.txt\n'
  printf '  JvmFile 1 "%s"\n' "$prefix/share/vdlauncher/jvm/windows/java17.jvm"
  [ -f "$prefix/share/vdlauncher/Verify.jar" ] &&
    printf '  VerifyArchive 5 "%s"\n' "$prefix/share/vdlauncher/Verify.jar"
  printf '/:\n'
} > "$project/app.tag"
unset VDPACK_STUBS
run "$prefix/bin/vdpack" build "$project/app.tag"
expect_eq 0 "$rc" "vdpack build with STUB: win64"
stub="$prefix/lib/vdlauncher/vdlauncher-win64.exe"
cmp -s -n "$(stat -c %s "$stub")" "$stub" "$project/app.exe" ||
  fail "the packed launcher does not start with the installed vdlauncher-win64.exe"
run "$prefix/bin/vdpack" list "$project/app.exe"
expect_eq 0 "$rc" "vdpack list"
listing=$("$prefix/bin/vdpack" list "$project/app.exe")
expect_contains "$listing" "0 Instructions id=0 " "the program in the listing"
expect_contains "$listing" "1 JvmFile id=1 " "the jvm file in the listing"
expect_contains "$listing" "offset=$(stat -c %s "$stub") " "the first entry after the stub"
# scripts/build adds the Maven plugin to its tree (when Maven is there): a repository in
# Maven's layout holding the plugin of the project's version, its descriptor with the goal app.
VD_SOURCE_DIR=${VD_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
maven_repo=$VD_SOURCE_DIR/build/install/share/vdlauncher/maven
if [ -d "$maven_repo" ] && command -v unzip >/dev/null; then
  version=$(sed -n 's/^project(vdlauncher VERSION \([0-9.]*\).*/\1/p' "$VD_SOURCE_DIR/CMakeLists.txt")
  plugin=$maven_repo/org/vdlauncher/vdlauncher-maven-plugin
  for file in "$version/vdlauncher-maven-plugin-$version.jar" "$version/vdlauncher-maven-plugin-$version.pom" \
              maven-metadata.xml; do
    [ -f "$plugin/$file" ] || fail "no $file in $plugin"
  done
  descriptor=$(unzip -p "$plugin/$version/vdlauncher-maven-plugin-$version.jar" META-INF/maven/plugin.xml)
  expect_contains "$descriptor" "<goal>app</goal>" "the plugin's goal"
  expect_contains "$descriptor" "<version>$version</version>" "the plugin's version"
  expect_contains "$(cat "$plugin/$version/vdlauncher-maven-plugin-$version.pom")" \
    "<version>$version</version>" "the deployed pom's version"
else
  echo "no Maven plugin in $VD_SOURCE_DIR/build/install (scripts/build skips it without Maven)"
fi
echo "installed tree complete"
