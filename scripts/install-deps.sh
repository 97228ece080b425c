#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run; with --tests, also
# what the tests and benchmarks need: GoogleTest, Google Benchmark, Xvfb and
# xdotool for the test that clicks the real window, and Clang 16 with libFuzzer
# and its sanitizer runtimes for the fuzz targets (Clang 14 fails on some of our
# sources). Safe to run again: when everything is already there it says nothing
# and changes nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev librsvg2-dev libcairo2-dev libglib2.0-dev libfontconfig-dev
  fontconfig fonts-dejavu-core
)
case "${1:-}" in
  --tests) packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool
                     clang-16 libfuzzer-16-dev libclang-rt-16-dev) ;;
  "") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
