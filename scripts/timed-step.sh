#!/usr/bin/env bash
# Runs one compile or link step and appends "<target> <seconds>" to
# $LUMETRA_TIMING_LOG. scripts/build-time.sh puts it in place of the
# compiler cache, so every step is timed and none is cached.
start=$(date +%s%N)
"$@"
rc=$?
end=$(date +%s%N)
# The step belongs to the target of what it writes (the argument after -o):
# an object CMakeFiles/<target>.dir/..., or a link output bin/<name>.dll or
# bin/<name>.exe. Other arguments name other targets' files too, such as the
# precompiled header a target reuses (-include .../<host>.dir/cmake_pch.hxx).
target=other
prev=
for arg in "$@"; do
  if [ "$prev" = "-o" ]; then
    case "$arg" in
      CMakeFiles/*.dir/* | */CMakeFiles/*.dir/*) target=${arg#*CMakeFiles/}; target=${target%%.dir/*} ;;
      *) target=$(basename "$arg"); target=${target%.*} ;;
    esac
    break
  fi
  prev=$arg
done
[ -n "${LUMETRA_TIMING_LOG:-}" ] && echo "$target $(( (end - start) / 1000000 ))" >>"$LUMETRA_TIMING_LOG"
exit $rc
