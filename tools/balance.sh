#!/bin/sh
# `make balance`: the autoplay bot plays ROUNDS seeded rounds of each mode headless, several
# processes at once, and prints the spread of Hunt scores and Survive times, and how soon each
# round got going: game seconds to the first dinosaur in the bot's sight and to its first kill.
#   sh tools/balance.sh build/dev/quarrytrail [ROUNDS] [JOBS]
set -eu
game=$1
rounds=${2:-50}
jobs=${3:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A round that has not ended after an hour of play at 60 frames a second counts as not ended.
cap=216000

for mode in hunt survive; do
    seq 1 "$rounds" | xargs -P "$jobs" -I{} sh -c \
        '"$1" --headless --autoplay "$2" --autoplay-rounds 1 --seed "$3" --frames "$4" \
             --data-dir "$5/data-$2-$3" >"$5/$2-$3.out" 2>"$5/$2-$3.err" || echo "$2 seed $3: exit $?" >&2' \
        sh "$game" "$mode" {} "$cap" "$work"
done

# One figure per round: the Hunt score, the Survive timer in seconds.
figures() {
    cat "$work"/"$1"-*.out | grep '^autoplay round=' | tr ' ' '\n' | grep "^$2=" | cut -d= -f2
}

printf '%-18s %6s %9s %9s %9s %9s %9s\n' mode rounds mean stddev min median max
for pair in "hunt score" "survive seconds" "hunt sighted" "hunt firstkill" "survive sighted" \
    "survive firstkill"; do
    set -- $pair
    # -1: the round ended before it happened; such rounds are counted apart.
    figures "$1" "$2" | grep -v '^-' | sort -g | awk -v mode="$1 ($2)" -v wanted="$rounds" '
        { v[NR] = $1; sum += $1; sq += $1 * $1 }
        END {
            n = NR
            if (n == 0) { printf "%-18s %6d  no round ended\n", mode, 0; exit }
            mean = sum / n
            var = n > 1 ? (sq - n * mean * mean) / (n - 1) : 0
            median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            printf "%-18s %6d %9.1f %9.1f %9.1f %9.1f %9.1f", mode, n, mean, sqrt(var > 0 ? var : 0), v[1], median, v[n]
            if (n < wanted) printf "   (%d of %d rounds did not end or had none)", wanted - n, wanted
            printf "\n"
        }'
done
