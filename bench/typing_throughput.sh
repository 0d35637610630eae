#!/usr/bin/env bash
# Measures typing throughput into xterm on a private Xvfb display: our engine and xdotool's
# "type --delay 0" on the same texts. Builds the program when needed.
#   bench/typing_throughput.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target typing_throughput >"$build/typing_throughput.log" || { cat "$build/typing_throughput.log"; exit 1; }

source "$root/bench/desktop.sh"

out="$work/received"
: > "$out"
xterm -u8 -e sh -c "stty -echo -icanon -isig -iexten -ixon min 1; touch '$work/ready'; exec cat >> '$out'" >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 200); do [ -e "$work/ready" ] && break; sleep 0.05; done
xdotool windowactivate --sync "$(xdotool search --sync --limit 1 --pid "${pids[-1]}")"

echo "typer    text                   length     time   throughput   errors"
"$build/bench/typing_throughput" "$out"
