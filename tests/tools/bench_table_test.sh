#!/usr/bin/env bash
# The benchmark table's verdicts on a small fixture: times converted to the goal's unit, a ratio to
# another benchmark, a measurement taken in the goal's unit, a fraction shown in %, a failed
# benchmark, a measurement that could not be taken, a benchmark nobody gave a goal.
# Usage: bench_table_test.sh TOOLS_DIR
set -uo pipefail
table=$1/bench_table.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/goals.json" <<'JSON'
[
  {"name": "BM_Fast", "metric": "cpu_time", "max": 0.5, "unit": "ms", "what": "fast"},
  {"name": "BM_Slow/7", "metric": "real_time", "max": 1, "unit": "ms", "what": "slow"},
  {"name": "BM_Naive", "metric": "cpu_time", "over": "BM_Fast", "min": 10, "unit": "x", "what": "naive"},
  {"name": "BM_Fit_RMS", "metric": "rms", "max": 10, "unit": "%", "what": "fit"},
  {"name": "BM_Broken", "metric": "cpu_time", "max": 1, "unit": "ms", "what": "broken"},
  {"name": "speed", "metric": "value", "min": 200, "unit": "x", "what": "speed"},
  {"name": "first", "metric": "value", "max": 500, "unit": "ms", "what": "first frame"},
  {"name": "startup", "metric": "value", "max": 500, "unit": "ms", "what": "start"}
]
JSON
cat >"$work/runs.json" <<'JSON'
{"benchmarks": [
  {"name": "BM_Fast", "cpu_time": 250, "real_time": 900, "time_unit": "us"},
  {"name": "BM_Slow/7/iterations:3/real_time", "cpu_time": 1, "real_time": 1500000, "time_unit": "ns"},
  {"name": "BM_Naive", "cpu_time": 2, "real_time": 2, "time_unit": "ms"},
  {"name": "BM_Fit_RMS", "rms": 0.035},
  {"name": "BM_Broken", "error_occurred": true, "error_message": "the cache did not load"},
  {"name": "BM_New", "cpu_time": 1, "time_unit": "us", "label": "added later"}
]}
JSON
cat >"$work/measures.json" <<'JSON'
[{"name": "speed", "value": 250}, {"name": "first", "value": 451},
 {"name": "startup", "error_occurred": true, "error_message": "no first frame line"}]
JSON

failures=0
expect() {
    grep -qF -- "$1" "$work/out" || { echo "missing row: $1"; failures=$((failures + 1)); }
}

"$table" "$work/goals.json" "$work/runs.json" "$work/measures.json" >"$work/out"
status=$?
cat "$work/out"
expect "| BM_Fast | fast | 0.25 ms | < 0.5 ms | yes |"
expect "| BM_Slow/7 | slow | 1.50 ms | < 1 ms | **no** |"
expect "| BM_Naive | naive | 8.00× | ≥ 10× | **no** |"
expect "| BM_Fit_RMS | fit | 3.50 % | < 10 % | yes |"
expect "| BM_Broken | broken | the cache did not load | < 1 ms | **no** |"
expect "| speed | speed | 250× | ≥ 200× | yes |"
expect "| first | first frame | 451 ms | < 500 ms | yes |"
expect "| startup | start | no first frame line | < 500 ms | **no** |"
expect "| BM_New | added later | no goal in bench/goals.json | none | **no** |"
expect "4 of 9 rows meet their goals; missed: BM_Slow/7, BM_Naive, BM_Broken (the cache did not load), startup (no first frame line), BM_New (no goal in bench/goals.json)"
[ "$status" -eq 1 ] || { echo "exit status $status with goals missed, expected 1"; failures=$((failures + 1)); }

# Every goal met: exit status 0.
jq '[.[0]]' "$work/goals.json" >"$work/one.json"
jq '{benchmarks: [.benchmarks[0]]}' "$work/runs.json" >"$work/one_run.json"
"$table" "$work/one.json" "$work/one_run.json" <(echo '[]') >"$work/out"
status=$?
expect "All 1 rows meet their goals."
[ "$status" -eq 0 ] || { echo "exit status $status with every goal met, expected 0"; failures=$((failures + 1)); }

# Rounds of the fit benchmark: its figures become their medians (a single busy round outvoted),
# what the rounds did not run stays as the whole run had it.
for rms in 0.03 0.25 0.02; do
    jq --argjson rms "$rms" '{benchmarks: [{name: "BM_Fit_RMS", rms: $rms}, {name: "BM_Fast", cpu_time: (if $rms > 0.1 then 900 else 300 end), real_time: 300, time_unit: "us"}]}' \
        -n >"$work/round-$rms.json"
done
jq '{benchmarks: [.benchmarks[0], .benchmarks[3]]}' "$work/runs.json" >"$work/two_runs.json"
jq '{benchmarks: [.benchmarks[0]]}' "$work/runs.json" >"$work/fast_only.json"
jq -s -f "$1/bench_medians.jq" "$work/two_runs.json" "$work/round-0.03.json" "$work/round-0.25.json" \
    "$work/round-0.02.json" >"$work/medians.json"
jq -s -f "$1/bench_medians.jq" "$work/fast_only.json" "$work/round-0.25.json" >"$work/one_round.json"
check() {
    [ "$(jq -c "$2" "$3")" = "$1" ] || { echo "expected $1 from $2 in $3: $(jq -c "$2" "$3")"; failures=$((failures + 1)); }
}
check '[0.03,3]' '[.benchmarks[] | select(.name == "BM_Fit_RMS") | .rms, .rounds]' "$work/medians.json"
check '[300,300]' '[.benchmarks[] | select(.name == "BM_Fast") | .cpu_time, .real_time]' "$work/medians.json"
check '["BM_Fast"]' '[.benchmarks[].name]' "$work/one_round.json"
check '[900]' '[.benchmarks[].cpu_time]' "$work/one_round.json"

[ "$failures" -eq 0 ]
