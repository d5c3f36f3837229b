# Google Benchmark's output (the first input) with each benchmark that later inputs (rounds of a
# part of it) also ran given the median of those rounds for each of its figures.
# Usage: jq -s -f bench_medians.jq ALL.json ROUND1.json ROUND2.json ...

def median: sort | .[(length - 1) / 2 | floor];

def figures: ["real_time", "cpu_time", "rms", "cpu_coefficient", "real_coefficient"];

(.[1:] | map(.benchmarks[]) | group_by(.name)
 | map(. as $runs
       | {key: $runs[0].name,
          value: (reduce (figures[] | select($runs[0][.] != null)) as $f
                    ($runs[0]; .[$f] = ($runs | map(.[$f]) | median))
                  | .rounds = ($runs | length))})
 | from_entries) as $medians
| .[0]
| .benchmarks |= map($medians[.name] // .)
