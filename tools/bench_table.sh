#!/usr/bin/env bash
# Prints one Markdown table of every figure beside its goal, and whether it meets it.
# Usage: tools/bench_table.sh GOALS BENCHMARKS MEASURES
#   GOALS       bench/goals.json
#   BENCHMARKS  Google Benchmark's JSON output (--benchmark_out_format=json)
#   MEASURES    a JSON array of {name, value} (or {name, error_occurred, error_message}) from tools/bench.sh
# Exit status 1 when a goal is missed, has no figure, or a benchmark has no goal.
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
jq -r -n -L "$tools" --slurpfile goals "$1" --slurpfile runs "$2" --slurpfile measures "$3" \
    -f "$tools/bench_table.jq" | awk -f "$tools/bench_table.awk"
