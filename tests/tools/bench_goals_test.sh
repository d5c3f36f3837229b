#!/usr/bin/env bash
# Every benchmark of bench/ has a goal in bench/goals.json, and every goal names a benchmark that
# exists or a figure tools/bench.sh measures (so a renamed benchmark does not leave its goal behind).
# Usage: bench_goals_test.sh BENCH_BINARY SOURCE_DIR
set -euo pipefail
bench=$1
source=$2
listed=$("$bench" --benchmark_list_tests | jq -R -s 'split("\n") | map(select(. != ""))')
problems=$(jq -r -n -L "$source/tools" --argjson listed "$listed" --slurpfile goals "$source/bench/goals.json" '
    include "bench_names";
    ($listed | map(benchmarkKey)) as $benchmarks
    | ($goals[0] | map(.name)) as $named
    | ($benchmarks[] | select(. as $b | $named | index($b) | not) | "no goal for \(.)"),
      ($named[] | select(startswith("BM_"))
       | select(sub("_(BigO|RMS)$"; "") as $family
                | $benchmarks | any(. == $family or startswith($family + "/")) | not)
       | "goal for \(.), which no benchmark is")')
for name in $(jq -r '.[].name | select(startswith("BM_") | not)' "$source/bench/goals.json"); do
    grep -qw -- "$name" "$source/tools/bench.sh" ||
        problems+=$'\n'"goal for $name, which tools/bench.sh does not measure"
done
problems=$(sed '/^$/d' <<<"$problems")
[ -z "$problems" ] || { echo "$problems"; exit 1; }
echo "$(jq length <<<"$listed") benchmarks, each with its goal"
