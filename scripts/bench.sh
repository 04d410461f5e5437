#!/usr/bin/env bash
# Builds and runs the benchmarks (all, or those named: scripts/bench.sh harness).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
bash "$here/setup.sh"
source "$here/env.sh"
bash "$here/build.sh"
source "$here/wine-session.sh"
start_wine
trap stop_wine EXIT
cd "$LUMETRA_BUILD/bin"
names=("$@")
[ ${#names[@]} -gt 0 ] || names=($(ls bench_*.exe | sed 's/^bench_//; s/\.exe$//'))
for n in "${names[@]}"; do
  echo "== $n"
  wine "bench_$n.exe"
done
