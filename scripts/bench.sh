#!/usr/bin/env bash
# Builds and runs the benchmarks (all, or those named: scripts/bench.sh sea xlist)
# and prints a table of their figures against their goals. Exits non-zero when
# a benchmark missed a goal or failed. CI does not run this: the figures are
# ratios against baselines measured in the same run, but a busy machine still
# disturbs them.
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

# Every program appends its figures here (a path relative to this folder, so
# that Wine finds it on the drive of the working folder).
summary=bench-summary.tsv
: > "$summary"
export LUMETRA_BENCH_SUMMARY=$summary
status=()
for n in "${names[@]}"; do
  echo "== $n"
  if [ ! -f "bench_$n.exe" ]; then
    echo "error: no benchmark bench_$n.exe" >&2
    status+=("$n	not built")
    continue
  fi
  set +e
  wine "bench_$n.exe"
  rc=$?
  set -e
  if [ $rc -eq 0 ]; then status+=("$n	ok"); else status+=("$n	exit $rc"); fi
done

echo
echo "== summary"
awk -F'\t' '{ printf "%-18s %-62s %14s %14s  %s\n", $1, $2, $3, $4, $5 }' \
  <(printf 'benchmark\tfigure\tvalue\tgoal\tverdict\n'; cat "$summary")
echo
failed=0
for s in "${status[@]}"; do
  printf '%-18s %s\n' "${s%%	*}" "${s#*	}"
  [ "${s#*	}" = ok ] || failed=1
done
exit $failed
