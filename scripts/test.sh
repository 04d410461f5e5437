#!/usr/bin/env bash
# Sets up, checks the structure of the tree, builds (every header alone too)
# and runs every test program under Wine through CTest.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
bash "$here/setup.sh"
bash "$here/check-structure.sh"
bash "$here/build.sh"
bash "$here/build.sh" --target header_check
source "$here/env.sh"
source "$here/wine-session.sh"
start_wine
# The OpenGL window tests' lane (Xvfb and the X11 prefix), ended before the
# main prefix's server also when a step fails.
trap 'stop_x11_lane; stop_wine' EXIT
start_x11_lane
cd "$LUMETRA_BUILD"
ctest --output-on-failure -j "$LUMETRA_JOBS" "$@"
