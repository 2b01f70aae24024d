#!/usr/bin/env bash
# Start-up time and peak memory of Larkspan beside a bare Qt Widgets window,
# in one Xvfb, alternating runs. A benchmark, not a test.
#   bench/startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-10}
larkspan=$(realpath "$build/windows/larkspan")
bare=$(realpath "$build/bench/bare_window")

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# Prints "milliseconds-to-window peak-kilobytes anonymous-kilobytes" for one
# start. The peak counts shared library code too; the anonymous part is the
# process's own memory.
measure() {
    local program=$1 title=$2 start pid shown peak anon
    start=$(date +%s%N)
    (cd lessons && exec "$program") 2>/dev/null &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.002; done
    shown=$(date +%s%N)
    sleep 0.3
    peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
    anon=$(awk '/RssAnon/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(( (shown - start) / 1000000 )) $peak $anon"
}

for _ in $(seq "$runs"); do
    echo "bare $(measure "$bare" Bare)"
    echo "larkspan $(measure "$larkspan" "Larkspan ")"
done | awk '
    { ms[$1] += $2; kb[$1] = ($3 > kb[$1] ? $3 : kb[$1]); anon[$1] = ($4 > anon[$1] ? $4 : anon[$1]); n[$1]++ }
    END {
        for (p in n) printf "%-9s %6.1f ms to the window, peak %6d kB, of it anonymous %6d kB\n", p, ms[p] / n[p], kb[p], anon[p]
        printf "ratio     %6.2f x time, %6.2f x peak memory, %6.2f x anonymous memory\n", (ms["larkspan"] / n["larkspan"]) / (ms["bare"] / n["bare"]), kb["larkspan"] / kb["bare"], anon["larkspan"] / anon["bare"]
    }'
