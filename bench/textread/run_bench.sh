#!/bin/sh
# The text reader against `wc -l` on two large CR LF texts: one of ordinary
# short lines (0 to 79 characters) and one of long lines (3200 characters,
# each cut at 255 and shown as 4 screen lines), and on the same two texts
# with LF line ends (SHORTLF, LONGLF), as Linux writes them. For each text and for two
# heaps (TIMBRALE_HEAP=262144, a window much smaller than the text, and the
# default 16 MiB), the medians of RUNS runs, measured side by side:
#   open   the counting pass and the window up to page 1
#   End    from the start to the last page (open, then End)
# each beside `wc -l` of the same file and as a ratio to it, and the peak
# resident memory of the reader's procedures; then the real program
# (headless: End, Home, Escape) with its time and peak memory.
#
# Usage: bench/textread/run_bench.sh [SIZE_IN_BYTES] [BUILD_DIR]
#   SIZE_IN_BYTES  default 1073741824 (1 GiB)
#   BUILD_DIR      default build (needs bin/textread_bench and bin/tmbtexte;
#                  use a Release build)
#   RUNS           environment, default 3
#
# Page numbers are 16-bit, so a text has at most 65535 pages: End on the
# text of short lines stops at page 65535, long before the end of the file;
# the text of long lines is about 58,000 pages: End goes on from the place
# the counting pass marked before the last window of pages, so the text is
# read once, and the last window again.
set -eu

size=${1:-1073741824}
build=${2:-build}
runs=${RUNS:-3}
bench=$(realpath "$build/bin/textread_bench")
reader=$(realpath "$build/bin/tmbtexte")
for program in "$bench" "$reader"; do
    [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tmbtexte-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/run"
export TIMBRALE_RUNTIME_DIR="$work/run"

python3 - "$work" "$size" <<'PY'
import random, sys
work, size = sys.argv[1], int(sys.argv[2])
def write(path, block):
    with open(path, "wb") as out:
        left = size
        while left > 0:
            piece = block[:left]
            out.write(piece)
            left -= len(piece)
words = b"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod. "
line = (words * (3200 // len(words) + 1))[:3200]
write(work + "/LONG.TXT", (line + b"\r\n") * 512)
write(work + "/LONGLF.TXT", (line + b"\n") * 512)
rng = random.Random(7)
vocabulary = words.split()
lines = []
for _ in range(20000):
    n = rng.randint(0, 79)
    text = b""
    while len(text) < n:
        text += rng.choice(vocabulary) + b" "
    lines.append(text[:n])
write(work + "/SHORT.TXT", b"\r\n".join(lines) + b"\r\n")
write(work + "/SHORTLF.TXT", b"\n".join(lines) + b"\n")
PY

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
field() { # field NAME < figures line
    sed -n "s/.*$1=\([0-9.]*\).*/\1/p"
}

cd "$work"
echo "texts of $size bytes; medians of $runs runs"
printf '%-8s %-7s %8s %8s %8s %8s %8s %10s\n' text heap wc_s open_s open/wc end_s end/wc peak_kib
for text in SHORT SHORTLF LONG LONGLF; do
    for heap in 262144 default; do
        : >open.txt; : >end.txt; : >wc.txt; : >peak.txt
        i=0
        while [ $i -lt "$runs" ]; do
            start=$(date +%s%N)
            wc -l $text.TXT >/dev/null
            echo "$start $(date +%s%N)" | awk '{ printf "%.3f\n", ($2 - $1) / 1e9 }' >>wc.txt
            if [ $heap = default ]; then
                figures=$(env -u TIMBRALE_HEAP "$bench" $text.TXT </dev/null | grep '^figures:')
            else
                figures=$(TIMBRALE_HEAP=$heap "$bench" $text.TXT </dev/null | grep '^figures:')
            fi
            echo "$figures" | field open_s >>open.txt
            echo "$figures" | field end_s >>end.txt
            echo "$figures" | field peak_kib >>peak.txt
            i=$((i + 1))
        done
        wc_s=$(median <wc.txt); open_s=$(median <open.txt); end_s=$(median <end.txt)
        peak=$(sort -n peak.txt | tail -1)
        printf '%-8s %-7s %8s %8s %8s %8s %8s %10s\n' $text $heap "$wc_s" "$open_s" \
            "$(awk -v a="$open_s" -v b="$wc_s" 'BEGIN { printf "%.2f", a / b }')" "$end_s" \
            "$(awk -v a="$end_s" -v b="$wc_s" 'BEGIN { printf "%.2f", a / b }')" "$peak"
    done
done

echo "--- tmbtexte itself, headless: End, Home, Escape (time, peak memory)"
printf '\000O\000G\033' >keys
for text in SHORT SHORTLF LONG LONGLF; do
    for heap in 262144 default; do
        if [ $heap = default ]; then
            env -u TIMBRALE_HEAP /usr/bin/time -f "%e s %M KiB" -o time.txt "$reader" $text.TXT <keys >/dev/null
        else
            TIMBRALE_HEAP=$heap /usr/bin/time -f "%e s %M KiB" -o time.txt "$reader" $text.TXT <keys >/dev/null
        fi
        printf '%-8s %-7s %s\n' $text $heap "$(cat time.txt)"
    done
done
