#!/usr/bin/env bash
# Every screen of buttons with the keyboard only (xdotool keys, the pointer
# never moved): no focus ring until a key is used; Tab and the arrows move a
# ring over the title's buttons, the options' entries, the book's buttons,
# YOUR PROGRESS' arrows and the game-over panel's buttons, and Enter or
# Space presses the one it is on. In the book Right and Left turn the pages
# and Return plays the page's recording.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

RING='r > 230 && g > 200 && g < 240 && b < 40'  # the focus ring's yellow
PLAY="610 120 180 60" OPTIONS="610 226 180 60" LEARN="610 332 180 60"
MUSIC="300 36 200 56" MOTION="300 292 200 56" CLOSE="300 519 200 56"
REPLAY="110 455 180 60" MENU="310 455 180 60"
HEADER="25 97 600 26" # the book's "Page N of 17 - title"
MASK=yellow MASK_FUZZ=20

# The ring's left side, a strip beside the rectangle's middle: the rings of
# buttons stacked 10 px apart would meet above and below.
ring_strip() {
    echo "$(($1 - 7)) $(($2 + 10)) 5 $(($4 - 20))"
}
# ring_count X Y W H: the ring's pixels beside a logical rectangle now.
ring_count() {
    grab "$E2E_TMP/ring.png" $(ring_strip "$@")
    count_in "$E2E_TMP/ring.png" "$RING"
}
# ring_on WHAT X Y W H: waits for the ring around that rectangle (most of
# its three pixels wide side).
ring_on() {
    local what=$1
    shift
    wait_count $(ring_strip "$@") "$RING" "n > $((2 * ($4 - 20)))" "the ring on $what"
}
no_ring_on() {
    local what=$1
    shift
    wait_count $(ring_strip "$@") "$RING" 'n < 4' "no ring on $what"
}
# key KEY...: each key on its own 16-ms update (two in one are one press).
key() {
    local k
    for k in "$@"; do
        press "$k"
        sleep 0.1
    done
}

record_audio
seed_unbeatable_tables
set_screen 800x600
start_xvfb 800x600
start_game
wait_window >/dev/null
# The pointer rests in a corner, away from every button, and stays there.
xdotool mousemove --sync 1 1
expect_title_screen keys-title
no_ring_on PLAY $PLAY
shot keys-title-no-ring

# The first key shows the ring on PLAY; Down moves it to OPTIONS.
key Tab
ring_on PLAY $PLAY
shot keys-ring-play
key Down
ring_on OPTIONS $OPTIONS
no_ring_on PLAY $PLAY
key Return
wait_for 292 300 "$MENU_PANEL" "the options after Return on OPTIONS"
ring_on MUSIC $MUSIC
shot keys-options
key Down Down Down Down
ring_on MOTION $MOTION
MOTION_MASK="$E2E_TMP/motion.png"
MASK=white MASK_FUZZ=3 wait_text steady $MOTION "$MOTION_MASK" "the MOTION caption"
key space
MASK=white MASK_FUZZ=3 wait_text change $MOTION "$MOTION_MASK" "the MOTION caption after Space"
shot keys-options-motion-off
key Up Up Up Up Up
ring_on CLOSE $CLOSE
key Return
wait_for 292 300 "!($MENU_PANEL)" "the options closed by Return on CLOSE"

# The book: LEARN by Down, Down from PLAY; Right and Left turn the pages.
ring_on PLAY $PLAY
key Down Down
ring_on LEARN $LEARN
key Return
PAGE="$E2E_TMP/page.png"
wait_text steady $HEADER "$PAGE" "the book's first page"
shot keys-book-1
key Right
wait_text change $HEADER "$PAGE" "page 2 after Right"
key Right
wait_text change $HEADER "$PAGE" "page 3 after Right"
shot keys-book-3
mark=$(audio_bytes)
press Return # the ear of page 3
wait_audio "$(after "$mark" 1.5)"
expect_sound "$(after "$mark" 0.2)" "the page's recording after Return" "$(after "$mark" 1.5)"
key Left
wait_text change $HEADER "$PAGE" "page 2 after Left"
# The ring: on to the close button and pressed.
key Tab
for _ in 1 2 3 4 5 6; do
    [ "$(ring_count 736 92 48 48)" -gt 40 ] && break
    press Tab
    sleep 0.2
done
ring_on "the book's close button" 736 92 48 48
shot keys-book-close
key space
wait_for 620 130 "$BLUE_BUTTON" "the title after the book closed" 10

# YOUR PROGRESS: the panel is the last of the title's stops (Up from PLAY).
ring_on PLAY $PLAY
key Up
ring_on "the title's panel" 97 105 496 410
key Return
ring_on "YOUR PROGRESS' next arrow" 537 479 50 30
shot keys-progress-letters
PROGRESS="$E2E_TMP/progress.png"
MASK="#FFF060" MASK_FUZZ=10 wait_text steady 107 112 480 30 "$PROGRESS" "YOUR PROGRESS' heading"
key Return
MASK="#FFF060" MASK_FUZZ=10 wait_text change 107 112 480 30 "$PROGRESS" "the next page of YOUR PROGRESS"
shot keys-progress-next
press Escape
sleep 0.3

# A game by the digits; then the game-over panel by the keys: MENU.
key Up Up # from the panel to EXIT, to LEARN ...: back to PLAY
for _ in 1 2 3 4 5; do
    [ "$(ring_count $PLAY)" -gt 60 ] && break
    press Down
    sleep 0.2
done
ring_on PLAY $PLAY
key Return
wrong=0 rounds=0
while [ "$wrong" -lt 3 ]; do
    rounds=$((rounds + 1))
    [ "$rounds" -le 40 ] || fail "no game over after 40 rounds"
    wait_for $BOX_PROBE "$YELLOW_BOX" "the syllable box in round $rounds"
    answer_by_key 1
    [ "$FLASH" = wrong ] && wrong=$((wrong + 1))
done
wait_for $PANEL_PROBE "$DARK" "the mistakes panel"
sleep 0.5
key Tab
ring_on REPLAY $REPLAY
key Right
ring_on MENU $MENU
shot keys-game-over
key Return
wait_for 620 130 "$BLUE_BUTTON" "the title after MENU by the keys" 10
press Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the exit: $EXIT_CODE"
echo "ok: the title, the options, the book, YOUR PROGRESS and the game-over panel by the keys alone"
