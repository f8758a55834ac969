#!/bin/sh
# The manual reader on generated manuals: 60 000 lines read whole at the
# start (the default heap) and one chapter at a time (TIMBRALE_HEAP=612000),
# and 200 000 lines read whole, which holds no more than 65 535 lines. For
# each: the reader's procedures (start-up to the first spoken contents line,
# opening at the last section, lines held, peak memory), then tmbdoc itself
# (open, End, Up and Enter on the last section, Escape twice) with its time and
# peak memory, and `wc -l` on the same files as a reference.
#
#   bench/manual/run.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/ of the source tree; it must hold bin/tmbdoc
# and bin/manual_bench (cmake --build BUILD_DIR --target tmbdoc manual_bench).
#
# With REFERENCE=/path/to/tmbdoc (another build of the reader, an older one
# for instance), the start-up beside `wc -l` times that reader too, in turn
# with the others on the same files: its median and its ratio to `wc -l`.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
reader=$build/bin/tmbdoc
bench=$build/bin/manual_bench
for program in "$reader" "$bench"; do
    [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done
reference=${REFERENCE:-}
[ -z "$reference" ] || [ -x "$reference" ] || { echo "REFERENCE: $reference is no program" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/manualbench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/run"
export TIMBRALE_RUNTIME_DIR="$work/run"
printf '\000O\000H\r\033\033' > "$work/keys"
printf '\033' > "$work/escape"

# Microseconds of one run of the command.
micros() {
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# tmbdoc's start on the manual of the current directory up to Escape,
# beside `wc -l` of its files.
start_beside_wc() {
    : > "$work/own"
    : > "$work/wc"
    : > "$work/reference"
    for i in $(seq 21); do
        micros sh -c "\"$reader\" <\"$work/escape\"" >> "$work/own"
        micros sh -c 'wc -l *.txt' >> "$work/wc"
        [ -z "$reference" ] ||
            micros sh -c "\"$reference\" <\"$work/escape\"" >> "$work/reference"
    done
    own=$(median < "$work/own")
    wc=$(median < "$work/wc")
    echo "tmbdoc start $own us, wc -l $wc us: $(awk "BEGIN { printf \"%.2f\", $own / $wc }")x"
    if [ -n "$reference" ]; then
        ref=$(median < "$work/reference")
        echo "REFERENCE start $ref us: $(awk "BEGIN { printf \"%.2f\", $ref / $wc }")x"
    fi
}

run_case() {
    lines=$1 heap=$2 label=$3
    dir=$work/m$lines
    [ -d "$dir" ] || "$bench" make "$dir" "$lines"
    echo "=== $lines lines, $label"
    (cd "$dir" && env ${heap:+TIMBRALE_HEAP=$heap} "$bench" run </dev/null)
    echo "--- tmbdoc: open, End, Up, Enter, Escape, Escape (headless)"
    (cd "$dir" && env ${heap:+TIMBRALE_HEAP=$heap} /usr/bin/time \
        -f "elapsed %e s, peak resident memory %M KiB" "$reader" <"$work/keys" 2>&1 >/dev/null)
    echo "--- wc -l on the same files"
    (cd "$dir" && /usr/bin/time -f "elapsed %e s, peak resident memory %M KiB" \
        sh -c 'cat *.txt | wc -l' 2>&1)
}

run_case 60000 "" "whole manual"
run_case 60000 612000 "one chapter at a time"
run_case 200000 "" "whole manual, more lines than are held"
echo "=== 60000 lines, whole manual: start-up beside wc -l (medians of 21)"
(cd "$work/m60000" && start_beside_wc)
