#!/usr/bin/env bash
# kill -9 at random moments of a scripted session (the start, options
# changed, each change saved, the exit's saves), COUNT times (50 unless
# given): after each, config.ini and hiscores.dat are whole and parse, and
# after the next start no temporary file of a save is left beside them.
# Usage: tests/soak/kill9.sh BUILD SOURCE [COUNT]
BUILD=$1 SOURCE=$2 COUNT=${3:-50}
source "$SOURCE/tests/e2e/lib.sh"

FOLDER=$(user_folder)
OPTIONS_PANEL='r < 50 && g > 65 && g < 110 && b > 115 && b < 170'
# The middles of the options menu's SOUND, LEVEL and CLOSE entries.
SOUND_Y=128 LEVEL_Y=192 CLOSE_Y=547

open_options() {
    click 700 256 # OPTIONS
    wait_for 292 300 "$OPTIONS_PANEL" "options" 3
}
setting() {
    [ ! -f "$FOLDER/config.ini" ] || sed -n "s/^$1=//p" "$FOLDER/config.ini" | tr -d '\r'
}

# whole: both files as a save leaves them, or not yet there.
whole() {
    local config="$FOLDER/config.ini" scores="$FOLDER/hiscores.dat"
    if [ -e "$config" ]; then
        [ "$(head -n 1 "$config")" = "[game]" ] || fail "$1: config.ini starts with '$(head -c 40 "$config")'"
        grep -vqE '^(\[game\]|[a-z]+=.*)$' "$config" &&
            fail "$1: a line config.ini does not hold: $(grep -vE '^(\[game\]|[a-z]+=.*)$' "$config" | head -1)"
        for key in lang level music fx player; do
            grep -q "^$key=" "$config" || fail "$1: config.ini without $key"
        done
    fi
    [ "$(wc -l <"$scores")" = 40 ] && [ "$(grep -c "^[0-3]|-\{0,1\}[0-9]*|[^|]*|[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]"$'\r$' "$scores")" = 40 ] ||
        fail "$1: hiscores.dat is not 40 whole lines: $(od -c "$scores" | tail -3)"
}

set_screen 800x600
start_xvfb 800x600
seed_unbeatable_tables
RANDOM=${KILL_SEED:-$$}
kills=0 temporaries=0
for run in $(seq 1 "$COUNT"); do
    start_game
    wait_window >/dev/null
    # The first starts have the stale temporaries of the kill before to remove.
    wait_for 620 130 "$BLUE_BUTTON" "run $run: the title screen" 20
    left=$(find "$FOLDER" -name '*.tmp-*' | wc -l)
    [ "$left" = 0 ] || fail "run $run: $left temporaries left after the start: $(ls "$FOLDER")"
    delay=$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", r % 250 / 100 }')
    # The session may end the game by its Escape before the delay is up:
    # then there is nothing left to kill, and that is no failure.
    (sleep "$delay" && { kill -9 "$GAME_PID" 2>/dev/null || true; }) &
    killer=$!
    # In a subshell: once the game is killed its steps fail, and end only it.
    (
        open_options
        for _ in 1 2 3 4 5 6; do
            click 400 $SOUND_Y # saved at each click
            click 400 $LEVEL_Y
        done
        click 400 $CLOSE_Y
        sleep 0.3
        press Escape  # the exit: both files saved
    ) >/dev/null 2>&1 || true
    wait "$killer" 2>/dev/null || true
    # Still running after its session: killed now, unless it ends first.
    kill -9 "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null && status=0 || status=$?
    [ "$status" = 137 ] && kills=$((kills + 1))
    GAME_PID=""
    temporaries=$((temporaries + $(find "$FOLDER" -name '*.tmp-*' | wc -l)))
    whole "run $run (killed after $delay s, status $status)"
done
# The last start cleans up after the last kill.
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the last start" 20
# The session's clicks reach the entries: SOUND's change is saved at once.
# SOUND steps through its levels, so the switch and the level are one setting.
sound() { echo "fx=$(setting fx) fxlevel=$(setting fxlevel)"; }
fx=$(sound)
open_options
click 400 $SOUND_Y
for _ in $(seq 1 20); do
    [ "$(sound)" != "$fx" ] && break
    sleep 0.1
done
[ "$(sound)" != "$fx" ] || fail "a click on SOUND left $fx in config.ini"
press Escape
wait_exit 10
[ "$(find "$FOLDER" -name '*.tmp-*' | wc -l)" = 0 ] || fail "temporaries after the last start: $(ls "$FOLDER")"
whole "the last exit"
echo "ok: $COUNT runs, $kills killed by SIGKILL in the middle (the rest had ended)," \
    "$temporaries temporaries found right after a kill, none after the next start; both files whole"
