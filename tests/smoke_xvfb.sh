#!/usr/bin/env bash
# Runs the built program in a real X server on a folder of fixture lessons:
# while another program holds the folder's lock the window shows after a
# short wait, a killed save is finished at start, its window appears and draws, a lesson loads and judges a typed answer in a
# real message box, the adder has no taskbar button and the editor has one,
# and Ctrl+X ends the process with status 0.
#
# Every wait is for a condition, with a deadline far above what an idle
# machine needs, so a busy machine only makes the test slower. A wait ends at
# once when Xvfb or the program has ended.
set -euo pipefail
program=$(realpath "$1")
shots=${2:-}
deadline=20

work=$(mktemp -d)
xvfb=""
app=""
holder=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Gone, or a zombie not yet reaped.
ended() { [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null || echo Z)" = Z ]; }
# Says what failed and, if the program has ended, with what status.
fail() {
    local status=0
    if [ -n "$app" ] && ended "$app"; then
        wait "$app" || status=$?
        app=""
        set -- "$*: the program ended with status $status"
    fi
    echo "FAIL: $*" >&2
    exit 1
}

# Runs "$@" until it succeeds; fails after $deadline seconds, or at once when
# Xvfb or the program has ended. Whether they have ended is read before each
# try, not after it: a process that ends during a try gets one more, so a
# condition that its end makes true (the program's own end) is never missed.
await() {
    local until=$(( $(date +%s) + deadline )) pid over
    while :; do
        over=""
        for pid in $xvfb $app; do
            ! ended "$pid" || over=1
        done
        "$@" && return 0
        [ -z "$over" ] || return 1
        [ "$(date +%s)" -lt "$until" ] || return 1
        sleep 0.05
    done
}

for k in 1 2 3 4 5 6 7 8 9 10; do
    echo "word$k" >> "$work/wordlist.txt"
    echo "\"Definition number $k, of lesson one.\"" >> "$work/definitions.txt"
done

# A save killed after writing its journal, and a stray hidden file: the
# program finishes the one and removes the other before its window shows.
printf 'new\n' > "$work/.larkspan-Ab12Cd"
printf 'larkspan\nput .larkspan-Ab12Cd wordlist2.txt\nend\n' > "$work/.larkspan-journal"
: > "$work/.larkspan-Zz00Zz"

Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
await test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# The id of the visible window whose whole title is $1, if there is one.
found() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; }
window() { await found "$1"; }
gone() { ! found "$1" >/dev/null; }
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# True when the screen's rectangle $1 (WxH+X+Y) shows more than one colour.
drawn() {
    import -window root -crop "$1" "$work/crop.png" 2>/dev/null &&
        awk -v s="$(convert "$work/crop.png" -format '%[fx:standard_deviation]' info:)" 'BEGIN { exit !(s > 0.01) }'
}

# Another program holds the lock longer than a start waits for it: the
# window shows after that wait, and what start could not clean up stays for
# the next one.
( exec 9>"$work/.larkspan.lock" && flock 9 && exec sleep 60 ) &
holder=$!
await bash -c '! flock -n "$1" true' _ "$work/.larkspan.lock" || fail "the lock was never taken"
started=$(date +%s%N)
(cd "$work" && exec "$program") &
app=$!
window "Larkspan " >/dev/null || fail "no window titled 'Larkspan '"
held=$(( ($(date +%s%N) - started) / 1000000 ))
[ -e "$work/.larkspan-journal" ] || fail "the start acted on the journal without the lock"
kill "$app"
wait "$app" || true
app=""
kill "$holder"
wait "$holder" || true
holder=""

started=$(date +%s%N)
(cd "$work" && exec "$program") &
app=$!
main=$(window "Larkspan ") || fail "no window titled 'Larkspan '"
# The wait for the lock is 3 seconds; a slow machine slows both starts alike.
free=$(( ($(date +%s%N) - started) / 1000000 ))
[ $((held - free)) -le 5000 ] || fail "the window took $held ms to show while the lock was held, $free ms after"
[ "$(cat "$work/wordlist2.txt" 2>/dev/null)" = new ] || fail "the killed save was not finished at start"
leftover=$(cd "$work" && ls -A | grep '^\.larkspan-' || true)
[ -z "$leftover" ] || fail "hidden files left at start: $leftover"
# The first paint may come a moment after the window maps.
await drawn "480x417+99+118" || fail "the window stayed blank"

# The client area starts at (99, 118). The definition box, inside its
# border, is blank until a lesson loads.
definition="455x150+112+243"
drawn "$definition" && fail "the definition box shows something before any lesson"
xdotool mousemove 330 150 click 1
await drawn "$definition" || fail "clicking 'Wordlist 1' showed no definition"
xdotool mousemove 345 452 click 1
xdotool type --delay 20 "nothing"
xdotool key Return
box=$(window "larkspan") || fail "no message box after a wrong answer"
await has_focus "$box" || fail "the message box never took the keyboard"
[ -n "$shots" ] && import -window root "$shots/larkspan-message.png"
xdotool key Return
await gone "larkspan" || fail "the message box did not close"

xdotool windowfocus --sync "$main"
xdotool key alt+w a
adder=$(window "Add New Wordlist") || fail "Wordlist > Add opened nothing"
xprop -id "$adder" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the adder has a taskbar button"
xdotool windowfocus --sync "$main"
xdotool key alt+w e
editor=$(window "Edit Existing Wordlists") || fail "Wordlist > Edit opened nothing"
xprop -id "$editor" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "the editor lost its taskbar button"
[ -n "$shots" ] && import -window root "$shots/larkspan-windows.png"

xdotool windowfocus --sync "$main"
xdotool key ctrl+x
await ended "$app" || fail "Ctrl+X did not end the program"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS"
