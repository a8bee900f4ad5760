#!/usr/bin/env bash
# A PRACTICE session with the real program: MODE chosen in OPTIONS (and kept
# in config.ini), 30 rounds answered with the keyboard without lives, the
# summary with REPLAY and MENU; progress.dat holds the 30 rounds, and the
# next start reads it back: one more round adds to it.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

PROGRESS="$(user_folder)/progress.dat"

rounds_in_file() {
    awk -F'|' '{ n += $2 } END { print n + 0 }' "$PROGRESS"
}

set_screen 800x600
start_xvfb 800x600
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button" 10
open_options
click 400 384  # MODE: GAME becomes PRACTICE
sleep 0.5
shot practice-options
click 400 525  # CLOSE
wait_for 620 130 "$BLUE_BUTTON" "PLAY after CLOSE"
grep -q '^mode=1' "$(user_folder)/config.ini" || fail "config.ini does not keep the mode"
press Return
for round in $(seq 1 30); do
    wait_for $BOX_PROBE "$YELLOW_BOX" "the syllable box in round $round" 10
    [ "$round" = 2 ] && shot practice-round
    answer_by_key 1
done
wait_for $PANEL_PROBE "$DARK" "the summary after 30 rounds" 10
sleep 0.5
shot practice-summary
expect_colour practice-summary $BOX_PROBE "!($YELLOW_BOX)" "no syllable box on the summary"
expect_colour practice-summary 215 470 "$BLUE_BUTTON" "the REPLAY button"
expect_colour practice-summary 435 470 "$BLUE_BUTTON" "the MENU button"
[ -f "$PROGRESS" ] || fail "no progress.dat after the session"
[ "$(wc -l <"$PROGRESS")" = 84 ] || fail "progress.dat has $(wc -l <"$PROGRESS") lines"
[ "$(rounds_in_file)" = 30 ] || fail "progress.dat counts $(rounds_in_file) rounds, expected 30"
click 400 485  # MENU
wait_for 620 130 "$BLUE_BUTTON" "the title screen after MENU"
press Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape on the title screen: the game's state is $EXIT_CODE"

# The next start reads the record back: one more round, then Escape twice.
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button of the second run" 10
press space
wait_for $BOX_PROBE "$YELLOW_BOX" "the first round of the second run" 10
answer_by_key KP_1
sleep 2.5
press Escape   # the summary
wait_for $PANEL_PROBE "$DARK" "the summary after Escape"
press Escape   # the title screen
wait_for 620 130 "$BLUE_BUTTON" "the title screen after a second Escape"
press Escape
wait_exit 10
[ "$(rounds_in_file)" = 31 ] || fail "after the second run progress.dat counts $(rounds_in_file) rounds, expected 31"
echo "ok: a practice session of 30 rounds, its summary and its record over two runs"
