# Shared helpers of the end-to-end tests: a private Xvfb, the game started
# from data/ with a private user folder, screenshots, clean-up.
# The test script sources this with BUILD and SOURCE set.
set -Eeuo pipefail
# A command that fails outside a check ends the test: say which, so a
# failure is never silent (not where a test turned errexit off on purpose).
trap '[[ $- != *e* ]] || echo "FAIL: ${BASH_SOURCE[0]##*/}:$LINENO: \"$BASH_COMMAND\" failed" >&2' ERR

E2E_TMP=$(mktemp -d /tmp/kavelune-e2e.XXXXXX)
export XDG_DATA_HOME="$E2E_TMP/home"
mkdir -p "$XDG_DATA_HOME"
export XDG_CACHE_HOME="$E2E_TMP/cache"
unset XCOMPOSECACHE
SHOTS="${KAVELUNE_SHOTS:-$E2E_TMP/shots}"
mkdir -p "$SHOTS"
GAME_PID=""
XVFB_PID=""
WM_PID=""
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# A session bus that fails at once, whatever the machine has: SDL's video
# start asks for one, and without any address libdbus would fork to launch
# one (test_start_bus.sh starts the game that way on purpose).
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus

e2e_cleanup() {
    # A process the game started and left stuck (as a fork of the game that
    # waits on a lock no thread will free) would outlive it for good.
    [ -n "$GAME_PID" ] && pkill -KILL -P "$GAME_PID" 2>/dev/null || true
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${KAVELUNE_KEEP:-}" ] || rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_xvfb WIDTHxHEIGHT: a private X server on a free display.
start_xvfb() {
    local size=$1 fifo="$E2E_TMP/displayfd"
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
    XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
    export DISPLAY=":$number"
    # Clients may still be refused for a moment where a server of the same
    # number has just ended; wait until the display answers.
    for _ in $(seq 1 50); do
        xprop -root >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "Xvfb on $DISPLAY does not answer"
}

# start_game: the game from data/, output in $E2E_TMP/game.log.
start_game() {
    (cd "$SOURCE/data" && exec "$BUILD/bin/kavelune" "$@") >"$E2E_TMP/game.log" 2>&1 &
    GAME_PID=$!
}

# wait_window: prints the game window's id once it is mapped.
wait_window() {
    local id
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name '^Kavelune$' 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window opened: $(cat "$E2E_TMP/game.log")"
        sleep 0.1
    done
    fail "no game window after 10 s$(describe_game)"
}

# describe_game: what a game that is stuck shows of itself: its output, its
# windows, its threads' stacks (with gdb, else the kernel's wait points) and
# those of any process it started and waits for.
describe_game() {
    echo
    echo "--- the game's output:"
    cat "$E2E_TMP/game.log" 2>/dev/null || true
    echo "--- its windows:"
    xwininfo -root -tree 2>&1 | grep -i kavelune || echo "(none)"
    echo "--- its threads:"
    describe_threads "$GAME_PID"
    local child
    for child in $(pgrep -P "$GAME_PID" || true); do
        echo "--- its child process $child: $(tr '\0' ' ' <"/proc/$child/cmdline" 2>/dev/null)"
        describe_threads "$child"
    done
}
describe_threads() {
    if command -v gdb >/dev/null; then
        timeout 30 gdb -p "$1" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(Thread|#)' || true
    else
        local task
        for task in /proc/"$1"/task/*; do
            echo "$(cat "$task/comm" 2>/dev/null): $(cat "$task/wchan" 2>/dev/null)"
        done
    fi
}

# wait_exit SECONDS: waits for the game to end; sets EXIT_CODE to its exit
# code, or to "running" when it is still running after SECONDS.
wait_exit() {
    local seconds=$1
    EXIT_CODE=running
    for _ in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            EXIT_CODE=0
            wait "$GAME_PID" || EXIT_CODE=$?
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
}

# shot NAME: a screenshot of the whole screen into $SHOTS/NAME.png.
shot() {
    import -window root "$SHOTS/$1.png"
}

# pixel X Y: the screen's colour there as "r,g,b" (0..255).
pixel() {
    convert "$SHOTS/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

user_folder() {
    echo "$XDG_DATA_HOME/kavelune/burmese"
}

# seed_unbeatable_tables: hiscores.dat with four full tables of 999 points,
# so that no game of a test earns a place and opens the name entry.
seed_unbeatable_tables() {
    mkdir -p "$(user_folder)"
    local level slot
    for level in 0 1 2 3; do
        for slot in 0 1 2 3 4 5 6 7 8 9; do
            printf '%d|999|Best|2026-01-01\r\n' "$level"
        done
    done >"$(user_folder)/hiscores.dat"
}

# [SECTION] Driving the game on its logical 800 x 600 screen
# The engine scales the logical screen uniformly and centres it; these map
# logical pixels to the screen's. set_screen WIDTHxHEIGHT first.
set_screen() {
    SCREEN_W=${1%x*}
    SCREEN_H=${1#*x}
}
# lx X / ly Y: the screen pixel of logical x / y.
lx() {
    awk -v w="$SCREEN_W" -v h="$SCREEN_H" -v x="$1" 'BEGIN {
        s = w / 800; if (h / 600 < s) s = h / 600; printf "%d", (w - 800 * s) / 2 + x * s }'
}
ly() {
    awk -v w="$SCREEN_W" -v h="$SCREEN_H" -v y="$1" 'BEGIN {
        s = w / 800; if (h / 600 < s) s = h / 600; printf "%d", (h - 600 * s) / 2 + y * s }'
}
# click X Y: a left click at logical (X, Y).
click() {
    point "$1" "$2"
    xdotool click 1
}
# point X Y: moves the pointer to logical (X, Y) without clicking. A move
# with --sync to where the pointer already is waits 15 s for a motion that
# never comes, so that move is left out.
point() {
    local x y
    x=$(lx "$1")
    y=$(ly "$2")
    [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')" = "$x $y " ] ||
        xdotool mousemove --sync "$x" "$y"
}
press() {
    xdotool key "$1"
}
# lpixel SHOT X Y: the colour at logical (X, Y) of a screenshot, "r,g,b".
lpixel() {
    pixel "$1" "$(lx "$2")" "$(ly "$3")"
}
# live X Y: the colour on the screen now at logical (X, Y), "r,g,b".
live() {
    import -window root -crop "1x1+$(lx "$1")+$(ly "$2")" -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
# expect_live X Y EXPRESSION WHAT: fails unless the screen's pixel passes now.
expect_live() {
    local c
    c=$(live "$1" "$2")
    is_colour "$c" "$3" || fail "$4: at ($1, $2) the colour is $c, expected $3"
}
# wait_for X Y EXPRESSION WHAT [SECONDS]: waits (5 s by default) until the
# screen's pixel at logical (X, Y) passes; fails with WHAT otherwise.
wait_for() {
    local c tries=$(( ${5:-5} * 10 ))
    for _ in $(seq 1 "$tries"); do
        c=$(live "$1" "$2")
        is_colour "$c" "$3" && return 0
        sleep 0.1
    done
    fail "$4: at ($1, $2) the colour stayed $c, expected $3"
}
# is_colour "r,g,b" EXPRESSION: tests the colour with awk, e.g. 'b > r + 40'.
is_colour() {
    echo "$1" | awk -F, "{ r = \$1; g = \$2; b = \$3; exit !($2) }"
}
# expect_colour SHOT X Y EXPRESSION WHAT: fails unless the logical pixel passes.
expect_colour() {
    local c
    c=$(lpixel "$1" "$2" "$3")
    is_colour "$c" "$4" || fail "$5: at ($2, $3) of $1 the colour is $c, expected $4"
}

# [SECTION] The quiz screen at level 1 (four choices)
BOX_PROBE="735 355"      # a corner of the syllable box that no letter reaches
PANEL_PROBE="700 430"    # inside the mistakes panel, below its texts
YELLOW_BOX='r > 140 && g > 130 && b < 110'  # level 1's box colour over the picture
DARK='r < 110 && g < 110 && b < 110'        # the information and mistakes panels
GREEN='g > 180 && r < 90'
RED='r > 180 && g < 90'
BLUE_BUTTON='b > r + 15 && b > 90'          # a title or game-over button, over any picture
MENU_PANEL='r < 50 && g > 65 && g < 110 && b > 115 && b < 170' # the options (0x19558E), over the title
YELLOW_CAPTION='r > 200 && g > 200 && b < 90' # a caption under the pointer

# open_options: OPTIONS on the title screen, and its panel open.
open_options() {
    click 700 256
    wait_for 292 300 "$MENU_PANEL" "the options panel"
}

# choice_x I N: the logical x of the middle of choice box I of N.
choice_x() {
    echo $((644 - ($2 - 1 - $1) * 105 + 48))
}

# answer_first_box: clicks the first of four boxes until the click answers
# (the choices open at the end of the round's intro) and sets FLASH to
# right or wrong from the box's flash.
answer_first_box() {
    answer_first_box_by click "$(choice_x 0 4)" 452
}
# answer_by_key KEY: the same with a key (1 or KP_1 answer the first box).
answer_by_key() {
    answer_first_box_by press "$1"
}
# answer_first_box_by COMMAND ARGS...: runs the command until the first box flashes.
answer_first_box_by() {
    local c
    # The last flash first fades out of its starting colour.
    wait_for 335 410 "!($RED) && !($GREEN)" "the last flash fading" 5
    for _ in $(seq 1 40); do
        "$@"
        for _ in 1 2 3 4; do
            c=$(live 335 410)
            is_colour "$c" "$RED" && { FLASH=wrong; return 0; }
            is_colour "$c" "$GREEN" && { FLASH=right; return 0; }
            sleep 0.1
        done
    done
    fail "no flash after '$*' for 20 s (last colour $c)"
}


# [SECTION] Regions of the logical screen
# lgeom X Y W H: the screen geometry (WxH+X+Y) of a logical rectangle.
lgeom() {
    local x0 y0 x1 y1
    x0=$(lx "$1")
    y0=$(ly "$2")
    x1=$(lx "$(awk -v a="$1" -v b="$3" 'BEGIN { print a + b }')")
    y1=$(ly "$(awk -v a="$2" -v b="$4" 'BEGIN { print a + b }')")
    echo "$((x1 - x0))x$((y1 - y0))+$x0+$y0"
}
# grab FILE X Y W H: the screen's logical rectangle now, into FILE (png).
grab() {
    import -window root -crop "$(lgeom "$2" "$3" "$4" "$5")" +repage "$1"
}
# crop SHOT X Y W H FILE: a logical rectangle of a screenshot, into FILE.
crop() {
    convert "$SHOTS/$1.png" -crop "$(lgeom "$2" "$3" "$4" "$5")" +repage "$6"
}
# count_in FILE EXPRESSION: how many pixels of the image pass the colour test.
count_in() {
    convert "$1" -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' |
        awk -F, "{ r = \$1; g = \$2; b = \$3; if ($2) n++ } END { print n + 0 }"
}
# count_colour SHOT X Y W H EXPRESSION: the pixels of a logical rectangle of
# a screenshot that pass the colour test.
count_colour() {
    crop "$1" "$2" "$3" "$4" "$5" "$E2E_TMP/count.png"
    count_in "$E2E_TMP/count.png" "$6"
}
# wait_count X Y W H EXPRESSION TEST WHAT [SECONDS]: waits (5 s by default)
# until the number of the live rectangle's pixels that pass EXPRESSION passes
# TEST (an awk condition on n, e.g. 'n > 40' or 'n == 0'); sets COUNT.
wait_count() {
    local tries=$(( ${8:-5} * 5 ))
    for _ in $(seq 1 "$tries"); do
        grab "$E2E_TMP/live.png" "$1" "$2" "$3" "$4"
        COUNT=$(count_in "$E2E_TMP/live.png" "$5")
        awk -v n="$COUNT" "BEGIN { exit !($6) }" && return 0
        sleep 0.1
    done
    fail "$7: in ($1, $2, $3 x $4) $COUNT pixels pass '$5', expected $6"
}
# differ A B: how many pixels of two images of one size differ by more than
# FUZZ percent (10 by default, so that a faint syllable drifting behind a
# panel does not count).
differ() {
    local n
    n=$(compare -metric AE -fuzz "${FUZZ:-10}%" "$1" "$2" null: 2>&1 || true)
    n=${n%% *}
    echo "${n%%.*}"
}
# text_mask IN OUT: the pixels of IN in the text colour $MASK (white unless
# set; any ImageMagick colour), within $MASK_FUZZ per cent (3 unless set),
# stay; everything else becomes black.
text_mask() {
    convert "$1" -fuzz "${MASK_FUZZ:-3}%" -fill black +opaque "${MASK:-white}" "$2"
}
# wait_text HOW X Y W H REF WHAT [SECONDS]: waits (5 s by default) until the
# text of colour $MASK in the live rectangle is, by HOW:
#   change: other than in the image REF (its mask is compared),
#   same:   the same as in REF,
#   steady: the same in two grabs in a row, with some text in it.
# A result counts only when two grabs in a row agree, so that one frame (a
# fading cursor at full strength, a panel still moving) does not decide it.
# At the end the last grab's mask is left in REF.
wait_text() {
    local how=$1 ref=$6 tries=$(( ${8:-5} * 5 )) d="" same
    [ "$how" = steady ] || text_mask "$ref" "$E2E_TMP/ref-mask.png"
    rm -f "$E2E_TMP/last-mask.png"
    for _ in $(seq 1 "$tries"); do
        grab "$E2E_TMP/live.png" "$2" "$3" "$4" "$5"
        text_mask "$E2E_TMP/live.png" "$E2E_TMP/live-mask.png"
        same=0 d=""
        if [ -f "$E2E_TMP/last-mask.png" ]; then
            [ "$(FUZZ=0 differ "$E2E_TMP/last-mask.png" "$E2E_TMP/live-mask.png")" -le 8 ] && same=1
        fi
        cp "$E2E_TMP/live-mask.png" "$E2E_TMP/last-mask.png"
        if [ "$same" = 1 ]; then
            case $how in
            steady) [ "$(count_in "$E2E_TMP/live-mask.png" 'r + g + b > 0')" -le 20 ] || d=ok ;;
            *)
                d=$(FUZZ=0 differ "$E2E_TMP/ref-mask.png" "$E2E_TMP/live-mask.png")
                if [ "$how" = change ]; then
                    [ "$d" -le 8 ] || d=ok
                else
                    [ "$d" -gt 8 ] || d=ok
                fi
                ;;
            esac
            if [ "$d" = ok ]; then
                cp "$E2E_TMP/live-mask.png" "$ref"
                return 0
            fi
        fi
        sleep 0.05
    done
    # What it saw last, for the one who reads the failure.
    cp "$E2E_TMP/ref-mask.png" "$SHOTS/failed-ref-mask.png" 2>/dev/null || true
    cp "$E2E_TMP/live-mask.png" "$SHOTS/failed-live-mask.png"
    shot failed-screen || true
    case $how in
    change) how="change" ;;
    same) how="become the same again" ;;
    *) how="become steady" ;;
    esac
    fail "$7: the ${MASK:-white} text in ($2, $3, $4 x $5) did not $how" \
        "(last two grabs alike: $same; pixels apart from the reference: ${d:-none})"
}

# [SECTION] What the player hears
# record_audio: SDL's disk audio driver records the mix into $AUDIO (44.1 kHz,
# 16-bit stereo, in real time). Call before start_game.
record_audio() {
    export SDL_AUDIODRIVER=disk
    AUDIO="$E2E_TMP/audio.raw"
    export SDL_DISKAUDIOFILE="$AUDIO"
    rm -f "$AUDIO"
}
audio_bytes() {
    stat -c %s "$AUDIO" 2>/dev/null || echo 0
}
# loudest FROM [TO]: the largest sample magnitude recorded from byte FROM
# (to byte TO, or to the end).
# od reads the bytes itself: a tail cut short by head, while the recording
# grows, would end the pipe with SIGPIPE.
loudest() {
    local from=$(($1 < 0 ? 0 : $1)) to=${2:-$(audio_bytes)}
    [ "$to" -gt "$from" ] || { echo 0; return 0; }
    od -An -v -t d2 -w32 -j "$from" -N $((to - from)) "$AUDIO" |
        awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}
# last_loud FROM: seconds from byte FROM to the last sample louder than 1000,
# or -1 when none is.
last_loud() {
    od -An -v -t d2 -w4 -j "$(($1 < 0 ? 0 : $1))" "$AUDIO" |
        awk '{ for (i = 1; i <= NF; i++) if ($i > 1000 || $i < -1000) last = NR } END { printf "%.2f", last ? last / 44100 : -1 }'
}
expect_sound() {
    local level
    level=$(loudest "$1" "${3:-}")
    [ "$level" -gt 1000 ] || fail "$2: expected sound, the loudest sample is $level"
}
expect_silence() {
    local level
    level=$(loudest "$1" "${3:-}")
    [ "$level" -le 16 ] || fail "$2: expected silence, the loudest sample is $level"
}
# after MARK SECONDS: the byte position SECONDS of recording after byte MARK.
after() {
    awk -v m="$1" -v s="$2" 'BEGIN { printf "%d", m + int(s * 44100) * 4 }'
}
# wait_audio BYTE: waits until the recording reaches byte BYTE.
wait_audio() {
    for _ in $(seq 1 200); do
        [ "$(audio_bytes)" -ge "$1" ] && return 0
        sleep 0.1
    done
    fail "the recording did not reach byte $1"
}

# [SECTION] Playing a whole game at level 1
# play_until_lost WHAT: answers the first box of every round until the third
# mistake and waits for the mistakes panel; RIGHTS counts the right answers,
# the game's score.
play_until_lost() {
    local wrong=0 rounds=0
    RIGHTS=0
    while [ "$wrong" -lt 3 ]; do
        rounds=$((rounds + 1))
        [ "$rounds" -le 40 ] || fail "$1: no game over after 40 rounds"
        wait_for $BOX_PROBE "$YELLOW_BOX" "$1: the syllable box in round $rounds"
        answer_first_box
        if [ "$FLASH" = wrong ]; then
            wrong=$((wrong + 1))
        else
            RIGHTS=$((RIGHTS + 1))
        fi
    done
    wait_for $PANEL_PROBE "$DARK" "$1: the mistakes panel after three mistakes"
}

# [SECTION] Error boxes and trees laid out as installed
# wait_error_box WHAT: waits for the game's message box (a top-level window
# named "Error"; no window manager needed), checks that it is drawn and sets
# BOX to its geometry, WIDTHxHEIGHT+X+Y.
wait_error_box() {
    local w h x y
    BOX=""
    for _ in $(seq 1 100); do
        # awk's early exit may end xwininfo with SIGPIPE, and a window closing
        # while it lists them fails it: neither is a failure of the test.
        BOX=$(xwininfo -root -children 2>/dev/null | awk '$2 == "\"Error\":" {print $4; exit}' || true)
        [ -n "$BOX" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "$1: the game ended without a box: $(cat "$E2E_TMP/game.log")"
        sleep 0.1
    done
    [ -n "$BOX" ] || fail "$1: no message box after 10 s"
    IFS='x+' read -r w h x y <<<"$BOX"
    sleep 0.3
    shot "box-${1// /-}"
    [ "$(pixel "box-${1// /-}" $((x + 5)) $((y + 5)))" != "0,0,0" ] || fail "$1: the box at $BOX is not drawn"
}
# close_error_box WHAT: wait_error_box, then Return presses its only button.
close_error_box() {
    local w h x y
    wait_error_box "$1"
    IFS='x+' read -r w h x y <<<"$BOX"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) key Return
}

# game_tree FOLDER: the program and its engine library laid out as installed,
# FOLDER/bin/kavelune and FOLDER/lib/kavelune/libZenGL.so, without data.
game_tree() {
    mkdir -p "$1/bin" "$1/lib/kavelune"
    cp "$BUILD/bin/kavelune" "$1/bin/"
    cp "$BUILD/bin/libZenGL.so" "$1/lib/kavelune/"
}

# nothing_written FOLDER...: fails when any file or folder is in them.
nothing_written() {
    local written
    written=$(find "$@" -mindepth 1)
    [ -z "$written" ] || fail "files were written: $written"
}

# start_wm: openbox on the display (after start_xvfb), with its own empty
# configuration; returns once it manages the screen.
start_wm() {
    mkdir -p "$E2E_TMP/wm"
    local attempt
    for attempt in 1 2; do
        HOME="$E2E_TMP/wm" XDG_CONFIG_HOME="$E2E_TMP/wm" openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
        WM_PID=$!
        for _ in $(seq 1 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
            kill -0 "$WM_PID" 2>/dev/null || break # it gave up: start it once more
            sleep 0.1
        done
    done
    fail "openbox did not start: $(cat "$E2E_TMP/wm.log")"
}

# expect_title_screen TAG: the title screen with its pictures and texts
# (after set_screen): the logo's band, the PLAY button with its caption and
# the information panel's white text.
expect_title_screen() {
    wait_for 620 130 "$BLUE_BUTTON" "$1: the PLAY button" 10
    wait_for 20 20 'r > g + 25 && r > b + 25 && r < 150' "$1: the logo's red band"
    wait_count 640 135 100 30 'r > 220 && g > 220 && b > 220' 'n > 40' "$1: PLAY's caption"
    wait_count 107 147 470 300 'r > 220 && g > 220 && b > 220' 'n > 1000' "$1: the information panel's text"
    shot "$1"
}
