#!/usr/bin/env bash
# MOTION: OFF in OPTIONS. The title screen stands still (no drifting
# syllables, a steady heading): two grabs a second apart are the same, where
# with motion they are not. The options appear in place: no grab after the
# click shows the panel part-way zoomed. config.ini keeps motion=false as
# its last key, and the next start stands still from the first.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

PANEL_OR_BUTTON='b > 115 && r < 60'                            # the panel or one of its buttons
MOTION_AT="400 320"
config_value() {
    sed -n "s/^$1=//p" "$(user_folder)/config.ini" | tr -d '\r'
}
# changes: how many pixels of the whole screen differ between two grabs a
# second apart, the pointer away from every button.
changes() {
    point 40 590
    sleep 0.3
    grab "$E2E_TMP/first.png" 0 0 800 600
    sleep 1
    grab "$E2E_TMP/second.png" 0 0 800 600
    FUZZ=0 differ "$E2E_TMP/first.png" "$E2E_TMP/second.png"
}
# opens_in_place WHAT: OPTIONS, then grabs until the panel stands: every
# grab that shows the panel's middle shows its far corners too.
opens_in_place() {
    local g="$E2E_TMP/opening.png" w h seen=0 i
    w=$(lx 800) h=$(ly 600)
    click 700 256
    for i in $(seq 1 40); do
        import -window root -depth 8 "$g"
        if is_colour "$(pixel_of "$g" 400 300)" "$PANEL_OR_BUTTON"; then
            seen=$((seen + 1))
            is_colour "$(pixel_of "$g" 292 40)" "$MENU_PANEL" && is_colour "$(pixel_of "$g" 292 574)" "$MENU_PANEL" ||
                { cp "$g" "$SHOTS/failed-opening.png"; fail "$1: grab $i shows the options part-way"; }
            [ "$seen" -ge 3 ] && return 0
        fi
    done
    fail "$1: the options never showed"
}
# pixel_of FILE X Y: a logical pixel of a screen grab.
pixel_of() {
    convert "$1" -format "%[fx:int(255*p{$(lx "$2"),$(ly "$3")}.r)],%[fx:int(255*p{$(lx "$2"),$(ly "$3")}.g)],%[fx:int(255*p{$(lx "$2"),$(ly "$3")}.b)]" info:
}

for size in 800x600 1920x1080; do
    TAG=$size
    set_screen "$size"
    start_xvfb "$size"
    rm -f "$(user_folder)/config.ini"
    start_game
    wait_window >/dev/null
    expect_title_screen "$TAG-motion"
    [ "$(changes)" -gt 100 ] || fail "$TAG: with motion the title screen stands still"

    click 700 256 # OPTIONS
    wait_for 292 300 "$MENU_PANEL" "$TAG: the options panel"
    sleep 0.5
    click $MOTION_AT
    point 40 590 # the caption white again, not the pointer's yellow
    wait_count 300 292 200 56 'r > 220 && g > 220 && b > 220' 'n > 40' "$TAG: the MOTION caption"
    sleep 0.3
    shot "$TAG-motion-off-options"
    click 400 535 # CLOSE
    wait_for 292 300 "!($MENU_PANEL)" "$TAG: the options gone after CLOSE"
    shot "$TAG-motion-off-title"
    d=$(changes)
    [ "$d" = 0 ] || fail "$TAG: without motion $d pixels of the title screen changed in a second"

    opens_in_place "$TAG: OPTIONS without motion"
    press Escape
    wait_for 292 300 "!($MENU_PANEL)" "$TAG: the options gone after Escape"
    press Escape
    wait_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "$TAG: the exit: $EXIT_CODE"
    [ "$(config_value motion)" = false ] || fail "$TAG: config.ini: $(cat "$(user_folder)/config.ini")"
    [ "$(tail -n 1 "$(user_folder)/config.ini" | tr -d '\r')" = motion=false ] ||
        fail "$TAG: motion is not the last key: $(cat "$(user_folder)/config.ini")"

    # The next start remembers: still from the first frame on.
    start_game
    wait_window >/dev/null
    expect_title_screen "$TAG-motion-off-again"
    d=$(changes)
    [ "$d" = 0 ] || fail "$TAG: after a start without motion $d pixels changed in a second"
    opens_in_place "$TAG: OPTIONS after the start"
    press Escape
    sleep 0.3
    press Escape
    wait_exit 10
    kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
done
echo "ok: MOTION: OFF stills the title screen, opens the options in place, and is kept"
