#!/usr/bin/env bash
# Builds what the benchmark needs if it is missing or stale, then measures the panel against a
# bare Qt window and the device's waits on a virtual X screen, and prints one table; then a scene
# recall timed at the device's end of a pseudo-terminal, and the remote panel's page in headless
# Chromium on loopback (a press to the device, a desktop click to the page, the first paint),
# each with a table of its own. The remote page's figures are skipped without chromium.
# usage: bench/run.sh [tavrel-bench options, e.g. --starts 5 --clicks 200]
# BUILD_DIR chooses the build folder (default build-bench beside this folder).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-"$root/build-bench"}

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target tavrel tavrel-bench bench-bare-window scene-recall-bench \
    remote-page-bench >/dev/null

# The panel asks the update server at every start; without a network of its own that check
# fails at once, so the figures hold no server's time and nothing leaves the machine.
isolated=()
if unshare -rn true 2>/dev/null; then
    isolated=(unshare -rn)
else
    echo "note: cannot make a private network here; the panel's update check may go out" >&2
fi

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo 6), Xvfb, no window manager"
# Other work on the machine stretches every figure; say how busy it was.
echo "Load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
# A screen larger than the panel, so that its whole window is on it.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "${isolated[@]}" "$build/bin/tavrel-bench" --bin "$build/bin" "$@"

# A scene recall that changes everything: the model on the real clock and a real serial port,
# timed at the device's end of a pseudo-terminal.
echo
"$build/bin/scene-recall-bench"

# The remote panel's page: the panel model on the real clock and a pseudo-terminal, served on a
# loopback port to headless Chromium; it shows no window, so it needs no screen.
echo
"$build/bin/remote-page-bench"
