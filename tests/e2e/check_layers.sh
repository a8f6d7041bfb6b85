# scripts/check-layers: a small layered tree passes; each kind of fault planted into a copy of it
# fails at the offending line; an upward include planted into a copy of the real sources is found.
source "$(dirname "$0")/lib.sh"

if ! command -v python3 >/dev/null; then
  echo "skipped: no python3"
  exit 77
fi
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers"
source_dir=${VD_SOURCE_DIR:-$(dirname "$(dirname "$check")")}

# A tree that keeps the order, with CRLF line endings and spaced `#  include` in places.
base="$VD_TMP/base"
mkdir -p "$base"/src/{os,core,archive,launcher} "$base/tools/vdpack"
put() { printf "$2" > "$base/$1"; }  # root-relative path, printf text
put src/os/path.h '#pragma once\n'
put src/os/path.cpp '#include "path.h"\r\n#  include <string>\r\n'
put src/core/log.h '#pragma once\r\n#  include "os/path.h"\r\n'
put src/core/log.cpp '#include "log.h"\n#include "core/log.h"\n'
put src/archive/trailer.h '#pragma once\n# include "core/log.h"\n'
put src/launcher/driver.h '#pragma once\n#include "archive/trailer.h"\n'
put src/launcher/driver.cpp '#include "driver.h"\n#include "core/log.h"\n#include "os/path.h"\n'
put tools/vdpack/pack_plan.h '#pragma once\n'
put tools/vdpack/vdpack.cpp '#include "pack_plan.h"\n#include "archive/trailer.h"\n'

run "$check" "$base" >"$VD_TMP/out.txt" 2>&1
expect_eq 0 "$rc" "exit code on a layered tree: $(cat "$VD_TMP/out.txt")"
# Edges: core>os, archive>core, launcher>archive, launcher>core, launcher>os, tools/vdpack>archive.
order="os < core < archive < ui < platform < embedded < jvm < launch < instructions < launcher"
expect_contains "$(cat "$VD_TMP/out.txt")" \
  "layers ok: $order; 9 files, 6 edges between folders, no upward include" "summary"

# name | file to append to (root-relative) | line appended | what the report must say
while IFS='|' read -r name file line reason; do
  tree="$VD_TMP/$name"
  cp -r "$base" "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$line" >> "$tree/$file"
  at="$file:$(wc -l < "$tree/$file"):"
  run "$check" "$tree" >"$VD_TMP/out.txt" 2>&1
  out=$(cat "$VD_TMP/out.txt")
  expect_eq 1 "$rc" "$name: exit code ($out)"
  expect_contains "$out" "$at $reason" "$name"
done <<'EOF'
upward|src/core/log.cpp|#include "launcher/driver.h"|core includes launcher/driver.h (core may include only: os, core)
os_outside_os|src/os/path.cpp|#include "core/log.h"|os includes core/log.h (os may include only: os)
tool_layer|tools/vdpack/vdpack.cpp|#  include "launcher/driver.h"|tools/vdpack includes launcher/driver.h (tools may include only: os, core, archive)
unlisted_folder|src/extra/helper.cpp|#include "core/log.h"|extra includes core/log.h (extra is not in the layer list
unresolved|src/archive/trailer.h|#include "core/missing.h"|archive includes core/missing.h, which is neither
EOF
# An upward include closes a loop between folders, reported on its own line.
run "$check" "$VD_TMP/upward" >"$VD_TMP/out.txt" 2>&1
expect_contains "$(cat "$VD_TMP/out.txt")" "cycle between folders: archive -> core -> launcher -> archive" "cycle"
# The unlisted folder is also named on its own, as a folder may hold no include at all.
run "$check" "$VD_TMP/unlisted_folder" >"$VD_TMP/out.txt" 2>&1
expect_contains "$(cat "$VD_TMP/out.txt")" "src/extra/: folder not in the layer list" "unlisted folder"

# The real sources, which may still be mid-restructuring: only the planted include is checked.
real="$VD_TMP/real"
mkdir -p "$real"
cp -r "$source_dir/src" "$source_dir/tools" "$real/"
victim=src/core/log.cpp
[ -f "$real/$victim" ] || victim=$(cd "$real" && ls src/core/*.cpp | head -1)
target=launcher/driver.h
[ -f "$real/src/$target" ] || target=$(cd "$real/src" && ls launcher/*.h | head -1)
printf '\n#include "%s"\n' "$target" >> "$real/$victim"
run "$check" "$real" >"$VD_TMP/out.txt" 2>&1
expect_eq 1 "$rc" "exit code with an upward include in the real sources"
expect_contains "$(cat "$VD_TMP/out.txt")" "$victim:$(wc -l < "$real/$victim"): core includes $target" \
  "upward include planted into the real sources"
echo "check_layers: all checks passed"
