#!/usr/bin/env bash
# Fuzzing of the deck and the record layer with libFuzzer:
#   fuzz/run.sh [SECONDS]      (default 60 seconds for each target)
# Builds deck_fuzz (the run in memory), file_fuzz (the file path) and
# layout_fuzz (the record layer) in build-fuzz/ with clang, replays every
# input kept under fuzz/regressions/<target>/, then fuzzes each target from
# a fresh corpus seeded with examples/*.deck and fuzz/seeds/. Any crash,
# sanitizer report, leak, out-of-memory or input slower than 1 s fails the
# run; the input that found it is written to fuzz/regressions/<target>/, to
# be checked in. Without clang and libFuzzer the fuzzing is skipped.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"
targets=(deck_fuzz file_fuzz layout_fuzz)
options=(-timeout=1 -rss_limit_mb=2048)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# clang++ that links a libFuzzer target.
if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang/clang++ not found; fuzzing skipped"
  exit 0
fi
cat >"$tmp/probe.cpp" <<'PROBE'
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
PROBE
if ! clang++ -fsanitize=fuzzer,address,undefined "$tmp/probe.cpp" -o "$tmp/probe" >/dev/null 2>&1; then
  echo "fuzz: clang++ cannot link libFuzzer targets here; fuzzing skipped"
  exit 0
fi

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
# Optimised, but with the engine's index checks (assertions) left on.
(cd "$root" && cmake --preset fuzz "${generator[@]}") >"$tmp/configure.log" 2>&1 \
  || { cat "$tmp/configure.log"; echo "fuzz: configure failed"; exit 1; }
cmake --build "$build" --target "${targets[@]}" >"$tmp/build.log" 2>&1 \
  || { cat "$tmp/build.log"; echo "fuzz: build failed"; exit 1; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

failed=0

for target in "${targets[@]}"; do
  program="$build/fuzz/$target"
  kept="$root/fuzz/regressions/$target"
  mkdir -p "$kept"

  # Every input that ever found a fault, run once each.
  regressions=()
  for f in "$kept"/*; do
    [ -f "$f" ] && regressions+=("$f")
  done
  if [ "${#regressions[@]}" -gt 0 ]; then
    if "$program" "${options[@]}" "${regressions[@]}" >"$tmp/$target.replay.log" 2>&1; then
      echo "fuzz: $target: ${#regressions[@]} regression inputs pass"
    else
      tail -n 60 "$tmp/$target.replay.log"
      echo "fuzz: $target: a regression input fails"
      failed=1
    fi
  fi

  # Seeds: the example decks for the deck target, and our own seeds.
  corpus="$tmp/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  case "$target" in
    deck_fuzz | file_fuzz)
      for f in "$root"/examples/*.deck; do
        [ -f "$f" ] && cp "$f" "$corpus/"
      done
      seeds+=("$root/fuzz/seeds/deck")
      ;;
    layout_fuzz) seeds+=("$root/fuzz/seeds/layout") ;;
  esac

  if "$program" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$kept/" "$corpus" "${seeds[@]}" >"$tmp/$target.log" 2>&1; then
    echo "fuzz: $target: $seconds s without a fault ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$tmp/$target.log" | grep -o '[0-9]*$') runs)"
  else
    tail -n 60 "$tmp/$target.log"
    echo "fuzz: $target: fault found; the input is in fuzz/regressions/$target/ (check it in)"
    failed=1
  fi
done

exit "$failed"
