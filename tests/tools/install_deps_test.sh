#!/usr/bin/env bash
# tools/install-deps.sh per target, on a system without apt-get: it names the supported system and
# exactly the packages the target needs (playing needs no test library), and refuses an unknown
# target. Usage: install_deps_test.sh SOURCE_DIR
set -uo pipefail
script=$1/tools/install-deps.sh
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for tool in sort cat; do ln -s "$(command -v $tool)" "$bin/$tool"; done # and no apt-get
bash=$(command -v bash)
fail() { echo "install-deps: $*"; exit 1; }

for case in "play|libsdl2-dev libbullet-dev|libgtest-dev libbenchmark-dev" \
            "test|libsdl2-dev libgtest-dev|libbenchmark-dev" \
            "bench|libgtest-dev libbenchmark-dev|" \
            "libcxx|libc++-14-dev googletest|" \
            "arm64|g++-aarch64-linux-gnu qemu-user libsdl2-dev:arm64|"; do
    IFS='|' read -r target want unwanted <<<"$case"
    out=$(PATH=$bin "$bash" "$script" "$target" 2>&1)
    rc=$?
    [ $rc -eq 1 ] || fail "$target without apt-get: exit $rc, not 1: $out"
    grep -q "Debian 12" <<<"$out" || fail "$target: the supported system is not named: $out"
    for p in $want; do grep -qw -- "$p" <<<"$out" || fail "$target: $p not listed: $out"; done
    for p in $unwanted; do ! grep -qw -- "$p" <<<"$out" || fail "$target: $p listed, not needed: $out"; done
done
out=$(PATH=$bin "$bash" "$script" phone 2>&1)
[ $? -eq 2 ] && grep -q "no target 'phone'" <<<"$out" || fail "an unknown target was not refused: $out"
echo "install-deps: every target named its packages"
