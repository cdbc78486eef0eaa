#!/usr/bin/env bash
# Cross-builds the game's library, the run simulation and the headless suites
# for 64-bit ARM with Debian's aarch64 compiler (cmake/aarch64-linux-gnu.cmake)
# into build-arm64/, and runs them under qemu-aarch64: the run rules and their
# reference traces, replays, the JSON toolbox (sim_tests, game_tests), saved
# progress and the engine (engine_tests), the headless screens, start-up, the
# 3D world and the scenery (screen_tests, app_tests, world_tests,
# scenery_tests), and the simulation CLI end to end. The assets are generated
# by the arm64 generators under qemu too, and compared with build/assets when
# the desktop build has made them.
#   scripts/arm64.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=${TARMAQUEST_JOBS:-$(nproc)}

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" dpkg --add-architecture arm64
  "${sudo[@]}" apt-get update -qq
fi
tools/deps/install.sh tools/deps/debian-packages.txt tools/deps/arm64-packages.txt

mkdir -p build-arm64
log=build-arm64/arm64.log
cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTARMAQUEST_SERVER=OFF >"$log" 2>&1 ||
  { tail -n 30 "$log" >&2; exit 1; }
suites=(sim_tests game_tests engine_tests screen_tests app_tests world_tests scenery_tests)
started=$SECONDS
cmake --build build-arm64 -j "$jobs" --target tarmaquest tarmaquest-sim "${suites[@]}" \
  >>"$log" 2>&1 || { grep -m5 -A5 "error" "$log" >&2; exit 1; }
echo "arm64.sh: built in $((SECONDS - started)) s" >&2
file -L build-arm64/lib/libtarmaquest.so build-arm64/bin/tarmaquest-sim

started=$SECONDS
status=0
for suite in "${suites[@]}"; do
  qemu-aarch64 "build-arm64/bin/$suite" --gtest_brief=1 || status=1
done
# The CLI's cases take the simulator as one program: qemu in front of it.
sim=build-arm64/bin/tarmaquest-sim-qemu
printf '#!/bin/sh\nexec qemu-aarch64 "%s" "$@"\n' "$root/build-arm64/bin/tarmaquest-sim" >"$sim"
chmod +x "$sim"
for cli_case in determinism replay verify errors prove fairness hostile; do
  if bash tests/sim/cli_test.sh "$sim" tests/data "$cli_case"; then
    echo "sim_cli_$cli_case: passed"
  else
    echo "sim_cli_$cli_case: FAILED"
    status=1
  fi
done
echo "arm64.sh: ran under qemu-aarch64 in $((SECONDS - started)) s" >&2

# The same generators on both processors: every picture, model, font and text
# byte for byte. The MP3s are LAME's, whose arm64 build encodes differently
# (the decoded sounds agree to some 36 dB and more); they are listed, not failed.
if [ -d build/assets ]; then
  # The game's folders; the review sheets are drawn by the software renderer,
  # whose arm64 build under qemu rounds its own way.
  differing=$(for folder in en.lproj ja.lproj fonts images models sounds; do
    diff -rq "build-arm64/assets/$folder" "build/assets/$folder" 2>/dev/null || true
  done | grep ' differ$' | awk '{print $2}' | sed 's|^build-arm64/assets/||' || true)
  echo "arm64.sh: generated assets that differ from build/assets: ${differing:-none}" |
    tr '\n' ' '
  echo
  if [ -n "$differing" ] && grep -qv '\.mp3$' <<<"$differing"; then
    echo "arm64.sh: a generated asset other than a sound differs" >&2
    status=1
  fi
fi
exit "$status"
