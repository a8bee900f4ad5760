#!/usr/bin/env bash
# A session of every set with the real program. TONES is chosen with clicks
# in OPTIONS (MODE: PRACTICE, SET: TONES, both kept in config.ini) and
# drilled by keys and clicks; VOWELS, NUMERALS and WORDS in PRACTICE and
# every set in LISTEN start from config.ini; at 1920 x 1080, PRACTISE THIS
# PAGE on the learn book's numerals page drills that page's numerals. Each
# session's rounds land on its own set's lines of progress.dat, and the
# letters' lines stay as they were; LISTEN is heard in SDL's disk audio
# recording.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

PROGRESS="$(user_folder)/progress.dat"

# rounds_of PREFIX: the rounds progress.dat counts on the lines of a set
# ("tone", "vowel", "numeral", "word"; "[0-9]" for the letters).
rounds_of() {
    awk -F'|' -v p="^$1" '$1 ~ p { n += $2 } END { print n + 0 }' "$PROGRESS"
}
# play_rounds N TAG: answers N rounds, by key and by click in turn.
play_rounds() {
    local round
    for round in $(seq 1 "$1"); do
        wait_for $BOX_PROBE "$YELLOW_BOX" "$2: the syllable box in round $round" 10
        if [ $((round % 2)) = 1 ]; then
            answer_by_key 1
        else
            answer_first_box
        fi
        if [ "$round" = 2 ]; then
            sleep 0.3
            shot "$2-feedback"
        fi
    done
}
# leave TAG: Escape to the summary, Escape to the title, Escape to quit.
leave() {
    sleep 2.5
    press Escape
    wait_for $PANEL_PROBE "$DARK" "$1: the summary after Escape"
    sleep 0.5
    shot "$1-summary"
    press Escape
    wait_for 620 130 "$BLUE_BUTTON" "$1: the title screen after the summary"
    press Escape
    wait_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "$1: Escape on the title screen: the game's state is $EXIT_CODE"
}
# session MODE SET PREFIX TAG: a session started from config.ini.
session() {
    printf '[game]\nlang=0\nlevel=0\nmusic=false\nfx=false\nplayer=\nmode=%d\nset=%d\n' "$1" "$2" \
        >"$(user_folder)/config.ini"
    local before
    before=$(rounds_of "$3")
    start_game
    wait_window >/dev/null
    wait_for 620 130 "$BLUE_BUTTON" "$4: the PLAY button" 10
    local mark
    mark=$(audio_bytes)
    press Return
    wait_for $BOX_PROBE "$YELLOW_BOX" "$4: the first round" 10
    sleep 1.5
    shot "$4-round"
    if [ "$1" = 2 ]; then
        expect_sound "$mark" "$4: the first round's item heard"
        [ "$(count_colour "$4-round" 540 160 130 130 'r > 230 && g > 230 && b > 230')" -gt 400 ] ||
            fail "$4: no ear in the syllable box"
    fi
    play_rounds 4 "$4"
    leave "$4"
    [ "$(rounds_of "$3")" = $((before + 4)) ] ||
        fail "$4: progress.dat counts $(rounds_of "$3") rounds of its set, expected $((before + 4))"
    [ "$(wc -l <"$PROGRESS")" = 84 ] || fail "$4: progress.dat has $(wc -l <"$PROGRESS") lines"
}

record_audio
mkdir -p "$(user_folder)"
# A record of today: the 38 letters' lines, one of them with rounds.
for letter in $(seq 0 37); do
    if [ "$letter" = 5 ]; then echo "5|3|2|RWR|900|2"; else echo "$letter|0|0||0|1"; fi
done >"$PROGRESS"
cp "$PROGRESS" "$E2E_TMP/letters-before.dat"
printf '[game]\nlang=0\nlevel=0\nmusic=false\nfx=false\nplayer=\n' >"$(user_folder)/config.ini"

set_screen 800x600
start_xvfb 800x600
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button" 10
open_options
click 400 384  # MODE: GAME becomes PRACTICE
sleep 0.3
click 400 448  # SET: LETTERS becomes TONES
sleep 0.5
shot sets-options
click 400 525  # CLOSE
wait_for 620 130 "$BLUE_BUTTON" "PLAY after CLOSE"
grep -q '^mode=1' "$(user_folder)/config.ini" || fail "config.ini does not keep the mode"
grep -q '^set=1' "$(user_folder)/config.ini" || fail "config.ini does not keep the set"
press Return
wait_for $BOX_PROBE "$YELLOW_BOX" "tones: the first round" 10
sleep 1
shot tones-round
play_rounds 6 tones
leave tones
[ "$(rounds_of tone)" = 6 ] || fail "progress.dat counts $(rounds_of tone) tone rounds, expected 6"
head -38 "$PROGRESS" | cmp -s - "$E2E_TMP/letters-before.dat" ||
    fail "the letters' lines changed: $(head -38 "$PROGRESS" | diff "$E2E_TMP/letters-before.dat" - || true)"

session 1 2 vowel vowels
session 1 3 numeral numerals
session 1 4 word words
session 2 0 "[0-9]" listen-letters
session 2 1 tone listen-tones
session 2 2 vowel listen-vowels
session 2 3 numeral listen-numerals
session 2 4 word listen-words
kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""

# PRACTISE THIS PAGE on page 15, the numerals 5 to 9, with GAME in OPTIONS.
printf '[game]\nlang=0\nlevel=0\nmusic=false\nfx=false\nplayer=\n' >"$(user_folder)/config.ini"
before=$(rounds_of numeral)
grep '^numeral-[0-4]|' "$PROGRESS" >"$E2E_TMP/numerals-0-4.dat"
set_screen 1920x1080
start_xvfb 1920x1080
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "1920x1080: the PLAY button" 10
click 700 362  # LEARN
sleep 1
for _ in $(seq 1 14); do
    click 714 494  # next
    sleep 0.25
done
sleep 0.5
shot page-drill-book
click 541 494  # PRACTISE THIS PAGE
wait_for $BOX_PROBE "$YELLOW_BOX" "page drill: the first round" 10
sleep 1
shot page-drill-round
play_rounds 4 page-drill
grep -q '^mode=' "$(user_folder)/config.ini" && fail "the page's drill changed the mode in config.ini"
leave page-drill
[ "$(rounds_of numeral)" = $((before + 4)) ] ||
    fail "page drill: progress.dat counts $(rounds_of numeral) numeral rounds, expected $((before + 4))"
grep '^numeral-[0-4]|' "$PROGRESS" | cmp -s - "$E2E_TMP/numerals-0-4.dat" ||
    fail "page drill: a numeral of the other page was asked"
echo "ok: a session of every set by sight and by ear, and a page's, each on its own lines of progress.dat"
