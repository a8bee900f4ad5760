#!/usr/bin/env bash
# A LISTEN round with the real program, heard in SDL's disk audio recording:
# with music and effects off, Enter on the title screen starts the session in
# silence but for the asked letter's recording; the syllable box shows the
# ear and no letter; Space plays the letter again, and a click on the ear
# too; then the first box answers and the next letter is heard.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

record_audio
mkdir -p "$(user_folder)"
printf '[game]\nlang=0\nlevel=0\nmusic=false\nfx=false\nplayer=\nmode=2\n' >"$(user_folder)/config.ini"

# heard_once MARK WHAT: a recording of one letter after MARK, then silence.
heard_once() {
    wait_audio "$(after "$1" 1.2)"
    expect_sound "$1" "$2" "$(after "$1" 1.2)"
}

set_screen 800x600
start_xvfb 800x600
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button" 10
sleep 1
expect_silence 0 "the title screen with music off"
mark=$(audio_bytes)
press Return
heard_once "$mark" "the first round's letter"
wait_for 335 450 'b > 60' "the choices of the first round"
sleep 1.5
shot listen-round
# The ear, and not the letter's name in the syllable box's corner.
[ "$(count_colour listen-round 480 95 110 40 'r > 230 && g > 230 && b > 230')" -lt 10 ] ||
    fail "the syllable box shows the letter's name"
[ "$(count_colour listen-round 540 160 130 130 'r > 230 && g > 230 && b > 230')" -gt 400 ] ||
    fail "no ear in the syllable box"
mark=$(audio_bytes)
expect_silence "$(after "$mark" -0.5)" "between the letter and Space" "$mark"
press space
heard_once "$mark" "Space plays the letter again"
sleep 1
mark=$(audio_bytes)
click 605 225
heard_once "$mark" "a click on the ear plays it again"
sleep 1
mark=$(audio_bytes)
press 1
sleep 3        # the answer's flash, then the next round
expect_sound "$mark" "the next round's letter"
press Escape   # the summary
sleep 0.5
shot listen-summary
press Escape
wait_for 620 130 "$BLUE_BUTTON" "the title screen after the summary"
press Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape on the title screen: the game's state is $EXIT_CODE"
echo "ok: a LISTEN round heard, replayed by Space and the ear, and answered"
