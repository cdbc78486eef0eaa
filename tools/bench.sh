#!/usr/bin/env bash
# Builds the release configuration and runs every benchmark binary (build/bin/*_bench).
# Options pass through to each binary, e.g. tools/bench.sh --benchmark_filter=DrivingStep
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools/deps/install.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null

shopt -s nullglob
benches=(build/bin/*_bench)
if [ ${#benches[@]} -eq 0 ]; then
  echo "bench: no benchmark binaries in build/bin" >&2
  exit 1
fi
for bench in "${benches[@]}"; do
  echo "== $bench"
  "$bench" "$@"
done
