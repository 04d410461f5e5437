#!/usr/bin/env bash
# Configures and builds everything into build/ (DLLs and EXEs in build/bin).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

if [ ! -f "$LUMETRA_BUILD/CMakeCache.txt" ]; then
  cmake -S "$LUMETRA_ROOT" -B "$LUMETRA_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null \
    || fail "cmake could not configure the build" "see the messages above; remove $LUMETRA_BUILD to start afresh"
fi
cmake --build "$LUMETRA_BUILD" -j "$LUMETRA_JOBS" "$@" || fail "the build failed" "see the compiler messages above"
