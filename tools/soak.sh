#!/bin/sh
# make soak: hours of game time of the autoplay bot in Hunt and in Survive, each mode in its own
# process, under AddressSanitizer, LeakSanitizer and UBSan on the virtual clock, with --chaos
# (app pauses, scene changes, lost network, cleared caches) against a content server that answers
# right or wrong at random (tools/soak/soak_server.cpp). Prints a summary and exits non-zero when a
# run crashed, a sanitizer reported (leaks at exit included), or resident memory grew by 5 % or more
# between the first and the last ten minutes of a run.
#
# ASan's allocator keeps what it once mapped (and the shadow of it) and spreads reuse out, so the
# resident memory of a sanitized run creeps up over hours while the heap it counts in use stays
# flat. Given a second, plain build, the same runs play there too, in parallel, and the growth limit
# is held against them; the sanitized runs then show their memory figures without being judged by
# them.
#
#   sh tools/soak.sh SANITIZED_BUILD [PLAIN_BUILD]   (make soak: build/asan build/dev)
#   SOAK_MINUTES (120)  game minutes per mode     SOAK_SEED (1)  seed of the bots and the chaos
#   SOAK_FPS (60)       virtual frames per second  SOAK_OUT (BUILD_DIR/soak)  logs of the last run
#   SOAK_WINDOW (10)    minutes compared at each end of a run, SOAK_LIMIT_PERCENT (5) the growth allowed
#   SOAK_TIMEOUT (3600) real seconds a run may take before it is stopped (with SIGABRT) as hung
set -u
BUILD=${1:-build/asan}
PLAIN=${2:-}
MINUTES=${SOAK_MINUTES:-120}
SEED=${SOAK_SEED:-1}
FPS=${SOAK_FPS:-60}
OUT=${SOAK_OUT:-$BUILD/soak}
TIMEOUT=${SOAK_TIMEOUT:-3600}
GAME=$BUILD/quarrytrail
SERVER=$BUILD/tools/soak/soak_server
CLIP=$BUILD/assets/promo_default.mp4
MODES="hunt survive"
LIMIT_PERCENT=${SOAK_LIMIT_PERCENT:-5}
WINDOW=${SOAK_WINDOW:-10} # minutes compared at each end

for f in "$GAME" "$SERVER" "$CLIP" ${PLAIN:+"$PLAIN/quarrytrail"}; do
    [ -e "$f" ] || { echo "soak: $f is missing (build it first: make soak)"; exit 2; }
done
if [ "$MINUTES" -lt $((2 * WINDOW)) ]; then
    echo "soak: SOAK_MINUTES must be at least $((2 * WINDOW)) to compare two windows of $WINDOW minutes"
    exit 2
fi
rm -rf "$OUT"
mkdir -p "$OUT"

# Leaks are checked at exit; the first report ends a run with its stack in the run's stderr.
# ASan holds freed memory in a quarantine (256 MB by default) that fills over hours of play and
# would read as growth; a small one still catches a use after free of recent memory.
# Options already in the environment come last and win.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

"$SERVER" "$CLIP" "$SEED" >"$OUT/server.out" 2>"$OUT/server.err" &
SERVER_PID=$!
for _ in $(seq 100); do
    grep -q '^ca ' "$OUT/server.out" 2>/dev/null && break
    sleep 0.1
done
BASE=$(awk '/^base /{print $2}' "$OUT/server.out")
CA=$(awk '/^ca /{print $2}' "$OUT/server.out")
if [ -z "$BASE" ] || [ -z "$CA" ]; then
    echo "soak: the content server did not start:"
    cat "$OUT/server.err"
    kill "$SERVER_PID" 2>/dev/null
    exit 1
fi
printf '{"contentServer": "%s", "contentCaFile": "%s"}\n' "$BASE" "$CA" >"$OUT/config.json"

FRAMES=$((MINUTES * 60 * FPS))
echo "soak: $MINUTES game minutes per mode ($FRAMES frames at $FPS fps), seed $SEED, content server $BASE"
START=$(date +%s)
# One run: NAME GAME CHAOS_SEED MODE, logs in $OUT/NAME.
play() {
    dir="$OUT/$1"
    mkdir -p "$dir"
    (
        t0=$(date +%s)
        timeout -s ABRT "$TIMEOUT" "$2" --headless --autoplay "$4" --seed "$SEED" --chaos "$3" --fps "$FPS" \
            --frames "$FRAMES" --config "$OUT/config.json" --data-dir "$dir/data" --log "$dir/log" --log-always \
            --rss-log "$dir/rss" >"$dir/stdout" 2>"$dir/stderr"
        echo $? >"$dir/exit"
        echo $(($(date +%s) - t0)) >"$dir/seconds"
    ) &
    PIDS="$PIDS $!"
}
PIDS=""
RUNS=""
chaos=$((SEED * 100))
for mode in $MODES; do
    chaos=$((chaos + 1)) # the modes meet their trouble at different moments
    play "$mode" "$GAME" "$chaos" "$mode"
    RUNS="$RUNS $mode"
    if [ -n "$PLAIN" ]; then
        play "$mode-plain" "$PLAIN/quarrytrail" "$chaos" "$mode"
        RUNS="$RUNS $mode-plain"
    fi
done
# shellcheck disable=SC2086
wait $PIDS
kill "$SERVER_PID" 2>/dev/null
wait "$SERVER_PID" 2>/dev/null
REAL=$(($(date +%s) - START))

# The peak resident memory of the first and of the last WINDOW minutes and the growth between,
# then the same for the heap in use.
rss_figures() {
    awk -v window="$WINDOW" '
        { rss[$2] = $4; heap[$2] = $10; if ($2 > last) last = $2 }
        function peak(kb, from, to,   m, top) {
            for (m = from; m <= to; ++m) if (kb[m] > top) top = kb[m]
            return top
        }
        function figures(kb,   a, b) {
            a = peak(kb, 1, window); b = peak(kb, last - window + 1, last)
            return sprintf("%d %d %.2f", a / 1024, b / 1024, a ? (b - a) * 100.0 / a : 0)
        }
        END {
            if (last < 2 * window) { print "- - - - - -"; exit }
            print figures(rss), figures(heap)
        }' "$1"
}

FAILED=0
echo
echo "soak summary ($REAL s real time; logs in $OUT)"
printf '%-13s %5s %7s %7s %6s %8s %10s %9s %7s %11s %10s %7s  %s\n' run exit real_s rounds chaos minutes \
    rss_first rss_last growth heap_first heap_last growth verdict
for run in $RUNS; do
    dir="$OUT/$run"
    judged=yes # the growth limit holds for the plain runs when there are any, else for all
    case "$run" in *-plain) ;; *) [ -n "$PLAIN" ] && judged=no ;; esac
    code=$(cat "$dir/exit")
    rounds=$(grep -c 'autoplay round=' "$dir/stdout")
    acts=$(grep -c 'chaos: ' "$dir/log" 2>/dev/null)
    minutes=$(tail -n 1 "$dir/rss" 2>/dev/null | awk '{print $2}')
    read -r first last growth heap_first heap_last heap_growth <<EOF
$(rss_figures "$dir/rss")
EOF
    verdict=ok
    reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:|the game crashed' "$dir/stderr")
    if [ "$code" = 124 ]; then
        verdict="FAILED: still running after $TIMEOUT s, stopped as hung"
    elif [ "$code" != 0 ] || [ "$reports" != 0 ]; then
        verdict="FAILED: exit $code, $reports sanitizer or crash report(s) in $dir/stderr"
    elif [ "$first" = - ]; then
        verdict="FAILED: the run ended before $((2 * WINDOW)) minutes of RSS samples"
    elif [ "$judged" = yes ] && awk -v g="$growth" -v l="$LIMIT_PERCENT" 'BEGIN { exit !(g >= l) }'; then
        verdict="FAILED: resident memory grew $growth % (limit $LIMIT_PERCENT %)"
    elif [ "$judged" = no ]; then
        verdict="ok (memory shown, judged in the plain run)"
    fi
    case "$verdict" in ok*) ;; *) FAILED=1 ;; esac
    printf '%-13s %5s %7s %7s %6s %8s %7s MB %6s MB %6s%% %8s MB %7s MB %6s%%  %s\n' "$run" "$code" \
        "$(cat "$dir/seconds")" "$rounds" "$acts" "${minutes:-0}" "$first" "$last" "$growth" \
        "$heap_first" "$heap_last" "$heap_growth" "$verdict"
done
echo "content server: $(grep '^served' "$OUT/server.out" | cut -d' ' -f2-)"
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$OUT/server.err"; then
    echo "content server: sanitizer report in $OUT/server.err"
    FAILED=1
fi
if [ "$FAILED" != 0 ]; then
    echo "soak: FAILED"
    for run in $RUNS; do
        grep -m 20 -E -A 12 'ERROR: (Address|Leak)Sanitizer|runtime error:|the game crashed' "$OUT/$run/stderr"
    done
    exit 1
fi
echo "soak: passed"
