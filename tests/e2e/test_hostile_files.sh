#!/usr/bin/env bash
# Files that are not what they seem: a FIFO in place of config.ini and a
# link to /dev/zero in place of hiscores.dat. The window opens at once, the
# program stays small, standard error names both files, the options panel
# and the high-score panel say that nothing is saved, and at the exit both
# are still what they were. Then hiscores.dat is readable but read-only:
# it is read, kept, and the stale temporary an interrupted save left beside
# config.ini is gone after the start.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

FOLDER=$(user_folder)
umask 022
NOTE='r > 200 && g > 200 && b < 140' # the notes' yellow
mkdir -p "$FOLDER"
mkfifo "$FOLDER/config.ini"
ln -s /dev/zero "$FOLDER/hiscores.dat"

set_screen 800x600
start_xvfb 800x600
started=$(date +%s%N)
start_game
wait_window >/dev/null
window_ms=$((($(date +%s%N) - started) / 1000000))
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button of the title screen" 10
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
[ "$peak_kb" -lt 400000 ] || fail "peak memory $peak_kb kB with hiscores.dat a link to /dev/zero"
grep -q "config.ini: not a regular file" "$E2E_TMP/game.log" || fail "config.ini not named: $(cat "$E2E_TMP/game.log")"
grep -q "hiscores.dat: not a regular file" "$E2E_TMP/game.log" || fail "hiscores.dat not named: $(cat "$E2E_TMP/game.log")"

click 700 256 # OPTIONS
wait_for 292 300 'r < 50 && g > 65 && g < 110 && b > 115 && b < 170' "the options panel"
sleep 0.5     # past the zoom
shot hostile-options
[ "$(count_colour hostile-options 300 477 200 28 "$NOTE")" -gt 30 ] || fail "no note in the options panel"
click 400 525 # CLOSE
sleep 0.5
click 700 150 # PLAY
wait_for $BOX_PROBE "$YELLOW_BOX" "the syllable box"
press Escape  # back to the title screen, its high-score panel
sleep 1
shot hostile-hiscores
[ "$(count_colour hostile-hiscores 100 452 420 26 "$NOTE")" -gt 30 ] || fail "no note under the high scores"
press Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the exit: $EXIT_CODE"
[ -p "$FOLDER/config.ini" ] || fail "config.ini is no longer the FIFO"
[ "$(readlink "$FOLDER/hiscores.dat")" = /dev/zero ] || fail "hiscores.dat is no longer the link"
[ "$(ls "$FOLDER")" = "$(printf 'config.ini\nhiscores.dat')" ] || fail "left in the folder: $(ls "$FOLDER")"

# [SECTION] A read-only hiscores.dat is read and kept; a stale temporary goes
rm "$FOLDER/config.ini" "$FOLDER/hiscores.dat"
for level in 0 1 2 3; do printf '%d|42|Kept|2020-02-02\r\n' "$level"; done >"$FOLDER/hiscores.dat"
chmod 0444 "$FOLDER/hiscores.dat"
cp "$FOLDER/hiscores.dat" "$E2E_TMP/read-only.dat"
printf 'half a sa' >"$FOLDER/config.ini.tmp-Qw3rTy"
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button of the title screen" 10
[ ! -e "$FOLDER/config.ini.tmp-Qw3rTy" ] || fail "the stale temporary is still there after the start"
click 700 150 # PLAY
wait_for $BOX_PROBE "$YELLOW_BOX" "the syllable box"
press Escape
sleep 1
shot read-only-hiscores
press Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the exit with a read-only hiscores.dat: $EXIT_CODE"
cmp -s "$E2E_TMP/read-only.dat" "$FOLDER/hiscores.dat" || fail "the read-only hiscores.dat changed"
[ "$(stat -c %a "$FOLDER/hiscores.dat")" = 444 ] || fail "the read-only hiscores.dat's mode changed"
grep -q "hiscores.dat: read-only; kept as it is" "$E2E_TMP/game.log" || fail "the read-only file not named"
[ "$(stat -c %a "$FOLDER/config.ini")" = 644 ] || fail "config.ini's mode is $(stat -c %a "$FOLDER/config.ini")"
echo "ok: window after $window_ms ms, peak $peak_kb kB with a FIFO and /dev/zero; both kept; read-only kept"
