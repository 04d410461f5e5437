#!/usr/bin/env bash
# Runs one compile or link step and appends "<target> <seconds>" to
# $LUMETRA_TIMING_LOG. scripts/build-time.sh puts it in place of the
# compiler cache, so every step is timed and none is cached.
start=$(date +%s%N)
"$@"
rc=$?
end=$(date +%s%N)
target=other
for arg in "$@"; do
  case "$arg" in
    */CMakeFiles/*.dir/*) target=${arg#*CMakeFiles/}; target=${target%%.dir/*}; break ;;
  esac
done
if [ "$target" = other ]; then
  # A link step names its output after -o: bin/<name>.dll or bin/<name>.exe.
  prev=
  for arg in "$@"; do
    if [ "$prev" = "-o" ]; then target=$(basename "$arg"); target=${target%.*}; break; fi
    prev=$arg
  done
fi
[ -n "${LUMETRA_TIMING_LOG:-}" ] && echo "$target $(( (end - start) / 1000000 ))" >>"$LUMETRA_TIMING_LOG"
exit $rc
