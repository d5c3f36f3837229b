#!/bin/sh
# The art cache in the data folder: a first run fills it, a second plays from it, and a cache file
# that is truncated, of another version, garbage or empty is logged, made anew and replaced,
# while every run ends in the same game state as the first. Every run uses the same data folder
# (its path is part of the state), emptied first and given only the art cache asked for.
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
fail=0
run() { # log file: prints the state hash
    "$game" --headless --scene Hunt --seed 7 --frames 600 --state-hash --data-dir "$data" --log "$1" --log-always
}
rm -rf "$data"
expected=$(run "$work/first.log")
mkdir -p "$work/cache"
for f in valley-heights.bin sounds.bin; do
    [ -s "$data/art/$f" ] || { echo "FAIL: the first run cached no $f"; fail=1; }
    cp "$data/art/$f" "$work/cache/$f"
done
withCache() { rm -rf "$data" && mkdir -p "$data/art" && cp "$work/cache/"* "$data/art/"; }

withCache
again=$(run "$work/again.log")
[ "$again" = "$expected" ] || { echo "FAIL: from the cache '$again', fresh '$expected'"; fail=1; }
if grep -q "art cache:" "$work/again.log"; then echo "FAIL: a good cache was logged:"; grep "art cache:" "$work/again.log"; fail=1; fi

for damage in truncated version garbage empty; do
    withCache
    for f in valley-heights.bin sounds.bin; do
        file="$data/art/$f"
        case $damage in
        truncated) head -c 5000 "$work/cache/$f" >"$file" ;;
        version) printf '\377' | dd of="$file" bs=1 seek=16 conv=notrunc 2>/dev/null ;; # the version field
        garbage) head -c 4096 /dev/urandom >"$file" ;;
        empty) : >"$file" ;;
        esac
    done
    state=$(run "$work/$damage.log")
    [ "$state" = "$expected" ] || { echo "FAIL ($damage): state '$state', fresh '$expected'"; fail=1; }
    case $damage in version) note="is from another version of the art" ;; *) note="is corrupt" ;; esac
    lines=$(grep -c "art cache: .*$note.*; making it anew" "$work/$damage.log")
    [ "$lines" = 2 ] || { echo "FAIL ($damage): $lines log lines '$note', not 2:"; grep "art cache" "$work/$damage.log"; fail=1; }
    for f in valley-heights.bin sounds.bin; do
        cmp -s "$data/art/$f" "$work/cache/$f" || { echo "FAIL ($damage): $f was not replaced whole"; fail=1; }
    done
done
exit $fail
