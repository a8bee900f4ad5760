#!/usr/bin/env bash
# The game speaks the language the desktop asks for. A test language, "xx",
# whose catalogue (tests/po/make-test-catalogue) puts every text in brackets,
# shows on the screen whether the game took it: with LANG=xx_XX.UTF-8, a
# locale no machine has generated, and with only LANGUAGE=xx on a C.UTF-8
# machine the title and the book speak it; where "C" is said outright, or no
# catalogue is installed, they speak English. OPTIONS switches the language
# at once, the book included, keeps the choice as the last key of
# config.ini, and AUTO takes the key away again.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

LOCALE="$E2E_TMP/locale"
bash "$SOURCE/tests/po/make-test-catalogue" "$LOCALE" xx
mkdir -p "$E2E_TMP/no-catalogues"
export KAVELUNE_LOCALE_DIR="$LOCALE"
set_screen 800x600
start_xvfb 800x600

PLAY_CAPTION="620 125 160 50"  # inside the PLAY button
HEADER="20 96 560 26"          # the book's "Page 1 of 17 - ..." line
LANGUAGE_ENTRY=228             # the top of OPTIONS' LANGUAGE entry
CONFIG="$(user_folder)/config.ini"
# Without motion the book opens in place: its header is read at once, whole.
mkdir -p "$(user_folder)"
printf '[game]\nmotion=false\n' >"$CONFIG"

# start_in VAR=VALUE...: the game with only these of the language variables.
start_in() {
    (cd "$SOURCE/data" &&
        exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$BUILD/bin/kavelune") \
        >"$E2E_TMP/game.log" 2>&1 &
    GAME_PID=$!
    wait_window >/dev/null
}
# title_caption NAME: the PLAY caption's white text, once steady, into NAME.png.
title_caption() {
    wait_for 620 130 "$BLUE_BUTTON" "$TAG: the PLAY button" 10
    MASK=white wait_text steady $PLAY_CAPTION "$E2E_TMP/$1.png" "$TAG: PLAY's caption"
}
# book_header NAME: the first page's yellow header into NAME.png; the book closed after.
book_header() {
    click 700 362 # LEARN
    MASK=yellow MASK_FUZZ=10 wait_text steady $HEADER "$E2E_TMP/$1.png" "$TAG: the book's header"
    shot "$TAG-book"
    click 760 116 # close the book
    wait_for 620 130 "$BLUE_BUTTON" "$TAG: the title after the book"
}
# same A B WHAT / apart A B WHAT: two masks alike, or not.
same() {
    local d
    d=$(FUZZ=0 differ "$E2E_TMP/$1.png" "$E2E_TMP/$2.png")
    [ "$d" -le 8 ] || fail "$TAG: $3 ($d pixels apart from $2)"
}
apart() {
    local d
    d=$(FUZZ=0 differ "$E2E_TMP/$1.png" "$E2E_TMP/$2.png")
    [ "$d" -gt 8 ] || fail "$TAG: $3 (only $d pixels apart from $2)"
}
quit() {
    press Escape
    wait_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "$TAG: Escape on the title screen: the game's state is $EXIT_CODE"
}
language_key() {
    sed -n 's/^language=//p' "$CONFIG" | tr -d '\r'
}
# next_language: a click on LANGUAGE in the open menu, and its caption changed.
next_language() {
    MASK=white wait_text steady 300 $LANGUAGE_ENTRY 200 56 "$E2E_TMP/language.png" "$TAG: LANGUAGE"
    click 400 $((LANGUAGE_ENTRY + 28))
    point 100 590
    MASK=white wait_text change 300 $LANGUAGE_ENTRY 200 56 "$E2E_TMP/language.png" \
        "$TAG: the LANGUAGE caption after a click"
}
open_options() {
    click 700 256 # OPTIONS
    wait_for 292 300 "$MENU_PANEL" "$TAG: the options panel"
}
close_options() {
    click 400 547 # CLOSE
    wait_for 292 300 "!($MENU_PANEL)" "$TAG: the options panel gone"
}

TAG=english
start_in LANG=C.UTF-8
title_caption en-play
shot english-title
book_header en-header
quit

TAG=lang-xx
start_in LANG=xx_XX.UTF-8
title_caption xx-play
shot lang-xx-title
apart xx-play en-play "LANG=xx_XX.UTF-8 shows PLAY as in English"
[ "$(count_in "$E2E_TMP/xx-play.png" 'r > 0')" -gt "$(count_in "$E2E_TMP/en-play.png" 'r > 0')" ] ||
    fail "$TAG: the caption has no more ink than PLAY: no brackets"
book_header xx-header
apart xx-header en-header "the book's header is English"
quit

TAG=language-on-c-utf8
start_in LANG=C.UTF-8 LANGUAGE=xx
title_caption c-xx-play
same c-xx-play xx-play "LANGUAGE=xx on C.UTF-8 is not the test language"
quit

TAG=language-alone
start_in LANGUAGE=xx
title_caption alone-play
same alone-play xx-play "LANGUAGE=xx with no locale set is not the test language"
quit

TAG=plain-c
start_in LC_ALL=C LANGUAGE=xx LANG=xx_XX.UTF-8
title_caption c-play
same c-play en-play "LC_ALL=C is not English"
quit

TAG=no-catalogue
KAVELUNE_LOCALE_DIR="$E2E_TMP/no-catalogues" start_in LANG=xx_XX.UTF-8 LANGUAGE=xx
title_caption none-play
same none-play en-play "without its catalogue the game is not English"
quit

# OPTIONS: AUTO (the test language here), English, the test language, AUTO.
TAG=options
start_in LANG=xx_XX.UTF-8
title_caption options-play
same options-play xx-play "the start"
open_options
shot options-auto
next_language
shot options-english
close_options
title_caption switched-play
same switched-play en-play "English chosen in OPTIONS, PLAY still reads otherwise"
book_header switched-header
same switched-header en-header "English chosen, the book still reads otherwise"
quit
[ "$(language_key)" = en ] || fail "$TAG: config.ini: $(cat "$CONFIG")"
[ "$(tail -n 1 "$CONFIG" | tr -d '\r')" = language=en ] ||
    fail "$TAG: language is not the last key: $(cat "$CONFIG")"

TAG=options-kept
start_in LANG=xx_XX.UTF-8
title_caption kept-play
same kept-play en-play "the next run forgot the choice of English"
open_options
next_language # xx
next_language # AUTO
shot options-auto-again
close_options
title_caption auto-play
same auto-play xx-play "AUTO again, and not the desktop's language"
quit
[ -z "$(language_key)" ] || fail "$TAG: AUTO left language=$(language_key) in config.ini"
grep -q '^lang=0' "$CONFIG" || fail "$TAG: the old lang key is gone: $(cat "$CONFIG")"

echo "ok: the desktop's language, the C locale, a missing catalogue and OPTIONS' choice"
