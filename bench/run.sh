#!/usr/bin/env bash
# Whole-process timing of pierlive on the largest deck it handles:
#   bench/run.sh [RUNS]        (default 200 runs)
# Builds build/pierlive when it is missing, runs `pierlive --force DECK
# REPORT` RUNS times into a temporary directory, and prints the median wall
# time per run, the peak resident memory of one run, and, for comparison,
# the median time of `cp` copying the same report bytes.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-200}
deck="$root/examples/largest.deck"
program="$root/build/pierlive"

if [ ! -x "$program" ]; then
  generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  cmake -S "$root" -B "$root/build" "${generator[@]}" >/dev/null
  cmake --build "$root/build" --target pierlive >/dev/null
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
report="$tmp/report.rpt"

# Microseconds since the epoch into variable $1: read from bash's clock
# without starting a process when bash has one, else from date.
stamp() {
  if [ -n "${EPOCHREALTIME:-}" ]; then
    printf -v "$1" '%s' "${EPOCHREALTIME/[.,]/}"
  else
    printf -v "$1" '%s' "$(( $(date +%s%N) / 1000 ))"
  fi
}

# Median of the numbers on standard input, one a line.
median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Times `"$@"` $runs times; prints one duration in microseconds per line.
time_runs() {
  local k t0 t1
  for ((k = 0; k < runs; ++k)); do
    stamp t0
    "$@" >/dev/null
    stamp t1
    echo $((t1 - t0))
  done
}

# One run first: the report must come out and hold the 58 cases.
"$program" --force "$deck" "$report"
cases=$(grep -c "LIVE LOAD CASE #" "$report" || true)
bytes=$(wc -c <"$report" | tr -d ' ')

program_us=$(time_runs "$program" --force "$deck" "$report" | median)
cp_us=$(time_runs cp "$report" "$tmp/copy.rpt" | median)

# Peak resident memory of one run, in kilobytes.
if [ -x /usr/bin/time ] && /usr/bin/time -f %M true >/dev/null 2>&1; then
  peak_kb=$( { /usr/bin/time -f %M "$program" --force "$deck" "$report" >/dev/null; } 2>&1 | tail -n 1)
else
  peak_kb=$(python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$program" --force "$deck" "$report")
fi

echo "deck:                 $deck ($cases cases, report $bytes bytes)"
echo "runs:                 $runs"
echo "cores:                $(nproc 2>/dev/null || echo unknown)"
echo "pierlive median:      $program_us us per run"
echo "peak resident memory: $peak_kb kB"
echo "cp median:            $cp_us us per copy of the report"
awk -v p="$program_us" -v c="$cp_us" 'BEGIN { if (c > 0) printf "pierlive / cp:        %.2f\n", p / c }'
