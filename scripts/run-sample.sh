#!/usr/bin/env bash
# Sets up, builds and runs the program on the bundled sample.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
bash "$here/setup.sh"
bash "$here/build.sh" --target lumetra
source "$here/env.sh"
source "$here/wine-session.sh"
start_wine
trap stop_wine EXIT
wine "$LUMETRA_BUILD/bin/lumetra.exe" "$(winepath -w "$LUMETRA_ROOT/samples" 2>/dev/null)"
