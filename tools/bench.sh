#!/usr/bin/env bash
# Builds the release configuration and runs every benchmark binary (build/bin/*_bench),
# each pinned to two cores with Mesa's software renderer on two threads, as the frame
# targets are stated. Options pass through to each binary, e.g.
#   tools/bench.sh --benchmark_filter=DrivingStep
# TARMAQUEST_JOBS=N caps the build's parallel jobs; TARMAQUEST_BENCH_CORES=LIST
# (taskset's form, default 0,1) names the cores.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools/deps/install.sh
jobs=${TARMAQUEST_JOBS:-$(nproc)}
cores=${TARMAQUEST_BENCH_CORES:-0,1}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" >/dev/null

shopt -s nullglob
benches=(build/bin/*_bench)
if [ ${#benches[@]} -eq 0 ]; then
  echo "bench: no benchmark binaries in build/bin" >&2
  exit 1
fi
echo "bench: cores $cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for bench in "${benches[@]}"; do
  echo "== $bench"
  LP_NUM_THREADS=2 taskset -c "$cores" "$bench" "$@"
done
