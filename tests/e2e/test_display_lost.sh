#!/usr/bin/env bash
# The display goes away under the running game (the X server ends): the game
# ends at once with a failure status, but what the player changed in the
# session still reaches config.ini and hiscores.dat, and nothing is used
# after it was freed on the way out (the sanitizer build runs this too).
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

set_screen 800x600
start_xvfb 800x600
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button of the title screen" 10
click 700 256  # OPTIONS
wait_for 292 300 'r < 50 && g > 65 && g < 110 && b > 115 && b < 170' "the options panel"
sleep 0.3      # past the zoom
click 400 194  # LEVEL: 1 becomes 2
sleep 0.5

kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
wait_exit 10
[ "$EXIT_CODE" != running ] || fail "the game still runs 10 s after its display went away"
[ "$EXIT_CODE" != 0 ] || fail "the game reported success after losing its display"
if grep -q "AddressSanitizer\|runtime error" "$E2E_TMP/game.log"; then
    fail "the way out: $(grep -A12 'AddressSanitizer\|runtime error' "$E2E_TMP/game.log" | head -20)"
fi
config=$(tr -d '\r' <"$(user_folder)/config.ini" 2>/dev/null) || fail "no config.ini"
grep -qx "level=1" <<<"$config" || fail "the level chosen before the display went away: $config"
[ "$(grep -c $'\r$' "$(user_folder)/hiscores.dat" 2>/dev/null)" = 40 ] ||
    fail "hiscores.dat was not written whole"
echo "ok: the game saved its settings and scores and ended when its display went away ($EXIT_CODE)"
