#!/usr/bin/env bash
# Configures and builds everything into build/ (DLLs and EXEs in build/bin).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

if [ ! -f "$LUMETRA_BUILD/CMakeCache.txt" ]; then
  cmake -S "$LUMETRA_ROOT" -B "$LUMETRA_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null \
    || fail "cmake could not configure the build" "see the messages above; remove $LUMETRA_BUILD to start afresh"
fi
# A precompiled header is made from "-include cmake_pch.hxx", and through the
# compiler cache GCC then reads the old cmake_pch.hxx.gch beside it instead of
# the headers, so the new one would repeat the old declarations. One whose
# framework headers changed is removed before it is made again.
find "$LUMETRA_BUILD" -name cmake_pch.hxx.gch 2>/dev/null | while read -r gch; do
  if [ -n "$(find "$LUMETRA_ROOT/src/platform/framework" -name '*.h' -newer "$gch" -print -quit)" ]; then
    rm -f "$gch"
  fi
done
cmake --build "$LUMETRA_BUILD" -j "$LUMETRA_JOBS" "$@" || fail "the build failed" "see the compiler messages above"
