#!/usr/bin/env bash
# A learner's session with the real program: the title screen, PLAY, rounds
# answered by clicking until the game is lost, REPLAY, MENU, Escape in a
# game and on the title screen, a window close during a game and then on the
# title screen; config.ini checked after each exit. Screenshots of every
# phase at 800 x 600 and 1920 x 1080 stay in $SHOTS (KAVELUNE_KEEP=1 keeps them).
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

# Probes on the logical screen.
BOX_PROBE="710 350"      # inside the syllable box and inside the mistakes panel
YELLOW_BOX='r > 140 && g > 130 && b < 110'  # level 1's box colour over the picture
DARK='r < 110 && g < 110 && b < 110'        # the mistakes panel
GREEN='g > 180 && r < 90'
RED='r > 180 && g < 90'
BLUE_BUTTON='b > r + 15 && b > 90'          # a title or game-over button, over any picture

# choice_x I N: the logical x of the middle of choice box I of N.
choice_x() {
    echo $((644 - ($2 - 1 - $1) * 105 + 48))
}

# lose_game TAG: answers the first box of every round until the third
# mistake; shots TAG-answering and TAG-right/TAG-wrong on the way.
lose_game() {
    local tag=$1 wrong=0 rounds=0
    while [ "$wrong" -lt 3 ]; do
        rounds=$((rounds + 1))
        [ "$rounds" -le 40 ] || fail "$tag: no game over after 40 rounds"
        sleep 1.6  # the round's intro: 70 ticks of 16 ms at level 1
        shot "$tag-answering"
        expect_colour "$tag-answering" $BOX_PROBE "$YELLOW_BOX" "$tag: the syllable box in round $rounds"
        click "$(choice_x 0 4)" 452
        sleep 0.15
        shot "$tag-flash"
        local c
        c=$(lpixel "$tag-flash" 335 410)
        if is_colour "$c" "$RED"; then
            wrong=$((wrong + 1))
            cp "$SHOTS/$tag-flash.png" "$SHOTS/$tag-wrong.png"
            sleep 2.2  # the wrong flash: 130 ticks
        elif is_colour "$c" "$GREEN"; then
            cp "$SHOTS/$tag-flash.png" "$SHOTS/$tag-right.png"
            sleep 1.3  # the right flash: 80 ticks
        else
            fail "$tag: the clicked box shows $c, neither the right nor the wrong flash"
        fi
    done
    sleep 0.5
    shot "$tag-gameover"
    expect_colour "$tag-gameover" $BOX_PROBE "$DARK" "$tag: the mistakes panel after three mistakes"
    expect_colour "$tag-gameover" 215 470 "$BLUE_BUTTON" "$tag: the REPLAY button"
    expect_colour "$tag-gameover" 435 470 "$BLUE_BUTTON" "$tag: the MENU button"
}

expect_title() {
    shot "$1"
    expect_colour "$1" 620 130 "$BLUE_BUTTON" "$2: the PLAY button of the title screen"
}

expect_running() {
    kill -0 "$GAME_PID" 2>/dev/null || fail "$1: the game has ended"
}

session() {
    local size=$1
    set_screen "$size"
    start_xvfb "$size"
    start_game
    local window
    window=$(wait_window)
    sleep 1.5
    expect_title "$size-title" "$size at start"
    expect_colour "$size-title" 400 108 "$DARK" "$size: the information panel"

    click 700 150  # PLAY
    sleep 0.3
    shot "$size-intro"
    lose_game "$size-game1"

    click 290 485  # REPLAY
    sleep 0.3
    expect_colour "$size-game1-gameover" 100 300 "$DARK" "$size: the mistakes panel"
    lose_game "$size-game2"
    click 510 485  # MENU
    sleep 0.5
    expect_title "$size-after-menu" "$size after MENU"

    click 700 150  # PLAY, then Escape leaves the game
    sleep 1.8
    shot "$size-game3"
    expect_colour "$size-game3" $BOX_PROBE "$YELLOW_BOX" "$size: a game after MENU"
    press Escape
    sleep 0.5
    expect_running "$size: Escape in a game"
    expect_title "$size-after-escape" "$size after Escape in a game"

    click 700 150  # PLAY, then a close request only ends the game
    sleep 1.8
    "$BUILD/bin/wm_close" "$window"
    sleep 0.5
    expect_running "$size: a close request during a game"
    expect_title "$size-after-close" "$size after a close request in a game"
}

config_value() {
    sed -n "s/^$1=//p" "$(user_folder)/config.ini" | tr -d '\r'
}

# 800 x 600: ends with a close request on the title screen.
session 800x600
"$BUILD/bin/wm_close" "$(wait_window)"
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "a close request on the title screen: the game's state is $EXIT_CODE"
[ -f "$(user_folder)/config.ini" ] || fail "no config.ini after exit"
grep -q '^\[game\]' "$(user_folder)/config.ini" || fail "config.ini has no [game] section"
[ "$(config_value level)" = 0 ] || fail "config.ini level is '$(config_value level)', expected 0"
for key in lang music fx player; do
    grep -q "^$key=" "$(user_folder)/config.ini" || fail "config.ini lacks $key"
done
kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""

# 1920 x 1080: the logical screen scaled by 1.8 and centred; ends with Escape.
session 1920x1080
press Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape on the title screen: the game's state is $EXIT_CODE"
[ "$(config_value level)" = 0 ] || fail "config.ini level after the second session"
echo "ok: played, lost, replayed and left the game at 800x600 and 1920x1080"
