# Joins the goals (bench/goals.json) with Google Benchmark's JSON output and the script's own
# measurements into one row per goal, then one row per benchmark that has no goal.
# Arguments: --slurpfile goals, --slurpfile runs (Google Benchmark output), --slurpfile measures.
# Row (tab-separated): name, what, figure (empty when there is none), unit, goal ("max"/"min"),
# limit, note (why there is no figure).

include "bench_names";

def key: .name | benchmarkKey;

def seconds($unit): {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[$unit];

# A run's metric in seconds when it is a time, else as it stands.
def raw($run; $metric):
  if ($metric | test("_time$|_coefficient$")) then $run[$metric] * seconds($run.time_unit)
  else $run[$metric] end;

# The figure in the goal's unit: a ratio to another run, a time, a fraction in %, or as it stands
# (tools/bench.sh gives its measurements in the goal's unit).
def figure($run; $goal; $byKey):
  raw($run; $goal.metric) as $v
  | if $goal.metric == "value" then $v
    elif $goal.over then $v / raw($byKey[$goal.over]; $goal.metric)
    elif seconds($goal.unit) then $v / seconds($goal.unit)
    elif $goal.unit == "%" then $v * 100
    else $v end;

def problem($run; $goal; $byKey):
  if $run == null then "not measured"
  elif $run.error_occurred then ($run.error_message // "failed")
  elif $run[$goal.metric] == null then "no \($goal.metric) in its output"
  elif $goal.over and ($byKey[$goal.over] == null) then "\($goal.over) not measured"
  else null end;

($runs[0].benchmarks | map({key: key, value: .}) | from_entries) as $byKey
| ($measures[0] | map({key: .name, value: .}) | from_entries) as $measured
| ($goals[0] | map(.name)) as $named
| ($goals[0][]
   | . as $goal
   | ($byKey[.name] // $measured[.name]) as $run
   | problem($run; $goal; $byKey) as $problem
   | [.name, .what,
      (if $problem then "" else figure($run; $goal; $byKey) end),
      .unit, (if has("max") then "max" else "min" end), (.max // .min), ($problem // "")]),
  ($runs[0].benchmarks[]
   | select(key as $k | $named | index($k) | not)
   | [key, (.label // ""), "", "", "", "", "no goal in bench/goals.json"])
| @tsv
