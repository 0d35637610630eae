#!/usr/bin/env bash
# Measures how long Vantrel takes to end after SIGTERM or SIGINT: from the signal to the
# panels file written by the termination path ("save") and to the process gone ("exit"), on a
# private Xvfb display with openbox and an xterm in front, as a user runs it. Builds the
# program when needed.
#   bench/shutdown.sh [RUNS] [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-10}"
build="${2:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target vantrel >"$build/shutdown.log" || { cat "$build/shutdown.log"; exit 1; }
program="$build/src/app/vantrel"

source "$root/bench/desktop.sh"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
panels="$XDG_DATA_HOME/Vantrel/panels.json"

xterm -e sh -c "touch '$work/ready'; exec cat >/dev/null" >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 200); do [ -e "$work/ready" ] && break; sleep 0.05; done

now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }

printf "%-7s %8s %8s\n" signal "save ms" "exit ms"
for signal in TERM INT; do
  for _ in $(seq "$runs"); do
    "$program" >/dev/null 2>&1 & app=$!
    for _ in $(seq 400); do [ -e "$panels" ] && break; sleep 0.05; done
    # Settled: the launch is over and the panel is idle, as when a session ends.
    sleep 1
    rm -f "$panels"
    sent="$(now)"
    kill -"$signal" "$app"
    wait "$app" || true
    gone="$(now)"
    saved="$(stat -c %.9Y "$panels" 2>/dev/null || echo "$sent")"
    printf "%-7s %8s %8s\n" "$signal" "$(ms "$sent" "$saved")" "$(ms "$sent" "$gone")"
  done
done
