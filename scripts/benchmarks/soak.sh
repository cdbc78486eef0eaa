#!/usr/bin/env bash
# A long headless visit of the whole game: title, runs steered by the
# autopilot until it lets go and the car is steered into the traffic, result
# screens (every other one continued by watching the video), retries; the
# crashes, continues and retries are counted in the log, the process's figures
# sampled every game minute and the first, last and largest growth reported.
#   scripts/benchmarks/soak.sh [--minutes N] [--out DIR] [--gl] [--size WxH] [--screenshots]
#   scripts/benchmarks/soak.sh --write-script FILE --minutes N   (the script alone)
# Without --gl frames go to the null renderer (quick; the figures of the game
# and engine, not of the GL driver). --screenshots (with --gl) captures the
# first and the last continue cycle into OUT: the result screen, the count-down
# after the video, the second result screen, the retry and the next run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
minutes=120
out=build/soak
renderer=--null-renderer
size=
screenshots=
script_only=
refuse() {
  echo "soak.sh: $1" >&2
  echo "usage: scripts/benchmarks/soak.sh [--minutes N] [--out DIR] [--gl] [--size WxH] [--screenshots]" >&2
  exit 2
}
# Option $1's value $2: there, not empty, and not the next option.
value() {
  [ $# -ge 2 ] && [ -n "$2" ] && [[ $2 != --* ]] || refuse "$1 needs a value"
}
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) value "$@"; minutes=$2; shift 2 ;;
    --out) value "$@"; out=$2; shift 2 ;;
    --gl) renderer=; shift ;;
    --size) value "$@"; size=$2; shift 2 ;;
    --screenshots) screenshots=1; shift ;;
    --write-script) value "$@"; script_only=$2; shift 2 ;;
    *) refuse "unknown option '$1'" ;;
  esac
done
[[ $minutes =~ ^[1-9][0-9]{0,3}$ ]] ||
  refuse "--minutes needs a whole number of game minutes from 1 to 9999, not '$minutes'"
[ -z "$size" ] || [[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] ||
  refuse "--size needs WIDTHxHEIGHT, not '$size'"
[ -z "$screenshots" ] || [ -z "$renderer" ] ||
  refuse "--screenshots needs --gl (the null renderer draws nothing to capture)"

# Buttons in design units (480 x 320): the result screen's video continue and retry.
video="[420, 91]"
retry="[400, 27]"

# Steering from side to side across every lane from `from` to `to` seconds,
# half a second each way, so the car meets the traffic instead of following
# the lane it was let go in; the keys hold the controllers as fingers would.
zigzag() {
  local from=$1 to=$2 at key=Left
  for ((at = from * 100; at < to * 100; at += 50)); do
    printf '{"at": %d.%02d, "keyDown": "%s"}\n' $((at / 100)) $((at % 100)) $key
    printf '{"at": %d.%02d, "keyUp": "%s"}\n' $((at / 100)) $(((at + 45) % 100)) $key
    if [ $key = Left ]; then key=Right; else key=Left; fi
  done
}

# The moments of a continue cycle starting at `t` worth looking at.
shots() {
  local t=$1 cycle=$2 at what
  for at in 28:result 33:countdown 55:result-after-continue 57:retry 66:next-run; do
    what=${at#*:}
    # The last cycle has no next run: the script quits before.
    if ((t + ${at%%:*} > minutes * 60)); then continue; fi
    printf '{"at": %d, "screenshot": "shot-%03d-%s.png"}\n' $((t + ${at%%:*})) "$cycle" "$what"
  done
}

# One game minute a cycle: start, the autopilot steers 12 s and lets go, the
# car zigzags into the traffic; every other cycle a continue by video, the
# autopilot again and a second crash; a retry at its end.
write_script() {
  local cycle t
  for ((cycle = 0; cycle < minutes; cycle++)); do
    t=$((cycle * 60))
    echo "{\"at\": $((t + 3)), \"key\": \"Space\"}"
    echo "{\"at\": $((t + 3)).5, \"autopilot\": true}"
    echo "{\"at\": $((t + 15)), \"autopilot\": false}"
    zigzag $((t + 15)) $((t + 26))
    if ((cycle % 2 == 1)); then
      echo "{\"at\": $((t + 29)), \"tap\": $video}"
      echo "{\"at\": $((t + 37)), \"autopilot\": true}"
      echo "{\"at\": $((t + 40)), \"autopilot\": false}"
      zigzag $((t + 40)) $((t + 53))
    fi
    if [ -n "$screenshots" ] && ((cycle % 2 == 1)) && ((cycle == 1 || cycle >= minutes - 2)); then
      shots "$t" "$cycle"
    fi
    echo "{\"at\": $((t + 56)), \"tap\": $retry}"
  done
  echo "{\"at\": $((minutes * 60 + 1)), \"quit\": true}"
}

# In the order of time, as a script must be; lines of one time keep theirs.
write_sorted_script() {
  write_script | LC_ALL=C sort -s -k2,2n
}

if [ -n "$script_only" ]; then
  write_sorted_script >"$script_only"
  exit 0
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
write_sorted_script >"$out/soak.jsonl"
# Nothing of an earlier soak may pass for this one's.
rm -rf "$out/data" "$out/game" "$out/soak.log" "$out/samples.jsonl" "$out/run.out"
# The game is built, then copied: a rebuild of the checkout during a long
# soak does not pull the library from under the running game.
"$root/run" --help >/dev/null
mkdir -p "$out/game/lib"
cp "$root/build/lib/libtarmaquest.so" "$root/build/lib/tarmaquest.jar" "$out/game/lib/"
cp -r "$root/build/assets" "$out/game/assets"
echo "soak: started $(date -u +%H:%M:%S) UTC, load average $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s)
status=0
(cd "$out" && java -Djava.library.path="$out/game/lib" -jar "$out/game/lib/tarmaquest.jar" \
  --headless $renderer ${size:+--size "$size"} --seed 1 --script soak.jsonl --data-dir data \
  --video-seconds 3 --log soak.log --soak-samples samples.jsonl >run.out 2>&1) || status=$?
echo "soak: $minutes game minutes in $(($(date +%s) - start)) s of wall time (exit code $status)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
if [ "$status" -ne 0 ]; then
  echo "soak: the game ended with exit code $status; the end of its output ($out/run.out):"
  tail -n 20 "$out/run.out"
fi
if [ ! -s "$out/samples.jsonl" ] || [ ! -f "$out/soak.log" ]; then
  echo "soak: the game wrote no samples or no log: there are no figures"
  exit $((status != 0 ? status : 1))
fi
count() { grep -c -- "$1" "$out/soak.log" || true; }
echo "soak: $(count 'GameScene: crash at') crashes, $(count 'GameScene: the run goes on') continues," \
  "$(count 'GameScene: retry') retries, $(count 'No free channels') effects refused for want of a channel"
# First and last samples, and each figure's largest rise over the minute-1
# sample (by then the first screens are loaded) and its highest value.
awk '
  { line = $0; gsub(/[{}"]/, "", line); n = split(line, pairs, ",")
    for (i = 1; i <= n; i++) { split(pairs[i], kv, ":"); k = kv[1]; v = kv[2] + 0
      if (NR == 1) keys[++count] = k
      if (NR == 2) base[k] = v
      if (NR > 2 && v - base[k] > grow[k]) grow[k] = v - base[k]
      if (NR == 1 || v > top[k]) top[k] = v } }
  NR == 1 { print "first: " $0 }
  END { print "last:  " $0
        for (i = 2; i <= count; i++)
          printf "%s: largest rise over minute 1 %d, highest %d\n", keys[i], grow[keys[i]], top[keys[i]] }
' "$out/samples.jsonl"
exit "$status"
