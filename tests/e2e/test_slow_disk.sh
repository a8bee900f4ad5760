#!/usr/bin/env bash
# A disk that takes seconds to flush does not stop the game: a click on an
# option in OPTIONS saves config.ini while the screen goes on answering. With
# every flush held 2 s, the pointer's highlight on CLOSE shows while the save
# is still waiting on the disk (config.ini not yet replaced), the file holds
# the new setting once the flush is done, and Escape, Escape still ends the
# game with 0 once the save is whole.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

CONFIG="$(user_folder)/config.ini"

# config_state: what config.ini holds now, or "none".
config_state() {
    if [ -f "$CONFIG" ]; then md5sum <"$CONFIG"; else echo none; fi
}

start_xvfb 800x600
set_screen 800x600
export LD_PRELOAD="$BUILD/bin/libslow_fsync.so" SLOW_FSYNC_SECONDS=2 SLOW_FSYNC_LOG="$E2E_TMP/flushes"
# The sanitizer build's runtime must come first; the preloaded disk sits
# before it, which does no harm here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
start_game
unset LD_PRELOAD
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button"
open_options
point 100 560
wait_count 300 505 200 60 "$YELLOW_CAPTION" 'n == 0' "CLOSE without the pointer"

before=$(config_state)
rm -f "$SLOW_FSYNC_LOG"
click 400 80 # MUSIC: a new setting, saved at once
point 400 535 # over CLOSE
wait_count 300 505 200 60 "$YELLOW_CAPTION" 'n > 40' "CLOSE under the pointer, during the save" 1
during=$(config_state)
shot during-the-save
[ -s "$SLOW_FSYNC_LOG" ] || fail "the music click asked for no flush: the test proves nothing"
[ "$during" = "$before" ] ||
    fail "the screen answered only once config.ini was replaced: the save held up the game"

for _ in $(seq 1 100); do
    [ "$(config_state)" != "$before" ] && break
    sleep 0.1
done
[ "$(config_state)" != "$before" ] || fail "config.ini was not saved within 10 s"
grep -q '^music=' "$CONFIG" || fail "config.ini holds no music key: $(tr '\r\n' '  ' <"$CONFIG")"

click 400 80 # MUSIC again, then out at once: the exit waits for this save
press Escape
wait_for 292 300 "!($MENU_PANEL)" "the options panel gone after Escape"
wait_for 620 130 "$BLUE_BUTTON" "PLAY enabled after Escape"
press Escape
# Each save is two flushes, and the exit saves what is left: 30 s at most.
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "Escape twice during a save: the game's state is $EXIT_CODE"
grep -q '^music=' "$CONFIG" || fail "config.ini after the exit: $(tr '\r\n' '  ' <"$CONFIG")"
echo "PASS: a save of 2 s flushes left the screen answering and ended whole"
