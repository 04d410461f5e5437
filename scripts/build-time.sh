#!/usr/bin/env bash
# Measures the build as CI sees it, on two CPUs:
#  1. a cold build of the whole tree with no compiler cache, with the time of
#     every compile and link step summed per library;
#  2. a fresh clone in another folder, built after a first clone has filled an
#     empty cache: its time and how many compilations the cache served. The
#     first clone builds on the other CPUs while the cold build runs.
# With --before REV the cold build of REV is measured the same way first, for
# a before-and-after figure in one run.
# Builds the committed HEAD (not uncommitted changes), in a temporary folder.
#
#   scripts/build-time.sh [--before REV] [--cpus LIST] [--keep]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bash "$here/setup.sh"
source "$here/env.sh"

before=
cpus=0,1
keep=
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) fail "unknown argument $1" "use --before REV, --cpus LIST or --keep" ;;
  esac
done
# The CPU numbers of a list such as 0,1 or 2-5,7, one a line.
cpu_numbers() {
  tr ',' '\n' <<<"$1" | awk -F- 'NF == 2 { for (i = $1; i <= $2; i++) print i; next } NF { print $1 }'
}
jobs=$(cpu_numbers "$cpus" | wc -l)
command -v taskset >/dev/null || fail "taskset is missing" "apt-get install util-linux"

work=$(mktemp -d /tmp/lumetra-build-time.XXXXXX)
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
echo "build-time: working in $work, on CPUs $cpus ($jobs jobs)"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b - a }'; }

# A cold build of the checkout in $1: every step timed, nothing cached.
cold_build() {
  local src=$1 label=$2 log=$1.steps
  : >"$log"
  CCACHE_DISABLE=1 cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCCACHE_PROGRAM="$here/timed-step.sh" -DCMAKE_CXX_LINKER_LAUNCHER="$here/timed-step.sh" >/dev/null \
    || fail "cmake could not configure $label"
  local t0 t1
  t0=$(now)
  LUMETRA_TIMING_LOG=$log CCACHE_DISABLE=1 taskset -c "$cpus" cmake --build "$src/build" -j "$jobs" >"$src.log" 2>&1 \
    || fail "the cold build of $label failed" "see $src.log (run with --keep)"
  t1=$(now)
  local total
  total=$(elapsed "$t0" "$t1")
  echo
  echo "== cold build of $label: ${total} s on $jobs CPUs (no cache)"
  echo "   step seconds per library (compile and link of the library, of its tests, of its benchmarks):"
  awk '{ t = $1; sub(/^bench_/, "", t); sub(/_tests$/, "", t); sub(/_readers$/, "", t); sum[t] += $2 / 1000; all += $2 / 1000 }
       END { for (t in sum) printf "   %-14s %7.0f\n", t, sum[t]; printf "   %-14s %7.0f\n", "(all steps)", all }' "$log" \
    | sort -k2 -rn
  eval "${3}=$total"
}

git -C "$LUMETRA_ROOT" rev-parse HEAD >/dev/null
before_total=
if [ -n "$before" ]; then
  git clone -q "$LUMETRA_ROOT" "$work/before"
  git -C "$work/before" checkout -q "$before" || fail "cannot check out $before"
  cold_build "$work/before" "$before ($(git -C "$work/before" rev-parse --short HEAD))" before_total
fi

# The cache: an empty one of this run's own, filled by a first clone. That
# build is not measured, so it runs beside the cold build on the CPUs the
# measurement leaves free (after it, where there are none).
cache=$work/ccache
others=$(cpu_numbers "$(awk '/^Cpus_allowed_list/ { print $2 }' /proc/self/status)" \
  | grep -vxF -f <(cpu_numbers "$cpus") | paste -sd, || true)
fill_cache() {
  git clone -q "$LUMETRA_ROOT" "$work/first"
  CCACHE_DIR=$cache cmake -S "$work/first" -B "$work/first/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  if [ -n "$others" ]; then
    CCACHE_DIR=$cache taskset -c "$others" cmake --build "$work/first/build" -j "$(cpu_numbers "$others" | wc -l)"
  else
    CCACHE_DIR=$cache cmake --build "$work/first/build" -j "$jobs"
  fi >"$work/first.log" 2>&1
}
fill_pid=
[ -n "$others" ] && { fill_cache & fill_pid=$!; }

git clone -q "$LUMETRA_ROOT" "$work/cold"
cold_build "$work/cold" "HEAD ($(git -C "$work/cold" rev-parse --short HEAD))" cold_total

if [ -n "$fill_pid" ]; then wait "$fill_pid"; else fill_cache; fi \
  || fail "the first clone's build failed" "see $work/first.log (run with --keep)"
export CCACHE_DIR=$cache
ccache -z >/dev/null
git clone -q "$LUMETRA_ROOT" "$work/second-clone"
cmake -S "$work/second-clone" -B "$work/second-clone/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
t0=$(now)
taskset -c "$cpus" cmake --build "$work/second-clone/build" -j "$jobs" >"$work/second.log" 2>&1 \
  || fail "the second clone's build failed" "see $work/second.log (run with --keep)"
t1=$(now)
warm_total=$(elapsed "$t0" "$t1")
stats=$(ccache --print-stats)
hits=$(echo "$stats" | awk -F'\t' '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { h += $2 } END { print h + 0 }')
misses=$(echo "$stats" | awk -F'\t' '$1 == "cache_miss" { print $2 + 0 }')
calls=$(( hits + misses ))
echo
echo "== warm build of a fresh clone in another folder: ${warm_total} s on $jobs CPUs"
echo "   cache hits: $hits of $calls compilations ($(awk -v h="$hits" -v c="$calls" 'BEGIN { printf "%.1f", c ? 100 * h / c : 0 }')%)"
echo
echo "== summary"
[ -n "$before_total" ] && echo "   cold, before ($before): $before_total s"
echo "   cold, HEAD: $cold_total s$( [ -n "$before_total" ] && awk -v a="$cold_total" -v b="$before_total" 'BEGIN { printf " (%.0f%% of before)", 100 * a / b }')"
echo "   warm clone: $warm_total s, $hits/$calls from the cache"
