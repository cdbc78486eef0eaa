#!/usr/bin/env bash
# check-modules on the project's own table and link graph, with one bad link
# planted in a copy of the graph: each must fail with the finding named.
#   planted_link_test.sh <check-modules> <module-links.txt> <project root>
set -uo pipefail
check=$1
graph=$2
root=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$check" "$root" "$graph" 2>"$work/err" || fail "the graph as built does not pass: $(cat "$work/err")"

# plant <target> <line to add after its "target" line> <finding expected>
plant() {
  sed "/^target $1 /a $2" "$graph" >"$work/links.txt"
  grep -qx "$2" "$work/links.txt" || fail "no target $1 to plant '$2' in"
  "$check" "$root" "$work/links.txt" 2>"$work/err"
  local got=$?
  [ "$got" -eq 1 ] || fail "planting '$2' in $1 exited $got, not 1"
  grep -qF "target $1: $3" "$work/err" || fail "planting '$2' in $1 did not report '$3': $(cat "$work/err")"
}

# The run simulation reaching up into the screens.
plant game_sim "link game_scenes" 'links `game_scenes` (`Classes/Scenes`)'
# Replay files on the whole engine, through its aggregate target.
plant game_replay "link engine" 'links `engine_nodes` (`engine/nodes`)'
# The engine's base exposing a module above it.
plant engine_base "interface engine_math" 'links `engine_math` (`engine/math`)'
echo "planted links all reported"
