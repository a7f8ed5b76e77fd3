#!/usr/bin/env bash
# Remakes the pictures of the panel in docs/ on a virtual X screen, as the run script shows the
# panel when there is no screen: under the light and a dark palette, the About and RS-232
# windows with a 12-point system font, the Manage Scenes window with three scenes, and the
# Remote Panel window switched on; then the remote page on a phone (light and dark) and a tablet.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
shots="$root/build/bin/panel-shots"
docs="$root/docs"

shoot() {
    xvfb-run -a -s "-screen 0 1100x800x24" "$shots" "$@"
}

shoot panel "$docs/panel.png"
shoot --dark panel "$docs/panel-dark.png"
shoot --points 12 about "$docs/about-12pt.png"
shoot --points 12 rs232 "$docs/rs232-12pt.png"
shoot scenes "$docs/manage-scenes.png"
shoot remote "$docs/remote-panel-window.png"
# The remote page in headless Chromium, as a phone held upright and a tablet show it.
TAVREL_PAGE_SHOTS="$docs" QT_QPA_PLATFORM=offscreen "$root/build/bin/tavrel_browser_tests" \
    --gtest_filter='PageLayoutTest.*' >/dev/null
echo "Pictures in $docs"
