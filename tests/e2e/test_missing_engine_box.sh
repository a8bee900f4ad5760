#!/usr/bin/env bash
# With a display and no engine library the game shows its error in a message
# box, waits for it to be closed, then ends with a non-zero exit code having
# written nothing.
# Usage: test_missing_engine_box.sh BUILD SOURCE
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

[ -x "$BUILD/bin/kavelune" ] || fail "no game at $BUILD/bin/kavelune"
mkdir -p "$E2E_TMP/game" "$E2E_TMP/run"
cp "$BUILD/bin/kavelune" "$E2E_TMP/game/"

start_xvfb 1024x768
(cd "$E2E_TMP/run" && exec "$E2E_TMP/game/kavelune") >"$E2E_TMP/game.log" 2>&1 &
GAME_PID=$!

wait_error_box "no engine"
grep -q "Error: Error while loading ZenGL" "$E2E_TMP/game.log" ||
    fail "the message is not on standard error too: $(cat "$E2E_TMP/game.log")"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game did not wait for the box"

# Return on the box presses its only button.
IFS='x+' read -r w h x y <<<"$BOX"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) key Return
wait_exit 10
[ "$EXIT_CODE" != running ] || fail "the game still runs after the box was closed"
[ "$EXIT_CODE" -ne 0 ] || fail "exit code 0 without the engine"

written=$(find "$XDG_DATA_HOME" "$E2E_TMP/run" -mindepth 1)
[ -z "$written" ] || fail "files were written: $written"
echo "PASS: box $BOX, exit code $EXIT_CODE, nothing written"
