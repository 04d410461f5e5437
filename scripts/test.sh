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
trap stop_wine EXIT
cd "$LUMETRA_BUILD"
ctest --output-on-failure -j "$LUMETRA_JOBS" "$@"
