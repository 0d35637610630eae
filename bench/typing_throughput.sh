#!/usr/bin/env bash
# Measures typing throughput into xterm on a private Xvfb display: our engine and xdotool's
# "type --delay 0" on the same texts. Builds the program when needed.
#   bench/typing_throughput.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target typing_throughput >"$build/typing_throughput.log" || { cat "$build/typing_throughput.log"; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for ((i=${#pids[@]}-1; i>=0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3> >(cat > "$work/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")" LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME="$work" QT_QPA_PLATFORM=xcb

openbox >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done

out="$work/received"
: > "$out"
xterm -u8 -e sh -c "stty -echo -icanon -isig -iexten -ixon min 1; touch '$work/ready'; exec cat >> '$out'" >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 200); do [ -e "$work/ready" ] && break; sleep 0.05; done
xdotool windowactivate --sync "$(xdotool search --sync --limit 1 --pid "${pids[-1]}")"

echo "typer    text                   length     time   throughput   errors"
"$build/bench/typing_throughput" "$out"
