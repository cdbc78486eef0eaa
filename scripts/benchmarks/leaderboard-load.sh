#!/usr/bin/env bash
# A bounded load test of the leaderboard server on loopback: CLIENTS clients
# submit RUNS runs of MINUTES game minutes each (a perfect driver's, made
# before the load), the server is killed half way with SIGKILL and started
# again on the same database, and every run answered as ranked is looked for
# in it. Prints one JSON line: ranked runs per second and per processor
# second of the server, the latency of a ranked answer (p50, p99), and how
# many ranked runs were lost (the exit code is 1 unless that is 0).
#   scripts/benchmarks/leaderboard-load.sh [--clients N] [--runs M] [--minutes X]
#       [--threads T] [--db postgresql://...] [--short] [--loadtest BIN]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
clients=32 runs=400 minutes=10 threads=0 db="" loadtest=""
while [ $# -gt 0 ]; do
  case "$1" in
    --clients) clients=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --minutes) minutes=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --db) db=$2; shift 2 ;;
    --loadtest) loadtest=$2; shift 2 ;;
    --short) clients=4 runs=12 minutes=1; shift ;;
    *) echo "leaderboard-load.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ -z "$loadtest" ]; then
  cmake --build "$root/build" -j "${TARMAQUEST_JOBS:-4}" --target tarmaquest-loadtest tarmaquest-server game_assets >/dev/null
  loadtest=$root/build/bin/tarmaquest-loadtest
fi
bin=$(dirname "$loadtest")
work=$(mktemp -d "${TMPDIR:-/tmp}/tq-load-XXXXXX")
trap 'rm -rf "$work"' EXIT
# A server started as root runs as nobody: its folder must be open to it.
chmod 777 "$work"
"$loadtest" --server "$bin/tarmaquest-server" --assets "$bin/../assets" \
  --db "${db:-$work/lb.sqlite}" --clients "$clients" --runs "$runs" --minutes "$minutes" \
  --threads "$threads"
