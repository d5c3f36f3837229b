#!/bin/sh
# --chaos and --rss-log as `make soak` uses them: six minutes of the virtual clock in the Hunt
# scene. The run ends normally, the RSS log holds one line per minute with a plausible resident
# size, the chaos sent the app away and brought it back (the game manager saw both), and an RSS
# log that cannot be written is a bad command line.
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
"$game" --headless --scene Hunt --fps 20 --frames 7200 --chaos 3 --rss-log "$work/rss" --log "$work/log" \
    --log-always --data-dir "$work/data" || { echo "FAIL: exit $?"; fail=1; }
minutes=$(awk '$1 == "minute" && $2 == NR && $3 == "rss_kb" && $4 > 10000 { n++ } END { print n + 0 }' "$work/rss")
[ "$minutes" = 6 ] || { echo "FAIL: $minutes good RSS lines of 6:"; cat "$work/rss"; fail=1; }
for line in "chaos: pause-app" "chaos: resume-app" "Application pause-----------2" "Application pause-----------4"; do
    grep -q -- "$line" "$work/log" || { echo "FAIL: no '$line' in the log"; fail=1; }
done
"$game" --headless --frames 1 --rss-log "$work/no/such/folder/rss" 2>"$work/err"
status=$?
[ "$status" = 2 ] && grep -q "cannot open RSS log" "$work/err" || { echo "FAIL: unwritable RSS log: exit $status"; fail=1; }
exit $fail
