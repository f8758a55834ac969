#!/bin/sh
# Dictionary converter benchmark: for dictionaries of 10 000, 100 000 and
# 1 000 000 lines (or the sizes given), the converter's wall time and peak
# resident memory, the key reads of its sort, and GNU sort on the same keys
# as a reference.
#
#   bench/dict/run.sh [BUILD_DIR] [LINES...]
#
# BUILD_DIR defaults to build/ of the source tree; it must hold bin/tmbdicnv
# and bench/tmbdicnv_bench (cmake --build BUILD_DIR --target tmbdicnv tmbdicnv_bench).
# The work files (a million lines make a 512 MB temporary file) go to a
# directory under ${TMPDIR:-/tmp}, removed at the end.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
[ $# -gt 0 ] && shift
build=$(cd "$build" && pwd)
sizes=${*:-10000 100000 1000000}
converter=$build/bin/tmbdicnv
counter=$build/bench/tmbdicnv_bench
for program in "$converter" "$counter"; do
    [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/dictbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
export TIMBRALE_DRIVES="C=$work"
export TIMBRALE_RUNTIME_DIR="$work/run"

printf '%-9s %9s %9s %12s %9s %9s %11s %9s\n' lines wall_s rss_kib key_reads reads/nlg2n \
    deepest bench_rss gnusort_s
for lines in $sizes; do
    python3 "$here/make_dictionary.py" "$lines" "$work/BENCH.DIC" "$work/keys.txt"
    cd "$work"
    /usr/bin/time -f '%e %M' -o "$work/time.txt" "$converter" BENCH </dev/null >/dev/null
    read -r wall rss <"$work/time.txt"
    [ -f "$work/BENCH---.DTN" ] || { echo "tmbdicnv produced no result" >&2; exit 1; }
    mv "$work/BENCH---.DTN" "$work/first.dtn"
    figures=$("$counter" BENCH)
    cmp -s "$work/first.dtn" "$work/BENCH---.DTN" || { echo "results differ" >&2; exit 1; }
    reads=$(echo "$figures" | sed 's/.*key_reads=\([0-9]*\).*/\1/')
    deepest=$(echo "$figures" | sed 's/.*deepest=\([0-9]*\).*/\1/')
    benchrss=$(echo "$figures" | sed 's/.*peak_rss_kib=\([0-9]*\).*/\1/')
    ratio=$(awk -v r="$reads" -v n="$lines" 'BEGIN { printf "%.2f", r / (n * log(n) / log(2)) }')
    /usr/bin/time -f '%e' -o "$work/sort.txt" env LC_ALL=C sort "$work/keys.txt" -o "$work/sorted.txt"
    read -r sorted <"$work/sort.txt"
    printf '%-9s %9s %9s %12s %9s %9s %11s %9s\n' "$lines" "$wall" "$rss" "$reads" "$ratio" \
        "$deepest" "$benchrss" "$sorted"
    echo "          steps: $(echo "$figures" | sed 's/ key_reads.*//')"
    cd "$here"
    rm -f "$work"/BENCH* "$work"/*.dtn "$work"/*.txt
done
