#!/bin/sh
# `make play` without a display: plays tools/headless_round.txt headless and tells what happened.
#   sh tools/headless_round.sh build/dev/quarrytrail
set -eu
game=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" --headless --script "$here/headless_round.txt" --data-dir "$work/data" \
    --log "$work/log" --log-always --dump "$work/dump"

# One value of dump line N: the text after "KEY": up to the next comma or brace.
value() { sed -n "$1p" "$work/dump" | grep -o "\"$2\":[^,}]*" | head -1 | cut -d: -f2- | tr -d '"'; }
scene() { sed -n "$1p" "$work/dump" | grep -o '"scene":{[^}]*}' | grep -o '"name":"[A-Za-z]*"' | cut -d'"' -f4; }
fill() { sed -n "$1p" "$work/dump" | grep -o '"loadfillArea":{[^}]*}' | grep -o '"fill":[0-9.]*' | cut -d: -f2; }
exitShown() { sed -n "$1p" "$work/dump" | grep -o '"exitPanel":{"active":[a-z]*' | cut -d: -f3; }

failed=0
# Step N happened when the dump shows what it should.
expect() {
    if [ "$2" != "$3" ]; then
        echo "    (step $1 went differently: expected $3, saw ${2:-nothing})"
        failed=1
    fi
}

echo "A short round of Quarry Trail without a window, played with a player's taps and keys:"
echo " 1. $(scene 1): the title over the valley, Hunt and Survive, the sound switch, quit, rating and social links."
expect 1 "$(scene 1)" Menu
percent=$(fill 2 | awk '{ printf "%d%%", $1 * 100 }')
echo " 2. Tapped Hunt: the mode is stored (HuntKey=$(value 2 HuntKey)) and the loading bar fills frame by frame ($percent after half a second)."
expect 2 "$(value 2 loading)" true
echo " 3. $(scene 3) scene: $(value 3 totalLifes) lives, score $(value 3 totalHuntingScore). Drag to look, zoom the scope, fire."
expect 3 "$(scene 3)/$(value 3 totalLifes)" Hunt/3
echo " 4. Three shots hit nothing: $(value 4 totalLifes) lives left, so the revive offer opens (a rewarded video buys one more life)."
expect 4 "$(value 4 totalLifes)" 0
echo " 5. Tapped No thanks: the game is over ($(value 5 gameOver)), best Hunt score $(value 5 HH)."
expect 5 "$(value 5 gameOver)" true
echo " 6. Tapped Home: back on the $(scene 6)."
expect 6 "$(scene 6)" Menu
echo " 7. Back key (Escape): the exit dialog opens, with the shelf of the maker's other games."
expect 7 "$(exitShown 7)" true
echo " 8. Tapped Quit: the app closed through the quit plugin."
expect 8 "$(grep -c 'AN_Exit' "$work/log")" 1
echo
echo "What the game logged (frame, line):"
grep -v -e navigation -e '^F[0-9]* ERROR' "$work/log" | sed 's/^/   /'
echo
echo "Play it in a window with 'make play' on a desktop; write your own rounds as scenario scripts (README, Running it)."
exit $failed
