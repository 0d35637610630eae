#!/usr/bin/env bash
# Which characters real applications read from keys bound to legacy keysyms and to Unicode keysyms,
# on a private Xvfb display with openbox, each target in a UTF-8 locale and started afresh for each
# kind: every character xkbcommon gives a keysym below the Unicode range is pressed once with each
# (see bench/KeysymSurvey.cpp). It installs them all first (`scripts/deps survey`); a target still
# missing is skipped. Writes OUT_DIR/<target>.<kind>.tsv and OUT_DIR/summary.txt.
#   bench/keysym_survey.sh [BUILD_DIR] [OUT_DIR] [TARGET...]
# Targets: xterm urxvt st kitty alacritty gtk3 gtk4 mousepad qt6 featherpad (all by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
results="$(realpath -m "${2:-$build/keysym-survey}")"
shift $(($# > 2 ? 2 : $#))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(xterm urxvt st kitty alacritty gtk3 gtk4 mousepad qt6 featherpad)
"$root/scripts/deps" survey
source "$root/bench/build.sh"
bench_build "$build" keysym_survey survey_text_window
mkdir -p "$results"

source "$root/bench/desktop.sh"
# Software rendering for the terminals and toolkits that draw with OpenGL.
export LIBGL_ALWAYS_SOFTWARE=1 GSK_RENDERER=cairo GTK_IM_MODULE=gtk-im-context-simple

# Starts the target writing into $1, sets target_pid to the program that owns its window and
# save to --save for the editors that write their file only on Ctrl+S, and waits until the
# target is ready for keys: its shell has started, or it has said its window.
start_target() {
  local out="$1" ready="$work/ready"
  local shell="stty -echo -icanon -isig -iexten -ixon min 1; touch '$ready'; exec cat >> '$out'"
  rm -f "$ready"
  : > "$out"
  save=
  case "$target" in
    xterm) xterm -u8 -e sh -c "$shell" >/dev/null 2>&1 & ;;
    urxvt) urxvt -e sh -c "$shell" >/dev/null 2>&1 & ;;
    st) stterm -e sh -c "$shell" >/dev/null 2>&1 & ;;
    kitty) kitty --config NONE -o linux_display_server=x11 sh -c "$shell" >/dev/null 2>&1 & ;;
    alacritty) alacritty -e sh -c "$shell" >/dev/null 2>&1 & ;;
    gtk3|gtk4) /usr/bin/python3 "$root/tests/e2e/GtkTextWindow.py" "$out" "${target:3}" >"$ready" 2>/dev/null & ;;
    qt6) "$build/bench/survey_text_window" "$out" /dev/null >"$ready" 2>/dev/null & ;;
    mousepad) save=--save; touch "$ready"; mousepad --disable-server "$out" >/dev/null 2>&1 & ;;
    featherpad) save=--save; touch "$ready"; featherpad --standalone "$out" >/dev/null 2>&1 & ;;
  esac
  target_pid=$!
  pids+=($!)
  for _ in $(seq 400); do
    case "$target" in gtk*|qt6) [ -s "$ready" ] && break ;; *) [ -e "$ready" ] && break ;; esac
    sleep 0.05
  done
}

command_of() {
  case "$1" in st) echo stterm ;; gtk3|gtk4) echo /usr/bin/python3 ;; qt6) echo "$build/bench/survey_text_window" ;; *) echo "$1" ;; esac
}

for target in "${targets[@]}"; do
  if ! command -v "$(command_of "$target")" >/dev/null; then
    echo "$target: not installed, skipped"
    continue
  fi
  for kind in legacy unicode; do
    start_target "$work/$target.$kind.out"
    window="$(xdotool search --sync --limit 1 --onlyvisible --pid "$target_pid" 2>/dev/null || true)"
    [ -n "$window" ] || window="$(xdotool search --sync --limit 1 --pid "$target_pid")"
    # Let the target settle before its keys come (an editor opens its file after its window).
    sleep 1
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    printf '%-10s ' "$target"
    "$build/bench/keysym_survey" type "$kind" "$work/$target.$kind.out" "$results/$target.$kind.tsv" $save
    kill "$target_pid" 2>/dev/null || true
    wait "$target_pid" 2>/dev/null || true
  done
done
"$build/bench/keysym_survey" summarize "$results" > "$results/summary.txt"
echo "results in $results (summary.txt)"
