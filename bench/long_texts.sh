#!/usr/bin/env bash
# Measures what texts of 50 MB in the panels file (a panel title, a button's label and output,
# an interactive finding's text) cost Vantrel against ordinary texts: the panel on screen, a
# click's answer, the interactive panel, SIGTERM; then a .vtp with a 20 MB title dropped onto
# the navigation bar, and the next start. On a private Xvfb display without a window manager.
# Builds the programs when needed, in BUILD_DIR (build-bench unless set).
#   [BUILD_DIR=path] bench/long_texts.sh [RUNS] [MEGABYTES] [IMPORT_MEGABYTES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"
source "$root/bench/build.sh"
bench_build "$build" long_texts_bench vantrel file_drag_source
BENCH_SCREEN=1280x900x24 source "$root/bench/display.sh"

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/long_texts_bench" "$build/src/app/vantrel" "$build/bench/file_drag_source" "${1:-5}" "${@:2}"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
