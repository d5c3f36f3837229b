#!/bin/sh
# The game reads its own assets and nothing of the system: a copy of the assets folder anywhere
# (an install folder) plays; without one of them it stops at start, naming what is missing.
# Usage: assets_folder.sh GAME ASSETS_DIR WORK
game="$1"
assets="$2"
work="$3/assets_folder"
rm -rf "$work" && mkdir -p "$work"
fail=0
cp -r "$assets" "$work/installed"
if ! QUARRYTRAIL_ASSETS_DIR="$work/installed" "$game" --headless --frames 30 --data-dir "$work/data" >"$work/out" 2>&1; then
    echo "FAIL: the game did not run from a copy of its assets: $(cat "$work/out")"; fail=1
fi
for name in font_atlas.bin world/hunt_paths.json; do
    rm -rf "$work/partial" && cp -r "$assets" "$work/partial" && rm "$work/partial/$name"
    QUARRYTRAIL_ASSETS_DIR="$work/partial" "$game" --headless --frames 30 --data-dir "$work/data" >"$work/out" 2>&1
    status=$?
    if [ "$status" != 1 ]; then echo "FAIL: without $name the game exited $status, not 1"; fail=1; fi
    if ! grep -q "quarrytrail: missing game assets in $work/partial: $name " "$work/out"; then
        echo "FAIL: without $name it said: $(cat "$work/out")"; fail=1
    fi
done
rm -rf "$work"
[ "$fail" = 0 ] && echo "assets: played from a copy, stopped without one, naming it"
exit "$fail"
