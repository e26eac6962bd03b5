#!/usr/bin/env bash
# Shows that two builds of the program write the same bytes: every report,
# card file, data file, page and table of the examples and of COUNT random
# decks, with every output option, the clock's date and time masked.
#
#   scripts/compare_builds.sh [--reports] OLD_PROGRAM NEW_PROGRAM [COUNT]   (default 1000)
#
# With --reports only the report and the card file of each deck are
# compared (the outputs that never change between versions).
# Exit status 0 when every file is the same, 1 with the first differences.
set -u
reports_only=0
if [ "${1:-}" = "--reports" ]; then reports_only=1; shift; fi
old=$(realpath "$1"); new=$(realpath "$2"); count=${3:-1000}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/random_decks.py" "$work/decks" "$count" 1
cp "$root"/examples/*.deck "$work/decks/"

# The date (dd-MON-yy) and time (hh:mm:ss) a run reads from the clock.
mask() { sed -E 's/[0-9]{2}-[A-Z]{3}-[0-9]{2}/DD-MON-YY/g; s/[0-9]{2}:[0-9]{2}:[0-9]{2}/HH:MM:SS/g' "$1"; }

run_all() {  # PROGRAM OUTFOLDER
  local program=$1 out=$2
  mkdir -p "$out"
  for deck in "$work"/decks/*.deck; do
    local name; name=$(basename "$deck" .deck)
    local d="$out/$name"; mkdir -p "$d"
    if [ $reports_only -eq 1 ]; then
      (cd "$d" && "$program" --force --cards run.cards "$deck" run.rpt >/dev/null 2>&1)
      continue
    fi
    (cd "$d" && "$program" --force --json run.json --csv run.csv --cards run.cards --html run.html \
        --envelope --sweep --check "$deck" run.rpt >stdout.txt 2>stderr.txt; echo $? >status.txt)
    (cd "$d" && "$program" --force --presence aashto --lever statics --json basis.json --csv basis.csv \
        --envelope --sweep --check "$deck" basis.rpt >basis-stdout.txt 2>basis-stderr.txt; echo $? >>status.txt)
  done
}

run_all "$old" "$work/old"
run_all "$new" "$work/new"
differ=0
while IFS= read -r file; do
  rel=${file#"$work/old/"}
  if ! cmp -s <(mask "$file") <(mask "$work/new/$rel" 2>/dev/null); then
    [ $differ -lt 10 ] && echo "differs: $rel"
    differ=$((differ + 1))
  fi
done < <(find "$work/old" -type f | sort)
files=$(find "$work/old" -type f | wc -l)
echo "compare_builds: $files files of $(ls "$work/decks" | wc -l) decks, $differ differ"
[ $differ -eq 0 ]
