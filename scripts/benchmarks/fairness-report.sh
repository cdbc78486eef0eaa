#!/usr/bin/env bash
# The fairness report on the game's own models, timed as a whole process, with its
# plot of survival against distance for the four drivers.
#   scripts/benchmarks/fairness-report.sh [FIRST..LAST] [JOBS] [SECONDS]
# (defaults 1..1000, 15 worker processes, 600 game seconds a run). Writes
# docs/fairness/report.json, docs/fairness/time.txt and docs/fairness/survival.png;
# the table behind the plot stays in build/fairness-survival.dat.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seeds=${1:-1..1000}
jobs=${2:-15}
seconds=${3:-600}

tools/deps/install.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${TARMAQUEST_JOBS:-3}" --target tarmaquest-sim assets >/dev/null

out=docs/fairness
table=build/fairness-survival.dat
mkdir -p "$out"
/usr/bin/time -f "%e s wall, %U s user, %S s system, %M KB peak of the parent" -o "$out/time.txt" \
  build/bin/tarmaquest-sim --fairness --seeds "$seeds" --seconds "$seconds" --jobs "$jobs" \
  --plot-data "$table" >"$out/report.json"
{
  echo "seeds $seeds, $seconds game seconds a run, $jobs worker processes on $(nproc) hardware threads"
  echo "load average before the end: $(cut -d' ' -f1-3 /proc/loadavg)"
} >>"$out/time.txt"

gnuplot <<PLOT
set terminal png size 960,600 font ",12"
set output "$out/survival.png"
set title "Runs still going against distance: seeds $seeds, $seconds game seconds, no continue"
set xlabel "distance driven (m, logarithmic)"
set ylabel "share of runs still going"
set logscale x
set xrange [10:*]
set yrange [0:1.05]
set grid
set key at graph 0.98, graph 0.9 right opaque box
plot "$table" using 1:2 with lines lw 2 title "none", \
     "" using 1:3 with lines lw 2 title "dodge", \
     "" using 1:4 with lines lw 6 title "solver (sees the road)", \
     "" using 1:5 with lines lw 2 dt 2 lc "black" title "proven optimum"
PLOT
cat "$out/time.txt"
