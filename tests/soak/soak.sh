#!/usr/bin/env bash
# Soak: the game (the sanitizer build, as a rule) under random clicks,
# pointer moves and keys for SECONDS. Reports what the sanitizers said, a
# hang (the screen unchanged for 10 s while input goes in) and the memory
# at the start and the end; fails on a sanitizer report, a hang or the end
# of the game. The EXIT button and Escape are left out, so the game runs
# on; a termination signal ends it, and the leak check runs at that exit.
# Usage: tests/soak/soak.sh BUILD SOURCE [SECONDS]
BUILD=$1 SOURCE=$2 SECONDS_TO_RUN=${3:-60}
source "$SOURCE/tests/e2e/lib.sh"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$SOURCE/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
KEYS=(a b k m n s t 1 2 3 4 5 6 7 Return space BackSpace Tab Left Right Up Down F1)

memory_kb() {
    awk -v f="$1" '$1 == f":" { print $2 }' "/proc/$GAME_PID/status"
}
sanitizer_said() {
    grep -q "AddressSanitizer\|LeakSanitizer\|runtime error" "$E2E_TMP/game.log"
}

set_screen 800x600
start_xvfb 800x600
start_game
wait_window >/dev/null
wait_for 620 130 "$BLUE_BUTTON" "the PLAY button of the title screen" 20
start_rss=$(memory_kb VmRSS)
RANDOM=${SOAK_SEED:-$$}
events=0 still=0 last="" end=$((SECONDS + SECONDS_TO_RUN))
while [ "$SECONDS" -lt "$end" ]; do
    for _ in 1 2 3 4 5 6 7 8; do
        x=$((RANDOM % 800)) y=$((RANDOM % 600))
        # Not the EXIT button of the title screen.
        if [ "$x" -ge 600 ] && [ "$y" -ge 430 ] && [ "$y" -le 505 ]; then continue; fi
        case $((RANDOM % 4)) in
        0 | 1) click "$x" "$y" ;;
        2) point "$x" "$y" ;;
        3) press "${KEYS[RANDOM % ${#KEYS[@]}]}" ;;
        esac
        events=$((events + 1))
    done
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after $events events: $(tail -20 "$E2E_TMP/game.log")"
    sanitizer_said && fail "after $events events: $(grep -A20 'Sanitizer\|runtime error' "$E2E_TMP/game.log" | head -30)"
    now=$(import -window root -depth 8 rgb:- | md5sum)
    if [ "$now" = "$last" ]; then
        still=$((still + 1))
        if [ "$still" -ge 10 ]; then
            shot hang
            fail "a hang: the screen did not change for 10 s of input (after $events events)"
        fi
    else
        still=0
    fi
    last=$now
    sleep 0.5
done
end_rss=$(memory_kb VmRSS)
peak=$(memory_kb VmHWM)
shot soak-end
kill -TERM "$GAME_PID"
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "SIGTERM at the end: status $EXIT_CODE: $(tail -30 "$E2E_TMP/game.log")"
sanitizer_said && fail "at the exit: $(grep -A20 'Sanitizer\|runtime error' "$E2E_TMP/game.log" | head -30)"
echo "ok: soak of $SECONDS_TO_RUN s, $events events, no sanitizer report, no hang;" \
    "memory $start_rss kB at the start, $end_rss kB at the end, peak $peak kB"
