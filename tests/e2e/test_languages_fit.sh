#!/usr/bin/env bash
# Every language fits its boxes. The game is started in English and in each
# language of po/LINGUAS at 800 x 600 with motion off, so that every screen
# is still: the title, OPTIONS, every page of YOUR PROGRESS and of the book,
# a game round, the game-over panel, the table of scores and a practice
# summary. Each screen is compared with English's: outside the boxes that
# hold a text (a button, a panel, a card, the room of a caption), the two
# must be alike, for a text that runs over its box's edge changes pixels
# beyond it; inside a box, a text keeps a margin from the edge. A test
# catalogue with one caption broken over three lines proves the check sees
# a text that crosses its box.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

set_screen 800x600
start_xvfb 800x600
export KAVELUNE_LOCALE_DIR="$BUILD/share/locale"

GREY_CELL='r > 60 && r < 100 && g > 60 && g < 100 && b > 60 && b < 100' # never asked

# changed A B: the bounding box (WxH+X+Y) of the pixels where two screenshots differ.
changed() {
    compare -metric AE -fuzz 0 "$1" "$2" -compose src -highlight-color white -lowlight-color black \
        "$E2E_TMP/changed.png" 2>/dev/null || true
    convert "$E2E_TMP/changed.png" -format '%@' info:
}

# settle NAME: a screenshot once two grabs in a row are alike, into NAME.png.
settle() {
    local last="$E2E_TMP/settle-last.png" now="$E2E_TMP/settle-now.png"
    import -window root "$now"
    for _ in $(seq 1 30); do
        mv "$now" "$last"
        sleep 0.1
        import -window root "$now"
        if [ "$(FUZZ=0 differ "$last" "$now")" -le 0 ]; then
            mv "$now" "$SHOTS/$1.png"
            return 0
        fi
    done
    cp "$now" "$SHOTS/$1-unsteady.png"
    fail "$1: the screen did not come to rest in 3 s; it changes in $(changed "$last" "$now")"
}

# [SECTION] The boxes of each screen
# A box is "+X,Y,W,H": a place where a text may read otherwise than in
# English, less MARGIN pixels along its edges, which a text keeps clear of;
# or "-X,Y,W,H": a place no text may reach (a picture, a button's edge).
# They are laid over each other in order, so a "-" cuts into the "+" before it.
MARGIN=3
BUTTON_ROWS="+610,120,180,60 +610,226,180,60 +610,332,180,60 +610,438,180,60" # PLAY ... EXIT
FOOTER="+20,56,760,32"        # the line under the logo, up to 20 from the screen's edges
TITLE_PANEL="+97,105,496,410" # the information, the table of scores, YOUR PROGRESS
TITLE="$FOOTER $TITLE_PANEL $BUTTON_ROWS"
# YOUR PROGRESS: its arrows at the panel's foot.
PROGRESS="$TITLE -105,479,50,30 -535,479,50,30"
# OPTIONS: the panel, its seven entries and CLOSE below a wider gap.
OPTIONS="$TITLE -285,20,230,570"
for entry in 0 1 2 3 4 5 6; do
    OPTIONS+=" +300,$((36 + 64 * entry)),200,56"
done
OPTIONS+=" +300,519,200,56"
# The book: its panel, less its picture buttons (previous, next, close and
# listen); PRACTISE THIS PAGE holds its own caption.
BOOK="$FOOTER +10,85,780,450 -25,456,128,76 -650,456,128,76 -741,92,48,48 -368,461,64,64"
BOOK+=" -442,464,198,60 +442,464,198,60"
# A round: LIVES from x 16 up to the first of its lives (22 apart from 102),
# the status line from 210 up to the exit button at 745, the syllable box
# and the four choices. (A "+" box starts MARGIN before its text.)
BAR="+13,4,92,48 -102,4,66,48 +207,4,541,48"
ROUND="$BAR +470,90,270,270 +329,404,96,96 +434,404,96,96 +539,404,96,96 +644,404,96,96"
AFTER_BUTTONS="+110,455,180,60 +310,455,180,60 +510,455,180,60" # REPLAY, MENU, YOUR PROGRESS
# The game's end: GAME OVER on its plate, the mistakes panel.
GAMEOVER="$BAR +20,64,760,64 +80,215,640,226 $AFTER_BUTTONS"
# The summary: the mode's name, the status line, the heading, the panel.
SUMMARY="+13,4,197,48 +207,4,541,48 +20,46,760,70 +80,120,640,320 $AFTER_BUTTONS"

# mask BOXES FILE: an 800 x 600 image, white where a text may differ.
mask() {
    local draw=() box x y w h m
    for box in $1; do
        IFS=, read -r x y w h <<<"${box:1}"
        if [ "${box:0:1}" = + ]; then
            m=$MARGIN
            draw+=(-fill white)
        else
            m=0
            draw+=(-fill black)
        fi
        draw+=(-draw "rectangle $((x + m)),$((y + m)) $((x + w - 1 - m)),$((y + h - 1 - m))")
    done
    convert -size 800x600 xc:black "${draw[@]}" "$2"
}

# strays SCREEN LANGUAGE BOXES: how many pixels of the language's screenshot
# differ from English's outside the boxes (by more than 10 per cent), and
# where ("N WxH+X+Y"); the pixels are kept in SCREEN-LANGUAGE-strays.png.
strays() {
    local out="$SHOTS/$1-$2-strays.png"
    mask "$3" "$E2E_TMP/mask.png"
    compare -fuzz 10% -metric AE "$SHOTS/en-$1.png" "$SHOTS/$2-$1.png" -compose src \
        -highlight-color white -lowlight-color black "$E2E_TMP/differ.png" 2>/dev/null || true
    convert "$E2E_TMP/differ.png" \( "$E2E_TMP/mask.png" -negate \) -compose multiply -composite \
        -colorspace gray "$out"
    local n
    n=$(convert "$out" -format '%[fx:int(mean * w * h + 0.5)]' info:)
    if [ "$n" = 0 ]; then
        rm -f "$out"
        echo 0
    else
        echo "$n $(convert "$out" -format '%@' info:)"
    fi
}

# start_in LANGUAGE: the game in that language ("en": English), with a
# fresh user folder whose settings turn motion off.
start_in() {
    export XDG_DATA_HOME="$E2E_TMP/home-$1"
    mkdir -p "$(user_folder)"
    printf '[game]\nmotion=false\n' >"$(user_folder)/config.ini"
    # Tables no game can enter, so that no name entry opens over the game's end.
    seed_unbeatable_tables
    local language=()
    [ "$1" = en ] || language=(LANGUAGE="$1")
    (cd "$SOURCE/data" &&
        exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "${language[@]}" "$BUILD/bin/kavelune") \
        >"$E2E_TMP/game-$1.log" 2>&1 &
    GAME_PID=$!
    wait_window >/dev/null
    wait_for 620 130 "$BLUE_BUTTON" "$1: the PLAY button" 10
}

# visit LANGUAGE: every screen of the game in that language, each into
# LANGUAGE-SCREEN.png; the game ended after.
visit() {
    local lang=$1 page
    start_in "$lang"
    point 100 590 # clear of every button
    settle "$lang-title"
    # YOUR PROGRESS, before any round changes it; Right turns its pages.
    click 300 300
    wait_for 111 211 "$GREY_CELL" "$lang: YOUR PROGRESS"
    point 100 590
    settle "$lang-progress-1"
    for page in 2 3 4 5; do
        press Right
        sleep 0.2
        settle "$lang-progress-$page"
    done
    sleep 0.6 # a second click here would count as a double click
    click 300 300
    point 100 590
    wait_for 111 211 "!($GREY_CELL)" "$lang: the information after YOUR PROGRESS"
    # The book, from its first page to its last.
    click 700 362
    point 100 590
    wait_for 400 300 "$DARK" "$lang: the book"
    settle "$lang-book-1"
    for page in $(seq 2 17); do
        press Right
        sleep 0.15
        settle "$lang-book-$page"
    done
    click 760 116
    point 100 590
    wait_for 620 130 "$BLUE_BUTTON" "$lang: the title after the book"
    # OPTIONS
    click 700 256
    point 100 590
    wait_for 292 300 "$MENU_PANEL" "$lang: the options panel"
    settle "$lang-options"
    press Escape
    wait_for 292 300 "!($MENU_PANEL)" "$lang: the options panel gone"
    # A game: its first round, then a wrong answer after another until the
    # third ends it; MENU shows the table of scores.
    press Return
    wait_for $BOX_PROBE "$YELLOW_BOX" "$lang: the first round" 10
    settle "$lang-round"
    local wrong=0 rounds=0
    while [ "$wrong" -lt 3 ]; do
        rounds=$((rounds + 1))
        [ "$rounds" -le 40 ] || fail "$lang: no game over after 40 rounds"
        wait_for $BOX_PROBE "$YELLOW_BOX" "$lang: round $rounds"
        answer_first_box
        [ "$FLASH" = right ] || wrong=$((wrong + 1))
    done
    wait_for $PANEL_PROBE "$DARK" "$lang: the game-over panel"
    point 100 590
    settle "$lang-gameover"
    click 400 485 # MENU
    point 100 590
    wait_for 620 130 "$BLUE_BUTTON" "$lang: the title after MENU"
    settle "$lang-scores"
    # A practice session, ended at once by Escape: its summary.
    click 700 256 # OPTIONS
    wait_for 292 300 "$MENU_PANEL" "$lang: the options panel"
    click 400 384 # MODE: GAME becomes PRACTICE
    press Escape
    wait_for 292 300 "!($MENU_PANEL)" "$lang: the options panel gone"
    press Return
    wait_for $BOX_PROBE "$YELLOW_BOX" "$lang: the first round of practice" 10
    press Escape
    wait_for $PANEL_PROBE "$DARK" "$lang: the summary"
    point 100 590
    settle "$lang-summary"
    press Escape
    wait_for 620 130 "$BLUE_BUTTON" "$lang: the title after the summary"
    press Escape
    wait_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "$lang: Escape on the title screen: the game's state is $EXIT_CODE"
}

for lang in en $(sed 's/#.*//' "$SOURCE/po/LINGUAS"); do
    visit "$lang"
done

# [SECTION] Every language against English
declare -A BOXES=([title]=$TITLE [options]=$OPTIONS [round]=$ROUND [gameover]=$GAMEOVER
    [scores]=$TITLE [summary]=$SUMMARY)
for page in 1 2 3 4 5; do BOXES[progress-$page]=$PROGRESS; done
for page in $(seq 1 17); do BOXES[book-$page]=$BOOK; done
faults=()
for lang in $(sed 's/#.*//' "$SOURCE/po/LINGUAS"); do
    # A language whose catalogue the game did not find would pass as English.
    [ "$(differ "$SHOTS/en-title.png" "$SHOTS/$lang-title.png")" -gt 500 ] ||
        fail "$lang: the title reads as in English: no catalogue in $KAVELUNE_LOCALE_DIR?"
    for screen in "${!BOXES[@]}"; do
        found=$(strays "$screen" "$lang" "${BOXES[$screen]}")
        [ "$found" = 0 ] || faults+=("$lang $screen: ${found#* } (${found%% *} pixels)")
    done
done
[ "${#faults[@]}" = 0 ] || fail "a text crosses its box (kept in *-strays.png):$(printf '\n  %s' "${faults[@]}")"

# [SECTION] The check sees a text that crosses its box
# The test language (every message in brackets) with PLAY broken over three
# lines: a caption no narrower scale keeps inside its button's height.
LOCALE="$E2E_TMP/locale"
bash "$SOURCE/tests/po/make-test-catalogue" "$LOCALE" xx
po="$LOCALE/xx/LC_MESSAGES/kavelune.po"
awk '/^msgid "PLAY"$/ { print; getline; print "msgstr \"[PLAY]\\n[PLAY]\\n[PLAY]\""; next } { print }' \
    "$po" >"$po.planted"
grep -q 'PLAY\]\\n' "$po.planted" || fail "the test catalogue has no PLAY to plant in"
msgfmt --check -o "$LOCALE/xx/LC_MESSAGES/kavelune.mo" "$po.planted"
KAVELUNE_LOCALE_DIR="$LOCALE" start_in xx
point 100 590
settle xx-title
press Escape
wait_exit 10
found=$(strays title xx "$TITLE")
[ "$found" != 0 ] || fail "PLAY on three lines, yet nothing crosses a box on the title"
IFS='x+' read -r w h x y <<<"${found#* }"
[ "$x" -ge 600 ] && [ $((x + w)) -le 800 ] && [ "$y" -ge 120 ] && [ "$y" -lt 226 ] ||
    fail "PLAY on three lines: what crosses a box is not around PLAY's button: $found"

echo "ok: every language's texts keep inside their boxes on $(( ${#BOXES[@]} )) screens"
