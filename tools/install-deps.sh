#!/usr/bin/env bash
# Installs every Debian package the game builds, runs and tests with.
# Does nothing when all of them are already present.
set -euo pipefail

packages=(
  # tool chain
  build-essential cmake ninja-build pkg-config clang-format
  # window, input, GL ES 3 (Mesa's software renderer serves headless machines)
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri
  # math, data
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core libzip-dev
  # physics, navigation
  libbullet-dev librecast-dev
  # audio, video, web
  libopenal-dev libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libcurl4-openssl-dev
  # desktop notifications (the local-notifications stand-in)
  libnotify-dev
  # fuzzing (clang with libFuzzer)
  clang libclang-rt-14-dev
  # tests, benchmarks, windowed checks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # the benchmark table: JSON joined by jq, peak memory from GNU time
  jq time
  # the tests' loopback HTTPS server and its throwaway certificate authority
  libssl-dev openssl ca-certificates
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
