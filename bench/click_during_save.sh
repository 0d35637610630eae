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
source "$root/bench/build.sh"
bench_build "$build" click_during_save

source "$root/bench/desktop.sh"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/click_during_save" "$runs" "$panels"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
