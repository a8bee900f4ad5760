#!/usr/bin/env bash
# The level comes from config.ini: at level 4 a game has seven choices, the
# night picture and five seconds a round, so an unanswered round times out
# and costs a life. A damaged config.ini gives the defaults and is rewritten
# whole at exit.
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"

mkdir -p "$(user_folder)"
printf '[game]\r\nlang=0\r\nlevel=3\r\nmusic=false\r\nfx=false\r\nplayer=Mya\r\n' >"$(user_folder)/config.ini"

set_screen 800x600
start_xvfb 800x600
start_game
wait_window >/dev/null
sleep 1.5
click 700 150  # PLAY
wait_for $BOX_PROBE 'g > r + 40 && g > b + 20' "level 4's green syllable box"
sleep 1        # the choices' texts appear one after another
shot level4-answering
# Seven boxes: the first starts at x 14; all are the normal dark blue.
for x in 20 125 230 335 440 545 650; do
    expect_colour level4-answering "$x" 410 'b > r + 40 && b > 60' "choice box at x $x"
done

# Lives: the third icon (x 146..166) goes when the round times out.
crop_life() {
    convert "$SHOTS/$1.png" -crop "20x48+$(lx 146)+$(ly 4)" +repage "$SHOTS/$1-life3.png"
}
crop_life level4-answering
changed=0
for _ in $(seq 1 24); do  # five seconds a round, and some to spare
    sleep 0.5
    shot level4-timeout
    crop_life level4-timeout
    diff=$(compare -metric AE "$SHOTS/level4-answering-life3.png" "$SHOTS/level4-timeout-life3.png" null: 2>&1 || true)
    if [ "${diff%% *}" -gt 100 ]; then
        changed=1
        break
    fi
done
[ "$changed" = 1 ] || fail "the third life icon is still there 12 s into a 5-second round"

press Escape
sleep 0.5
press Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape twice: the game's state is $EXIT_CODE"
config=$(tr -d '\r' <"$(user_folder)/config.ini")
for line in level=3 music=false fx=false player=Mya; do
    grep -qx "$line" <<<"$config" || fail "config.ini lost '$line': $config"
done

# A damaged file: the defaults apply, and exit writes a whole new file.
head -c 300 /dev/urandom >"$(user_folder)/config.ini"
start_game
wait_window >/dev/null
sleep 1
press Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "with a damaged config.ini the game's state is $EXIT_CODE"
config=$(tr -d '\r' <"$(user_folder)/config.ini")
for line in '\[game\]' lang=0 level=0 music=true fx=true player=; do
    grep -qx "$line" <<<"$config" || fail "rewritten config.ini lacks '$line': $config"
done
echo "ok: the level, music, sound and name come from config.ini and go back to it"
