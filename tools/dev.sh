#!/usr/bin/env bash
# Installs what is missing, builds, and then either runs the panel against the device
# simulator (`run`) or runs every test (`test`): the format check, the build with warnings as
# errors and its suite, then a second build under the sanitizers and the same suite there.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
sanitize_build="$root/build-asan"
packages=(g++ cmake ninja-build pkg-config
          qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite qt6-image-formats-plugins libgl-dev
          libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils dpkg-dev man-db strace lintian
          appstream desktop-file-utils qt6-svg-dev libxcb1-dev libssl-dev qt6-base-private-dev
          clang libclang-rt-14-dev clang-format
          qt6-httpserver-dev qt6-websockets-dev libqrencode-dev chromium)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_missing() {
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# usage: build_all [FOLDER [CMAKE_OPTION...]]
build_all() {
    local folder=${1:-$build}
    shift || true
    cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$folder" -j"$(nproc)"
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

run_suite() {
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure -j"$(nproc)"
}

# The same suite once more under AddressSanitizer, its leak checker and UndefinedBehaviorSanitizer.
# The programs the tests start inherit the settings; leaks inside system libraries are
# suppressed in tools/lsan.supp.
sanitized_suite() {
    export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
    export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    build_all "$sanitize_build" -DTAVREL_SANITIZE=ON -DTAVREL_WERROR=ON
    run_suite "$sanitize_build"
}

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

case "${1:-}" in
    run)
        install_missing
        build_all
        run_panel
        ;;
    test)
        install_missing
        check_format
        build_all "$build" -DTAVREL_WERROR=ON
        run_suite "$build"
        sanitized_suite
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
