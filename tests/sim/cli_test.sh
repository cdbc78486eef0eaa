#!/usr/bin/env bash
# End-to-end checks of the simulation CLI: cli_test.sh <tarmaquest-sim> <test data> <case>
set -uo pipefail
sim=$1
data=$2
case=$3
sizes=$data/sizes.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the CLI expecting exit code $1 and a stderr line containing $2.
expect_error() {
  local code=$1 message=$2
  shift 2
  "$sim" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$code" ] || fail "$* exited $got, not $code: $(cat "$work/err")"
  grep -qF -- "$message" "$work/err" || fail "$* did not say '$message': $(cat "$work/err")"
}

case $case in
  determinism)
    run=(--sizes "$sizes" --seed 7 --policy dodge --continue 2 --seconds 120)
    "$sim" "${run[@]}" --trace "$work/a.jsonl" --json >"$work/a.json" || fail "first run"
    "$sim" "${run[@]}" --trace "$work/b.jsonl" --json >"$work/b.json" || fail "second run"
    cmp -s "$work/a.jsonl" "$work/b.jsonl" || fail "traces of the same seed differ"
    cmp -s "$work/a.json" "$work/b.json" || fail "summaries of the same seed differ"
    [ "$(wc -l <"$work/a.jsonl")" -gt 1000 ] || fail "trace too short"
    grep -q '"name":"killPlayer"' "$work/a.jsonl" || fail "the run never crashed"
    "$sim" --sizes "$sizes" --seed 8 --policy dodge --seconds 120 --trace "$work/c.jsonl" >/dev/null
    ! cmp -s "$work/a.jsonl" "$work/c.jsonl" || fail "another seed gave the same trace"
    ;;
  replay)
    "$sim" --sizes "$sizes" --policy dodge --continue 1 --seconds 90 --record-random "$work/r.bin" \
      --record-input "$work/i.jsonl" --trace "$work/a.jsonl" --json >"$work/a.json" || fail "recorded run"
    [ -s "$work/i.jsonl" ] || fail "the autopilot pressed nothing"
    "$sim" --sizes "$sizes" --continue 1 --seconds 90 --random-file "$work/r.bin" \
      --input "$work/i.jsonl" --trace "$work/b.jsonl" --json >"$work/b.json" || fail "replayed run"
    cmp -s "$work/a.jsonl" "$work/b.jsonl" || fail "the replayed trace differs"
    cmp -s "$work/a.json" "$work/b.json" || fail "the replayed summary differs"
    # Half the numbers: the replay runs out and says so.
    head -c $(( $(stat -c %s "$work/r.bin") / 8 * 4 )) "$work/r.bin" >"$work/half.bin"
    expect_error 4 "ran out after" --sizes "$sizes" --continue 1 --seconds 90 \
      --random-file "$work/half.bin" --input "$work/i.jsonl" --json
    grep -q '"stopReason":"randomNumbersRanOut"' "$work/out" || fail "no stop reason in the summary"
    ;;
  verify)
    "$sim" --sizes "$sizes" --seed 3 --policy dodge --seconds 60 --verify --json >"$work/v.json" \
      || fail "a clean run failed verification"
    for key in steps scrolled score level crashes carsSpawned carsRefused carsDestroyed carsPassed \
      violationCount; do
      grep -q "\"$key\":" "$work/v.json" || fail "summary lacks $key"
    done
    "$sim" --sizes "$sizes" --catalogue >"$work/cat.json" || fail "catalogue"
    grep -q '"road_1_1":\[200,60\]' "$work/cat.json" || fail "catalogue lacks the road"
    ;;
  errors)
    "$sim" --help >"$work/help" || fail "--help"
    for option in --seed --random-file --record-random --character --seconds --steps --dt --policy \
      --input --record-input --continue --json --trace --verify --verbose --catalogue --assets --sizes \
      --prove --fairness --seeds --jobs --plot-data; do
      grep -qF -- "$option" "$work/help" || fail "--help does not document $option"
    done
    expect_error 2 "unknown option '--fly'" --fly
    expect_error 2 "--character expects" --character 11
    expect_error 2 "cannot read size file" --sizes "$work/missing.json"
    echo '{"road_1_1": [200]}' >"$work/bad.json"
    expect_error 2 "'road_1_1' must be [width, length]" --sizes "$work/bad.json"
    echo '{"car_2": [20, 40]}' >"$work/noroad.json"
    expect_error 2 "measures road_1_1 as zero" --sizes "$work/noroad.json"
    expect_error 2 "measures road_1_1 as zero" --assets "$work/empty" --seed 1
    expect_error 2 "cannot read input file" --sizes "$sizes" --input "$work/missing.jsonl"
    printf '{"step": 1, "event": "leftBegan"}\n{"step": 2, "event": "left"}\n' >"$work/bad.jsonl"
    expect_error 2 "input file '$work/bad.jsonl' line 2:" --sizes "$sizes" --input "$work/bad.jsonl"
    expect_error 2 "cannot read random file" --sizes "$sizes" --random-file "$work/missing.bin"
    expect_error 2 "cannot write trace file" --sizes "$sizes" --seed 1 --trace "$work/no/such/dir/t"
    ;;
  hostile)
    # Inputs that are not files, or never end.
    mkdir -p "$work/folder"
    expect_error 2 "random file '$work/folder' is a folder" --sizes "$sizes" --random-file "$work/folder"
    expect_error 2 "input file '$work/folder' is a folder" --sizes "$sizes" --input "$work/folder"
    expect_error 2 "size file '$work/folder' is a folder" --sizes "$work/folder"
    expect_error 2 "random file '/dev/zero' is larger than" --sizes "$sizes" --random-file /dev/zero
    expect_error 2 "input file '/dev/zero' is larger than" --sizes "$sizes" --input /dev/zero
    expect_error 2 "--dt expects seconds from 0.0001 to 1" --sizes "$sizes" --dt 1e-300
    expect_error 2 "--dt expects seconds from 0.0001 to 1" --sizes "$sizes" --dt 1e-9
    echo '{"road_1_1": [1e308, 60], "player_1": [10, 20]}' >"$work/huge.json"
    expect_error 2 "'road_1_1' needs two numbers from 0 to 1000000" --sizes "$work/huge.json"
    # Outputs on a full disk: the run says what was lost and exits 3.
    run=(--sizes "$sizes" --seed 5 --policy dodge --seconds 5)
    expect_error 3 "cannot write trace file '/dev/full' in full" "${run[@]}" --trace /dev/full
    expect_error 3 "cannot write random file '/dev/full' in full" "${run[@]}" --record-random /dev/full
    expect_error 3 "cannot write input file '/dev/full' in full" "${run[@]}" --record-input /dev/full
    "$sim" "${run[@]}" --json >/dev/full 2>"$work/err"
    [ $? -eq 3 ] || fail "a summary to a full disk did not exit 3"
    grep -qF "cannot write the summary" "$work/err" || fail "no message for the lost summary"
    expect_error 2 "cannot write random file '$work/no/dir/r'" "${run[@]}" --record-random "$work/no/dir/r"
    ;;
  prove)
    # Each proof, replayed by the ordinary run with --verify, ends as it claims.
    for seed in $(seq 1 16); do
      "$sim" --sizes "$sizes" --seed "$seed" --seconds 120 --prove "$work/p.jsonl" --json \
        >"$work/p.json" || fail "seed $seed: the proof's own replay disagreed"
      "$sim" --sizes "$sizes" --seed "$seed" --seconds 120 --input "$work/p.jsonl" --verify --json \
        >"$work/r.json" || fail "seed $seed: the replay broke an invariant"
      if grep -q '"proof":"survives"' "$work/p.json"; then
        grep -q '"crashes":\[\]' "$work/r.json" || fail "seed $seed: the surviving steering crashed"
        grep -q '"steps":10800,' "$work/r.json" || fail "seed $seed: the replay stopped early"
      else
        step=$(grep -o '"forcedStep":[0-9]*' "$work/p.json" | cut -d: -f2)
        grep -q "\"crashes\":\[{\"step\":$step," "$work/r.json" \
          || fail "seed $seed: the replay did not crash at the forced step $step"
      fi
    done
    # With continues: the replay crashes at each forced step and nowhere else.
    for seed in 1 2 3; do
      "$sim" --sizes "$sizes" --seed "$seed" --seconds 60 --continue 2 --prove "$work/c.jsonl" \
        --json >"$work/c.json" || fail "seed $seed: the proof with continues disagreed"
      "$sim" --sizes "$sizes" --seed "$seed" --seconds 60 --continue 2 --input "$work/c.jsonl" \
        --verify --json >"$work/cr.json" || fail "seed $seed: the replay with continues broke"
    done
    # The same through a random file.
    "$sim" --sizes "$sizes" --seed 5 --seconds 30 --policy solver --record-random "$work/r5.bin" \
      >/dev/null
    "$sim" --sizes "$sizes" --random-file "$work/r5.bin" --seconds 30 --prove "$work/f.jsonl" \
      >"$work/f.txt" || fail "proof over a random file"
    grep -q "^proof: " "$work/f.txt" || fail "no proof line in the text summary"
    expect_error 2 "--prove needs the traffic fixed" --sizes "$sizes" --prove "$work/x.jsonl"
    expect_error 2 "--prove finds the steering itself" --sizes "$sizes" --seed 1 \
      --prove "$work/x.jsonl" --policy dodge
    ;;
  fairness)
    "$sim" --sizes "$sizes" --fairness --seeds 3..6 --seconds 20 --jobs 2 --continue 1 \
      --plot-data "$work/plot.dat" >"$work/f.json" || fail "fairness report"
    for key in runs forcedRuns levels forcedPerRunReaching none dodge solver proven meanMetres \
      median provenMetres; do
      grep -q "\"$key\":" "$work/f.json" || fail "the report lacks $key"
    done
    [ "$(grep -o '"seed":' "$work/f.json" | wc -l)" -eq 4 ] || fail "not one entry per seed"
    head -2 "$work/plot.dat" | tail -1 | grep -q '^0 1.0000 1.0000 1.0000 1.0000$' \
      || fail "every run reaches 0 m: $(head -2 "$work/plot.dat")"
    # Workers take seeds as they come free: any number of them gives the same report.
    "$sim" --sizes "$sizes" --fairness --seeds 1..9 --seconds 10 --jobs 1 >"$work/j1.json" \
      || fail "fairness report on one worker"
    "$sim" --sizes "$sizes" --fairness --seeds 1..9 --seconds 10 --jobs 4 >"$work/j4.json" \
      || fail "fairness report on four workers"
    cmp -s "$work/j1.json" "$work/j4.json" || fail "four workers report otherwise than one"
    expect_error 2 "--fairness and --seeds A..B go together" --sizes "$sizes" --fairness
    expect_error 2 "--seeds expects a range" --sizes "$sizes" --fairness --seeds 5..2
    ;;
  *) fail "unknown case $case" ;;
esac
