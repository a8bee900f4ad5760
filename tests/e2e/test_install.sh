#!/usr/bin/env bash
# The installed game: cmake --install into a temporary root (DESTDIR), and
# the contents of the built .deb unpacked with dpkg-deb, each started from /
# under a window manager, show the title screen with its pictures and texts
# and end cleanly on a close request. The package's dependencies are the
# computed ones; both trees carry their licences (licences.sh).
# Usage: test_install.sh BUILD SOURCE
BUILD=$1 SOURCE=$2
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/licences.sh"

# check_translations TAG ROOT: every language of po/LINGUAS has its catalogue
# under share/locale, and the desktop entry and the metainfo their translated
# summary, in the tree, and the manual page is there in each of its languages.
check_translations() {
    local lang
    for lang in $(sed -e 's/#.*//' "$SOURCE/po/LINGUAS"); do
        [ -f "$2/usr/share/locale/$lang/LC_MESSAGES/kavelune.mo" ] ||
            fail "$1: no /usr/share/locale/$lang/LC_MESSAGES/kavelune.mo"
        grep -q "^Comment\[$lang\]=" "$2/usr/share/applications/org.kavelune.Kavelune.desktop" ||
            fail "$1: the desktop entry has no Comment[$lang]"
        grep -q "<summary xml:lang=\"$lang\">" "$2/usr/share/metainfo/org.kavelune.Kavelune.metainfo.xml" ||
            fail "$1: the metainfo has no summary in $lang"
    done
    check_manual_pages "$1" "$2"
    # Nothing but ours: a test catalogue never reaches a package.
    local found
    found=""
    [ ! -d "$2/usr/share/locale" ] ||
        found=$(cd "$2/usr/share/locale" && find . -name '*.mo' | sed 's|^\./||; s|/.*||' | sort -u | tr '\n' ' ')
    [ "$found" = "$(sed -e 's/#.*//' "$SOURCE/po/LINGUAS" | tr -s ' \t\n' '\n\n\n' | sed '/^$/d' | sort -u | tr '\n' ' ')" ] ||
        fail "$1: catalogues installed for '$found', po/LINGUAS lists '$(tr '\n' ' ' <"$SOURCE/po/LINGUAS")'"
}

# check_manual_pages TAG ROOT: the English page and one in each language of
# po/man/po4a.cfg are in the tree, man reads each without a warning, with
# groff's hyphenation for its language where groff has it, and whatis finds
# each one's summary in its own language: the desktop entry's
# Comment there (for a language the game speaks), never the English one.
check_manual_pages() {
    local lang page summary english comment warnings desktop
    desktop=$2/usr/share/applications/org.kavelune.Kavelune.desktop
    english=$(lexgrog "$2/usr/share/man/man6/kavelune.6.gz" | sed 's/^[^"]*"//; s/"$//')
    comment=$(sed -n 's/^Comment=//p' "$desktop")
    [ "$english" = "kavelune - ${comment,}" ] ||
        fail "$1: whatis of the English page: '$english', the desktop entry's Comment: '$comment'"
    for lang in "" $(sed -n 's/^\[po4a_langs\]//p' "$SOURCE/po/man/po4a.cfg"); do
        page=$2/usr/share/man/${lang:+$lang/}man6/kavelune.6.gz
        [ -f "$page" ] || fail "$1: no manual page /usr/share/man/${lang:+$lang/}man6/kavelune.6.gz"
        warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$1: man warns about the ${lang:-English} page: $warnings"
        [ -n "$lang" ] || continue
        # Where groff knows the language, its hyphenation is that language's.
        if [ -f "/usr/share/groff/current/tmac/$lang.tmac" ]; then
            zcat "$page" | grep -qx "\.mso $lang\.tmac" ||
                fail "$1: the $lang page does not load groff's $lang.tmac (packaging/CMakeLists.txt: groff_languages)"
        fi
        summary=$(lexgrog "$page" | sed 's/^[^"]*"//; s/"$//')
        [ -n "$summary" ] && [ "$summary" != "$english" ] ||
            fail "$1: whatis of the $lang page: '$summary'"
        comment=$(sed -n "s/^Comment\[$lang\]=//p" "$desktop")
        if [ -n "$comment" ]; then
            # The summary is the Comment with a small first letter, as in English.
            comment=$(LC_ALL=C.UTF-8 bash -c 'c=$1; echo "${c,}"' _ "$comment")
            [ "$summary" = "kavelune - $comment" ] ||
                fail "$1: the $lang page's summary '$summary' is not the desktop entry's Comment '$comment'"
        fi
    done
}

# run_installed TAG PROGRAM: PROGRAM started from / shows the title screen
# and ends with exit code 0 on a close request, its files written.
run_installed() {
    (cd / && exec "$2") >"$E2E_TMP/game.log" 2>&1 &
    GAME_PID=$!
    local window
    window=$(wait_window)
    expect_title_screen "$1"
    "$BUILD/bin/wm_close" "$window"
    wait_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "$1: exit code $EXIT_CODE: $(cat "$E2E_TMP/game.log")"
    [ -f "$(user_folder)/config.ini" ] || fail "$1: no config.ini after exit"
    rm -rf "$XDG_DATA_HOME/kavelune"
}

start_xvfb 800x600
set_screen 800x600
start_wm

root="$E2E_TMP/root"
DESTDIR="$root" cmake --install "$BUILD" --prefix /usr >"$E2E_TMP/install.log"
for file in usr/bin/kavelune usr/lib/kavelune/libZenGL.so usr/share/kavelune/gfx/school.jpg \
    usr/share/kavelune/sound/main.ogg usr/share/kavelune/voice/01-ka.ogg \
    usr/share/applications/org.kavelune.Kavelune.desktop \
    usr/share/metainfo/org.kavelune.Kavelune.metainfo.xml usr/share/man/man6/kavelune.6.gz \
    usr/share/icons/hicolor/scalable/apps/kavelune.svg usr/share/doc/kavelune/copyright; do
    [ -f "$root/$file" ] || fail "not installed: /$file"
done
for size in 16 22 24 32 48 64 128 256; do
    identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/kavelune.png" |
        grep -qx "${size}x${size}" || fail "the ${size} px icon is not ${size}x${size}"
done
[ ! -e "$root/usr/bin/libZenGL.so" ] || fail "the engine library is in bin/"
cmp -s "$SOURCE/COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING is not the GPL-3.0 text"
check_licences installed "$root"
check_translations installed "$root"
run_installed installed "$root/usr/bin/kavelune"

# The package, unpacked anywhere, started by its desktop entry's command.
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$E2E_TMP/pkg" >"$E2E_TMP/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$E2E_TMP/cpack.log")"
deb=$(ls "$E2E_TMP"/pkg/kavelune_*_amd64.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libjpeg62-turbo libvorbisfile3 libfreetype6 libc6; do
    grep -q "$library (>=" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
dpkg-deb -x "$deb" "$E2E_TMP/deb"
check_licences package "$E2E_TMP/deb"
check_translations package "$E2E_TMP/deb"
command=$(sed -n 's/^Exec=//p' "$E2E_TMP/deb/usr/share/applications/org.kavelune.Kavelune.desktop")
[ "$command" = kavelune ] || fail "the desktop entry starts '$command'"
run_installed package "$E2E_TMP/deb/usr/bin/$command"
echo "ok: the DESTDIR install and the unpacked $(basename "$deb") show the title screen and carry their licences; Depends: $depends"
