#!/usr/bin/env bash
# Runs fuzz targets by hand: scripts/fuzz.sh [target|all] [count] [driver options...]
# Every target (or the one named) runs count inputs (1000000) from its seeds in
# fuzz/<library>/corpus/<target>/. LUMETRA_FUZZ_JOBS=n runs n targets at once.
# Reproducers of faults land in build/fuzz-artifacts/, the logs in build/fuzz-logs/.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
bash "$here/setup.sh"
source "$here/env.sh"
target=${1:-all}
count=${2:-1000000}
shift $(( $# < 2 ? $# : 2 ))
jobs=${LUMETRA_FUZZ_JOBS:-1}

bash "$here/build.sh" --target fuzz_all
source "$here/wine-session.sh"
start_wine
trap stop_wine EXIT
cd "$LUMETRA_BUILD/bin"
mkdir -p "$LUMETRA_BUILD/fuzz-artifacts" "$LUMETRA_BUILD/fuzz-logs"

# Each program lists its targets; the planted ones only run when named.
runs=()
for program in fuzz_*.exe; do
  library=${program#fuzz_}
  library=${library%.exe}
  for name in $(wine "$program" --list | tr -d '\r'); do
    if [ "$target" = "$name" ] || { [ "$target" = all ] && [ "$library" != planted ]; }; then
      runs+=("$library:$name")
    fi
  done
done
[ ${#runs[@]} -gt 0 ] || fail "no fuzz target named $target" "scripts/fuzz.sh all lists what runs"

status=0
run_one() {
  local library=${1%%:*} name=${1#*:}
  local log="$LUMETRA_BUILD/fuzz-logs/$name.log"
  local rc=0
  wine "fuzz_$library.exe" "$name" --runs "$count" --corpus-root "$LUMETRA_ROOT/fuzz/$library/corpus" \
    --artifacts "$LUMETRA_BUILD/fuzz-artifacts" "${@:2}" >"$log" 2>&1 || rc=$?
  grep -E "^(done|fault|reproducer)" "$log" | tr -d '\r' || echo "$name: no result, see $log"
  return $rc
}
for run in "${runs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || status=1
  done
  run_one "$run" "$@" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do
  wait -n || status=1
done
[ $status -eq 0 ] || fail "a fuzz target found a fault" "see its log in $LUMETRA_BUILD/fuzz-logs and the reproducer in $LUMETRA_BUILD/fuzz-artifacts"
