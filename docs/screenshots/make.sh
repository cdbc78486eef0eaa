#!/usr/bin/env bash
# Makes the README's pictures again, headless, from a fresh data folder: the
# title once its buttons are up, and a run on the autopilot with the frame-rate
# line (F3) shown.
#   docs/screenshots/make.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$here/../../run" --headless --data-dir "$data/title" --frames 400 --screenshot "$here/title.png"
cat >"$data/run.script" <<SCRIPT
{"at": 3, "key": "Return"}
{"at": 7.5, "screenshot": "$here/run.png"}
{"at": 7.6, "quit": true}
SCRIPT
"$here/../../run" --headless --data-dir "$data/run" --autopilot --stats --seed 1 --script "$data/run.script"
