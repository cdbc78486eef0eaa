#!/usr/bin/env bash
# What each form of each group of pictures costs the frame: game_frame_bench's
# screens at 960 x 640, one process a screen, with the group's pictures in
# another form (TARMAQUEST_TEXTURE_FORMS) than the table's, beside the table's
# own forms run just before on the same cores. Prints per form and screen the frame's
# median and 99th percentile, the main thread's time a frame, and the whole
# process's processor time (user + system, the render threads' sampling
# included: the figure the forms move most).
#   scripts/benchmarks/texture-forms.sh [--cores LIST] [--gles] [--base FORMS] [GROUP=FORM...]
# --base names forms to take as the table's (GROUP=FORM,...), for measuring
# a table other than the built one.
# Without forms named it measures every candidate beside the table's: scenery
# as rgba8, rgb565 and blocks, the atlas as rgba8 and rgba4444, the fonts as
# rgba8 and rgba4444, either sky as its pixels, the vehicles as
# rgba8 and rgb565. Blocks are drawn only where the generator wrote them, for
# the groups whose table row (Classes/Assets/TextureForms.h) has blocks: to
# measure a group's blocks that has none, give its row blocks, build, and pass
# its own form with --base. Needs a release build (tools/bench.sh, or cmake
# --build --preset release); some 15 minutes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cores=2,3
base=
forms=()
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) [ $# -ge 2 ] || { echo "texture-forms.sh: --cores needs a value" >&2; exit 2; }
      cores=$2; shift 2 ;;
    --gles) export TARMAQUEST_GLES=1; shift ;;
    --base) [ $# -ge 2 ] || { echo "texture-forms.sh: --base needs a value" >&2; exit 2; }
      base=$2; shift 2 ;;
    *=*) forms+=("$1"); shift ;;
    *) echo "texture-forms.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ ${#forms[@]} -gt 0 ] || forms=(scenery=rgba8 scenery=rgb565 scenery=blocks atlas=rgba8
  atlas=rgba4444 fonts=rgba8 fonts=rgba4444 sky=rgba8 stagesky=rgba8
  vehicles=rgba8 vehicles=rgb565)
bench=$root/build/bin/game_frame_bench
[ -x "$bench" ] || { echo "texture-forms.sh: build the release configuration first" >&2; exit 2; }
export LP_NUM_THREADS=2

# The screens where a group's pictures show.
screens_of() {
  case "${1%%=*}" in
    scenery) echo "Playing LateRun" ;;
    atlas) echo "Title Paused Result Select Reward" ;;
    fonts) echo "Title Result" ;;
    sky) echo "Playing" ;;
    stagesky) echo "Select Reward" ;;
    photos) echo "ResultAfterMission" ;;
    vehicles) echo "Playing Select Reward" ;;
    *) echo "texture-forms.sh: no group ${1%%=*}" >&2; exit 2 ;;
  esac
}

# One screen in a process of its own under `overrides`: prints
# "median p99 main_thread cpu_seconds".
measure() {
  local overrides=$1 screen=$2
  TARMAQUEST_TEXTURE_FORMS=$overrides /usr/bin/time -f "%U %S" -o "$timing" \
    taskset -c "$cores" "$bench" --benchmark_filter="BM_${screen}Frame/960/" >"$output" 2>&1 ||
    { tail -n 5 "$output" >&2; exit 1; }
  local line
  line=$(grep "BM_${screen}Frame/960/" "$output" | tail -n 1)
  printf "%s %s %s %s\n" "$(counter "$line" median_ms)" "$(counter "$line" p99_ms)" \
    "$(counter "$line" main_thread_ms)" "$(awk '{ printf "%.1f", $1 + $2 }' "$timing")"
}
counter() { grep -oE "$2=[0-9.]+[a-z]*" <<<"$1" | head -n 1 | cut -d= -f2; }

timing=$(mktemp)
output=$(mktemp)
trap 'rm -f "$timing" "$output"' EXIT
echo "load before: $(uptime | sed 's/.*load average/load average/')"
printf "%-18s %-8s %8s %8s %8s %8s\n" forms screen median p99 main cpu_s
row() { printf "%-18s %-8s %8s %8s %8s %8s\n" "$1" "$2" $3; }
for form in "${forms[@]}"; do
  for screen in $(screens_of "$form"); do
    # The table's own forms before the form measured, on the same cores.
    result=$(measure "$base" "$screen")
    row "(table)" "$screen" "$result"
    result=$(measure "${base:+$base,}$form" "$screen")
    row "$form" "$screen" "$result"
  done
done
result=$(measure "$base" Playing)
row "(table)" Playing "$result"
echo "load after: $(uptime | sed 's/.*load average/load average/')"
