#!/usr/bin/env bash
# Installs what is missing, builds, and then either runs the panel against the device
# simulator (`run`) or runs every test (`test`).
#
# `run` installs and builds only what running needs: the panel, the simulator and their
# libraries. `test` installs the rest, checks the format, builds with warnings as errors and
# runs the suite, builds again under the sanitizers and runs the suite there, then does the
# first two once more inside a Debian 13 system that it makes with debootstrap and keeps under
# build/debian13/ (this machine's release being Debian 12): the operators' two releases.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
sanitize_build="$root/build-asan"
debian13="$build/debian13"
debian13_system="$debian13/system"
debian13_build="$debian13/build"
debian13_mirror=${TAVREL_DEBIAN13_MIRROR:-http://deb.debian.org/debian}

# Building and running the panel and the simulator.
run_packages=(g++ cmake ninja-build pkg-config python3
              qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite qt6-image-formats-plugins libgl-dev
              qt6-httpserver-dev qt6-websockets-dev libqrencode-dev libssl-dev
              libxcb1-dev xvfb xauth)
# The test suite on top: its frameworks, the X tools and the browser it drives, the package
# checks, the fuzzers' clang with libFuzzer, the formatter, and the picture tools' SVG module.
test_packages=(libgtest-dev libgmock-dev qt6-base-private-dev qt6-svg-dev
               xdotool x11-utils chromium nodejs dpkg-dev man-db strace lintian appstream
               desktop-file-utils clang libclang-rt-dev clang-format)
# Only this machine needs it: it makes the Debian 13 system.
host_test_packages=(debootstrap)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# usage: configure FOLDER [CMAKE_OPTION...]
configure() {
    local folder=$1
    shift
    cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# The formatter of the committed .clang-format must find nothing to change in any tracked file.
check_format() {
    local files=()
    mapfile -t files < <(git -C "$root" ls-files -- \
        'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
        'bench/*.cpp' 'bench/*.h')
    if ! (cd "$root" && clang-format --dry-run -Werror "${files[@]}"); then
        echo "Unformatted code (above): run clang-format -i on those files and commit them." >&2
        exit 1
    fi
}

# usage: tested_build FOLDER [CMAKE_OPTION...]: the build with warnings as errors and what its
# suite runs, without the benchmark and the picture tools.
tested_build() {
    local folder=$1
    shift
    configure "$folder" -DTAVREL_WERROR=ON -DTAVREL_BUILD_EXTRAS=OFF "$@"
    cmake --build "$folder" -j"$(nproc)"
}

run_suite() {
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure -j"$(nproc)"
}

# The same suite once more under AddressSanitizer, its leak checker and UndefinedBehaviorSanitizer.
# The programs the tests start inherit the settings; leaks inside system libraries are
# suppressed in tools/lsan.supp. The fuzzers are built with both sanitizers in every build, so
# they run only in the plain one.
sanitized_suite() {
    # intercept_tls_get_addr=0: with Debian 12's current C library (2.36-9+deb12u15) and the
    # C.UTF-8 locale, the sanitizer's bookkeeping of dynamic thread-local blocks crashed
    # LeakSanitizer's tracer at the exit of a test that had passed, every time. Without it those
    # blocks are no longer scanned for pointers, which can only report more leaks, never fewer.
    export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0
    export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    tested_build "$sanitize_build" -DTAVREL_SANITIZE=ON
    run_suite "$sanitize_build"
    unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
}

# --- Debian 13 ------------------------------------------------------------------------------
# usage: in_debian13 COMMAND...: runs COMMAND as root inside the Debian 13 system, with this
# checkout at the same path. The mounts live in a namespace of their own and end with it, so
# nothing stays mounted under build/ when the command ends, however it ends. Root, because a
# chrooted process may not make the user namespace that Chromium's sandbox needs as anyone else.
in_debian13() {
    as_root unshare --mount --propagation private -- bash -euc '
        system=$1 checkout=$2
        shift 2
        mount -t proc proc "$system/proc"
        mount --rbind /sys "$system/sys"
        mount --rbind /dev "$system/dev"
        mount -t tmpfs tmpfs "$system/tmp"
        mkdir -p "$system$checkout"
        mount --bind "$checkout" "$system$checkout"
        cp /etc/resolv.conf "$system/etc/resolv.conf"
        exec chroot "$system" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 CI="${CI:-}" "$@"
    ' _ "$debian13_system" "$root" "$@"
}

# Makes the Debian 13 system on first use (debootstrap, in a namespace of its own for the
# same reason) and then keeps it: each run brings its packages up to date and installs the
# ones missing, the same list as here.
prepare_debian13() {
    if [ ! -f "$debian13_system/etc/tavrel-debian13" ]; then
        echo "Making the Debian 13 system in $debian13_system"
        as_root rm -rf "$debian13_system"
        mkdir -p "$debian13"
        as_root unshare --mount --propagation private -- \
            debootstrap --variant=minbase trixie "$debian13_system" "$debian13_mirror"
        as_root tee "$debian13_system/etc/apt/sources.list" >/dev/null <<EOF
deb $debian13_mirror trixie main
deb $debian13_mirror trixie-updates main
deb http://deb.debian.org/debian-security trixie-security main
EOF
        echo "trixie, made by tools/dev.sh" | as_root tee "$debian13_system/etc/tavrel-debian13" >/dev/null
    fi
    in_debian13 apt-get update -qq
    in_debian13 env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${run_packages[@]}" "${test_packages[@]}" >/dev/null
    in_debian13 env DEBIAN_FRONTEND=noninteractive apt-get upgrade -y -qq >/dev/null
}

# Inside the Debian 13 system: the build with warnings as errors and its whole suite.
debian13_suite() {
    in_debian13 "$root/tools/dev.sh" test-here "$debian13_build"
}

# --- Running the panel ----------------------------------------------------------------------
# Starts the simulator with its port in a private folder (mktemp makes it 0700) that the panel
# shares: both take it as their runtime folder, where the simulator's port folder lives.
start_simulator() {
    export TMPDIR XDG_RUNTIME_DIR
    TMPDIR=$(mktemp -d)
    XDG_RUNTIME_DIR=$TMPDIR
    sim_log="$TMPDIR/kelvane-sim.log"
    "$build/bin/kelvane-sim" >"$sim_log" 2>&1 </dev/null &
    sim_pid=$!
    for _ in $(seq 50); do
        grep -q 'listening' "$sim_log" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "The device simulator did not start:" >&2
    cat "$sim_log" >&2
    exit 1
}

stop_simulator() {
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    echo
    echo "What the device received, and its state:"
    cat "$sim_log"
}

run_panel() {
    start_simulator
    trap stop_simulator EXIT
    if [ -n "${DISPLAY:-}" ]; then
        "$build/bin/tavrel"
        return
    fi
    # No screen here: show the panel on a virtual one, take a picture of it, and end.
    local shot="$root/build/tavrel-screenshot.png"
    xvfb-run -a -s "-screen 0 1100x800x24" bash -c '
        "$1/bin/tavrel" & panel=$!
        sleep 5
        "$1/bin/grab-screen" "$2" 1001x740
        kill "$panel"; wait "$panel" 2>/dev/null || true
    ' _ "$build" "$shot"
    echo "Screenshot of the panel: $shot"
}

# Says how long each step took, at the end.
timings=()
# usage: record_time NAME START: the step NAME began at $SECONDS = START and has ended.
record_time() {
    timings+=("$(printf '%-34s %4d s' "$1" $((SECONDS - $2)))")
}
timed() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    record_time "$name" "$start"
}
print_timings() {
    echo
    echo "Time taken:"
    printf '  %s\n' "${timings[@]}"
}

case "${1:-}" in
    run)
        install_missing "${run_packages[@]}"
        configure "$build" -DTAVREL_BUILD_TESTS=OFF -DTAVREL_BUILD_EXTRAS=OFF
        cmake --build "$build" -j"$(nproc)" --target all grab-screen
        run_panel
        ;;
    test)
        timed "installing (Debian 12)" install_missing "${run_packages[@]}" "${test_packages[@]}" \
            "${host_test_packages[@]}"
        timed "format check" check_format
        # The Debian 13 system is made or updated while Debian 12 builds: one waits on the
        # network, the other on the processor. The suites run with nothing beside them.
        mkdir -p "$debian13"
        prepare_debian13 >"$debian13/prepare.log" 2>&1 &
        debian13_pid=$!
        timed "build (Debian 12)" tested_build "$build"
        prepare_start=$SECONDS
        if ! wait "$debian13_pid"; then
            cat "$debian13/prepare.log" >&2
            echo "The Debian 13 system could not be made (above)." >&2
            exit 1
        fi
        record_time "waiting for the Debian 13 system" "$prepare_start"
        timed "suite (Debian 12)" run_suite "$build"
        timed "sanitized build and suite (12)" sanitized_suite
        timed "build and suite (Debian 13)" debian13_suite
        print_timings
        ;;
    packages)
        # The packages of the last `test`: each release's from its own build.
        for folder in "$build" "$debian13_build"; do
            [ -f "$folder/CPackConfig.cmake" ] || { echo "No build in $folder: run $0 test first." >&2; exit 1; }
        done
        cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/packages/debian12" >/dev/null
        in_debian13 cpack --config "$debian13_build/CPackConfig.cmake" -G DEB \
            -B "$build/packages/debian13" >/dev/null
        ls -l "$build"/packages/debian1[23]/*.deb
        ;;
    test-here)
        # The plain build and its suite in the given folder, on whatever system this is.
        tested_build "$2"
        run_suite "$2"
        ;;
    *)
        echo "usage: $0 run|test|packages" >&2
        exit 2
        ;;
esac
