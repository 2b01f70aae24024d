#!/usr/bin/env bash
# Time to the first paint and peak memory of Larkspan beside two yardsticks,
# in one Xvfb: a bare Qt Widgets window, and the same main window written the
# plain way (bench/plain.cpp), the toolkit's floor for it. The three take
# turns, each round in another order; the figures are medians over the
# rounds, and the ratios are medians of each round's own ratio. A benchmark,
# not a test.
#   bench/startup.sh [build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-15}
deadline=20
[ "$rounds" -ge 15 ] || { echo "at least 15 rounds" >&2; exit 2; }
larkspan=$(realpath "$build/windows/larkspan")
plain=$(realpath "$build/bench/plain_window")
bare=$(realpath "$build/bench/bare_window")
firstpaint=$(realpath "$build/bench/firstpaint")

work=$(mktemp -d)
# A black root (-br): a window has painted once it shows anything else.
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
until=$(( $(date +%s) + deadline ))
until [ -s "$work/display" ]; do
    [ "$(date +%s)" -lt "$until" ] || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$(cat "$work/display")"

cputime() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Gone, or a zombie waiting for whoever reaps orphans.
ended() { [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null || echo Z)" = Z ]; }

# Prints "milliseconds-to-first-paint peak-kilobytes anonymous-kilobytes" for
# one start. The peak counts shared library code too; the anonymous part is
# the process's own memory. Memory is read once the program has gone idle.
measure() {
    local program=$1 title=$2 ms pid before after peak anon until
    ms="" pid=""
    read -r ms pid < <(cd lessons && "$firstpaint" "$title" "$deadline" "$program" 2>/dev/null) || true
    [ -n "$pid" ] || { echo "no first paint of '$title'" >&2; exit 1; }
    until=$(( $(date +%s) + deadline ))
    after=$(cputime "$pid")
    while :; do
        sleep 0.1
        before=$after
        after=$(cputime "$pid")
        [ "$after" = "$before" ] && break
        [ "$(date +%s)" -lt "$until" ] || { echo "'$title' never went idle" >&2; exit 1; }
    done
    peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
    anon=$(awk '/RssAnon/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    until=$(( $(date +%s) + deadline ))
    until ended "$pid"; do
        [ "$(date +%s)" -lt "$until" ] || { echo "'$title' did not end" >&2; exit 1; }
        sleep 0.02
    done
    echo "$ms $peak $anon"
}

programs=(bare plain larkspan)
declare -A path=([bare]=$bare [plain]=$plain [larkspan]=$larkspan)
declare -A title=([bare]=Bare [plain]=Plain [larkspan]="Larkspan ")
for round in $(seq "$rounds"); do
    for i in 0 1 2; do
        p=${programs[$(( (round + i) % 3 ))]}
        printf '%s %s ' "$round" "$p"
        measure "${path[$p]}" "${title[$p]}"
    done
done > "$work/runs"

awk '
    function median(list,    n, i, j, t, v) {
        n = split(list, v, " ")
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { ms[$2] = ms[$2] " " $3; kb[$2] = kb[$2] " " $4; anon[$2] = anon[$2] " " $5; t[$1, $2] = $3; m[$1, $2] = $4; rounds[$1] = 1 }
    END {
        for (r in rounds) {
            tb = tb " " t[r, "larkspan"] / t[r, "bare"];  tp = tp " " t[r, "larkspan"] / t[r, "plain"]
            mb = mb " " m[r, "larkspan"] / m[r, "bare"];  mp = mp " " m[r, "larkspan"] / m[r, "plain"]
        }
        printf "%d rounds, medians\n", length(rounds)
        split("bare plain larkspan", order, " ")
        for (i = 1; i <= 3; i++) {
            p = order[i]
            printf "%-9s %6.1f ms to the first paint, peak %6d kB, of it anonymous %6d kB\n", p, median(ms[p]), median(kb[p]), median(anon[p])
        }
        printf "larkspan / bare  %5.2f x time, %5.2f x peak memory\n", median(tb), median(mb)
        printf "larkspan / plain %5.2f x time, %5.2f x peak memory\n", median(tp), median(mp)
    }' "$work/runs"
