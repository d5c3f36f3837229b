#!/usr/bin/env bash
# Each game folder includes only itself, platform/core and the folders its library links.
# Usage: layering_test.sh LAYERS_FILE SOURCE_DIR, where LAYERS_FILE is the build's layers.txt
# ("folder: qt_a qt_b ..." per game library, written from the links in CMakeLists.txt).
set -uo pipefail
layers=$1 root=$2
[ -s "$layers" ] || { echo "no layers in $layers"; exit 1; }
status=0
while IFS=: read -r folder links; do
    [ -n "$folder" ] || continue
    allowed=" $folder platform/core "
    for lib in $links; do
        name=${lib#qt_}
        if [ -d "$root/platform/$name" ]; then allowed+="platform/$name "; else allowed+="$name "; fi
    done
    while IFS= read -r line; do
        file=${line%%:*}
        inc=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$line")
        top=${inc%%/*}
        if [ "$top" = platform ]; then
            rest=${inc#platform/}
            top="platform/${rest%%/*}"
        fi
        # A header beside the file, or one the build generates, is no other folder's.
        [ "$top" != "$inc" ] && [ -d "$root/$top" ] || continue
        case "$allowed" in
        *" $top "*) ;;
        *)
            echo "${file#"$root"/} includes $inc, but the $folder library does not link $top"
            status=1
            ;;
        esac
    done < <(grep -rn '^#include "' "$root/$folder" --include=*.h --include=*.cpp)
done <"$layers"
[ $status -eq 0 ] && echo "layers: kept"
exit $status
