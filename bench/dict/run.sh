#!/bin/sh
# Dictionary converter benchmark: for dictionaries of 10 000, 100 000 and
# 1 000 000 lines (or the sizes given), the medians of RUNS runs (default 3)
# of tmbdicnv and of GNU sort on the same lines (LC_ALL=C sort -S 16M -t=
# -k1,1: the same 16 MiB of memory as the converter's disk cache; with
# --parallel=SORT_THREADS when that is set), measured side by side, each
# tmbdicnv run next to a sort run: their wall times, the ratio of the
# medians, and both peak resident memories. Then one run of
# tmbdicnv_bench: the seconds of each step, the key reads of the sort (and
# their ratio to n log2 n), its exchanges and deepest nesting; its result
# must be byte for byte that of tmbdicnv.
#
#   bench/dict/run.sh [BUILD_DIR] [LINES...]
#
# BUILD_DIR defaults to build/ of the source tree; it must hold bin/tmbdicnv
# and bench/tmbdicnv_bench (cmake --build BUILD_DIR --target tmbdicnv
# tmbdicnv_bench; use a Release build). With REFERENCE=path of an older
# tmbdicnv, its .DTN of the same source must be the same bytes too, and it
# is timed in the same turns: its median and its ratio to sort's follow.
# The work files (a million lines make a 512 MB temporary file) go to a
# directory under ${TMPDIR:-/tmp}, removed at the end.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
[ $# -gt 0 ] && shift
build=$(cd "$build" && pwd)
sizes=${*:-10000 100000 1000000}
runs=${RUNS:-3}
parallel=${SORT_THREADS:+--parallel=$SORT_THREADS}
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

# timed FILE COMMAND...: runs the command, appends its wall seconds (to the
# millisecond) and its peak resident KiB to FILE.
timed() {
    out=$1
    shift
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/mem.txt" "$@"
    echo "$start $(date +%s%N) $(cat "$work/mem.txt")" |
        awk '{ printf "%.3f %s\n", ($2 - $1) / 1e9, $3 }' >>"$out"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "medians of $runs runs; reference: LC_ALL=C sort -S 16M -t= -k1,1 $parallel"
printf '%-9s %9s %9s %7s %12s %12s\n' lines tmbdicnv_s sort_s ratio tmbdicnv_kib sort_kib
for lines in $sizes; do
    python3 "$here/make_dictionary.py" "$lines" "$work/BENCH.DIC" "$work/keys.txt"
    cd "$work"
    : >conv.txt; : >sort.txt; : >ref.txt
    i=0
    while [ $i -lt "$runs" ]; do
        timed conv.txt "$converter" BENCH </dev/null >/dev/null
        if [ -n "${REFERENCE:-}" ]; then
            mv BENCH---.DTN ours.dtn
            timed ref.txt "$REFERENCE" BENCH </dev/null >/dev/null
            mv ours.dtn BENCH---.DTN
        fi
        # shellcheck disable=SC2086
        timed sort.txt env LC_ALL=C sort -S 16M $parallel -t= -k1,1 BENCH.DIC -o sorted.txt
        i=$((i + 1))
    done
    [ -f "$work/BENCH---.DTN" ] || { echo "tmbdicnv produced no result" >&2; exit 1; }
    conv=$(cut -d' ' -f1 conv.txt | median); sorted=$(cut -d' ' -f1 sort.txt | median)
    printf '%-9s %9s %9s %7s %12s %12s\n' "$lines" "$conv" "$sorted" \
        "$(awk -v a="$conv" -v b="$sorted" 'BEGIN { printf "%.2f", a / b }')" \
        "$(cut -d' ' -f2 conv.txt | sort -n | tail -1)" "$(cut -d' ' -f2 sort.txt | sort -n | tail -1)"
    if [ -s ref.txt ]; then
        ref=$(cut -d' ' -f1 ref.txt | median)
        printf '%-9s %9s %9s %7s %12s   (REFERENCE, same turns)\n' "" "$ref" "$sorted" \
            "$(awk -v a="$ref" -v b="$sorted" 'BEGIN { printf "%.2f", a / b }')" \
            "$(cut -d' ' -f2 ref.txt | sort -n | tail -1)"
    fi

    mv "$work/BENCH---.DTN" "$work/first.dtn"
    figures=$("$counter" BENCH)
    cmp -s "$work/first.dtn" "$work/BENCH---.DTN" || { echo "results differ" >&2; exit 1; }
    if [ -n "${REFERENCE:-}" ]; then
        rm -f "$work/BENCH---.DTN"
        "$REFERENCE" BENCH </dev/null >/dev/null
        cmp -s "$work/first.dtn" "$work/BENCH---.DTN" ||
            { echo "the result differs from the reference's" >&2; exit 1; }
        echo "          same bytes as the reference's result"
    fi
    reads=$(echo "$figures" | sed 's/.*key_reads=\([0-9]*\).*/\1/')
    ratio=$(awk -v r="$reads" -v n="$lines" 'BEGIN { printf "%.2f", r / (n * log(n) / log(2)) }')
    echo "          $figures reads/nlog2n=$ratio"
    cd "$here"
    rm -f "$work"/BENCH* "$work"/*.dtn "$work"/*.txt
done
