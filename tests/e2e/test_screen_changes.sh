#!/usr/bin/env bash
# Clicks and keys that change the screen act on that screen only, with the
# real program: a real double click (120 ms) on YOUR PROGRESS or MENU after a
# game leaves the title screen it opens standing (YOUR PROGRESS stands where
# EXIT does); Escape closes the book, the options and YOUR PROGRESS one at a
# time and quits only from the bare title screen; a digit pressed while the
# choices fade in answers once its choice is there. At 800x600 and 1920x1080.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

LETTERS_AT="600 485" MENU_AT="400 485"
# A cell of YOUR PROGRESS, grey or coloured; the information panel there is dark.
LETTER_CELL='r > 60 || g > 60 || b > 60'
CELL="111 211"
# A cell of YOUR PROGRESS' second group; the high scores' panel there is
# dark, between a row's name and its date.
GROUP_CELL="375 200"

# double_click X Y: a left double click at logical (X, Y), 120 ms apart.
double_click() {
    point "$1" "$2"
    xdotool click --repeat 2 --delay 120 1
}

expect_running() {
    sleep 1
    kill -0 "$GAME_PID" 2>/dev/null || fail "$1: the game ended$(describe_game)"
}

# lose_a_game TAG: PLAY, three wrong answers (or right ones) until the panel.
lose_a_game() {
    press Return
    play_until_lost "$1"
    sleep 0.5
}

seed_unbeatable_tables
for size in 800x600 1920x1080; do
    set_screen "$size"
    start_xvfb "$size"
    start_game
    wait_window >/dev/null
    wait_for 620 130 "$BLUE_BUTTON" "$size: the PLAY button" 10

    # A digit of the intro is kept: pressed once, as soon as the quiz screen
    # shows (the logo's red band gone), while the letter and its choices fade
    # in (1.1 s), it answers by itself.
    press Return
    wait_for 20 20 "!(r > g + 25 && r > b + 25 && r < 150)" "$size: the quiz screen after PLAY"
    press 1
    for _ in $(seq 1 30); do
        c=$(live 335 410)
        is_colour "$c" "$RED" || is_colour "$c" "$GREEN" && break
        sleep 0.1
    done
    is_colour "$c" "$RED" || is_colour "$c" "$GREEN" ||
        fail "$size: a 1 pressed during the intro did not answer the first box (colour $c)"
    shot "$size-intro-key-answered"
    press Escape
    wait_for 620 130 "$BLUE_BUTTON" "$size: the title screen after Escape"

    # YOUR PROGRESS on the game-over panel, double-clicked.
    lose_a_game "$size game 1"
    shot "$size-gameover"
    double_click $LETTERS_AT
    expect_running "$size: a double click on YOUR PROGRESS"
    wait_for $CELL "$LETTER_CELL" "$size: YOUR PROGRESS after the double click"
    shot "$size-letters-after-double-click"
    expect_colour "$size-letters-after-double-click" 620 130 "$BLUE_BUTTON" "$size: the title buttons"

    # Escape closes YOUR PROGRESS, not the program.
    press Escape
    wait_for $CELL "!($LETTER_CELL)" "$size: the information back after Escape"
    expect_running "$size: Escape on YOUR PROGRESS"

    # MENU, double-clicked: the title's panel under the second click stays.
    lose_a_game "$size game 2"
    double_click $MENU_AT
    expect_running "$size: a double click on MENU"
    wait_for 620 130 "$BLUE_BUTTON" "$size: the title screen after MENU"
    sleep 0.5
    shot "$size-after-menu"
    expect_colour "$size-after-menu" $GROUP_CELL "!($LETTER_CELL)" \
        "$size: the second click of MENU opened YOUR PROGRESS over the high scores"

    # Escape closes the book and the options, each with the program running.
    click 700 362 # LEARN
    wait_for 15 300 "$DARK" "$size: the book open"
    sleep 0.5
    press Escape
    wait_for 620 130 "$BLUE_BUTTON" "$size: the title buttons after Escape in the book" 5
    expect_running "$size: Escape in the book"
    click 700 256 # OPTIONS
    wait_for 292 300 "$MENU_PANEL" "$size: the options open"
    press Escape
    wait_for 292 300 "!($MENU_PANEL)" "$size: the options closed by Escape"
    expect_running "$size: Escape in the options"

    # The bare title screen: Escape quits.
    press Escape
    wait_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "$size: Escape on the bare title screen: the game's state is $EXIT_CODE"
    kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
done
echo "ok: double clicks, Escape and the intro's keys act on their own screen at 800x600 and 1920x1080"
