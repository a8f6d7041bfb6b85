# A branded progress dialog drawn for real (x86_64; the i686 build in branding_x11_i686.sh):
# the Windows build under Xvfb with Wine's X11 driver (start_x11_wine in lib.sh). uidemo.exe
# (the launcher's entry, window and resources with a scripted worker) and a launcher, both
# branded with vdpack --product, show the product name in the title and in "Initializing ...",
# in English and German; dialogwatch checks the texts while they are on screen and the
# screenshots are kept under build/screenshots (VD_SCREENSHOT_DIR).
source "$(dirname "$0")/lib.sh"

start_x11_wine
support="$VD_WIN_DIR/tests/support"
product="Acme Ledger"

printf 'INSTRUCTIONS:\nBOGUS\n/:\n' > "$VD_TMP/bogus.tag"
"$VD_PACK" build --no-check --stub "$support/uidemo.exe" --out "$VD_TMP/demo.exe" \
  --file "0:0:$VD_TMP/bogus.tag:instructions.txt" --product "$product" --version 1.2 \
  > /dev/null || fail "vdpack of uidemo with --product"

arch=$VD_WIN_ARCH
# The dialog in one language: its title, status line and explanatory text.
expect_branded_dialog() {  # screenshot locale language status explanation
  local report
  report=$(shoot_dialog "$1" "$VD_TMP/demo.exe" "$2" title show status=0 progress=40)
  expect_contains "$report" "caption: $product" "$3: title"
  expect_contains "$(grep '^control 1000 ' <<<"$report")" "text=$4" "$3: status line"
  expect_contains "$(grep '^control 1004 ' <<<"$report")" "text=$5" "$3: explanatory text"
}
expect_branded_dialog "branded-$arch" C.UTF-8 English "Initializing $product..." \
  "The $product is preparing the installation, please wait..."
expect_branded_dialog "branded-$arch-german" de_DE.UTF-8 German "$product wird initialisiert..." \
  "Der $product bereitet die Installation vor, bitte warten..."

# A branded launcher that finds no Java: its progress dialog (kind 0, with the explanatory
# text) and the message box over it, which asks for a java.exe, carry the product name. The
# title is set when the launch script loads.
printf 'INSTRUCTIONS:\nINITIALIZE_UI\nFIND_JVM 1 1\n/:\n' > "$VD_TMP/program.tag"
printf 'COMMAND: """@JVM_HOME@\\@JVM_EXE@"" Main "\n' > "$VD_TMP/launch.tag"
# With ImageMagick and icoutils the dialog shows the application's icon too (a green square).
icon=()
if command -v convert > /dev/null && command -v icotool > /dev/null; then
  convert -size 32x32 xc:'#20a040' "$VD_TMP/green.png" && icotool -c -o "$VD_TMP/app.ico" "$VD_TMP/green.png"
  icon=(--icon "$VD_TMP/app.ico")
fi
"$VD_PACK" build --no-check --stub "$VD_WIN_DIR/src/vdlauncher.exe" --out "$VD_TMP/ledger.exe" \
  --file "Instructions:0:$VD_TMP/program.tag" --file "LaunchScriptFile:2:$VD_TMP/launch.tag" \
  --product "$product" "${icon[@]}" > /dev/null \
  || fail "vdpack of the launcher with --product"
x11_wine "$VD_TMP/ledger.exe" > /dev/null 2>&1 &
x11_wine "$support/dialogwatch.exe" 30 > "$VD_TMP/watch.txt" || fail "no progress dialog from the launcher"
report=$(tr -d '\r' < "$VD_TMP/watch.txt")
expect_contains "$report" "caption: $product" "launcher: title"
expect_contains "$(grep '^control 1004 ' <<<"$report")" \
  "text=The $product is preparing the installation, please wait..." "launcher: explanatory text"
x11_wine "$support/dialogwatch.exe" --box 30 3000 > "$VD_TMP/box.txt" &
watcher=$!
wait_for_line "$VD_TMP/box.txt" "^caption: " "launcher's message box"
sleep 0.5
import -window root "$shots/branded-$arch-launcher.png"
wait $watcher || fail "no message box from the branded launcher"
expect_contains "$(tr -d '\r' < "$VD_TMP/box.txt")" "caption: $product" "launcher: message box caption"
# The launcher now waits in the file chooser: ending the prefix's processes ends it.
WINEPREFIX="$x11_prefix" wineserver -k 2>/dev/null || true

for name in "branded-$arch" "branded-$arch-german" "branded-$arch-launcher"; do
  [ -s "$shots/$name.png" ] || fail "no screenshot $name.png"
done
echo "screenshots in $shots"
