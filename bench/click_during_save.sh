#!/usr/bin/env bash
# Measures how long a click on the panel window waits while the store saves 2,000 panels of 15
# buttons with an automatic snapshot due, against the same click at rest, on a private Xvfb
# display with openbox. Builds the program when needed.
#   bench/click_during_save.sh [RUNS] [PANELS] [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-9}"
panels="${2:-2000}"
build="${3:-$root/build-bench}"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target click_during_save >"$build/click.log" || { cat "$build/click.log"; exit 1; }

source "$root/bench/desktop.sh"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/click_during_save" "$runs" "$panels"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
