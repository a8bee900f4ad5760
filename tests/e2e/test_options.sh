#!/usr/bin/env bash
# The options menu: OPTIONS opens it over the title screen (the title buttons
# disabled meanwhile); music stops the title music at once, and music, sound
# and level change their captions; CLOSE brings the title buttons back, and a
# reopened menu shows the same captions. Escape with the menu open closes it,
# a second Escape quits, and config.ini keeps the settings; the next run
# opens the menu with them, and music and sound come back at 25%, quieter,
# kept in keys of their own after the others. At 1920 x 1080 the same again.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

ENTRIES="music sound level motion set close"
declare -A ENTRY_Y=([music]=36 [sound]=100 [level]=164 [language]=228 [motion]=292 [mode]=356 [set]=420 [close]=519)
GREY_BUTTON='r > 70 && r < 120 && g > 70 && g < 120 && b > 70 && b < 120 && b < r + 15'

# caption ENTRY: the logical rectangle of an entry's button.
caption() {
    echo "300 ${ENTRY_Y[$1]} 200 56"
}
# mask_of STATE ENTRY: the file with an entry's caption seen in a state.
mask_of() {
    echo "$E2E_TMP/$1-$2.png"
}
# away: the pointer off every button, and no caption left in the yellow
# that the pointer gives it.
away() {
    point 100 560
    for entry in $ENTRIES; do
        wait_count $(caption "$entry") "$YELLOW_CAPTION" 'n == 0' "$TAG: $entry without the pointer"
    done
}
# open_menu STATE: OPTIONS, the menu zoomed open; the captions, once
# steady, kept as STATE.
open_menu() {
    wait_for 620 130 "$BLUE_BUTTON" "$TAG: the PLAY button"
    click 700 256  # OPTIONS
    wait_for 292 300 "$MENU_PANEL" "$TAG: the options panel"
    away
    for entry in $ENTRIES; do
        wait_text steady $(caption "$entry") "$(mask_of "$1" "$entry")" "$TAG: the $entry caption"
    done
    expect_live 620 130 "$GREY_BUTTON" "$TAG: PLAY disabled while the menu is open"
}
# choose ENTRY STATE: clicks an entry and waits for its caption to change
# from the one kept as STATE; the new caption is kept as STATE too.
choose() {
    cp "$(mask_of "$2" "$1")" "$E2E_TMP/now.png"
    click 400 $((${ENTRY_Y[$1]} + 30))
    away
    wait_text change $(caption "$1") "$E2E_TMP/now.png" "$TAG: the $1 caption after a click"
    cp "$E2E_TMP/now.png" "$(mask_of "$2" "$1")"
}
# expect_captions STATE: the captions now are those kept as STATE.
expect_captions() {
    for entry in $ENTRIES; do
        cp "$(mask_of "$1" "$entry")" "$E2E_TMP/now.png"
        wait_text same $(caption "$entry") "$E2E_TMP/now.png" "$TAG: the $entry caption as $1"
    done
}
close_menu() {
    click 400 525  # CLOSE
    wait_for 620 130 "$BLUE_BUTTON" "$TAG: PLAY enabled after CLOSE"
    wait_for 292 300 "!($MENU_PANEL)" "$TAG: the options panel gone"
}
config_value() {
    sed -n "s/^$1=//p" "$(user_folder)/config.ini" | tr -d '\r'
}
expect_config() {
    [ "$(config_value music)" = "$1" ] && [ "$(config_value fx)" = "$2" ] && [ "$(config_value level)" = "$3" ] ||
        fail "$TAG: config.ini holds $(tr '\r\n' '  ' <"$(user_folder)/config.ini"), expected music=$1 fx=$2 level=$3"
}
quit() {
    press Escape
    wait_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "$TAG: Escape on the title screen: the game's state is $EXIT_CODE"
}
# quit_from_menu: Escape closes the open menu, not the game; a second quits.
quit_from_menu() {
    press Escape
    wait_for 292 300 "!($MENU_PANEL)" "$TAG: the options panel gone after Escape"
    wait_for 620 130 "$BLUE_BUTTON" "$TAG: PLAY enabled after Escape"
    kill -0 "$GAME_PID" 2>/dev/null || fail "$TAG: Escape with the options open ended the game"
    quit
}
# change STATE ENTRY...: chooses the entries in turn.
change() {
    local state=$1
    shift
    for entry in "$@"; do
        choose "$entry" "$state"
    done
}
# expect_new_level STATE: two level clicks give another caption than the first.
expect_new_level() {
    [ "$(FUZZ=0 differ "$(mask_of "$1" level)" "$(mask_of first level)")" -gt 8 ] ||
        fail "$TAG: two level clicks show the first level's caption again"
}
# music_switched WHAT STATE: chooses music (see choose) and checks the title music as WHAT
# (sound or silence) from 0.3 s after the click, past the click's own sound.
# MUSIC_MARK is where the recording was at the click.
music_switched() {
    MUSIC_MARK=$(audio_bytes)
    choose music "$2"
    wait_audio "$(after "$MUSIC_MARK" 1.3)"
    "expect_$1" "$(after "$MUSIC_MARK" 0.3)" "$TAG: the title music after MUSIC was clicked" \
        "$(after "$MUSIC_MARK" 1.3)"
}

# 800 x 600, a first run: the title music plays until music is switched off.
TAG=800x600
record_audio
set_screen 800x600
start_xvfb 800x600
start_game
wait_window >/dev/null
open_menu first
shot 800x600-options
# The sound device opens after the first frame: a second of it first.
wait_audio "$(after 0 1)"
expect_sound "$(after "$(audio_bytes)" -1)" "the title music before the options are changed"
FULL=$(loudest "$(after "$(audio_bytes)" -1)")
for entry in $ENTRIES; do cp "$(mask_of first "$entry")" "$(mask_of changed "$entry")"; done
music_switched silence changed
change changed sound level level
expect_new_level changed
shot 800x600-options-changed
close_menu
shot 800x600-options-closed
open_menu reopened
expect_captions changed
quit_from_menu
expect_config false false 2
! grep -qE '^(musiclevel|fxlevel)=' "$(user_folder)/config.ini" ||
    fail "$TAG: a volume key with both at their full level: $(cat "$(user_folder)/config.ini")"

# The next run opens the menu with the stored settings; its clicks bring
# back level 1 (level 3, 4, then 1) and the music at a quarter.
TAG=800x600-second-run
rm -f "$AUDIO"
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "$TAG: the PLAY button"
mark=$(audio_bytes)
wait_audio "$(after "$mark" 1)"
expect_silence "$mark" "the title screen with the music switched off"
open_menu second
expect_captions changed
# From OFF music and sound come back at a quarter: the music is quieter
# than at its full level; two more steps up of each, then both to the full
# level and off and to a quarter again. The captions then differ from the
# first (25% in place of 100%).
music_switched sound second
QUARTER=$(loudest "$(after "$MUSIC_MARK" 0.3)" "$(after "$MUSIC_MARK" 1.3)")
echo "music peaks: full $FULL, quarter $QUARTER"
[ $((QUARTER * 2)) -lt "$FULL" ] || fail "$TAG: the music at 25% peaks at $QUARTER, at 100% at $FULL"
change second sound level level
close_menu
quit
expect_config true true 0
[ "$(config_value musiclevel)" = 25 ] && [ "$(config_value fxlevel)" = 25 ] ||
    fail "$TAG: config.ini holds $(tr '\r\n' '  ' <"$(user_folder)/config.ini"), expected musiclevel=25 fxlevel=25"
# The levels are new keys, after every older one.
[ "$(tail -n 2 "$(user_folder)/config.ini" | tr -d '\r' | tr '\n' ' ')" = "musiclevel=25 fxlevel=25 " ] ||
    fail "$TAG: the level keys are not the last: $(cat "$(user_folder)/config.ini")"
kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""

# 1920 x 1080: the menu scaled by 1.8; music and sound a step up from 25%.
TAG=1920x1080
export SDL_AUDIODRIVER=dummy
set_screen 1920x1080
start_xvfb 1920x1080
start_game
wait_window >/dev/null
open_menu first
shot 1920x1080-options
for entry in $ENTRIES; do cp "$(mask_of first "$entry")" "$(mask_of changed "$entry")"; done
change changed music sound level level
expect_new_level changed
shot 1920x1080-options-changed
close_menu
quit
expect_config true true 2
[ "$(config_value musiclevel)" = 50 ] && [ "$(config_value fxlevel)" = 50 ] ||
    fail "$TAG: config.ini holds $(tr '\r\n' '  ' <"$(user_folder)/config.ini"), expected both at 50"
echo "ok: the options menu's music, sound (off and four levels) and level reach the screen, the sound and config.ini"
