#!/usr/bin/env bash
# Without a display the game cannot be seen: it says so and ends with a
# non-zero exit code instead of running on invisibly, writing no settings.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
start_game
wait_exit 20
[ "$EXIT_CODE" != running ] || fail "the game still runs without a display"
[ "$EXIT_CODE" -ne 0 ] || fail "exit code 0 without a display"
grep -q "Cannot open the game's window" "$E2E_TMP/game.log" ||
    fail "no message on standard error: $(cat "$E2E_TMP/game.log")"
[ ! -e "$(user_folder)/config.ini" ] || fail "config.ini was written although the game never ran"
echo "ok: without a display the game says so and ends (exit code $EXIT_CODE)"
