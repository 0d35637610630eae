# Sourced by the benchmark scripts: a private Xvfb display with openbox in a throw-away folder
# ($work), stopped with everything started into $pids when the script ends.
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
export HOME="$work" QT_QPA_PLATFORM=xcb

openbox >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
