#!/usr/bin/env bash
# The native heap of a whole visit under heaptrack, started as ./run starts the
# game: the title, a run the autopilot drives past the first mission, the crash
# and the result screen, the reward screen, the title again, the character
# select, back to the title. Prints the peak over the whole process (launch
# included) and what held it: the heap at the peak by the game's or engine's
# function nearest each allocation (the driver's own allocations under the
# call that made it allocate).
#   scripts/benchmarks/visit-heap.sh [--cores LIST] [--language en|ja] [--size WxH]
#                                    [--out DIR]
# Needs a built tree (./run or ./test) and heaptrack (tools/deps/install.sh).
# On the machine's shared cores, pin it: --cores 2,3 (the default), Mesa's
# software renderer on two threads.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cores=2,3
language=en
size=960x640
out=build/visit-heap
while [ $# -gt 0 ]; do
  case "$1" in
    --cores | --language | --size | --out)
      [ $# -ge 2 ] && [ -n "$2" ] || { echo "visit-heap.sh: $1 needs a value" >&2; exit 2; }
      case "$1" in
        --cores) cores=$2 ;;
        --language) language=$2 ;;
        --size) size=$2 ;;
        --out) out=$2 ;;
      esac
      shift 2 ;;
    *) echo "visit-heap.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ ! -f "$root/build/lib/tarmaquest.jar" ]; then
  echo "visit-heap.sh: build the game first (./run --help or ./test)" >&2
  exit 2
fi
if ! command -v heaptrack >/dev/null || ! command -v heaptrack_print >/dev/null; then
  echo "visit-heap.sh: heaptrack is not installed (tools/deps/install.sh)" >&2
  exit 2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
export LP_NUM_THREADS=2
# The game as ./run starts it.
source "$root/host/game-command.sh"
game_command "$root"

# Seed 1: the autopilot passes 200 m, is let go at 32 s and crashes at 272 m
# (35.2 s); the result screen offers the reward 1 s later.
cat >"$out/visit.jsonl" <<'EOF'
{"at": 4.0, "tap": [240, 160]}
{"at": 32.0, "autopilot": false}
{"at": 37.5, "tap": [400, 22]}
{"at": 43.1, "key": "Return"}
{"at": 46.2, "key": "Down"}
{"at": 46.3, "key": "Return"}
{"at": 50.0, "key": "Escape"}
{"at": 54.0, "quit": true}
EOF
rm -rf "$out/data" "$out"/heap.*
echo "load before: $(uptime | sed 's/.*load average/load average/')"
env "${host_environment[@]}" taskset -c "$cores" heaptrack -o "$out/heap" "${game_java[@]}" \
  --headless --seed 1 --autopilot --language "$language" --size "$size" \
  --script "$out/visit.jsonl" --data-dir "$out/data" --log "$out/visit.log" --progress \
  >"$out/heaptrack.out" 2>&1 || { tail -n 20 "$out/heaptrack.out" >&2; exit 1; }
grep -q '"Tarmaquest_MissionDone":1' "$out/heaptrack.out" ||
  { echo "visit-heap.sh: the run did not reach the first mission; see $out/visit.log" >&2; exit 1; }
trace=$out/heap.zst
[ -f "$trace" ] || trace=$out/heap.gz
heaptrack_print -f "$trace" --print-peaks 0 --print-allocators 0 --print-temporary 0 \
  --print-leaks 0 --flamegraph-cost-type peak --print-flamegraph "$out/heap.peak" \
  >"$out/heap.txt" 2>/dev/null
grep -E "peak heap memory consumption" "$out/heap.txt" |
  sed "s/.*: /native heap of the visit ($size, language $language): peak /"
echo "held at the peak, by the nearest function of ours (MB):"
# Each line of the stack file is "root;...;leaf bytes"; ours are the frames
# with a .cpp source (the driver's have no symbols, the library's are headers).
awk '{ bytes = $NF; $NF = ""; n = split($0, frame, ";"); who = "(elsewhere)"
       for (i = n; i > 0; i--) if (frame[i] ~ /\.cpp\) *$/) { who = frame[i]; break }
       sub(/\(.*\) \(/, " (", who); held[who] += bytes }
     END { for (w in held) printf "%8.2f  %s\n", held[w] / 1048576, w }' "$out/heap.peak" |
  sort -rn | head -n 15
echo "load after: $(uptime | sed 's/.*load average/load average/')"
