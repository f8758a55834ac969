#!/bin/sh
# Installer benchmark: `tmbinstall KEYNOTSA 2` (the unattended installation
# of the main program, its driver and every profile) from the product
# diskettes of a build onto an empty hard disk, beside `cp -r` of the same
# three diskettes, RUNS times (default 11) side by side in one run: the
# medians of both wall times and their ratio, the ratios of the fastest and
# the slowest pair (each installation to the cp -r run beside it), and the
# installer's host calls of one run (strace -c, when strace is there).
#
#   bench/install/run.sh [BUILD_DIR]
#
# With REFERENCE=/path/to/tmbinstall (another build of the installer, an
# older one for instance), that installer is timed too, in turn with the
# others, from the same diskettes: its median and its ratio to cp -r.
#
# BUILD_DIR defaults to build/ of the source tree; it must hold
# bin/tmbinstall and diskettes/ (cmake --build BUILD_DIR --target tmbinstall
# timbrale_diskettes; use a Release build). The hard disks go to a
# directory under ${TMPDIR:-/tmp}, removed at the end.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
runs=${RUNS:-11}
installer=$build/bin/tmbinstall
disks=$build/diskettes
[ -x "$installer" ] || { echo "missing $installer: build it first" >&2; exit 1; }
[ -d "$disks/disk1" ] || { echo "missing $disks: build timbrale_diskettes" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/installbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
export TIMBRALE_RUNTIME_DIR="$work/run"
drives="A=$disks/disk1|$disks/disk2|$disks/disk3"

now() { date +%s%N; }
median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

: >"$work/install.txt"
: >"$work/cp.txt"
: >"$work/reference.txt"
reference=${REFERENCE:-}
[ -z "$reference" ] || [ -x "$reference" ] || { echo "REFERENCE: $reference is no program" >&2; exit 1; }
i=0
while [ $i -lt "$runs" ]; do
    rm -rf "$work/c" "$work/copy"
    mkdir "$work/c" "$work/copy"
    start=$(now)
    (cd "$disks/disk1" && TIMBRALE_DRIVES="$drives;C=$work/c" "$installer" KEYNOTSA 2 \
        </dev/null >/dev/null)
    end=$(now)
    echo "$start $end" | awk '{ printf "%.4f\n", ($2 - $1) / 1e9 }' >>"$work/install.txt"
    start=$(now)
    cp -r "$disks/disk1" "$disks/disk2" "$disks/disk3" "$work/copy"
    end=$(now)
    echo "$start $end" | awk '{ printf "%.4f\n", ($2 - $1) / 1e9 }' >>"$work/cp.txt"
    if [ -n "$reference" ]; then
        rm -rf "$work/c"
        mkdir "$work/c"
        start=$(now)
        (cd "$disks/disk1" && TIMBRALE_DRIVES="$drives;C=$work/c" "$reference" KEYNOTSA 2 \
            </dev/null >/dev/null)
        end=$(now)
        echo "$start $end" | awk '{ printf "%.4f\n", ($2 - $1) / 1e9 }' >>"$work/reference.txt"
    fi
    i=$((i + 1))
done

installed=$(du -sb "$work/c" | cut -f1)
copied=$(du -sb "$work/copy" | cut -f1)
install_s=$(median <"$work/install.txt")
cp_s=$(median <"$work/cp.txt")
echo "medians of $runs runs, side by side; $installed bytes installed, $copied copied by cp -r"
printf '%-28s %10s\n' "tmbinstall KEYNOTSA 2" "$install_s s"
printf '%-28s %10s\n' "cp -r of the diskettes" "$cp_s s"
echo "$install_s $cp_s" | awk '{ printf "%-28s %9.2fx\n", "ratio", $1 / $2 }'
# Each run's ratio to the cp -r beside it: the best and the worst pair.
pairs() {
    paste "$1" "$work/cp.txt" | awk '{ printf "%.4f\n", $1 / $2 }' | sort -n |
        awk '{ v[NR] = $1 } END { printf "%-28s %6.2fx - %.2fx\n", "runs paired", v[1], v[NR] }'
}
pairs "$work/install.txt"
if [ -n "$reference" ]; then
    reference_s=$(median <"$work/reference.txt")
    printf '%-28s %10s\n' "REFERENCE KEYNOTSA 2" "$reference_s s"
    echo "$reference_s $cp_s" | awk '{ printf "%-28s %9.2fx\n", "its ratio", $1 / $2 }'
    pairs "$work/reference.txt"
fi

if command -v strace >/dev/null 2>&1; then
    rm -rf "$work/c"
    mkdir "$work/c"
    echo
    echo "host calls of one installation (strace -c -f):"
    (cd "$disks/disk1" && TIMBRALE_DRIVES="$drives;C=$work/c" strace -f -c -o "$work/calls.txt" \
        "$installer" KEYNOTSA 2 </dev/null >/dev/null) || true
    head -25 "$work/calls.txt"
fi
