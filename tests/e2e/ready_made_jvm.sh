# The ready-made jvm files of share/jvm: each loads through the launcher's own parser, each of
# their hints is followed to a JVM of the right version (and only of that version), and the
# file for this machine's JDK finds it where the distribution put it, under /usr/lib/jvm.
# Under Wine, the Windows files' registry hints find a JVM through the values the vendors'
# installers write, and their path hints find one on another drive. The range file for Java 17
# or newer passes over an older Java in the vendors' version keys and folders, and takes the
# newest of several fitting folders.
source "$(dirname "$0")/lib.sh"

share="$VD_SOURCE_DIR/share/jvm"
verify_jar="$VD_JAVA_DIR/Verify.jar"
[ -f "$verify_jar" ] || skip "no $verify_jar"
versions=(11 17 21)

# The values of a block tag of a jvm file, one a line.
block_values() {  # file tag
  tr -d '\r' < "$1" | sed -n "/^$2:\$/,/^\/:\$/p" | sed '1d;$d'
}

# The tests' launcher: its drives are the directories VD_TEST_DRIVE_ROOTS names, so that a path
# hint starting at the root is tried on the test's own trees.
scan_launcher="$(dirname "$VD_LAUNCHER")/vdlauncher-drive-roots"
[ -x "$scan_launcher" ] || fail "no $scan_launcher (cmake/DriveRootsLauncher.cmake builds it)"

# The environment of a launcher that is to find no Java through the range files' hints for
# JAVA_HOME and PATH (the launcher itself needs no PATH).
mkdir -p "$VD_TMP/nopath"
no_java_env=(-u JAVA_HOME "PATH=$VD_TMP/nopath")
search_env=("${no_java_env[@]}")

# Runs an input-file action of a native launcher ($scan_launcher unless $native_launcher is
# set) in $search_env; $out holds its output, $rc its exit code.
native_search() {  # jvm-file [action]
  printf '%s\n' "ACTION: ${2:-SEARCH}" "JVM: $1" "VERIFY_CLASSPATH: $verify_jar" \
    "VERIFY_CLASS_NAME: Verify" "LOGFILE: $VD_TMP/native.log" > "$VD_TMP/search.in"
  rm -f "$VD_TMP/native.log"
  set +e
  out=$(timeout 120 env "${search_env[@]}" "${native_launcher:-$scan_launcher}" -vd:silent \
        -vd:in "$VD_TMP/search.in" 2> "$VD_TMP/err")
  rc=$?
  set -e
}

# A stand-in JVM home whose bin/java passes verification as Java $2.
posix_jvm() {  # home version
  mkdir -p "$1/bin"
  printf '#!/bin/sh\necho 1739021872\necho %s\n' "$2" > "$1/bin/java"
  chmod +x "$1/bin/java"
}

# --- every file parses; the Windows ones find nothing here ------------------------------------
mkdir -p "$VD_TMP/empty"
for file in "$share"/windows/*.jvm "$share"/linux/*.jvm; do
  VD_TEST_DRIVE_ROOTS="$VD_TMP/empty" native_search "$file"
  expect_eq 0 "$rc" "$(basename "$(dirname "$file")")/$(basename "$file") loads: $(cat "$VD_TMP/err")"
  expect_eq 0 "$out" "$file finds nothing on an empty drive"
done
for version in "${versions[@]}"; do
  for os in windows linux; do
    [ -f "$share/$os/java$version.jvm" ] || fail "no $os/java$version.jvm"
    expect_eq "java.specification.version=$version" \
      "$(tr -d '\r' < "$share/$os/java$version.jvm" | sed -n 's/^JVM_PROPERTIES: *//p')" \
      "$os/java$version.jvm checks the version"
  done
done

# The range files: "java$feature-or-newer.jvm" accepts java.specification.version from $lowest
# on ("1.8" for Java 8); a stand-in reporting $below is turned down.
range_files=("8 1.8 1.7" "11 11 10" "17 17 16" "21 21 20")
for entry in "${range_files[@]}"; do
  read -r feature lowest below <<<"$entry"
  for os in windows linux; do
    file="$share/$os/java$feature-or-newer.jvm"
    [ -f "$file" ] || fail "no $os/java$feature-or-newer.jvm"
    expect_eq "java.specification.version=[$lowest,)" \
      "$(tr -d '\r' < "$file" | sed -n 's/^JVM_PROPERTIES: *//p')" "$os/$(basename "$file") range"
  done
done

# --- each Linux path hint, on a drive of its own: the right version only ----------------------
for version in "${versions[@]}"; do
  file="$share/linux/java$version.jvm"
  other=$([ "$version" = 17 ] && echo 21 || echo 17)
  rejected=
  while IFS= read -r hint; do
    drive="$VD_TMP/drive$version"
    rm -rf "$drive"
    if [ -z "${rejected:-}" ]; then  # once per file: another version is not taken
      posix_jvm "$drive$hint" "$other"
      VD_TEST_DRIVE_ROOTS=$drive native_search "$file"
      expect_eq 0 "$out" "java$version.jvm rejects Java $other at $hint"
      rejected=1
    fi
    posix_jvm "$drive$hint" "$version"
    VD_TEST_DRIVE_ROOTS=$drive native_search "$file"
    expect_eq "1" "$(head -1 <<<"$out")" "java$version.jvm hint $hint: $out"
    expect_eq "$drive$hint" "$(sed -n 2p <<<"$out")" "java$version.jvm home by $hint"
    rm -f "$(sed -n 3p <<<"$out")"
  done < <(block_values "$file" PATH_HINT)
done

# --- each hint of the Linux range files, on a drive of its own --------------------------------
# A wildcard hint takes the newest name first: "jdk-99" reports a version below the range and
# is turned down, then "jdk-$lowest" is taken. JAVA_HOME and the java on PATH (through a link,
# whose target's home counts) are found when they lie in the range and passed over otherwise.
for entry in "${range_files[@]}"; do
  read -r feature lowest below <<<"$entry"
  file="$share/linux/java$feature-or-newer.jvm"
  name=$(basename "$file")
  drive="$VD_TMP/range$feature"
  while IFS= read -r hint; do
    rm -rf "$drive"
    mkdir -p "$drive"
    case "$hint" in
      '#JAVA_HOME#')  # a path from the root: tried on the test drive
        posix_jvm "$drive/low" "$below"
        search_env=("JAVA_HOME=/low" "PATH=$VD_TMP/nopath")
        VD_TEST_DRIVE_ROOTS=$drive native_search "$file"
        expect_eq 0 "$out" "$name passes over JAVA_HOME of Java $below"
        posix_jvm "$drive/jh" "$lowest"
        search_env=("JAVA_HOME=/jh" "PATH=$VD_TMP/nopath")
        expected="$drive/jh" ;;
      '<PATH>')
        posix_jvm "$drive/low" "$below"
        search_env=(-u JAVA_HOME "PATH=$drive/low/bin")
        VD_TEST_DRIVE_ROOTS=$drive native_search "$file"
        expect_eq 0 "$out" "$name passes over the java on PATH of Java $below"
        posix_jvm "$drive/pj" "$lowest"
        mkdir -p "$drive/links"
        ln -s "$drive/pj/bin/java" "$drive/links/java"
        search_env=(-u JAVA_HOME "PATH=$VD_TMP/nopath:$drive/links")
        expected="$drive/pj" ;;
      /*/\*)
        parent=${hint%/\*}
        posix_jvm "$drive$parent/jdk-99" "$below"
        posix_jvm "$drive$parent/jdk-$lowest" "$lowest"
        search_env=("${no_java_env[@]}")
        expected="$drive$parent/jdk-$lowest" ;;
      *) fail "$name: no check for the hint $hint" ;;
    esac
    VD_TEST_DRIVE_ROOTS=$drive native_search "$file"
    expect_eq "1" "$(head -1 <<<"$out")" "$name hint $hint: $out"
    expect_eq "$expected" "$(sed -n 2p <<<"$out")" "$name home by $hint"
    rm -f "$(sed -n 3p <<<"$out")"
  done < <(block_values "$file" PATH_HINT)
done
search_env=("${no_java_env[@]}")

# --- this machine's JDK, found where its package put it ---------------------------------------
# By the shipped launcher, which takes no drives from the environment: the variable that points
# the tests' launcher at an empty drive changes nothing here.
if command -v java >/dev/null; then
  jdk=$(dirname "$(dirname "$(readlink -f "$(command -v java)")")")
  version=$(java -XshowSettings:properties -version 2>&1 |
            sed -n 's/^ *java.specification.version = //p')
  file="$share/linux/java$version.jvm"
  if [[ "$jdk" == /usr/lib/jvm/* ]] && [ -f "$file" ]; then
    VD_TEST_DRIVE_ROOTS="$VD_TMP/empty" native_launcher=$VD_LAUNCHER native_search "$file"
    expect_eq 1 "$(head -1 <<<"$out")" "java$version.jvm finds the machine's JDK: $out"
    expect_eq "$jdk" "$(readlink -f "$(sed -n 2p <<<"$out")")" "the machine's JDK home"
    rm -f "$(sed -n 3p <<<"$out")"
    grep -qF "Found matching JVM at /usr/lib/jvm/" "$VD_TMP/native.log" || fail "not by a hint"
  else
    echo "no check of the machine's JDK: $jdk, Java $version"
  fi
fi

# --- the range files find this machine's JDKs through a packed launcher -----------------------
# The launcher finds a JVM with one range file and launches the verification class on it; the
# log tells which JVM it found. Here Java 17 is the default java and Temurin 25 lies in
# /usr/lib/jvm beside it.
if command -v java >/dev/null; then
  jdk=$(dirname "$(dirname "$(readlink -f "$(command -v java)")")")
  jdk_version=$(java -XshowSettings:properties -version 2>&1 |
                sed -n 's/^ *java.specification.version = //p')
  newest=/usr/lib/jvm/temurin-25-jdk-amd64
  cp "$(dirname "$0")/find_and_launch.tag" "$VD_TMP/instructions.txt"
  printf '%s\n' 'DESC: The verification class as the application' \
    'COMMAND: """@JVM_HOME@/@JVM_EXE@"" %CP%(""""""%APPLICATION_ARCHIVE%()"""""") Verify java.home "' \
    > "$VD_TMP/launch.txt"
  echo "MESSAGE: No Java was found." > "$VD_TMP/message.txt"
  # Packs a launcher with one jvm file and runs it in the environment given after the file;
  # $rc is its exit code, $VD_TMP/packed.log its log.
  packed_run() {  # jvm-file env...
    local jvm=$1
    shift
    "$VD_PACK" build --stub "$VD_LAUNCHER" --out "$VD_TMP/packed" \
      --file "0:0:$VD_TMP/instructions.txt" --file "1:1:$jvm:java.jvm" \
      --file "2:2:$VD_TMP/launch.txt" --file "5:5:$verify_jar" --file "6:6:$verify_jar:app.jar" \
      --file "8:8:$VD_TMP/message.txt" > /dev/null || fail "vdpack with $jvm"
    rm -f "$VD_TMP/packed.log"
    set +e
    timeout 120 env "$@" "$VD_TMP/packed" -vd:silent -vd:log "$VD_TMP/packed.log" \
      > /dev/null 2>&1
    rc=$?
    set -e
  }
  found_in_log() { sed -n 's/^Found matching JVM at //p' "$VD_TMP/packed.log" | tail -1; }
  if [ "$jdk_version" = 17 ] && [[ "$jdk" == /usr/lib/jvm/* ]]; then
    packed_run "$share/linux/java17-or-newer.jvm" -u JAVA_HOME "PATH=$PATH"
    expect_eq 0 "$rc" "java17-or-newer.jvm: the packed launcher runs Java 17 from PATH"
    expect_eq "$jdk" "$(found_in_log)" "java17-or-newer.jvm takes the java on PATH"
    packed_run "$share/linux/java11-or-newer.jvm" "JAVA_HOME=$jdk" "PATH=$VD_TMP/nopath"
    expect_eq 0 "$rc" "java11-or-newer.jvm runs JAVA_HOME's Java"
    expect_eq "$jdk" "$(found_in_log)" "java11-or-newer.jvm takes JAVA_HOME"
    if [ -x "$newest/bin/java" ]; then
      # Java 17 (JAVA_HOME, PATH) lies below the range: the wildcard hint finds Temurin 25.
      packed_run "$share/linux/java21-or-newer.jvm" "JAVA_HOME=$jdk" "PATH=$PATH"
      expect_eq 0 "$rc" "java21-or-newer.jvm: the packed launcher runs Java 25"
      expect_eq "$newest" "$(found_in_log)" "java21-or-newer.jvm finds $newest by /usr/lib/jvm/*"
      grep -qF "Checking path hint $newest" "$VD_TMP/packed.log" || fail "not by the wildcard hint"
      # Without JAVA_HOME and PATH, the newest of /usr/lib/jvm comes first.
      packed_run "$share/linux/java8-or-newer.jvm" "${no_java_env[@]}"
      expect_eq 0 "$rc" "java8-or-newer.jvm: the packed launcher runs a Java"
      expect_eq "$newest" "$(found_in_log)" "java8-or-newer.jvm tries the newest JDK first"
    else
      echo "no check of $newest: not installed"
    fi
    # A range this machine cannot meet: every JDK is verified and turned down.
    sed 's/^JVM_PROPERTIES: .*/JVM_PROPERTIES: java.specification.version=[30,)/' \
      "$share/linux/java17-or-newer.jvm" > "$VD_TMP/java30.jvm"
    packed_run "$VD_TMP/java30.jvm" "JAVA_HOME=$jdk" "PATH=$PATH"
    expect_eq 255 "$rc" "[30,): no JVM, so no launch"
    [ -z "$(found_in_log)" ] || fail "[30,) found $(found_in_log)"
    grep -qF "Checking path hint $jdk" "$VD_TMP/packed.log" || fail "[30,) did not try $jdk"
  else
    echo "no check of the range files with the machine's JDK: $jdk, Java $jdk_version"
  fi
fi

have_wine || { echo "ready_made_jvm: native checks passed; skipped the Wine part: $(no_wine_reason)"; exit 0; }

# --- Windows files under Wine: a copy of the prefix, D: a drive of the test's own -------------
support="$VD_WIN64_DIR/tests/support"
launcher="$VD_WIN64_DIR/src/vdlauncher.exe"
prefix="$VD_TMP/prefix"
scan="$VD_TMP/scan"
cp -a "$VD_WINEPREFIX" "$prefix"
VD_WINEPREFIX=$prefix
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$VD_TMP"' EXIT
mkdir -p "$scan"
ln -sfn "$scan" "$prefix/dosdevices/d:"
cp "$verify_jar" "$VD_TMP/Verify.jar"
# The registry view of the x86_64 launcher: where 32-bit Wine is installed, a bare "wine reg"
# may write HKLM\SOFTWARE through the 32-bit view, which the launcher does not read.
reg() { WINEPREFIX="$prefix" WINEDEBUG=-all timeout 60 wine reg "$@" /reg:64 >/dev/null 2>&1; }

win_jvm() {  # host-home version
  mkdir -p "$1/bin"
  cp "$support/fake_java.exe" "$1/bin/java.exe"
  printf 'java.specification.version=%s\n' "$2" > "$1/bin/java.properties"
}
wine_search() {  # jvm-file
  printf '%s\r\n' "ACTION: SEARCH" "JVM: $(winpath "$1")" \
    "VERIFY_CLASSPATH: $(winpath "$VD_TMP/Verify.jar")" "VERIFY_CLASS_NAME: Verify" \
    > "$VD_TMP/wine.in"
  run wine_run "$launcher" -vd:silent -vd:in "$(winpath "$VD_TMP/wine.in")"
}
search_out() {  # jvm-file → $out
  out=$(wine_search "$1" | tr -d '\r')
}

for version in "${versions[@]}"; do
  file="$share/windows/java$version.jvm"
  other=$([ "$version" = 17 ] && echo 21 || echo 17)
  # Registry: each hint's value names the home; the key is removed again after the search.
  while IFS= read -r hint; do
    hint=${hint#\\}
    key=${hint%\\*} value=${hint##*\\}
    home="$VD_TMP/reg$version"
    rm -rf "$home"
    win_jvm "$home" "$other"
    reg add "$key" /v "$value" /d "$(winpath "$home")" /f || fail "reg add $key"
    search_out "$file"
    expect_eq 0 "$out" "java$version.jvm rejects Java $other through $hint"
    win_jvm "$home" "$version"
    search_out "$file"
    reg delete "$key" /v "$value" /f || true
    expect_eq 1 "$(head -1 <<<"$out")" "java$version.jvm registry hint $hint: $out"
    expect_eq "$(winpath "$home")" "$(sed -n 2p <<<"$out")" "home through $hint"
  done < <(block_values "$file" PLATFORM_HINT)
  # Path hints: tried on every drive, here found on D:.
  while IFS= read -r hint; do
    rm -rf "${scan:?}"/*
    win_jvm "$scan${hint//\\//}" "$version"
    search_out "$file"
    expect_eq 1 "$(head -1 <<<"$out")" "java$version.jvm path hint $hint: $out"
    expect_eq "D:$hint" "$(sed -n 2p <<<"$out")" "home by path hint $hint"
  done < <(block_values "$file" PATH_HINT | tr -d '\r')
done

# --- the range file for Java 17 or newer: version keys and versioned folders -------------------
# Each wildcard hint meets an older Java beside two that fit: the older one is rejected by the
# range, and of the two, the newer is taken (folders are tried newest first).
file="$share/windows/java17-or-newer.jvm"
expect_found() {  # home what
  search_out "$file"
  expect_eq 1 "$(head -1 <<<"$out")" "$2: $out"
  expect_eq "$1" "$(sed -n 2p <<<"$out")" "$2: the home"
}
while IFS= read -r hint; do
  hint=${hint#\\}
  key=${hint%\\*} value=${hint##*\\}
  if [[ "$key" == *'*'* ]]; then
    win_jvm "$VD_TMP/reg11" 11
    win_jvm "$VD_TMP/reg21" 21
    reg add "${key/\*/11.0.2}" /v "$value" /d "$(winpath "$VD_TMP/reg11")" /f || fail "reg add $key"
    reg add "${key/\*/21.0.1}" /v "$value" /d "$(winpath "$VD_TMP/reg21")" /f || fail "reg add $key"
    expect_found "$(winpath "$VD_TMP/reg21")" "java17-or-newer.jvm registry hint $hint"
    reg delete "${key/\*/11.0.2}" /f || true
    reg delete "${key/\*/21.0.1}" /f || true
  else
    win_jvm "$VD_TMP/reg21" 21
    reg add "$key" /v "$value" /d "$(winpath "$VD_TMP/reg21")" /f || fail "reg add $key"
    expect_found "$(winpath "$VD_TMP/reg21")" "java17-or-newer.jvm registry hint $hint"
    reg delete "$key" /v "$value" /f || true
  fi
done < <(block_values "$file" PLATFORM_HINT)
while IFS= read -r hint; do
  rm -rf "${scan:?}"/*
  case "$hint" in
    *'\*')
      folder="$scan${hint%\\*}"
      folder=${folder//\\//}
      win_jvm "$folder/jdk-11.0.2" 11
      win_jvm "$folder/jdk-17.0.9" 17
      win_jvm "$folder/jdk-21.0.1" 21
      expect_found "D:${hint%\*}jdk-21.0.1" "java17-or-newer.jvm path hint $hint"
      ;;
    '#JAVA_HOME#')
      win_jvm "$scan/java home" 17
      JAVA_HOME='D:\java home' expect_found 'D:\java home' "java17-or-newer.jvm: JAVA_HOME"
      ;;
    '<PATH>')
      win_jvm "$scan/on path" 21
      WINEPATH='D:\on path\bin' expect_found 'D:\on path' "java17-or-newer.jvm: the java on PATH"
      ;;
    *) fail "java17-or-newer.jvm: a path hint this test does not know: $hint" ;;
  esac
done < <(block_values "$file" PATH_HINT | tr -d '\r')

echo "ready_made_jvm: all checks passed"
