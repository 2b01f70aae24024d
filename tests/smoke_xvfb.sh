#!/usr/bin/env bash
# Runs the built program in a real X server on a folder of fixture lessons:
# its window appears and draws, a lesson loads and judges a typed answer in a
# real message box, the adder and the help window have no taskbar button,
# and Ctrl+X ends the process with status 0.
set -euo pipefail
program=$(realpath "$1")
shots=${2:-}

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for k in 1 2 3 4 5 6 7 8 9 10; do
    echo "word$k" >> "$work/wordlist.txt"
    echo "\"Definition number $k, of lesson one.\"" >> "$work/definitions.txt"
done

Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# Waits for a window whose whole title is $1 and prints its id.
window() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

(cd "$work" && exec "$program") &
app=$!
main=$(window "Larkspan ") || fail "no window titled 'Larkspan '"
# The first paint may come a moment after the window maps.
drawn=""
for _ in $(seq 40); do
    import -window "$main" "$work/start.png"
    spread=$(convert "$work/start.png" -format '%[fx:standard_deviation]' info:)
    awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' && { drawn=yes; break; }
    sleep 0.25
done
[ -n "$drawn" ] || fail "the screen looks blank (deviation $spread)"

# The client area starts at (99, 118): click "Wordlist 1", then type into the answer box.
xdotool mousemove 330 150 click 1
sleep 0.3
xdotool mousemove 345 452 click 1
xdotool type --delay 20 "nothing"
xdotool key Return
window "larkspan" >/dev/null || fail "no message box after a wrong answer"
[ -n "$shots" ] && import -window root "$shots/larkspan-message.png"
xdotool key Return
sleep 0.3
xdotool search --onlyvisible --name '^larkspan$' >/dev/null 2>&1 && fail "the message box did not close"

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
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "Ctrl+X did not end the program"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS"
