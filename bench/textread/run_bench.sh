#!/bin/sh
# The text reader on a large CR LF text: times of the counting pass, of the
# opening up to page 1, of End and of the jump back to page 1 with a window
# smaller than the text, the peak resident memory of the reader's procedures
# and of the real program, and `wc -l` on the same file as a reference.
#
# Usage: bench/textread/run_bench.sh [SIZE_IN_BYTES] [BUILD_DIR]
#   SIZE_IN_BYTES  default 1073741824 (1 GiB)
#   BUILD_DIR      default build (needs textread_bench and tmbtexte built)
#
# Page numbers are 16-bit, so a text has at most 65535 pages (1,507,305
# screen lines). The text made here has lines of 3200 characters, each of
# which the reader cuts at 255 and shows as 4 screen lines, so that 1 GiB is
# about 58,000 pages and End really reaches the end of the file.
set -eu

size=${1:-1073741824}
build=${2:-build}
bench=$(realpath "$build/bin/textread_bench")
reader=$(realpath "$build/bin/tmbtexte")
for program in "$bench" "$reader"; do
    [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done

work=$(mktemp -d /tmp/tmbtexte-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
text="$work/BIG.TXT"

python3 - "$text" "$size" <<'PY'
import sys
path, size = sys.argv[1], int(sys.argv[2])
words = b"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod. "
line = (words * (3200 // len(words) + 1))[:3200] + b"\r\n"
block = line * 512
with open(path, "wb") as out:
    left = size
    while left > 0:
        piece = block[:left]
        out.write(piece)
        left -= len(piece)
PY

# The window holds 16 MiB of pages (the default heap) or, for a small text,
# a 64th of its size: the pages of this text take about a tenth of its size,
# so the window is always smaller than the text.
heap=16777216
[ $((size / 64)) -lt $heap ] && heap=$((size / 64))
[ $heap -lt 4096 ] && heap=4096

echo "text: $size bytes, heap for the window: $heap bytes"
cd "$work"
echo "--- the reader's procedures"
TIMBRALE_HEAP=$heap "$bench" BIG.TXT </dev/null || true
echo "--- tmbtexte: open, End, Home, Escape (headless)"
printf '\000O\000G\033' > keys
TIMBRALE_HEAP=$heap /usr/bin/time -f "elapsed %e s, peak resident memory %M KiB" \
    "$reader" BIG.TXT <keys >/dev/null
echo "--- wc -l on the same file"
/usr/bin/time -f "elapsed %e s, peak resident memory %M KiB" wc -l BIG.TXT
