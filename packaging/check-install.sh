#!/usr/bin/env bash
# Builds the two Debian packages and checks what an operator's machine would get: lintian finds
# nothing to say, the desktop entry and the AppStream record are valid, the files sit where a
# distribution puts them, the programs are stripped and hardened, and the panel unpacked from
# its package starts against the simulator unpacked from its own and sends the first-start
# bytes.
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

# --- The packages -----------------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
version=$(cat "$source/VERSION")
arch=$(dpkg --print-architecture)
panel_deb="$work/package/tavrel_${version}_${arch}.deb"
sim_deb="$work/package/kelvane-sim_${version}_${arch}.deb"
for deb in "$panel_deb" "$sim_deb"; do
    [ -f "$deb" ] || fail "no package $deb: $(ls "$work/package")"
done

# Lintian with Debian's default profile: not one error or warning (root is told it should not
# run lintian as root; that is not about the packages).
lintian --tag-display-limit 0 "$panel_deb" "$sim_deb" >"$work/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.log"; then
    fail "lintian: $(grep -E '^[EW]: ' "$work/lintian.log" | tr '\n' ' ')"
fi
echo "lintian: $(grep -cE '^[IPX]: ' "$work/lintian.log" || true) notes below warning level"

field() { dpkg-deb --field "$1" "$2"; }
[ "$(field "$panel_deb" Package)" = tavrel ] || fail "panel package name"
[ "$(field "$sim_deb" Package)" = kelvane-sim ] || fail "simulator package name"
for deb in "$panel_deb" "$sim_deb"; do
    [ "$(field "$deb" Version)" = "$version" ] || fail "version of $deb"
    [ "$(field "$deb" Maintainer)" = "Quillmere <support@quillmere.example>" ] || fail "maintainer"
done
# The package names alone, one a line, without their version bounds. Debian 13 renamed the
# libraries whose interface holds a time_t (libqt6core6t64, libssl3t64, ...): each release's
# package names its own, as dpkg-shlibdeps found them.
depends_of() { field "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//'; }
panel_depends=$(depends_of "$panel_deb")
for dependency in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6serialport6 \
    libqt6network6 libqt6xml6 libssl3 libstdc++6 libqt6sql6-sqlite qt6-image-formats-plugins; do
    grep -qxE "${dependency//+/\\+}(t64)?" <<<"$panel_depends" || fail "tavrel Depends lacks $dependency"
done
! grep -qxF qt6-qpa-plugins <<<"$panel_depends" || fail "tavrel depends on qt6-qpa-plugins"
sim_depends=$(depends_of "$sim_deb")
grep -qxE 'libqt6core6(t64)?' <<<"$sim_depends" || fail "kelvane-sim Depends lacks libqt6core6"
! grep -qE '^(tavrel|libqt6gui6(t64)?|libqt6widgets6(t64)?)$' <<<"$sim_depends" ||
    fail "kelvane-sim depends on the panel's side: $sim_depends"

# --- What they hold ---------------------------------------------------------------------
root="$work/root"
dpkg-deb -x "$panel_deb" "$root"
dpkg-deb -x "$sim_deb" "$root"
usr="$root/usr"
panel_files=$(dpkg-deb --contents "$panel_deb")
sim_files=$(dpkg-deb --contents "$sim_deb")

for file in ./usr/bin/tavrel ./usr/share/man/man1/tavrel.1.gz ./usr/share/doc/tavrel/copyright \
    ./usr/share/doc/tavrel/changelog.gz ./usr/share/doc/tavrel/README.md \
    ./usr/share/applications/tavrel.desktop ./usr/share/metainfo/example.quillmere.Tavrel.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/tavrel.svg; do
    grep -qE " $file\$" <<<"$panel_files" || fail "tavrel lacks $file"
done
for file in ./usr/bin/kelvane-sim ./usr/share/man/man1/kelvane-sim.1.gz \
    ./usr/share/doc/kelvane-sim/copyright ./usr/share/doc/kelvane-sim/changelog.gz; do
    grep -qE " $file\$" <<<"$sim_files" || fail "kelvane-sim lacks $file"
done
! grep -q "kelvane-sim" <<<"$(grep -E ' ./usr/bin/' <<<"$panel_files")" ||
    fail "the operator's package carries the simulator"
! grep -qE "draw-pictures|grab-screen|test|/usr/lib/" <<<"$panel_files$sim_files" ||
    fail "a package holds build-only files or files under /usr/lib"

for picture in "$source"/resources/*; do
    cmp -s "$picture" "$usr/share/tavrel/$(basename "$picture")" ||
        fail "picture $(basename "$picture") missing or different in share/tavrel"
done
for size in 16 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/tavrel.png"
    [ -f "$icon" ] || fail "no ${size}px icon"
    # PNG signature, then the IHDR chunk's width and height (big-endian) at bytes 16 to 23.
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
        fail "the ${size}px icon is not a PNG"
    [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "the ${size}px icon has another size"
done

desktop-file-validate "$usr/share/applications/tavrel.desktop" || fail "desktop entry"
grep -q '^Keywords=' "$usr/share/applications/tavrel.desktop" || fail "desktop entry has no Keywords"
appstreamcli validate --no-net "$usr/share/metainfo/example.quillmere.Tavrel.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "AppStream record: $(cat "$work/appstream.log")"

# Stripped and hardened as Debian builds its own programs.
for program in tavrel kelvane-sim; do
    binary="$usr/bin/$program"
    # Each listing is read whole before it is searched: grep -q stops reading at the first
    # match, and the writer's broken pipe would fail the whole pipeline.
    sections=$(readelf -S "$binary")
    ! grep -qE '\.debug_|\.symtab' <<<"$sections" || fail "$program is not stripped"
    grep -qE 'Type: +DYN' <<<"$(readelf -h "$binary")" || fail "$program is not position-independent"
    grep -q GNU_RELRO <<<"$(readelf -l "$binary")" || fail "$program has no read-only relocations"
    grep -qE 'BIND_NOW|FLAGS.*NOW' <<<"$(readelf -d "$binary")" || fail "$program does not bind at start"
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
done
# Fortified calls leave a mark only where the compiler knows a buffer's size; that every file
# was compiled for them is in the build's record of its commands.
unfortified=$(grep -E '"command"' "$build/compile_commands.json" |
    grep -vE -- '-D_FORTIFY_SOURCE=2 .*-fstack-protector-strong|-fstack-protector-strong .*-D_FORTIFY_SOURCE=2' || true)
[ -z "$unfortified" ] || fail "compiled without _FORTIFY_SOURCE and the stack protector: $unfortified"

# A manual page for each program that renders without a warning, and both programs answer
# --help and --version without a screen.
for program in tavrel kelvane-sim; do
    page="$usr/share/man/man1/$program.1.gz"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page $program(1) warns: $warnings"
    version_line=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/$program" --version) ||
        fail "$program --version failed"
    [ "$version_line" = "$program $version" ] || fail "$program --version says '$version_line'"
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/$program" --help) ||
        fail "$program --help failed"
    grep -q '^Usage: ' <<<"$help" || fail "$program --help prints no usage"
done

# --- The unpacked panel starts ----------------------------------------------------------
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
grep -q listening "$work/sim.log" || fail "unpacked kelvane-sim did not start: $(cat "$work/sim.log")"

# It runs until stopped, so a stop by the timeout (124) is the good outcome; a crash or an
# early end is not. Where the system lets us trace it, the files it opens show that it found
# its pictures in share/tavrel/. The timeout signals the panel alone (--foreground): signalled
# as a process group, with the SIGCONT that follows, the traced processes raced strace, which
# then failed with "ptrace(PTRACE_LISTEN...): Input/output error".
traced=()
if strace -f -qq -o /dev/null true 2>/dev/null; then
    traced=(strace -f -qq -e trace=openat -o "$work/opened")
fi
status=0
env -i PATH="$PATH" HOME="$home" TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen "${isolated[@]}" \
    "${traced[@]}" timeout --foreground 8 "$usr/bin/tavrel" >"$work/panel.log" 2>&1 </dev/null || status=$?
[ "$status" -eq 124 ] || fail "unpacked tavrel ended with status $status: $(cat "$work/panel.log")"
[ -s "$home/.local/share/Quillmere/Tavrel/Tavrel_Data.rsd" ] ||
    fail "unpacked tavrel created no settings file"

if [ ${#traced[@]} -gt 0 ]; then
    shown=$(grep -oE "$usr/share/tavrel/[^\"]+\", [^)]*\) = [0-9]+" "$work/opened" | cut -d'"' -f1 |
        sort -u | wc -l)
    [ "$shown" -ge 10 ] || fail "the unpacked panel read $shown pictures from share/tavrel"
    echo "the unpacked panel read $shown pictures from share/tavrel"
fi

# The first start sends the whole default state to the device.
expected=$(printf 'M2V1555V1555V1555R1A1V1555V1555O1O14O144O1444O1444O1444O1444O1444O1444O1444' |
    od -An -tx1 | tr -d ' \n')$(printf 'P\000P\000P\000P\000P\020P\060P\160P\360' |
    od -An -tx1 | tr -d ' \n')
received=$(od -An -tx1 "$work/received" | tr -d ' \n')
[ "$received" = "$expected" ] || fail "the device received $received, expected $expected"

echo "packages, their files and the unpacked panel's first start: all good"
