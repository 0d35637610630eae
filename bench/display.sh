# Sourced by the benchmark scripts: a private Xvfb display without a window manager, of the
# size in BENCH_SCREEN (1024x768x24 unless set), in a throw-away folder ($work), stopped with
# everything started into $pids when the script ends.
work="$(mktemp -d)"
pids=()
cleanup() {
  for ((i=${#pids[@]}-1; i>=0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${BENCH_SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 3>"$work/display" & pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")" LANG=C.UTF-8 LC_ALL=C.UTF-8
