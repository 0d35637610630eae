#!/usr/bin/env bash
# Measures Vantrel's start-up (process start to its panel mapped on the X server, and to the
# first frame that shows the selected panel's buttons) against a minimal Qt window with one
# label, its resident memory 3 s after start, with panels files of 200 and 2,000 panels, and its
# peak memory with a panels file of about 100 MB, on a private Xvfb display without a window
# manager. Builds the programs when needed. OTHER=path runs another build of the program (say,
# of the main branch) alternately with this one, reported side by side.
#   [OTHER=path/to/vantrel] bench/startup.sh [RUNS] [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-10}"
build="${2:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target vantrel minimal_window startup_bench >"$build/startup.log" || { cat "$build/startup.log"; exit 1; }

work="$(mktemp -d)"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 3>"$work/display" & server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")" LANG=C.UTF-8 LC_ALL=C.UTF-8

"$build/bench/startup_bench" "$build/bench/minimal_window" "$runs" "$build/src/app/vantrel" ${OTHER:+"$OTHER"}
