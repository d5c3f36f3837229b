#!/bin/sh
# `make play` without a display: the autoplay bot plays one Hunt round headless, with a player's
# taps and drags, and this tells what happened.
#   sh tools/headless_round.sh build/dev/quarrytrail
set -eu
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" --headless --autoplay hunt --autoplay-rounds 1 --seed 13 --frames 60000 --data-dir "$work/data" \
    --log "$work/log" --log-always >"$work/out"

# One value of the bot's round line: the text after KEY=.
round=$(grep '^autoplay round=' "$work/out" | head -1 || true)
value() { echo "$round" | tr ' ' '\n' | grep "^$1=" | cut -d= -f2; }

echo "A round of Quarry Trail without a window, played by the autoplay bot through the touch controls:"
if [ -z "$round" ]; then
    echo "    (the round did not reach game over within 60000 frames)"
    exit 1
fi
echo " 1. On the menu it tapped Hunt; the loading bar filled and the Hunt scene opened."
echo " 2. It looked over the valley for dinosaurs in sight, raised the scope, turned the knob to the range,"
echo "    led the walkers and fired: $(value shots) shots, $(value kills) kills, score $(value score)."
echo " 3. Every shot that hit nothing cost a life. With none left it was offered a rewarded video:"
echo "    it watched $(value revives) to the end for one more life and declined $(value declined) offer(s)."
echo " 4. Game over after $(value seconds) s of game time (frame $(value frame)); the best Hunt score is stored."
echo
echo "What the game logged (frame, line; the first 40):"
grep -v -e navigation -e '^F[0-9]* ERROR' "$work/log" | head -40 | sed 's/^/   /'
echo
echo "Play it in a window with 'make play' on a desktop; 'quarrytrail --autoplay hunt' lets the bot play there too."
