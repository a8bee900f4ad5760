# Shared helpers of the end-to-end tests: a private Xvfb, the game started
# from data/ with a private user folder, screenshots, clean-up.
# The test script sources this with BUILD and SOURCE set.
set -euo pipefail

E2E_TMP=$(mktemp -d /tmp/kavelune-e2e.XXXXXX)
export XDG_DATA_HOME="$E2E_TMP/home"
mkdir -p "$XDG_DATA_HOME"
SHOTS="${KAVELUNE_SHOTS:-$E2E_TMP/shots}"
mkdir -p "$SHOTS"
GAME_PID=""
XVFB_PID=""
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

e2e_cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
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
    fail "no game window after 10 s"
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
    xdotool mousemove --sync "$(lx "$1")" "$(ly "$2")" click 1
}
# point X Y: moves the pointer to logical (X, Y) without clicking.
point() {
    xdotool mousemove --sync "$(lx "$1")" "$(ly "$2")"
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

# choice_x I N: the logical x of the middle of choice box I of N.
choice_x() {
    echo $((644 - ($2 - 1 - $1) * 105 + 48))
}

# answer_first_box: clicks the first of four boxes until the click answers
# (the choices open at the end of the round's intro) and sets FLASH to
# right or wrong from the box's flash.
answer_first_box() {
    local c
    # The last flash first fades out of its starting colour.
    wait_for 335 410 "!($RED) && !($GREEN)" "the last flash fading" 5
    for _ in $(seq 1 40); do
        click "$(choice_x 0 4)" 452
        for _ in 1 2 3 4; do
            c=$(live 335 410)
            is_colour "$c" "$RED" && { FLASH=wrong; return 0; }
            is_colour "$c" "$GREEN" && { FLASH=right; return 0; }
            sleep 0.1
        done
    done
    fail "no flash after clicking the first box for 20 s (last colour $c)"
}

