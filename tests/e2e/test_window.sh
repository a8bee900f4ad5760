#!/usr/bin/env bash
# The game opens one full-screen window at the screen's size, and a close
# request (the close button's message, or SIGTERM) ends it cleanly, writing
# its settings.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

for size in 800x600 1280x720; do
    start_xvfb "$size"
    start_game
    window=$(wait_window)
    sleep 0.5
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
    [ "$geometry" = "$size" ] || fail "window is $geometry on a $size screen"
    shot "window-$size"
    # The X input method's parsed Compose table is kept in a private cache
    # folder (libX11 fills it for users other than root).
    cache="$XDG_CACHE_HOME/kavelune/compose"
    [ "$(stat -c %a "$cache" 2>/dev/null)" = 700 ] || fail "no private compose cache folder: $cache"

    "$BUILD/bin/wm_close" "$window"
    wait_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "after a close request at $size the game's state is: $EXIT_CODE"
    [ -f "$(user_folder)/config.ini" ] || fail "no config.ini after exit"
    rm -f "$(user_folder)/config.ini"
    kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
done

# SIGTERM is a close request too.
start_xvfb 800x600
start_game
wait_window >/dev/null
kill -TERM "$GAME_PID"
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "after SIGTERM the game's state is: $EXIT_CODE"
[ -f "$(user_folder)/config.ini" ] || fail "no config.ini after SIGTERM"
echo "ok: window opens at the screen size and closes on request"
