#!/usr/bin/env bash
# What the player hears, recorded with SDL's disk audio driver (44.1 kHz,
# 16-bit stereo, in real time): the title music when music is on; silence on
# the title screen when config.ini says music off; with sound effects off
# the PLAY button still clicks but a choice box and the answer are silent;
# with effects on, answering is heard.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

record_audio

write_config() {
    mkdir -p "$(user_folder)"
    printf '[game]\nlang=0\nlevel=0\nmusic=%s\nfx=%s\nplayer=\n' "$1" "$2" >"$(user_folder)/config.ini"
}
run_game() {
    rm -f "$AUDIO"
    start_game
    wait_window >/dev/null
    sleep 1.5
}
quit_game() {
    press Escape
    sleep 0.4
    press Escape
    wait_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "the game's state at exit is $EXIT_CODE"
}

set_screen 800x600
start_xvfb 800x600

# First run: music on by default.
run_game
[ "$(audio_bytes)" -gt 100000 ] || fail "no audio recorded: $(audio_bytes) bytes"
expect_sound 0 "the title music on a first run"
quit_game

# Music off, sound effects off.
write_config false false
run_game
expect_silence 0 "the title screen with music off"
mark=$(audio_bytes)
click 700 150  # PLAY: the button's click is heard even with effects off
sleep 1
expect_sound "$mark" "the PLAY button's click with sound effects off"
wait_for $BOX_PROBE "$YELLOW_BOX" "the first round"
sleep 1.5      # past the click's echo
mark=$(audio_bytes)
answer_first_box  # no click, and no answer sound
sleep 1
expect_silence "$mark" "a choice box and its answer ($FLASH) with sound effects off"
quit_game

# Music off, sound effects on: the start sound, then answering is heard.
write_config false true
run_game
click 700 150
wait_for $BOX_PROBE "$YELLOW_BOX" "the first round"
sleep 2        # the start sound lasts 1.5 s
mark=$(audio_bytes)
expect_silence "$((mark - 44100))" "the quiz between the start sound and an answer"
answer_first_box
sleep 0.5
expect_sound "$mark" "a choice box and its answer ($FLASH) with sound effects on"
quit_game
echo "ok: music, clicks and effects are heard or silent as the settings say"
