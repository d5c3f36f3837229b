#!/usr/bin/env bash
# Rules of the source tree that no compiler checks. Usage: source_rules_test.sh SOURCE_DIR
#  - Seeded draws go through qt::Random: the standard distributions and shuffles map a generator's
#    output as each library likes, so a seed would replay another game under another library.
set -uo pipefail
cd "$1"
sources() { find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print; }
problems=""
check() { # what, pattern
    local found
    found=$(sources | xargs grep -nE "$2" 2>/dev/null)
    [ -z "$found" ] || problems+="$1:"$'\n'"$found"$'\n'
}
check "a standard distribution or shuffle (draw through qt::Random)" \
    'std::[a-z_]*_distribution|std::(shuffle|random_shuffle|sample)\b|generate_canonical'
if [ -n "$problems" ]; then
    printf '%s' "$problems"
    exit 1
fi
echo "source rules: kept"
