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

BENCH_SCREEN=1280x900x24 source "$root/bench/display.sh"

"$build/bench/startup_bench" "$build/bench/minimal_window" "$runs" "$build/src/app/vantrel" ${OTHER:+"$OTHER"}
