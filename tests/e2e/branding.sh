# A Windows launcher branded with the application's icon, version and name (x86_64; the i686
# launcher in branding_i686.sh): wrestool lists and extracts the new resources, the icon images
# are the .ico's own, every language's texts carry the product name; values vdpack cannot use
# are refused and write nothing. Under Wine the system reads the version information and the
# icon (version_info_probe), and the branded GUI and console launchers run their program and
# extract their files, also once signed with osslsigncode.
source "$(dirname "$0")/lib.sh"

[ -n "$VD_WIN_DIR" ] && [ -f "$VD_WIN_DIR/src/vdlauncher.exe" ] || skip "$(no_wine_reason)"
for tool in wrestool icotool convert osslsigncode openssl iconv; do
  command -v $tool >/dev/null || skip "no $tool (scripts/setup installs icoutils, imagemagick, osslsigncode)"
done

dir="$VD_TMP/brand"
mkdir -p "$dir/jdk/bin" "$dir/bad"
cd "$dir"
gui_stub="$VD_WIN_DIR/src/vdlauncher.exe"
console_stub="$VD_WIN_DIR/src/vdlauncher-console.exe"
product="Acme Ledger"
copyright="© 2026 Acme Corp"

# Three images: two bitmaps and a PNG, as icon editors write them.
convert -size 16x16 xc:'#c03020' i16.png
convert -size 32x32 gradient:'#2040c0-#20c040' i32.png
convert -size 48x48 gradient:yellow-green i48.png
icotool -c -o app.ico i16.png i32.png -r i48.png || fail "icotool"

# The program launches a stand-in java.exe whose exit code comes from FAKE_JAVA_EXIT.
printf 'java.version=1.8.0_99\n' > jdk/bin/java.properties
cp "$VD_WIN_DIR/tests/support/fake_java.exe" jdk/bin/java.exe 2>/dev/null || true
printf 'DESC: Stand-in\nJVM_HOME: %s\nJVM_EXE: bin\\java.exe\n' "$(winpath "$dir/jdk")" > app.jvm
printf 'COMMAND: """@JVM_HOME@\\@JVM_EXE@"" Main "\n' > launch.txt
printf 'INSTRUCTIONS:\nINITIALIZE_UI\nLAUNCH "%s" 0\n/:\n' "$(winpath "$dir/app.jvm")" > program.txt
head -c 50000 /dev/urandom > payload.bin

brand() {  # stub out [more options]
  local stub=$1 out=$2
  shift 2
  "$VD_PACK" build --stub "$stub" --out "$out" --file Instructions:0:program.txt \
    --file LaunchScriptFile:2:launch.txt --file ClassPathArchive:3:payload.bin \
    --icon app.ico --version 1.2.3 --product "$product" --company "Acme Corp" \
    --description "Ledger for small shops" --copyright "$copyright" "$@"
}

stub_sum=$(sha256sum < "$gui_stub")
brand "$gui_stub" ledger.exe || fail "vdpack build with branding"
brand "$console_stub" ledger-console.exe || fail "vdpack build of the console launcher"
expect_eq "$stub_sum" "$(sha256sum < "$gui_stub")" "the stub on disk"
"$VD_PACK" build --stub "$gui_stub" --out plain.exe --file Instructions:0:program.txt \
  --file LaunchScriptFile:2:launch.txt --file ClassPathArchive:3:payload.bin || fail "vdpack build"
expect_eq "$("$VD_PACK" list plain.exe | sed 's/ offset=[0-9]*//')" \
  "$("$VD_PACK" list ledger.exe | sed 's/ offset=[0-9]*//')" "the branded launcher's archive"

# --- wrestool ----------------------------------------------------------------------------------

listing=$(wrestool -l ledger.exe) || fail "wrestool -l"
expect_contains "$listing" "--type=14 --name=102 " "wrestool: the icon group"
expect_contains "$listing" "--type=16 --name=1 " "wrestool: the version information"
expect_eq 1 "$(grep -c -- '--type=16 ' <<<"$listing")" "one version resource"

le16() { od -An -tu2 -j "$2" -N 2 "$1" | tr -d ' '; }
le32() { od -An -tu4 -j "$2" -N 4 "$1" | tr -d ' '; }

# Every image of the group is the .ico's image at the same place, byte for byte.
wrestool -x --raw --type=14 --name=102 ledger.exe > group.bin || fail "wrestool -x group 102"
count=$(le16 app.ico 4)
expect_eq "$count" "$(le16 group.bin 4)" "images in the icon group"
for ((i = 0; i < count; i++)); do
  id=$(le16 group.bin $((6 + 14 * i + 12)))
  size=$(le32 app.ico $((6 + 16 * i + 8)))
  offset=$(le32 app.ico $((6 + 16 * i + 12)))
  wrestool -x --raw --type=3 --name="$id" ledger.exe > image.bin || fail "wrestool -x icon $id"
  tail -c +$((offset + 1)) app.ico | head -c "$size" > expected.bin
  cmp -s expected.bin image.bin || fail "icon image $((i + 1)) (resource $id) differs from the .ico's"
  expect_eq "$size" "$(le32 group.bin $((6 + 14 * i + 8)))" "image $((i + 1))'s size in the group"
done
# wrestool puts the group back together as an icon file: icotool reads the same images.
wrestool -x --type=14 --name=102 ledger.exe > extracted.ico
expect_eq "$(icotool -l app.ico)" "$(icotool -l extracted.ico)" "icotool on the extracted icon"

# A text of the version information: the line after its key, the resource read as UTF-16.
version_text() {  # exe key
  wrestool -x --raw --type=16 "$1" | iconv -f UTF-16LE -t UTF-8 | tr '\0' '\n' |
    awk -v key="$2" 'found && length($0) { print; exit } substr($0, length($0) - length(key) + 1) == key { found = 1 }'
}
for pair in "ProductName=$product" "CompanyName=Acme Corp" "FileDescription=Ledger for small shops" \
            "LegalCopyright=$copyright" "OriginalFilename=ledger.exe" "InternalName=ledger" \
            "FileVersion=1.2.3" "ProductVersion=1.2.3"; do
  expect_eq "${pair#*=}" "$(version_text ledger.exe "${pair%%=*}")" "version text ${pair%%=*}"
done
expect_eq "ledger-console.exe" "$(version_text ledger-console.exe OriginalFilename)" \
  "the console launcher's OriginalFilename"

# Every language's strings 105 (block 7) and 31 (block 2) name the product; no text keeps the
# stock name.
block_text() { wrestool -x --raw --type=6 --name="$2" --language="$3" "$1" | iconv -f UTF-16LE -t UTF-8; }
languages=$(wrestool -l --type=6 --name=7 ledger.exe | sed 's/.*--language=\([0-9]*\) .*/\1/')
expect_eq 29 "$(wc -l <<<"$languages")" "string tables"
for language in $languages; do
  grep -qaF "$product" <(block_text ledger.exe 7 "$language") || fail "language $language: string 105"
  grep -qaF "$product" <(block_text ledger.exe 2 "$language") || fail "language $language: string 31"
done
for exe in ledger.exe ledger-console.exe; do
  if wrestool -x --raw --type=6 "$exe" | iconv -f UTF-16LE -t UTF-8 | grep -qa "Vandrel Wizard"; then
    fail "$exe: a string table still names Vandrel Wizard"
  fi
done
grep -qaF "Initializing %1!s!..." <(block_text ledger.exe 1 1033) || fail "the English status text"

# --- values vdpack cannot use ------------------------------------------------------------------

printf '\0\0\1\0\0\0' > bad/empty.ico
refused() {  # what expected-message option value
  local what=$1 expected=$2
  shift 2
  run "$VD_PACK" build --stub "$gui_stub" --out bad/out.exe --file Instructions:0:program.txt "$@"
  expect_eq 2 "$rc" "$what: exit status"
  expect_contains "$("$VD_PACK" build --stub "$gui_stub" --out bad/out.exe \
    --file Instructions:0:program.txt "$@" 2>&1)" "$expected" "$what: message"
  [ -z "$(ls bad | grep -v empty.ico)" ] || fail "$what: left $(ls bad)"
}
refused "not an icon" "vdpack: --icon \"i16.png\" cannot be used: i16.png is not an icon file (.ico)" \
  --icon i16.png
refused "an icon without images" "bad/empty.ico is an icon file with no images" --icon bad/empty.ico
refused "a version with letters" "vdpack: --version \"1.2b\" is not 1 to 4 numbers" --version 1.2b
refused "a version of five parts" "vdpack: --version \"1.2.3.4.5\" is not 1 to 4 numbers" \
  --version 1.2.3.4.5
refused "a long product name" "is 41 characters long; at most 40 fit" \
  --product "Acme Ledger for Small and Medium Shops XL"
if native_parts; then
  run "$VD_PACK" build --stub "$VD_LAUNCHER" --out bad/out --file Instructions:0:program.txt \
    --product "$product"
  expect_eq 2 "$rc" "branding a Linux launcher: exit status"
  [ ! -e bad/out ] || fail "branding a Linux launcher wrote a file"
fi

# --- vdpack app: the keys brand the Windows launchers, not the Linux one --------------------------

win=$([ "$VD_WIN_ARCH" = i686 ] && echo win32 || echo win64)
mkdir -p stubs
ln -s "$gui_stub" "stubs/vdlauncher-$win.exe"
ln -s "$VD_LAUNCHER" stubs/vdlauncher
cat > app.tag <<TAG
NAME: ledger
JAR: payload.bin
MAIN_CLASS: acme.Ledger
CLASS_PATH: launch.txt
TARGETS: linux $win
ICON: app.ico
VERSION: 4.5
PRODUCT: $product
TAG
VDPACK_STUBS="$dir/stubs" "$VD_PACK" app app.tag > /dev/null || fail "vdpack app with branding keys"
expect_eq "$product" "$(version_text "dist/$win/ledger.exe" ProductName)" "vdpack app: ProductName"
expect_eq "4.5" "$(version_text "dist/$win/ledger.exe" FileVersion)" "vdpack app: FileVersion"
cmp -s "$VD_LAUNCHER" <(head -c "$(stat -c %s "$VD_LAUNCHER")" dist/linux/ledger) \
  || fail "vdpack app changed the Linux launcher"
echo 'ICON: program.txt' >> app.tag
VDPACK_STUBS="$dir/stubs" run "$VD_PACK" app app.tag
expect_eq 2 "$rc" "vdpack app with an ICON that is no icon"
expect_contains "$(VDPACK_STUBS="$dir/stubs" "$VD_PACK" app app.tag 2>&1)" \
  "app.tag:9: ICON \"program.txt\" cannot be used" "vdpack app: the ICON line"

# --- signing -----------------------------------------------------------------------------------

openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 \
  -subj "/CN=vdlauncher test signer" -addext extendedKeyUsage=codeSigning 2>/dev/null \
  || fail "openssl could not make the test certificate"
for exe in ledger ledger-console; do
  osslsigncode sign -certs cert.pem -key key.pem -n "$product" -in $exe.exe -out $exe-signed.exe \
    > /dev/null || fail "osslsigncode sign $exe.exe"
  run osslsigncode verify -CAfile cert.pem -in $exe-signed.exe
  expect_eq 0 "$rc" "osslsigncode verify $exe-signed.exe"
done
expect_eq "$product" "$(version_text ledger-signed.exe ProductName)" "the signed launcher's ProductName"
echo "launcher: $(stat -c %s plain.exe) bytes unbranded, $(stat -c %s ledger.exe) bytes branded"

# --- under Wine --------------------------------------------------------------------------------

wine_part
probe="$VD_WIN_DIR/tests/support/version_info_probe.exe"
[ -f "$probe" ] || fail "no $probe"
[ -f jdk/bin/java.exe ] || fail "no $VD_WIN_DIR/tests/support/fake_java.exe"
for exe in ledger.exe ledger-console.exe ledger-signed.exe; do
  wine_run "$probe" "$(winpath "$dir/$exe")" ProductName CompanyName FileDescription \
    LegalCopyright OriginalFilename InternalName > probe.txt 2>&1 \
    || fail "$exe: version_info_probe: $(cat probe.txt)"
  report=$(tr -d '\r' < probe.txt)
  name=${exe%-signed.exe}
  name=${name%.exe}
  expect_eq "version: 1.2.3.0
product version: 1.2.3.0
translation: 040904B0
ProductName: $product
CompanyName: Acme Corp
FileDescription: Ledger for small shops
LegalCopyright: $copyright
OriginalFilename: ${name}.exe
InternalName: $name
string 105: $product
icon 102: 32x32" "$report" "$exe: what Windows reads"
done

for exe in ledger.exe ledger-console.exe ledger-signed.exe ledger-console-signed.exe; do
  expect_runs_and_extracts "$exe" "$exe"
done
echo "branding ($VD_WIN_ARCH): ok"
