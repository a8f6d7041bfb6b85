# The progress window drawn for real: the Windows build under Xvfb with Wine's X11 driver, in a
# prefix of its own. Screenshots of both dialog layouts, a message box and a right-to-left
# dialog are kept under build/screenshots (VD_SCREENSHOT_DIR); dialogwatch checks the controls
# and texts while they are on screen.
source "$(dirname "$0")/lib.sh"

start_x11_wine
support="$VD_WIN64_DIR/tests/support"

printf 'INSTRUCTIONS:\nBOGUS\n/:\n' > "$VD_TMP/bogus.tag"
for kind in 0 1; do
  "$VD_PACK" build --no-check --stub "$support/uidemo.exe" --out "$VD_TMP/demo$kind.exe" --kind "$kind" \
    --file "0:0:$VD_TMP/bogus.tag:instructions.txt" > /dev/null || fail "vdpack of uidemo"
done

report=$(shoot_dialog progress-kind0 "$VD_TMP/demo0.exe" C.UTF-8 \
  title show status=1 'sub=1:C:\Program Files\Java' progress=40)
expect_contains "$report" "caption: Vandrel Wizard" "kind 0: title"
expect_contains "$report" "visible=1 at " "kind 0: controls"
expect_contains "$(grep '^control 1004 ' <<<"$report")" \
  "visible=1 at 66,15 size 335 x 53 text=The Vandrel Wizard is preparing the installation, please wait..." \
  "kind 0: explanatory text"
expect_contains "$(grep '^control 1000 ' <<<"$report")" \
  "text=Searching for Java(tm) Virtual Machine... Searching for C:\\Program Files\\Java" \
  "kind 0: status line"
expect_contains "$(grep '^control 1001 ' <<<"$report")" "msctls_progress32 visible=1" "kind 0: bar"

report=$(shoot_dialog progress-kind1 "$VD_TMP/demo1.exe" C.UTF-8 title show status=3 progress=70)
expect_contains "$(grep '^control 1004 ' <<<"$report")" "visible=0" "kind 1: no explanatory text"
expect_contains "$(grep '^control 1000 ' <<<"$report")" "visible=1 at " "kind 1: status line"
expect_contains "$(grep '^control 1000 ' <<<"$report")" "text=Running Vandrel Wizard..." "kind 1: status"
expect_contains "$(grep '^control 1001 ' <<<"$report")" "msctls_progress32 visible=1" "kind 1: bar"

# Wine's own fonts have no Arabic glyphs: this screenshot shows the mirrored layout, with the
# texts as boxes unless the prefix gets Arabic fonts.
report=$(shoot_dialog progress-arabic "$VD_TMP/demo0.exe" ar_EG.UTF-8 title show status=0 progress=40)
expect_contains "$report" "rtl: 1" "Arabic dialog from right to left"

# A message box over the dialog, held on screen for the screenshot.
x11_wine "$support/dialogwatch.exe" --box 30 3000 > "$VD_TMP/box.txt" &
watcher=$!
x11_wine "$VD_TMP/demo0.exe" title show status=0 \
  "message=The JVM is not valid." > /dev/null &
shown=$!
wait_for_line "$VD_TMP/box.txt" "^caption: " "message box"
sleep 0.5
import -window root "$shots/message-box.png"
wait $watcher || fail "no message box"
wait $shown || true
expect_eq "$(printf 'caption: Vandrel Wizard\nThe JVM is not valid.')" \
  "$(tr -d '\r' < "$VD_TMP/box.txt")" "message box texts"

for name in progress-kind0 progress-kind1 progress-arabic message-box; do
  [ -s "$shots/$name.png" ] || fail "no screenshot $name.png"
done
echo "screenshots in $shots"
