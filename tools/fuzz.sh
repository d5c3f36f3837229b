#!/bin/sh
# Runs every libFuzzer target of build/fuzz for RUNS inputs (default one million), each on a working
# copy of its committed seed corpus, and prints one line per target. Findings are written to
# build/fuzz/findings/ and stop the run.
set -eu
RUNS=${RUNS:-1000000}
build=build/fuzz
mkdir -p "$build/findings"
for exe in "$build"/fuzz/fuzz_*; do
  name=$(basename "$exe" | sed 's/^fuzz_//')
  work="$build/corpus/$name"
  mkdir -p "$work"
  cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  log="$build/findings/$name.log"
  if ! "$exe" -runs="$RUNS" -max_len=65536 -artifact_prefix="$build/findings/$name-" "$work" >"$log" 2>&1; then
    echo "fuzz $name: FINDING, see $log"
    tail -40 "$log"
    exit 1
  fi
  done_line=$(grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | tail -1)
  echo "fuzz $name: ${done_line:-finished}"
done
