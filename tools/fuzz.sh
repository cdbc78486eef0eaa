#!/usr/bin/env bash
# Fuzzes the loaders with libFuzzer under the address and undefined-behaviour
# sanitizers.
#   tools/fuzz.sh [--time SECONDS] [--jobs N] [TARGET...]
# Builds the fuzz preset (build-fuzz/, clang) and the generated assets (build/),
# seeds each target as fuzz/seeds.txt says, and runs the targets (all, or those
# named) side by side, N at a time (default: all at once), for SECONDS each
# (default 600). A target that crashes is started again for the time left. The
# corpus grows in build-fuzz/corpus/<target>/; every crash, timeout or memory
# blow-up is kept as fuzz/reproducers/<target>/<kind>-<hash>, which ./test then
# replays. The last lines give executions, coverage and findings per target.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=600
jobs=0
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --time) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if ! [[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 && $jobs =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: --time needs whole seconds above 0 and --jobs a whole number" >&2
  exit 2
fi

declare -A seeds
while read -r name dirs; do
  [[ -z $name || $name == \#* ]] && continue
  seeds[$name]=$dirs
done < fuzz/seeds.txt
[[ ${#targets[@]} -eq 0 ]] && targets=("${!seeds[@]}")
for target in "${targets[@]}"; do
  [[ -n ${seeds[$target]:-} ]] || { echo "fuzz.sh: no fuzz target '$target'" >&2; exit 2; }
done
[[ $jobs -eq 0 ]] && jobs=${#targets[@]}

tools/deps/install.sh tools/deps/debian-packages.txt tools/deps/fuzz-packages.txt
build_jobs=${TARMAQUEST_JOBS:-3}
cmake --preset release >/dev/null
cmake --build --preset release -j "$build_jobs" --target assets >/dev/null
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$build_jobs" >/dev/null

assets=$PWD/build/assets
work=$PWD/build-fuzz/corpus
logs=$PWD/build-fuzz/logs
mkdir -p "$work" "$logs"

# One target for the whole time: runs, and after a crash runs again for what is left.
fuzz_one() {
  local target=$1 deadline=$(( $(date +%s) + seconds ))
  local corpus=$work/$target reproducers=$PWD/fuzz/reproducers/$target
  local log=$logs/$target.log executions=0 crashes=0 left status
  mkdir -p "$corpus" "$reproducers"
  local inputs=()
  for dir in ${seeds[$target]}; do
    [[ $dir == assets/* ]] && inputs+=("$assets/${dir#assets/}") || inputs+=("$PWD/$dir")
  done
  : > "$log"
  while left=$(( deadline - $(date +%s) )); [[ $left -gt 0 ]]; do
    status=0
    TARMAQUEST_ASSETS=$assets "build-fuzz/bin/fuzz_$target" -max_total_time="$left" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$reproducers/" "$corpus" "${inputs[@]}" >> "$log" 2>&1 || status=$?
    executions=$(( executions + $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" |
                                  tail -1 | grep -o '[0-9]*$' || echo 0) ))
    [[ $status -eq 0 ]] && break
    crashes=$(( crashes + 1 ))
    # A seed that crashes would crash every restart at once.
    if tail -n 30 "$log" | grep -q '^MS: 0 ;' || [[ $crashes -ge 50 ]]; then
      echo "$target: stopped after $crashes crashes (a seed crashes, or too many); see $log" >&2
      break
    fi
  done
  local coverage
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  printf '%-12s executions %s, %s, corpus %s files, crashes %s\n' "$target" "$executions" \
    "${coverage:-cov: ?}" "$(find "$corpus" -type f | wc -l)" "$crashes" | tee "$logs/$target.summary"
}

running=0
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  running=$(( running + 1 ))
  if [[ $running -ge $jobs ]]; then wait -n; running=$(( running - 1 )); fi
done
wait
echo "reproducers: $(find fuzz/reproducers -type f | wc -l) files under fuzz/reproducers/"
