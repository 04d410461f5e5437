#!/usr/bin/env bash
# Sets up, builds and runs the program on the bundled sample project.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
bash "$here/setup.sh"
bash "$here/build.sh" --target lumetra
source "$here/env.sh"
source "$here/wine-session.sh"
start_wine
trap stop_wine EXIT
wine "$LUMETRA_BUILD/bin/lumetra.exe" "$(winepath -w "$LUMETRA_ROOT/samples/project/GearboxBench.bse" 2>/dev/null)"
