#!/usr/bin/env bash
# Checks that Kestrava builds to the same bytes twice.
#
#   scripts/check-reproducible.sh content BUILD_DIR
#       Builds the content generators once more, in another folder with another
#       SOURCE_DATE_EPOCH, and compares every picture, sound, typeface, map and icon they make with
#       BUILD_DIR's, byte for byte (a CTest runs this).
#   scripts/check-reproducible.sh full [WORK_DIR]
#       Clones the committed HEAD twice into two differently named folders under WORK_DIR (default
#       build-reproducible/), builds each with its own build folder at its own time, makes the
#       Debian package from each, and compares the programs, the generated content, the installed
#       trees and the .deb files. Prints the sha256sum of both packages.
# The compiler launcher of the first build (e.g. ccache) is used for the second one too.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
content_targets=(kestrava_typefaces kestrava_graphics kestrava-audio-assets kestrava-map kestrava_controls kestrava_icons)

cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

configure() {  # configure SOURCE BUILD [cmake options...]
  local source=$1 build=$2
  shift 2
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$source" -B "$build" -G Ninja -DKESTRAVA_BUILD_TESTS=OFF -DKESTRAVA_BUILD_BENCH=OFF \
    "${launcher[@]}" "$@" >/dev/null
}

# Compares the generated content of two build folders; prints each difference, fails on any.
compare_content() {
  local status=0 part
  for part in game embedded dist/icons dist/screenshots; do
    [ -e "$1/$part" ] || [ -e "$2/$part" ] || continue
    diff -r -q -x '*.S' -x '*.cpp' "$1/$part" "$2/$part" || status=1
  done
  return $status
}

case "${1:-}" in
content)
  build=$(cd "${2:?usage: $0 content BUILD_DIR}" && pwd)
  other=$(mktemp -d "${build%/}-again.XXXXXX")  # beside it, at the same depth (ccache)
  trap 'rm -rf "$other"' EXIT
  launcher=$(cache_value "$build" CMAKE_CXX_COMPILER_LAUNCHER)
  cmake -S "$source_dir" -B "$other" -G Ninja -DKESTRAVA_BUILD_TESTS=OFF -DKESTRAVA_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE="$(cache_value "$build" CMAKE_BUILD_TYPE)" \
    -DCMAKE_C_COMPILER="$(cache_value "$build" CMAKE_C_COMPILER)" \
    -DCMAKE_CXX_COMPILER="$(cache_value "$build" CMAKE_CXX_COMPILER)" \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher -DCMAKE_C_COMPILER_LAUNCHER=$launcher} >/dev/null
  SOURCE_DATE_EPOCH=86400 cmake --build "$other" --target "${content_targets[@]}" >/dev/null
  # Every file the generators made again; the first build's folders may hold more, e.g. what tests
  # left there.
  status=0
  while IFS= read -r file; do
    cmp -s "$build/$file" "$other/$file" || { echo "differs: $file"; status=1; }
  done < <(cd "$other" && find game embedded dist/icons -type f ! -name '*.S' ! -name '*.cpp' | sort)
  if ((status == 0)); then echo "The generated content is the same from both builds."; fi
  exit $status
  ;;
full)
  work=${2:-$source_dir/build-reproducible}
  rm -rf "$work"
  mkdir -p "$work"
  work=$(cd "$work" && pwd)
  # Two clones of the same commit under different names, each with a build folder of its own name
  # (at the same depth, so that a compiler cache that rewrites paths relative to the build folder
  # serves the second build).
  git clone -q "$source_dir" "$work/one"
  git clone -q "$source_dir" "$work/second-clone"
  builds=("$work/one/build" "$work/second-clone/build-2")
  for i in 0 1; do
    configure "$(dirname "${builds[$i]}")" "${builds[$i]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "${builds[$i]}" --target package >/dev/null
    sleep 2  # the second build at a later time
  done
  debs=()
  for b in "${builds[@]}"; do debs+=("$(ls "$b"/kestrava_*.deb)"); done
  sha256sum "${debs[@]}"
  status=0
  for i in 0 1; do dpkg-deb -x "${debs[$i]}" "$work/installed-$i"; done
  echo "Installed trees:"
  diff -r -q "$work/installed-0" "$work/installed-1" && echo "  the same" || status=1
  echo "Programs in the build folders:"
  for program in kestrava kestrava-design kestrava-typeface kestrava-script; do
    cmp -s "${builds[0]}/$program" "${builds[1]}/$program" || { echo "  $program differs"; status=1; }
  done
  echo "Generated content:"
  compare_content "${builds[0]}" "${builds[1]}" && echo "  the same" || status=1
  echo "Packages:"
  cmp -s "${debs[@]}" && echo "  the same bytes" || { echo "  differ"; status=1; }
  exit $status
  ;;
*)
  echo "usage: $0 content BUILD_DIR | full [WORK_DIR]" >&2
  exit 2
  ;;
esac
