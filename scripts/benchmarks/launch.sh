#!/usr/bin/env bash
# Launch time and memory of the whole game, started as ./run starts it (the
# Java host, its options and environment, the game's library): the time from the start
# of the process to its end with one headless frame written, the peak resident
# memory of those runs (both from /usr/bin/time -v), and the native heap of a
# scripted visit (title, then a run driven by the autopilot) under heaptrack.
#   scripts/benchmarks/launch.sh [--runs N] [--cores LIST] [--play-seconds S]
#                                [--no-heap] [--out DIR]
# Needs a built tree (./run or ./test). On the machine's shared cores, pin it:
# --cores 2,3 (the default) with Mesa's software renderer on two threads.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runs=11
cores=2,3
play=30
heap=1
out=build/launch
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --play-seconds) play=$2; shift 2 ;;
    --no-heap) heap=; shift ;;
    --out) out=$2; shift 2 ;;
    *) echo "launch.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ ! -f "$root/build/lib/tarmaquest.jar" ]; then
  echo "launch.sh: build the game first (./run --help or ./test)" >&2
  exit 2
fi
if [ -n "$heap" ] && ! command -v heaptrack >/dev/null; then
  echo "launch.sh: heaptrack is not installed (tools/deps/install.sh); or pass --no-heap" >&2
  exit 2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
export LP_NUM_THREADS=2
# The game as ./run starts it.
source "$root/host/game-command.sh"
game_command "$root"

# One headless frame, written, launched as ./run launches the game; prints
# "seconds kilobytes".
one_launch() {
  taskset -c "$cores" /usr/bin/time -v -o "$out/time.txt" env "${host_environment[@]}" \
    "${game_java[@]}" --headless --frames 1 \
    --screenshot "$out/first-frame.png" --data-dir "$out/data" >/dev/null 2>&1
  awk -F': ' '
    /Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = p[n]; if (n > 1) s += 60 * p[n - 1] }
    /Maximum resident set size/ { kb = $2 }
    END { printf "%.3f %d\n", s, kb }' "$out/time.txt"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

rm -rf "$out/data"
one_launch >/dev/null  # a first start (the settings are made), and warm caches
: >"$out/launches.txt"
for ((i = 0; i < runs; i++)); do one_launch >>"$out/launches.txt"; done
echo "load before: $(uptime | sed 's/.*load average/load average/')"
awk '{ print $1 }' "$out/launches.txt" | median | awk -v n="$runs" \
  '{ printf "launch to the first frame written, whole process: median %.0f ms of %d runs\n", $1 * 1000, n }'
awk 'NR == 1 || $1 < lo { lo = $1 } NR == 1 || $1 > hi { hi = $1 }
  END { printf "  fastest %.0f ms, slowest %.0f ms\n", lo * 1000, hi * 1000 }' "$out/launches.txt"
awk '{ print $2 }' "$out/launches.txt" | median |
  awk '{ printf "peak resident memory: median %.1f MB\n", $1 / 1024 }'

[ -n "$heap" ] || exit 0
# A visit: the title, the start, then the autopilot drives until the end.
cat >"$out/play.jsonl" <<EOF
{"at": 3, "key": "Space"}
{"at": 3.5, "autopilot": true}
{"at": $play, "quit": true}
EOF
rm -rf "$out/heap-data" "$out"/heap.*
env "${host_environment[@]}" taskset -c "$cores" heaptrack -o "$out/heap" \
  "${game_java[@]}" --headless --seed 1 --script "$out/play.jsonl" \
  --data-dir "$out/heap-data" >"$out/heaptrack.out" 2>&1
trace=$(ls "$out"/heap.* | head -n 1)
heaptrack_print -f "$trace" --print-peaks 0 --print-allocators 0 --print-temporary 0 \
  --print-leaks 0 --print-massif "$out/heap.massif" >"$out/heap.txt" 2>/dev/null
grep -E "peak heap memory consumption" "$out/heap.txt" |
  sed "s/.*: /native heap, $play s visit under heaptrack: peak (launch included) /"
# The heap in play: the largest snapshot of the last half of the visit's time.
awk -F= '/^time=/ { t = $2 } /^mem_heap_B=/ { n++; at[n] = t; b[n] = $2 }
  END { for (i = 1; i <= n; i++) if (at[i] >= at[n] / 2 && b[i] > most) most = b[i]
        printf "  in play (last half of the visit): at most %.1f MB\n", most / 1048576 }' \
  "$out/heap.massif"
echo "load after: $(uptime | sed 's/.*load average/load average/')"
