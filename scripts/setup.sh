#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages the build needs when they are
# missing, then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libpng-dev libjpeg-dev zlib1g-dev libexpat1-dev
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libcairo2-dev libvorbis-dev liblua5.4-dev
  python3 xvfb  # scripts/bench.sh: reading the results, a real window for the start-up benchmark
  libxml2-utils  # xmllint: the tests validate the menu design against its schema
  desktop-file-utils appstream  # the install tests validate the desktop entry and the metainfo
  dpkg-dev file                 # the Debian package: dpkg-shlibdeps finds its dependencies
  lintian                       # the package test: lintian finds no error or warning
  clang libclang-rt-dev  # scripts/test-sanitizers.sh: the sanitizer build with the fuzz targets (libFuzzer)
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
