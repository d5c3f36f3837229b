#!/usr/bin/env bash
# Rules of the source tree that no compiler checks. Usage: source_rules_test.sh SOURCE_DIR
#  - Seeded draws go through qt::Random: the standard distributions and shuffles map a generator's
#    output as each library likes, so a seed would replay another game under another library.
#  - No file of the system is read at run time: the text comes from the game's own atlas asset.
#  - Game folders call the engine only through platform/'s interfaces, which a phone build gives
#    other backends: they include the C++ standard library, nlohmann-json and GLM, and platform
#    headers whose own includes (followed through platform/) are no more than those.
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
check "a system font path (the game's text comes from its own atlas asset)" '/usr/share/fonts'

portable='^(<[a-z_]+>|<nlohmann/json(_fwd)?\.hpp>|<glm/.*>)$'
game_folders=(game dinosaurs sniper menu promo services art scenes)
angle_includes() { grep -hoE '^#include <[^>]+>' "$@" 2>/dev/null | sed 's/^#include //'; }
platform_includes() { grep -hoE '^#include "platform/[^"]+"' "$@" 2>/dev/null | sed 's/^#include "//;s/"$//'; }
found=$(for f in $(find "${game_folders[@]}" -name '*.cpp' -o -name '*.h'); do
    angle_includes "$f" | grep -vE "$portable" | sed "s|^|$f: |"; done)
[ -z "$found" ] || problems+="a library or system header in game code (go through platform/):"$'\n'"$found"$'\n'
declare -A seen=()
queue=($(find "${game_folders[@]}" -name '*.cpp' -o -name '*.h' | xargs cat | grep -oE '^#include "platform/[^"]+"' |
         sed 's/^#include "//;s/"$//' | sort -u))
while [ ${#queue[@]} -gt 0 ]; do
    header=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$header]:-}" ] && continue
    seen[$header]=1
    [ -f "$header" ] || continue
    found=$(angle_includes "$header" | grep -vE "$portable")
    [ -z "$found" ] || problems+="game code reaches a backend through $header:"$'\n'"$found"$'\n'
    queue+=($(platform_includes "$header"))
done

if [ -n "$problems" ]; then
    printf '%s' "$problems"
    exit 1
fi
echo "source rules: kept"
