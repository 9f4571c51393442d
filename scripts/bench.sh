#!/usr/bin/env bash
# Builds what is missing, runs every benchmark once and prints one table of ratios against the
# baselines measured in the same run.
#
#   scripts/bench.sh [BENCHMARK OPTIONS...]     e.g. --benchmark_filter=Text
#
# How benchmarks join the table (no change to this script needed):
#   - Every executable build/bench/<folder>/bench_<name> is a Google Benchmark program; each runs
#     once, one after the other, and its options are the ones given to this script.
#   - A workload W is measured as "W_Game" and its reference as "W_Baseline", in the same
#     executable; the row shows the time of W_Game and W_Game / W_Baseline. The script language's
#     workloads are "W_Script" against two references, "W_Lua" and "W_Cpp" (one ratio each).
#     Arguments after a slash belong to the workload ("W_Game/64" pairs with "W_Baseline/64").
#   - A game side without a reference is listed with its time alone.
#   - A label of the game side may state the goal of the ratio as "goal <= X", or goals of its
#     counters as "<counter> <= X" (e.g. "rss_MB <= 140"); the row then says "ok" or "MISSED"
#     for each. The rest of the label and the user counters (allocations per call, resident memory
#     in "rss_MB", ...) go into the notes.
# Times are wall-clock (Google Benchmark's real time). Without a DISPLAY, an Xvfb server is started
# for the benchmarks that open a real window when Xvfb is installed, else SDL's dummy video
# driver stands in; sound always goes to SDL's dummy audio driver.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/build.ninja ]; then
  scripts/setup.sh
else
  cmake --build build -j"$(nproc)"
fi

command -v python3 >/dev/null || { echo "bench.sh needs python3 to read the benchmark results" >&2; exit 1; }

results=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$results"
}
trap cleanup EXIT

window="dummy video driver"
if [ -n "${DISPLAY:-}" ]; then
  window="X display $DISPLAY"
elif command -v Xvfb >/dev/null; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
      done
      export DISPLAY=":$n"
      window="Xvfb $DISPLAY"
      break
    fi
  done
fi
export SDL_AUDIODRIVER=dummy

shopt -s nullglob
executables=(build/bench/*/bench_*)
for exe in "${executables[@]}"; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  echo "running $name ..." >&2
  if ! "$exe" --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" >/dev/null 2>"$results/$name.err"; then
    echo "$name failed:" >&2
    cat "$results/$name.err" >&2
  fi
done

python3 - "$results" "$window" "$(nproc)" <<'EOF'
import json, os, re, sys

folder, window, cores = sys.argv[1], sys.argv[2], sys.argv[3]
GAME_SIDES = ("Game", "Script")
BASELINES = ("Baseline", "Lua", "Cpp")
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations", "real_time",
        "cpu_time", "time_unit", "label", "family_index", "per_family_instance_index", "error_occurred",
        "error_message", "aggregate_name", "aggregate_unit"}


RUN_SETTINGS = re.compile(r"^(iterations:\d+|repeats:\d+|min_time:[0-9.]+s?|min_warmup_time:[0-9.]+|manual_time|real_time|process_time|threads:\d+)$")


def split(name):
    base, _, args = name.partition("/")
    # Google Benchmark appends the run's settings to the name; they are not part of the workload.
    args = "/".join(part for part in args.split("/") if part and not RUN_SETTINGS.match(part))
    workload, _, side = base.rpartition("_")
    return (workload, side, args) if workload else (base, "", args)


def show_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def counter_goal(run):
    """The verdicts on the goals that the label sets for counters, or "" when it sets none."""
    verdicts = []
    for name, limit in re.findall(r"(\w+)\s*<=\s*([0-9.]+)", run.get("label", "")):
        if name != "goal" and isinstance(run.get(name), (int, float)):
            verdicts.append(f"{name} <= {limit} " + ("ok" if run[name] <= float(limit) else "MISSED"))
    return ", ".join(verdicts)


def notes(run):
    parts = []
    label = re.sub(r"\w+\s*<=\s*[0-9.]+", "", run.get("label", "")).strip(" ,;")
    if label:
        parts.append(label)
    for key, value in run.items():
        if key not in SKIP and isinstance(value, (int, float)):
            parts.append(f"{key} {value:.3g}")
    return ", ".join(parts)


rows = []
for file in sorted(os.listdir(folder)):
    if not file.endswith(".json"):
        continue
    executable = file[: -len(".json")]
    try:
        with open(os.path.join(folder, file)) as handle:
            benchmarks = json.load(handle)["benchmarks"]
    except (OSError, ValueError, KeyError):
        rows.append((executable, "(no results)", "", "", "", "", ""))
        continue
    runs = {}
    order = []
    for run in benchmarks:
        if run.get("run_type", "iteration") != "iteration":
            continue
        workload, side, args = split(run["name"])
        key = workload + ("/" + args if args else "")
        if key not in runs:
            order.append(key)
        runs.setdefault(key, {})[side] = run
    for key in order:
        sides = runs[key]
        for side in GAME_SIDES:
            game = sides.get(side)
            if game is None:
                continue
            if game.get("error_occurred"):
                rows.append((executable, key, "error: " + game.get("error_message", ""), "", "", "", ""))
                continue
            seconds = game["real_time"] * UNITS[game["time_unit"]]
            goal = re.search(r"goal\s*<=\s*([0-9.]+)", game.get("label", ""))
            references = [(b, sides[b]) for b in BASELINES if b in sides and not sides[b].get("error_occurred")]
            if not references:
                rows.append((executable, key, show_time(seconds), "", "", counter_goal(game), notes(game)))
            for index, (name, reference) in enumerate(references):
                reference_seconds = reference["real_time"] * UNITS[reference["time_unit"]]
                ratio = seconds / reference_seconds
                verdict = ""
                if goal and index == 0:
                    verdict = f"<= {goal.group(1)} " + ("ok" if ratio <= float(goal.group(1)) else "MISSED")
                elif index == 0:
                    verdict = counter_goal(game)
                note = notes(game) if index == 0 else ""
                baseline_note = notes(reference)
                if baseline_note:
                    note = (note + "; " if note else "") + name + ": " + baseline_note
                rows.append((executable if index == 0 else "", key if index == 0 else "",
                             show_time(seconds) if index == 0 else "", f"{name} {show_time(reference_seconds)}",
                             f"{ratio:.2f}x", verdict, note))

header = ("executable", "workload", "game", "baseline", "ratio", "goal", "notes")
widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header) - 1)]
print(f"Kestrava benchmarks: one run, ratios against the baselines of the same run ({cores} cores, {window})")
line = lambda row: "  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)) + "  " + row[-1]
print(line(header).rstrip())
print("-" * (sum(widths) + 2 * len(widths) + 5))
for row in rows:
    print(line(row).rstrip())
EOF
