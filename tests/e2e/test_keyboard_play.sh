#!/usr/bin/env bash
# A whole game with the keyboard only: Enter is PLAY on the title screen,
# the digits of the top row and of the keypad answer the first box, Enter is
# REPLAY after a game without a point; after a game with one, the name is
# typed on the physical keyboard (Backspace takes a letter back) and Enter
# stores it: hiscores.dat holds it after Escape, Escape.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

HISCORES="$(user_folder)/hiscores.dat"
NAME_LINE="172 162 378 38"
MASK_FUZZ=8

# play_by_keys GAME: the first box of every round, by 1 and keypad 1 in turn.
play_by_keys() {
    local wrong=0 rounds=0 key
    RIGHTS=0
    while [ "$wrong" -lt 3 ]; do
        rounds=$((rounds + 1))
        [ "$rounds" -le 40 ] || fail "game $1: no game over after 40 rounds"
        wait_for $BOX_PROBE "$YELLOW_BOX" "game $1: the syllable box in round $rounds"
        key=1
        [ $((rounds % 2)) = 0 ] && key=KP_1
        answer_by_key "$key"
        if [ "$FLASH" = wrong ]; then wrong=$((wrong + 1)); else RIGHTS=$((RIGHTS + 1)); fi
    done
    wait_for $PANEL_PROBE "$DARK" "game $1: the mistakes panel after three mistakes"
}

set_screen 800x600
start_xvfb 800x600
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button of the title screen" 10
press Return
for game in $(seq 1 12); do
    play_by_keys "$game"
    [ "$RIGHTS" -gt 0 ] && break
    sleep 0.5
    shot "keys-no-point-$game"
    press Return   # REPLAY
done
[ "$RIGHTS" -gt 0 ] || fail "twelve games without a point"
# The name box is open (no table has an entry yet): type on the keyboard.
wait_for 785 450 'r > 118 && r < 138 && g > 118 && g < 138' "the on-screen keyboard beside the box"
NAME="$E2E_TMP/name.png"
wait_text steady $NAME_LINE "$NAME" "the name line"
xdotool type --delay 80 "Kyaw"
wait_text change $NAME_LINE "$NAME" "the name after typing"
# The last letter on its own, once the name has settled: the look that
# Backspace must change is then surely the one with the x, even when the
# game takes the typed keys late (a loaded machine).
sleep 1
wait_text steady $NAME_LINE "$NAME" "the name typed"
press x
wait_text change $NAME_LINE "$NAME" "the name after one more letter"
press BackSpace
wait_text change $NAME_LINE "$NAME" "the name after Backspace"
shot keys-name-typed
press Return   # OK
wait_text change $NAME_LINE "$NAME" "the name box gone after Enter"
shot keys-after-ok
press Escape   # to the title screen
wait_for 620 130 "$BLUE_BUTTON" "the title screen after Escape"
press Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape on the title screen: the game's state is $EXIT_CODE"
grep -q "^0|$RIGHTS|Kyaw|$(date +%Y-%m-%d)"$'\r'"\$" "$HISCORES" ||
    fail "hiscores.dat lacks the result typed on the keyboard: $(grep -v '|0||' "$HISCORES" | tr '\r\n' ' |')"
grep -q '^player=Kyaw' "$(user_folder)/config.ini" || fail "config.ini does not keep the name"
echo "ok: a whole game and its name with the keyboard only"
