#!/usr/bin/env bash
# The JVM installer of `vdpack jre` for a runtime jlinked from the machine's JDK with java.base
# alone: the installer's size as a share of the runtime's files, and the time of an install
# into a fresh directory (wall and CPU, median of the runs) against `cp -r` of the runtime,
# the reference the ratio keeps to on a busy machine. The stub's install is also timed with
# the installer's pages dropped from the page cache (a first run after a copy or a reboot).
#   bench/jvm_installer_bench.sh BUILD_DIR [RUNS]   (a build with vdpack and vdjre;
#                                                    KEEP=1 keeps the work directory)
set -euo pipefail
build=${1:?usage: jvm_installer_bench.sh BUILD_DIR [RUNS]}
runs=${2:-9}
pack=$build/tools/vdpack/vdpack
stub=$build/tools/vdjre/vdjre
for f in "$pack" "$stub"; do [ -x "$f" ] || { echo "missing $f" >&2; exit 1; }; done
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
work=$(mktemp -d "${TMPDIR:-/tmp}/vd-bench-jre.XXXXXX")
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

"$jdk/bin/jlink" --add-modules java.base --output "$work/runtime"
version=$(sed -n 's/^JAVA_VERSION="\([0-9]*\).*/\1/p' "$work/runtime/release")
printf '%s\n' "DESC: Bundled Java $version" "JVM_EXE: bin/java" \
  "JVM_PROPERTIES: java.version=$version..." > "$work/runtime.jvm"
start=$(date +%s%N)
"$pack" jre --stub "$stub" --runtime "$work/runtime" --jvm-file "$work/runtime.jvm" \
  --out "$work/setup" > /dev/null
packed_ms=$(( ($(date +%s%N) - start) / 1000000 ))

runtime_bytes=$(find "$work/runtime" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
setup_bytes=$(stat -c %s "$work/setup")
stub_bytes=$(stat -c %s "$stub")
echo "jvm installer: runtime java.base $runtime_bytes bytes in $(find "$work/runtime" -type f | wc -l) files"
awk -v s="$setup_bytes" -v r="$runtime_bytes" -v b="$stub_bytes" -v t="$packed_ms" 'BEGIN {
  printf "  installer %d bytes = %.1f%% of the runtime (stub %d bytes, package %.1f%%); vdpack jre %.2f s\n",
         s, 100 * s / r, b, 100 * (s - b) / r, t / 1000 }'

# Medians of wall and CPU (user + system) milliseconds over the runs, taken in turns so that a
# change in the machine's load hits every command alike.
python3 - "$work" "$runs" <<'PY'
import os, resource, shutil, subprocess, sys, time
work, runs = sys.argv[1], int(sys.argv[2])
setup, runtime, target = f"{work}/setup", f"{work}/runtime", f"{work}/installed"

def evict(path):
    fd = os.open(path, os.O_RDONLY)
    os.fsync(fd)
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(fd)

commands = {
    "installer": lambda: subprocess.run([setup, target], check=True),
    "installer, package not cached": lambda: (evict(setup), subprocess.run([setup, target], check=True)),
    "cp -r of the runtime": lambda: subprocess.run(["cp", "-r", runtime, target], check=True),
}
times = {name: [] for name in commands}
for _ in range(runs):
    for name, command in commands.items():
        shutil.rmtree(target, ignore_errors=True)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        command()
        wall = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        times[name].append((wall * 1000, cpu * 1000))
shutil.rmtree(target, ignore_errors=True)
median = lambda values: sorted(values)[len(values) // 2]
reference = median([w for w, _ in times["cp -r of the runtime"]])
for name, values in times.items():
    wall, cpu = median([w for w, _ in values]), median([c for _, c in values])
    print(f"  {name:30s} wall {wall:6.0f} ms ({wall / reference:4.1f}x cp -r)  cpu {cpu:5.0f} ms")
PY
