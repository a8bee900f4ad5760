#!/usr/bin/env bash
# Without its engine library beside it the game shows "Error while loading
# ZenGL" (on standard error, as there is no display), ends with a non-zero
# exit code, opens no window and writes nothing.
# Usage: test_missing_engine.sh BUILD SOURCE
set -euo pipefail
BUILD=$1

work=$(mktemp -d /tmp/kavelune-noengine.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -x "$BUILD/bin/kavelune" ] || fail "no game at $BUILD/bin/kavelune"
mkdir -p "$work/game" "$work/data" "$work/home" "$work/run"
cp "$BUILD/bin/kavelune" "$work/game/"
[ ! -e "$work/game/libZenGL.so" ] || fail "the engine library came along"

set +e
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/data" HOME="$work/home" \
    timeout 20 "$work/game/kavelune" >"$work/stdout" 2>"$work/stderr")
code=$?
set -e

[ "$code" -ne 124 ] || fail "the game did not end within 20 s"
[ "$code" -ne 0 ] || fail "exit code 0 without the engine"
grep -q "Error while loading ZenGL" "$work/stderr" ||
    fail "no message on standard error; it said: $(cat "$work/stderr")"

written=$(find "$work/data" "$work/home" "$work/run" -mindepth 1)
[ -z "$written" ] || fail "files were written: $written"
[ "$(ls -A "$work/game")" = kavelune ] || fail "files beside the game: $(ls -A "$work/game")"
echo "PASS: exit code $code, message on standard error, nothing written"
