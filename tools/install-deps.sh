#!/usr/bin/env bash
# Installs the Debian 12 packages a target needs; does nothing when they are all present.
#
#   tools/install-deps.sh [TARGET...]     TARGET: play test bench fuzz libcxx arm64 (default: test)
#
# play: build and run the game. test: play + the test suite (make test). bench: test + Google
# Benchmark (make bench). fuzz: test + clang's libFuzzer (make fuzz). libcxx: test + clang and
# libc++ (the libcxx preset). arm64: test + the aarch64 cross compiler, the arm64 packages of the
# same libraries and qemu-user (make test-arm64).
set -euo pipefail

play=(
  # tool chain
  build-essential cmake ninja-build pkg-config
  # window, input, GL ES 3 (Mesa's software renderer serves headless machines)
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri
  # math, data; the font the build bakes into the game's text atlas
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core libzip-dev
  # physics, navigation
  libbullet-dev librecast-dev
  # audio, video, web
  libopenal-dev libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libcurl4-openssl-dev
  # desktop notifications (the local-notifications stand-in)
  libnotify-dev
)
test=(
  "${play[@]}" clang-format
  # tests, windowed checks
  libgtest-dev libgmock-dev xvfb xauth
  # the benchmark table's tools and their tests: JSON joined by jq, peak memory from GNU time
  jq time
  # the tests' loopback HTTPS server and its throwaway certificate authority
  libssl-dev openssl ca-certificates
)
bench=("${test[@]}" libbenchmark-dev)
fuzz=("${test[@]}" clang libclang-rt-14-dev)
libcxx=("${test[@]}" clang libc++-14-dev libc++abi-14-dev googletest)
# The libraries the game and its tests link, for the phone's processor (Debian multiarch).
arm64_libs=(libsdl2-dev libepoxy-dev libegl-dev libgles-dev libstb-dev libzip-dev libbullet-dev
  librecast-dev libopenal-dev libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  libcurl4-openssl-dev libnotify-dev libgtest-dev libgmock-dev libssl-dev)
arm64=("${test[@]}" g++-aarch64-linux-gnu qemu-user "${arm64_libs[@]/%/:arm64}")

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(test)
packages=()
for t in "${targets[@]}"; do
  case $t in
    play) packages+=("${play[@]}") ;;
    test) packages+=("${test[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    libcxx) packages+=("${libcxx[@]}") ;;
    arm64) packages+=("${arm64[@]}") ;;
    *) echo "install-deps: no target '$t' (play, test, bench, fuzz, libcxx, arm64)" >&2; exit 2 ;;
  esac
done
readarray -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
  cat >&2 <<TEXT
install-deps: this is not a Debian system (no apt-get). The game is built and tested on Debian 12
(bookworm). Install these Debian 12 packages' counterparts with your system's package manager, or
build inside a Debian 12 container (for example: podman run -it -v "\$PWD:/src" debian:12):
  ${packages[*]}
TEXT
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if printf '%s\n' "${missing[@]}" | grep -q ':arm64$' && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
