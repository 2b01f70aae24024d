#!/usr/bin/env bash
# Installs into a staging folder and starts the installed launcher for new
# users: it fills each user's lesson folder from the installed lessons, keeps
# what the user changed there, and starts the program in that folder.
#   tests/install_launcher.sh build-dir lessons-dir
set -euo pipefail
build=$(realpath "$1")
lessons=$(realpath "$2")
deadline=20
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Blanks in every path the launcher meets; the staging folder stands for a
# moved install.
stage="$work/stage area"
root="$stage/opt/lark span"
DESTDIR="$stage" cmake --install "$build" --prefix "/opt/lark span" >/dev/null
bin="$root/bin"
[ -x "$bin/larkspan-launch" ] || fail "no launcher installed"
grep -qx 'Exec=larkspan-launch' "$root/share/applications/larkspan.desktop" ||
    fail "the desktop entry does not run the launcher"
diff -r "$lessons" "$root/share/larkspan/lessons" >/dev/null || fail "the installed lessons are not those of lessons/"

# Gone, or a zombie not yet reaped.
ended() { [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null || echo Z)" = Z ]; }

# Runs the launcher in $work with the environment settings "$@", waits until
# it has become the installed program and checks that the program's working
# folder is $folder. The program is left running as $app.
start() {
    (cd "$work" && exec env -u XDG_DATA_HOME HOME="$work/nobody's home" "$@" "$bin/larkspan-launch") &
    app=$!
    local until=$(( $(date +%s) + deadline ))
    until [ "$(readlink "/proc/$app/exe" 2>/dev/null)" = "$bin/larkspan" ]; do
        if ended "$app"; then
            local status=0
            wait "$app" || status=$?
            app=""
            fail "the launcher ended with status $status ($*)"
        fi
        [ "$(date +%s)" -lt "$until" ] || fail "the launcher did not start the program within $deadline s ($*)"
        sleep 0.05
    done
    [ "$(readlink "/proc/$app/cwd")" = "$(realpath "$folder")" ] ||
        fail "the program was started in $(readlink "/proc/$app/cwd"), not in $folder ($*)"
}
stop() {
    kill "$app"
    wait "$app" || true
    app=""
}

# Environment | the lesson folder it must give | a folder it must not make.
cases=(
    "HOME=$work/home one|$work/home one/.local/share/larkspan/lessons|-"
    "HOME=$work/home two|XDG_DATA_HOME=$work/data home|$work/data home/larkspan/lessons|$work/home two/.local"
    "HOME=$work/home three|XDG_DATA_HOME=relative data|$work/home three/.local/share/larkspan/lessons|$work/relative data"
)
for row in "${cases[@]}"; do
    IFS='|' read -r -a fields <<< "$row"
    n=${#fields[@]}
    folder=${fields[n - 2]}
    unmade=${fields[n - 1]}
    settings=("${fields[@]:0:n-2}")
    start "${settings[@]}"
    stop
    diff -r "$lessons" "$folder" >/dev/null || fail "$folder does not hold the installed lessons (${settings[*]})"
    [ "$unmade" = - ] || [ ! -e "$unmade" ] || fail "$unmade was made (${settings[*]})"
done

# The next start keeps a lesson the user changed and one they deleted.
folder="$work/home one/.local/share/larkspan/lessons"
echo '"changed"' > "$folder/wordlist.txt"
rm "$folder/wordlist7.txt" "$folder/definitions7.txt"
start "HOME=$work/home one"
stop
[ "$(cat "$folder/wordlist.txt")" = '"changed"' ] || fail "a changed lesson was overwritten"
[ ! -e "$folder/wordlist7.txt" ] && [ ! -e "$folder/definitions7.txt" ] || fail "a deleted lesson came back"
echo "PASS"
