#!/usr/bin/env bash
# A logout, kill or Ctrl+C ends the game at once in any state, the way the
# exit does: SIGTERM during a game, SIGINT with the options panel open and
# SIGHUP on the title screen each end the process with status 0 and both
# config.ini and hiscores.dat written whole. Results do not wait for the
# exit: a result is in hiscores.dat, and the name in config.ini, as soon as
# the name is entered, while the game still runs; an option changed in the
# options panel is in config.ini before the panel closes.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

HISCORES="$(user_folder)/hiscores.dat"
CONFIG="$(user_folder)/config.ini"
TODAY=$(date +%Y-%m-%d)
OPTIONS_PANEL='r < 50 && g > 65 && g < 110 && b > 115 && b < 170'

# signal_exit SIGNAL WHAT: sends SIGNAL, expects the end within 3 s with
# status 0 and both files whole.
signal_exit() {
    kill -"$1" "$GAME_PID"
    wait_exit 3
    [ "$EXIT_CODE" != running ] || fail "$2: the game still runs 3 s after SIG$1"
    [ "$EXIT_CODE" = 0 ] || fail "$2: SIG$1 ended the game with status $EXIT_CODE"
    [ "$(grep -c $'\r$' "$HISCORES" 2>/dev/null)" = 40 ] || fail "$2: hiscores.dat not written whole"
    grep -q '^player=' "$CONFIG" || fail "$2: config.ini not written: $(cat "$CONFIG" 2>&1)"
    if grep -q "AddressSanitizer\|runtime error" "$E2E_TMP/game.log"; then
        fail "$2: $(grep -A12 'AddressSanitizer\|runtime error' "$E2E_TMP/game.log" | head -20)"
    fi
}

set_screen 800x600
start_xvfb 800x600

# [SECTION] A result on disk while the game runs, then SIGTERM in a game
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button of the title screen" 10
[ ! -e "$HISCORES" ] || fail "hiscores.dat before any result"
click 700 150 # PLAY
for game in $(seq 1 12); do
    play_until_lost "game $game"
    [ "$RIGHTS" -gt 0 ] && break
    click 200 485 # REPLAY: a game without a point enters no table
done
[ "$RIGHTS" -gt 0 ] || fail "twelve games without a point"
wait_for 785 450 'r > 118 && r < 138 && g > 118 && g < 138' "the keyboard of the name entry"
click 589 181 # OK: the offered (empty) name
for _ in $(seq 1 30); do
    grep -q "^0|$RIGHTS||$TODAY"$'\r$' "$HISCORES" 2>/dev/null && break
    sleep 0.1
done
kill -0 "$GAME_PID" || fail "the game ended with the name entry"
grep -q "^0|$RIGHTS||$TODAY"$'\r$' "$HISCORES" 2>/dev/null ||
    fail "the result $RIGHTS is not in hiscores.dat 3 s after OK: $(head -c 300 "$HISCORES" 2>&1)"
grep -q '^player=$' "$CONFIG" || fail "config.ini not written with the name: $(cat "$CONFIG" 2>&1)"
shot entered
cp "$HISCORES" "$E2E_TMP/entered.dat"
click 200 485 # REPLAY
wait_for $BOX_PROBE "$YELLOW_BOX" "the syllable box of the next game"
signal_exit TERM "in a game"
cmp -s "$E2E_TMP/entered.dat" "$HISCORES" || fail "hiscores.dat changed at SIGTERM without a new result"

# [SECTION] SIGINT with the options panel open, an option already saved
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button of the title screen" 10
click 700 256 # OPTIONS
wait_for 292 300 "$OPTIONS_PANEL" "the options panel"
sleep 0.3     # past the zoom
click 400 194 # LEVEL: 1 becomes 2
for _ in $(seq 1 30); do
    grep -q '^level=1' "$CONFIG" && break
    sleep 0.1
done
grep -q '^level=1' "$CONFIG" || fail "the level chosen is not in config.ini: $(cat "$CONFIG")"
shot options
signal_exit INT "the options panel open"
grep -q '^level=1' "$CONFIG" || fail "SIGINT lost the level: $(cat "$CONFIG")"

# [SECTION] SIGHUP on the title screen (a closed terminal)
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button of the title screen" 10
signal_exit HUP "the title screen"
grep -q '^level=1' "$CONFIG" || fail "the level after SIGHUP: $(cat "$CONFIG")"
cmp -s "$E2E_TMP/entered.dat" "$HISCORES" || fail "hiscores.dat changed at SIGHUP"
echo "ok: result $RIGHTS on disk at once; SIGTERM, SIGINT and SIGHUP ended the game with both files"
