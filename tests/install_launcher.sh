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
apps=()
cleanup() {
    local pid
    for pid in "${apps[@]}"; do
        kill -KILL -- "-$pid" 2>/dev/null || true
    done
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
launcher="$bin/larkspan-launch"
installed="$root/share/larkspan/lessons-installed"
[ -x "$launcher" ] || fail "no launcher installed"
grep -qx 'Exec=larkspan-launch' "$root/share/applications/larkspan.desktop" ||
    fail "the desktop entry does not run the launcher"
diff -r "$lessons" "$installed" >/dev/null || fail "the installed lessons are not those of lessons/"

# Gone, or a zombie not yet reaped.
ended() { [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null || echo Z)" = Z ]; }

# Runs $launcher in $work with the environment settings "$@", in a session of
# its own so that a signal reaches it and what it runs, as from a terminal.
# It is left running as $app.
launch() {
    (cd "$work" && exec setsid env -u XDG_DATA_HOME HOME="$work/nobody's home" "$@" "$launcher") &
    app=$!
    apps+=("$app")
}
# Waits until the launcher $1 has become the installed program and checks
# that the program's working folder is $folder.
started() {
    local until=$(( $(date +%s) + deadline ))
    until [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$bin/larkspan" ]; do
        if ended "$1"; then
            local status=0
            wait "$1" || status=$?
            fail "the launcher ended with status $status ($2)"
        fi
        [ "$(date +%s)" -lt "$until" ] || fail "the launcher did not start the program within $deadline s ($2)"
        sleep 0.05
    done
    [ "$(readlink "/proc/$1/cwd")" = "$(realpath "$folder")" ] ||
        fail "the program was started in $(readlink "/proc/$1/cwd"), not in $folder ($2)"
}
start() {
    launch "$@"
    started "$app" "$*"
}
stop() {
    kill "$1"
    wait "$1" || true
}

# Environment | the lesson folder it must give | a folder it must not make.
cases=(
    "HOME=$work/home one|$work/home one/.local/share/larkspan/lessons|-"
    "HOME=$work/home two|XDG_DATA_HOME=$work/data home|$work/data home/larkspan/lessons|$work/home two/.local"
    "HOME=$work/home three|XDG_DATA_HOME=relative data|$work/home three/.local/share/larkspan/lessons|$work/relative data"
    "HOME=|XDG_DATA_HOME=$work/data four|$work/data four/larkspan/lessons|-"
)
for row in "${cases[@]}"; do
    IFS='|' read -r -a fields <<< "$row"
    n=${#fields[@]}
    folder=${fields[n - 2]}
    unmade=${fields[n - 1]}
    settings=("${fields[@]:0:n-2}")
    start "${settings[@]}"
    stop "$app"
    diff -r "$lessons" "$folder" >/dev/null || fail "$folder does not hold the installed lessons (${settings[*]})"
    [ "$unmade" = - ] || [ ! -e "$unmade" ] || fail "$unmade was made (${settings[*]})"
done

# The next start keeps a lesson the user changed and one they deleted.
folder="$work/home one/.local/share/larkspan/lessons"
echo '"changed"' > "$folder/wordlist.txt"
rm "$folder/wordlist7.txt" "$folder/definitions7.txt"
start "HOME=$work/home one"
stop "$app"
[ "$(cat "$folder/wordlist.txt")" = '"changed"' ] || fail "a changed lesson was overwritten"
[ ! -e "$folder/wordlist7.txt" ] && [ ! -e "$folder/definitions7.txt" ] || fail "a deleted lesson came back"

# Started by name through a chain of links, one of them relative, as from a
# folder on the PATH, it finds the program and the lessons of the install.
mkdir "$work/on path" "$work/links"
ln -s "$launcher" "$work/links/larkspan"
ln -s ../links/larkspan "$work/on path/larkspan-launch"
folder="$work/home five/.local/share/larkspan/lessons"
launcher=larkspan-launch
start "HOME=$work/home five" "PATH=$work/on path:$PATH"
stop "$app"
launcher="$bin/larkspan-launch"
diff -r "$lessons" "$folder" >/dev/null || fail "a start through links did not fill $folder"

# With no absolute HOME and no absolute XDG_DATA_HOME there is no place for
# the lesson folder: the launcher says so and starts nothing. It runs in a
# root-like folder of its own, where a launcher that took HOME as it came
# would make its folder at the root or in its working folder, the root.
# A machine that makes no user namespace (a locked-down container) skips
# these rows and says so, rather than failing on what it cannot set up.
if unshare --map-root-user --mount true 2>/dev/null; then
    disk="$work/disk"
    mkdir -p "$disk/dev" "$disk/opt/lark span"
    touch "$disk/dev/null"
    for top in usr bin lib lib64 sbin; do
        if [ -L "/$top" ]; then
            ln -s "$(readlink "/$top")" "$disk/$top"
        elif [ -d "/$top" ]; then
            mkdir "$disk/$top"
        fi
    done
    before=$(cd "$disk" && find . | sort)
    refusals=(
        ""  # no HOME at all
        "HOME="
        "HOME=home"
        "HOME=|XDG_DATA_HOME=share"
    )
    for row in "${refusals[@]}"; do
        IFS='|' read -r -a settings <<< "$row"
        status=0
        timeout "$deadline" unshare --map-root-user --mount -- sh -c '
            disk=$1 install=$2
            shift 2
            for top in usr bin lib lib64 sbin; do
                [ -L "$disk/$top" ] || [ ! -d "$disk/$top" ] || mount --bind "/$top" "$disk/$top"
            done
            mount --bind /dev/null "$disk/dev/null"
            mount --bind "$install" "$disk/opt/lark span"
            exec chroot "$disk" env -i "$@" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen "/opt/lark span/bin/larkspan-launch"
        ' sh "$disk" "$root" "${settings[@]}" 2> "$work/said" </dev/null || status=$?
        [ "$(cd "$disk" && find . | sort)" = "$before" ] || fail "the launcher made a folder (${settings[*]})"
        [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "the launcher did not refuse (${settings[*]})"
        [ "$(wc -l < "$work/said")" -eq 1 ] && grep -q 'HOME' "$work/said" && grep -q 'XDG_DATA_HOME' "$work/said" ||
            fail "the launcher did not say in one line that HOME and XDG_DATA_HOME name no folder (${settings[*]}): $(cat "$work/said")"
    done
else
    echo "SKIP: no user namespace here (unshare --map-root-user --mount), so the refusals without a HOME are not tried"
fi

# A first start that a signal stops while it copies takes its copy away. A
# lesson that is a pipe holds the copy at a known point: after every other
# lesson, until something is written to it.
mkfifo "$installed/zz-pipe.txt"
count=$(find "$lessons" -name '*.txt' | wc -l)
home="$work/home six"
own="$home/.local/share/larkspan"
folder="$own/lessons"
shopt -s nullglob
# The one copy under way, other than $1, once it holds every lesson.
copy=""
held() {
    local copies=("$own"/.lessons-*)
    [ ${#copies[@]} -eq 1 ] && [ "${copies[0]}" != "$1" ] || return 1
    copy=${copies[0]}
    [ "$(find "$copy" -name '*.txt' | wc -l)" -eq "$count" ]
}
await() {
    local what=$1
    shift
    local until=$(( $(date +%s) + deadline ))
    until "$@"; do
        [ "$(date +%s)" -lt "$until" ] || fail "$what within $deadline s"
        sleep 0.05
    done
}
for signal in HUP INT TERM; do
    launch "HOME=$home"
    await "no copy held at the pipe ($signal)" held ""
    kill -s "$signal" -- "-$app"
    status=0
    wait "$app" || status=$?
    [ "$status" -ne 0 ] || fail "an interrupted start ended with status 0 ($signal)"
    leftovers=("$own"/.lessons-*)
    [ ${#leftovers[@]} -eq 0 ] || fail "a start stopped by $signal left its copy ${leftovers[*]}"
    [ ! -e "$folder" ] || fail "a start stopped by $signal made $folder"
done

# A copy left by a start killed outright is taken away by the next start, but
# never a copy that a start running beside it is still making: that start
# waits for it and then uses the folder it made.
launch "HOME=$home"
await "no copy held at the pipe" held ""
kill -KILL -- "-$app"
wait "$app" || true
stale=$copy
launch "HOME=$home"
maker=$app
await "the copy of a killed start was not taken away, or no new copy held at the pipe," held "$stale"
made=$copy
launch "HOME=$home"
waiter=$app
sleep 1
held "" && [ "$copy" = "$made" ] || fail "a start took away the copy of a start running beside it"
timeout "$deadline" sh -c ': > "$1"' sh "$installed/zz-pipe.txt" || fail "no start reads the pipe"
started "$maker" "the start that made the copy"
started "$waiter" "the start that waited for it"
stop "$maker"
stop "$waiter"
leftovers=("$own"/.lessons-*)
[ ${#leftovers[@]} -eq 0 ] || fail "copies are left: ${leftovers[*]}"
rm "$installed/zz-pipe.txt" "$folder/zz-pipe.txt"
diff -r "$lessons" "$folder" >/dev/null || fail "$folder does not hold the installed lessons after an interrupted start"
shopt -u nullglob

# Installed with the prefix ~/.local, as a user without root does, a second
# install keeps the lessons the user changed.
home="$work/home seven"
prefix="$home/.local"
cmake --install "$build" --prefix "$prefix" >/dev/null
bin="$prefix/bin"
launcher="$bin/larkspan-launch"
folder="$prefix/share/larkspan/lessons"
start "HOME=$home"
stop "$app"
diff -r "$lessons" "$folder" >/dev/null || fail "$folder does not hold the installed lessons (prefix ~/.local)"
echo '"changed"' > "$folder/wordlist.txt"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ "$(cat "$folder/wordlist.txt")" = '"changed"' ] || fail "an install with the prefix ~/.local overwrote a lesson the user changed"
echo "PASS"
