# Sourced by the benchmark scripts: builds the targets in the build folder, configured for the
# benchmarks when it is not yet, and shows the build's output only when it fails.
#   bench_build BUILD_DIR TARGET...
bench_build() {
  local build="$1"
  shift
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --target "$@" >"$build/$1.log" || { cat "$build/$1.log"; exit 1; }
}
