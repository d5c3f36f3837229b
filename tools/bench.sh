#!/usr/bin/env bash
# `make bench`: every benchmark of the game beside its goal, in one table.
#   1. the Google Benchmarks of bench/ (JSON output);
#   2. the rows that sit near their goals, in interleaved rounds (BENCH_ROUNDS, 5) whose medians
#      count: Survive rounds played headless by the bot (--autoplay), start-up to the first menu
#      frame, the Hunt stress family of the Google Benchmarks run again each round;
#      the binary itself: the Hunt frame's game logic in a window (its --stats
#      lines; under xvfb-run when there is no display), peak resident memory in Hunt windowed and
#      headless, the stripped size; the Hunt window's CPU a frame over all its threads at the High
#      and Low presets, beside the floor program (an SDL2 + GLES3 triangle: what any window of
#      this renderer costs), in interleaved rounds whose medians count, so one busy moment on a
#      shared machine does not decide a verdict;
#   3. each figure beside its goal from bench/goals.json, and whether it meets it.
# Usage: tools/bench.sh [BUILD_DIR] (default build/release, with quarrytrail and quarrytrail_bench built).
# Output: the table on standard output (also in BUILD_DIR/bench-results/table.md) and the raw
# figures beside it; exit status 1 when a goal is missed or has no figure.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
game=$build/quarrytrail
results=$build/bench-results
data=$results/data # the runs' own data folder: caches warm, a player's files untouched
mkdir -p "$results" "$data"
export QUARRYTRAIL_DATA_DIR=$data

note() { echo "bench: $*" >&2; }

# Windowed runs need a display; a machine without one gets a virtual X server.
windowed() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 1280x720x24" "$@"
    fi
}

# One measurement as a JSON object: `measured NAME VALUE`, or `unmeasured NAME WHY`.
measured() { jq -n --arg name "$1" --argjson value "$2" '{name: $name, value: $value}'; }
unmeasured() { jq -n --arg name "$1" --arg why "$2" '{name: $name, error_occurred: true, error_message: $why}'; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
median_of() { printf '%s\n' "$@" | grep . | median; }

# Runs a command with its output in LOG; a failure is noted with where to look, and returned.
logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 && return
    note "failed: $* (see $log)"
    return 1
}

# The figures of a run that failed: each row says so, and the table is still printed.
failed() {
    local log=$1
    shift
    for name in "$@"; do unmeasured "$name" "the run failed, see $log"; done
}

# The peak resident memory of a command run under `timed`, in MB.
timed=(/usr/bin/time -f "%M" -o "$results/rss.txt")
peak_rss_mb() { awk '{ printf "%.1f", $1 / 1024 }' "$results/rss.txt"; }

# The rows that sit near their goals on a loaded machine (Survive by the bot, start-up, the Hunt
# stress family), one run of each a round, round after round: a busy moment slows one run of
# each rather than every run of one, and the median of each row's rounds counts.
nearGoalRounds=${BENCH_ROUNDS:-5}
measure_near_goals() {
    local autoplayLog=$results/survive_autoplay.log startupLog=$results/startup.log
    local autoplay=() startup=() stress=() start end ms
    # The caches filled first, as on a second start.
    logged "$startupLog" "$game" --headless --frames 1 --data-dir "$data" || true
    for round in $(seq 1 "$nearGoalRounds"); do
        start=$(date +%s.%N)
        if logged "$autoplayLog" "$game" --headless --autoplay survive --autoplay-minutes 10 --seed 1 --data-dir "$data"; then
            end=$(date +%s.%N)
            autoplay+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", 600 / (e - s) }')")
        fi
        ms=$(windowed "$game" --frames 3 --stats --data-dir "$data" 2>/dev/null |
            sed -n 's/.*first frame after \([0-9.]*\) ms.*/\1/p')
        [ -n "$ms" ] && startup+=("$ms")
        logged "$results/stress-$round.txt" "$build/bench/quarrytrail_bench" --benchmark_filter='^BM_HuntStress' \
            --benchmark_out="$results/stress-$round.json" --benchmark_out_format=json &&
            stress+=("$results/stress-$round.json")
    done
    [ ${#autoplay[@]} -gt 0 ] && measured survive_autoplay_x_realtime "$(median_of "${autoplay[@]}")" ||
        failed "$autoplayLog" survive_autoplay_x_realtime
    [ ${#startup[@]} -gt 0 ] && measured startup_first_menu_frame "$(median_of "${startup[@]}")" ||
        unmeasured startup_first_menu_frame "no \"first frame after N ms\" line from --stats"
    # Each stress row's figures become the medians of its rounds, in place of the single run's.
    if [ ${#stress[@]} -gt 0 ]; then
        jq -s -f "$root/tools/bench_medians.jq" "$results/benchmarks.json" "${stress[@]}" >"$results/benchmarks.json.new" &&
            mv "$results/benchmarks.json.new" "$results/benchmarks.json"
    fi
}

# The "game logic per frame" figure of a --stats run's LOG as the measurement NAME.
game_logic() {
    local logic
    logic=$(sed -n 's/^game logic per frame \([0-9.]*\) ms CPU.*/\1/p' "$2")
    if [ -n "$logic" ]; then
        measured "$1" "$logic"
    else
        unmeasured "$1" "no \"game logic per frame\" line from --stats"
    fi
}

# The "process cpu per frame" figure of a windowed run's LOG, in ms.
process_cpu() { sed -n 's/^process cpu per frame \([0-9.]*\) ms.*/\1/p' "$1"; }

# Rounds of: the floor program, Hunt at the default preset (High), Hunt at Low (a data folder of
# its own with GraphicsPreset 0). Each figure is the median of its rounds.
measure_hunt_window() {
    local log=$results/hunt_window.log lowLog=$results/hunt_window_low.log floorLog=$results/floor.log
    local lowData=$results/data-low floorRss=() floorCpu=() rss=() cpu=() logic=() lowRss=() lowCpu=()
    mkdir -p "$lowData"
    cp -r "$data/." "$lowData/"
    jq '. + {GraphicsPreset: 0}' "$data/prefs.json" >"$lowData/prefs.json.new" 2>/dev/null ||
        echo '{"GraphicsPreset": 0}' >"$lowData/prefs.json.new"
    mv "$lowData/prefs.json.new" "$lowData/prefs.json"
    for _ in 1 2 3; do
        if logged "$floorLog" windowed "${timed[@]}" "$build/bench/floor_triangle" 120; then
            floorRss+=("$(peak_rss_mb)")
            floorCpu+=("$(process_cpu "$floorLog")")
        fi
        if logged "$log" windowed "${timed[@]}" "$game" --scene Hunt --frames 120 --stats --data-dir "$data"; then
            rss+=("$(peak_rss_mb)")
            cpu+=("$(process_cpu "$log")")
            logic+=("$(sed -n 's/^game logic per frame \([0-9.]*\) ms CPU.*/\1/p' "$log")")
        fi
        if logged "$lowLog" windowed "${timed[@]}" "$game" --scene Hunt --frames 120 --stats --data-dir "$lowData"; then
            lowRss+=("$(peak_rss_mb)")
            lowCpu+=("$(process_cpu "$lowLog")")
        fi
    done
    local floor high low
    floor=$(median_of "${floorRss[@]}") high=$(median_of "${rss[@]}") low=$(median_of "${lowCpu[@]}")
    [ -n "$floor" ] && measured floor_window_rss "$floor" || unmeasured floor_window_rss "the floor program failed, see $floorLog"
    [ -n "$(median_of "${floorCpu[@]}")" ] && measured floor_window_cpu_per_frame "$(median_of "${floorCpu[@]}")" ||
        unmeasured floor_window_cpu_per_frame "no \"process cpu per frame\" line, see $floorLog"
    if [ -n "$high" ]; then
        measured hunt_window_rss "$high"
        [ -n "$floor" ] && measured hunt_window_rss_above_floor "$(awk -v h="$high" -v f="$floor" 'BEGIN { printf "%.1f", h - f }')"
    else
        failed "$log" hunt_window_rss
    fi
    [ -n "$floor" ] && [ -n "$high" ] || unmeasured hunt_window_rss_above_floor "a run failed, see $log and $floorLog"
    [ -n "$(median_of "${logic[@]}")" ] && measured hunt_window_game_logic "$(median_of "${logic[@]}")" ||
        unmeasured hunt_window_game_logic "no \"game logic per frame\" line from --stats"
    high=$(median_of "${cpu[@]}")
    [ -n "$high" ] && measured hunt_window_cpu_per_frame "$high" ||
        unmeasured hunt_window_cpu_per_frame "no \"process cpu per frame\" line, see $log"
    [ -n "$low" ] && measured hunt_window_low_cpu_per_frame "$low" ||
        unmeasured hunt_window_low_cpu_per_frame "no \"process cpu per frame\" line, see $lowLog"
    if [ -n "$low" ] && [ -n "$high" ]; then
        measured hunt_window_high_over_low "$(awk -v h="$high" -v l="$low" 'BEGIN { printf "%.2f", h / l }')"
    else
        unmeasured hunt_window_high_over_low "a run failed, see $log and $lowLog"
    fi
    [ -n "$(median_of "${lowRss[@]}")" ] && measured hunt_window_low_rss "$(median_of "${lowRss[@]}")" ||
        unmeasured hunt_window_low_rss "the Low run failed, see $lowLog"
}

measure_hunt_headless() {
    local log=$results/hunt_headless.log
    logged "$log" "${timed[@]}" "$game" --headless --scene Hunt --frames 600 --stats --data-dir "$data" ||
        { failed "$log" hunt_headless_rss hunt_headless_game_logic && return; }
    measured hunt_headless_rss "$(peak_rss_mb)"
    game_logic hunt_headless_game_logic "$log"
}

measure_binary() {
    logged "$results/strip.log" strip -o "$results/quarrytrail.stripped" "$game" ||
        { failed "$results/strip.log" binary_stripped_size && return; }
    measured binary_stripped_size "$(stat -c %s "$results/quarrytrail.stripped" | awk '{ printf "%.2f", $1 / 1048576 }')"
}

load() { cut -d' ' -f1 /proc/loadavg; }
loadBefore=$(load)

note "Google Benchmarks (about half a minute; console output in $results/benchmarks.txt)"
logged "$results/benchmarks.txt" "$build/bench/quarrytrail_bench" \
    --benchmark_out="$results/benchmarks.json" --benchmark_out_format=json || exit 1

note "the binary: Survive by the bot, start-up and the Hunt stress rows in $nearGoalRounds interleaved rounds, Hunt in a window and headless, stripped size (a few minutes)"
{
    measure_near_goals
    measure_hunt_window
    measure_hunt_headless
    measure_binary
} | jq -s . >"$results/measures.json"

# Timings on a busy machine are not the game's: the load goes with the table.
{
    status=0
    "$root/tools/bench_table.sh" "$root/bench/goals.json" "$results/benchmarks.json" "$results/measures.json" ||
        status=$?
    echo "Measured on $(nproc) cores, load average $loadBefore at the start and $(load) at the end."
    exit $status
} | tee "$results/table.md"
