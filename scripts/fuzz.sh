#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (built in the sanitizer build folder, as
# scripts/test-sanitizers.sh makes it; this script configures and builds them there when needed).
#
#   scripts/fuzz.sh run SECONDS [TARGET...]   every target (or those named) in turn for SECONDS
#                                             each; prints executions and findings per target
#   scripts/fuzz.sh merge [TARGET...]         adds to the corpora kept in fuzz/ the grown inputs
#                                             that reach something new (libFuzzer's -merge=1)
#   scripts/fuzz.sh list                      the targets with their corpus and dictionary
#
# A run grows each target's corpus in <build>/fuzz/work/<target> (seeded from the kept one) and
# writes its findings (crash-, leak-, timeout-, oom- inputs) to <build>/fuzz/findings/<target>.
# After a finding the target starts again for the rest of its time, up to five findings. Besides
# the executions per second of wall time the table gives them per second of the processor time the
# target had, which a machine busy with other work does not lower.
# A mended finding belongs in the target's corpus as a seed. The build folder is build-asan, or
# KESTRAVA_FUZZ_BUILD. The run's exit status is 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
TIMEFORMAT='%U %S'
root=$PWD
build=${KESTRAVA_FUZZ_BUILD:-build-asan}
case "$build" in /*) ;; *) build=$root/$build ;; esac
list=$build/fuzz/targets.tsv
max_findings=5

usage() {
  sed -n '2,9s/^# \{0,1\}//p' "$0" >&2
  exit 2
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

# Configures the folder as scripts/test-sanitizers.sh does and builds the fuzz targets only.
build_targets() {
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
    echo "fuzz.sh: $build was configured with another compiler than clang" >&2
    exit 1
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVA_SANITIZE=ON \
    -DKESTRAVA_BUILD_FUZZ=ON -DKESTRAVA_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  local names
  names=$(cut -f1 "$list")
  # shellcheck disable=SC2086
  cmake --build "$build" -j"$(nproc)" --target $names
}

# The lines of targets.tsv for the targets named (all when none are).
chosen() {
  if [ $# -eq 0 ]; then
    cat "$list"
    return
  fi
  local name
  for name in "$@"; do
    grep -P "^\Q$name\E\t" "$list" || {
      echo "fuzz.sh: no fuzz target '$name' (scripts/fuzz.sh list)" >&2
      exit 2
    }
  done
}

# The executions of a libFuzzer log: its final count, else the last progress line's.
executions() {
  local count
  count=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$1" | tail -n1)
  [ -n "$count" ] || count=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$1" | tail -n1)
  echo "${count:-0}"
}

findings_in() {
  find "$1" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l
}

run_target() {
  local name=$1 program=$2 corpus=$3 dict=$4 seconds=$5
  local work=$build/fuzz/work/$name findings=$build/fuzz/findings/$name logs=$build/fuzz/logs/$name
  mkdir -p "$work" "$findings" "$logs"
  local before total=0 found=0 left=$seconds start now round=0 status cpu=0 used
  before=$(findings_in "$findings")
  local options=(-max_total_time="$left" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$findings/")
  [ -n "$dict" ] && options+=(-dict="$dict")
  start=$(date +%s)
  while [ "$left" -gt 0 ] && [ "$found" -lt "$max_findings" ]; do
    round=$((round + 1))
    options[0]=-max_total_time=$left
    status=0
    { time "$program" "${options[@]}" "$work" "$corpus" >"$logs/$round.log" 2>&1 || status=$?; } 2>"$logs/$round.time"
    total=$((total + $(executions "$logs/$round.log")))
    used=$(awk '{ print $1 + $2 }' "$logs/$round.time")
    cpu=$(awk -v a="$cpu" -v b="$used" 'BEGIN { print a + b }')
    found=$(($(findings_in "$findings") - before))
    if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then
      echo "fuzz.sh: $name stopped (status $status) without a finding; see $logs/$round.log" >&2
      found=1
      break
    fi
    [ "$status" -eq 0 ] && break
    now=$(date +%s)
    left=$((seconds - (now - start)))
  done
  now=$(date +%s)
  local elapsed=$((now - start))
  [ "$elapsed" -gt 0 ] || elapsed=1
  printf '%-16s %7d s %12d %9d %7.0f s %9.0f %9d %9d\n' "$name" "$elapsed" "$total" $((total / elapsed)) "$cpu" \
    "$(awk -v n="$total" -v c="$cpu" 'BEGIN { print (c > 0 ? n / c : 0) }')" "$(find "$work" -type f | wc -l)" "$found"
  [ "$found" -eq 0 ]
}

run_all() {
  [ $# -ge 1 ] && [[ $1 =~ ^[0-9]+$ ]] || usage
  local seconds=$1
  shift
  build_targets >&2
  local lines status=0
  lines=$(chosen "$@")
  printf '%-16s %9s %12s %9s %9s %9s %9s %9s\n' target time executions exec/s cpu exec/cpu-s corpus findings
  while IFS=$'\t' read -r name program corpus dict; do
    run_target "$name" "$program" "$corpus" "$dict" "$seconds" </dev/null || status=1
  done <<<"$lines"
  [ "$status" -eq 0 ] || echo "Findings are in $build/fuzz/findings/." >&2
  return "$status"
}

merge_all() {
  build_targets >&2
  local lines
  lines=$(chosen "$@")
  while IFS=$'\t' read -r name program corpus dict; do
    local work=$build/fuzz/work/$name
    [ -d "$work" ] || continue
    local before after
    before=$(find "$corpus" -type f | wc -l)
    "$program" -merge=1 -timeout=10 -rss_limit_mb=2048 "$corpus" "$work" >"$build/fuzz/merge-$name.log" 2>&1 || {
      echo "fuzz.sh: merging $name failed; see $build/fuzz/merge-$name.log" >&2
      return 1
    }
    after=$(find "$corpus" -type f | wc -l)
    echo "$name: $before -> $after inputs, $(($(du -sb "$corpus" | cut -f1) / 1024)) KB in ${corpus#"$root"/}"
  done <<<"$lines"
}

[ $# -ge 1 ] || usage
mode=$1
shift
case "$mode" in
  run) run_all "$@" ;;
  merge) merge_all "$@" ;;
  list)
    build_targets >/dev/null
    column -t -s $'\t' "$list"
    ;;
  *) usage ;;
esac
