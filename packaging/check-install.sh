#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what an operator's machine would get:
# the layout, the installed panel starting from it against the installed simulator, and the
# Debian package's files and dependencies.
# usage: check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
sim_pid=
cleanup() {
    if [ -n "$sim_pid" ]; then
        kill -TERM "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# --- The installed layout ---------------------------------------------------------------
root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log"
usr="$root/usr"

[ -x "$usr/lib/tavrel/tavrel" ] || fail "no executable usr/lib/tavrel/tavrel"
[ -L "$usr/bin/tavrel" ] || fail "usr/bin/tavrel is not a link"
[ "$(readlink "$usr/bin/tavrel")" = "../lib/tavrel/tavrel" ] ||
    fail "usr/bin/tavrel points at $(readlink "$usr/bin/tavrel")"
[ -x "$usr/bin/kelvane-sim" ] || fail "no executable usr/bin/kelvane-sim"
for picture in "$source"/resources/*; do
    cmp -s "$picture" "$usr/lib/tavrel/resources/$(basename "$picture")" ||
        fail "picture $(basename "$picture") missing or different beside the executable"
done

desktop="$usr/share/applications/tavrel.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Tavrel' 'Exec=tavrel' 'Icon=tavrel' \
    'Categories=AudioVideo;Utility;'; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks '$line'"
done

# A manual page for each program that renders without a warning, and both programs answer
# --help and --version without a screen.
for program in tavrel kelvane-sim; do
    page="$usr/share/man/man1/$program.1.gz"
    [ -f "$page" ] || fail "no manual page $program(1)"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page $program(1) warns: $warnings"
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/$program" --version) ||
        fail "$program --version failed"
    [ "$version" = "$program $(cat "$source/VERSION")" ] || fail "$program --version says '$version'"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/$program" --help | grep -q '^Usage: ' ||
        fail "$program --help prints no usage"
done

icon="$usr/share/icons/hicolor/128x128/apps/tavrel.png"
[ -f "$icon" ] || fail "no icon"
# PNG signature, then the IHDR chunk's width and height (big-endian) at bytes 16 to 23.
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "icon is not a PNG"
[ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "0000008000000080" ] || fail "icon is not 128x128"

# Nothing of the build's own: no tests, no picture or screen tools.
extra=$(find "$root" -type f \( -name '*test*' -o -name 'draw-pictures' -o -name 'grab-screen' \))
[ -z "$extra" ] || fail "installed build-only files: $extra"

# --- The installed panel starts --------------------------------------------------------
# A private home and temporary folder: the panel finds only the simulator's port there and
# writes its settings there. Without a network of its own the start-up update check fails at
# once instead of asking a server.
home="$work/home"
tmp="$work/tmp"
mkdir -p "$home" "$tmp"
isolated=()
if unshare -rn true 2>/dev/null; then
    isolated=(unshare -rn)
fi
env -i PATH="$PATH" HOME="$home" TMPDIR="$tmp" "$usr/bin/kelvane-sim" --record "$work/received" \
    >"$work/sim.log" 2>&1 </dev/null &
sim_pid=$!
for _ in $(seq 100); do
    grep -q listening "$work/sim.log" 2>/dev/null && break
    sleep 0.1
done
grep -q listening "$work/sim.log" || fail "installed kelvane-sim did not start: $(cat "$work/sim.log")"

# Through the link in bin/, as the desktop entry starts it. It runs until stopped, so a stop
# by the timeout (124) is the good outcome; a crash or an early end is not.
status=0
env -i PATH="$PATH" HOME="$home" TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen "${isolated[@]}" \
    timeout 8 "$usr/bin/tavrel" >"$work/panel.log" 2>&1 </dev/null || status=$?
[ "$status" -eq 124 ] || fail "installed tavrel ended with status $status: $(cat "$work/panel.log")"
[ -s "$home/.local/share/Quillmere/Tavrel/Tavrel_Data.rsd" ] ||
    fail "installed tavrel created no settings file"

# The first start sends the whole default state to the device.
expected=$(printf 'M2V1555V1555V1555R1A1V1555V1555O1O14O144O1444O1444O1444O1444O1444O1444O1444' |
    od -An -tx1 | tr -d ' \n')$(printf 'P\000P\000P\000P\000P\020P\060P\160P\360' |
    od -An -tx1 | tr -d ' \n')
received=$(od -An -tx1 "$work/received" | tr -d ' \n')
[ "$received" = "$expected" ] || fail "the device received $received, expected $expected"

# --- The Debian package ---------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
version=$(cat "$source/VERSION")
deb="$work/package/tavrel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package $deb: $(ls "$work/package")"

info=$(dpkg-deb --field "$deb" Package Version Maintainer Section Depends)
echo "$info"
grep -qx "Package: tavrel" <<<"$info" || fail "package name"
grep -qx "Version: $version" <<<"$info" || fail "package version"
grep -qx "Maintainer: Quillmere <support@quillmere.example>" <<<"$info" || fail "maintainer"
depends=$(dpkg-deb --field "$deb" Depends)
# The package names alone, one a line, without their version bounds.
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for dependency in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6serialport6 \
    libqt6network6 libqt6xml6 libssl3 libstdc++6 libqt6sql6-sqlite qt6-image-formats-plugins \
    qt6-qpa-plugins; do
    grep -qxF "$dependency" <<<"$names" || fail "Depends lacks $dependency: $depends"
done

contents=$(dpkg-deb --contents "$deb")
for file in ./usr/lib/tavrel/tavrel ./usr/lib/tavrel/resources/church2.png \
    ./usr/lib/tavrel/resources/cancel32.tif ./usr/bin/kelvane-sim \
    ./usr/share/applications/tavrel.desktop ./usr/share/icons/hicolor/128x128/apps/tavrel.png; do
    grep -qE " $file\$" <<<"$contents" || fail "package lacks $file"
done
grep -qE " ./usr/bin/tavrel -> ../lib/tavrel/tavrel\$" <<<"$contents" || fail "package lacks the bin/tavrel link"
! grep -qE "draw-pictures|grab-screen|test" <<<"$contents" || fail "package holds build-only files"

echo "install layout, installed start and package: all good"
