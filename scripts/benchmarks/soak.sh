#!/usr/bin/env bash
# A long headless visit of the whole game: title, runs steered by the
# autopilot until it lets go and the car crashes, result screens (every other
# one continued by watching the video), retries; the process's figures are
# sampled every game minute and the first, last and largest growth reported.
#   scripts/benchmarks/soak.sh [--minutes N] [--out DIR] [--gl]
#   scripts/benchmarks/soak.sh --write-script FILE --minutes N   (the script alone)
# Without --gl frames go to the null renderer (quick; the figures of the game
# and engine, not of the GL driver).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
minutes=120
out=build/soak
renderer=--null-renderer
script_only=
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --gl) renderer=; shift ;;
    --write-script) script_only=$2; shift 2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

# Buttons in design units (480 x 320): the result screen's video continue and retry.
video="[420, 91]"
retry="[400, 27]"

# One game minute a cycle: start, steer 14 s, let go, the crash; every other
# cycle a continue by video and a second crash; a retry at its end.
write_script() {
  local cycle t
  for ((cycle = 0; cycle < minutes; cycle++)); do
    t=$((cycle * 60))
    echo "{\"at\": $((t + 3)), \"key\": \"Space\"}"
    echo "{\"at\": $((t + 3)).5, \"autopilot\": true}"
    echo "{\"at\": $((t + 15)), \"autopilot\": false}"
    if ((cycle % 2 == 1)); then
      echo "{\"at\": $((t + 27)), \"tap\": $video}"
      echo "{\"at\": $((t + 33)), \"autopilot\": true}"
      echo "{\"at\": $((t + 40)), \"autopilot\": false}"
    fi
    echo "{\"at\": $((t + 55)), \"tap\": $retry}"
  done
  echo "{\"at\": $((minutes * 60 + 1)), \"quit\": true}"
}

if [ -n "$script_only" ]; then
  write_script >"$script_only"
  exit 0
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
write_script >"$out/soak.jsonl"
rm -rf "$out/data"
start=$(date +%s)
"$root/run" --headless $renderer --script "$out/soak.jsonl" --data-dir "$out/data" \
  --video-seconds 3 --log "$out/soak.log" --soak-samples "$out/samples.jsonl" >"$out/run.out" 2>&1
echo "soak: $minutes game minutes in $(($(date +%s) - start)) s of wall time" \
  "($(grep -c ' score : ' "$out/soak.log") crashes)"
# First and last samples, and each figure's largest rise over its first value.
awk '
  { if (NR == 1) print "first: " $0; line = $0; gsub(/[{}"]/, "", line)
    n = split(line, pairs, ",")
    for (i = 1; i <= n; i++) { split(pairs[i], kv, ":"); k = kv[1]; v = kv[2] + 0
      if (NR == 1) { first[k] = v; keys[++count] = k }
      if (v - first[k] > grow[k]) grow[k] = v - first[k] } }
  END { print "last:  " $0
        for (i = 2; i <= count; i++) printf "largest growth of %s: %d\n", keys[i], grow[keys[i]] }
' "$out/samples.jsonl"
