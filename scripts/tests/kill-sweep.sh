#!/usr/bin/env bash
# The whole kill sweep: a run of the game that completes a mission, killed once
# at each of its writes, syncs, truncations, renames and unlinks in the data
# folder (some fifty runs, a few at a time); after each kill the folder must
# hold the progress before the run or all of it after, and every replay, the
# leaderboard and the event lines whole. ./test runs a sample of the points.
#   scripts/tests/kill-sweep.sh [--keep]   (--keep leaves the runs' folders in $TMPDIR)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

case "${1:-}" in
  "") ;;
  --keep) export TARMAQUEST_KEEP_SCRIPTED_RUNS=1 ;;
  -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
  *) echo "kill-sweep: unknown option '$1' (try --help)" >&2; exit 2 ;;
esac

jobs=${TARMAQUEST_JOBS:-4}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target durable_run_tests tarmaquest_game kill_at_write
TARMAQUEST_KILL_SWEEP=all build/bin/durable_run_tests \
  --gtest_filter='DurableRunTest.AKillAtAnyWriteOfAMissionRunLeavesTheStateBeforeItOrAfterIt'
