#!/usr/bin/env bash
# Measures typing throughput into xterm on a private Xvfb display: our engine and xdotool's
# "type --delay 0" on the same texts, and checks that the keymap is the same afterwards. Builds the
# program when needed. "loaded" keeps every core busy twice over with stress-ng while our engine
# types, keeps what the terminal received in each run under BUILD_DIR/typing-archive-<time>, and
# counts every character lost or wrong over all runs. TERMINAL=kitty types into kitty instead,
# which reads keys differently.
#   [TERMINAL=xterm|kitty] bench/typing_throughput.sh [BUILD_DIR] [RUNS] [loaded]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target typing_throughput >"$build/typing_throughput.log" || { cat "$build/typing_throughput.log"; exit 1; }

source "$root/bench/desktop.sh"

out="$work/received"
: > "$out"
shell="stty -echo -icanon -isig -iexten -ixon min 1; touch '$work/ready'; exec cat >> '$out'"
case "${TERMINAL:-xterm}" in
  kitty) kitty --config NONE -o linux_display_server=x11 sh -c "$shell" >/dev/null 2>&1 & pids+=($!) ;;
  *) xterm -u8 -e sh -c "$shell" >/dev/null 2>&1 & pids+=($!) ;;
esac
for _ in $(seq 200); do [ -e "$work/ready" ] && break; sleep 0.05; done
xdotool windowactivate --sync "$(xdotool search --sync --limit 1 --pid "${pids[-1]}")"

keymap() { xmodmap -pke; xkbcomp -xkb "$DISPLAY" - 2>/dev/null; }
keymap > "$work/keymap-before"
archive=()
if [ "${3:-}" = loaded ]; then
  archive=("$build/typing-archive-$(date +%Y%m%d-%H%M%S)")
  mkdir -p "${archive[0]}"
  stress-ng --cpu "$((2 * $(nproc)))" >/dev/null 2>&1 & pids+=($!)
  sleep 2
  echo "loaded: $(uptime)"
fi
echo "typer    text                      length        min    median       max             errors"
"$build/bench/typing_throughput" "$out" "${2:-5}" "${archive[@]}"
keymap > "$work/keymap-after"
cmp -s "$work/keymap-before" "$work/keymap-after" && echo "keymap: as before" || echo "keymap: CHANGED"
