#!/usr/bin/env bash
# Runs the crash test by hand: scripts/crash.sh [kind|all] [kills] [options...]
# Each kind of file (sea, learn, compact, property, glue, or all) is written
# by a child that is killed that many times (1000) at random points; options
# go to the program, e.g. --seed S to replay the delays of a run, --planted
# for the planted fault (the writer writing the target in place). The log is
# written to build/crash-logs/.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
bash "$here/setup.sh"
source "$here/env.sh"
kind=${1:-all}
kills=${2:-1000}
shift $(( $# < 2 ? $# : 2 ))

bash "$here/build.sh" --target crash_tests
source "$here/wine-session.sh"
start_wine
trap stop_wine EXIT
mkdir -p "$LUMETRA_BUILD/crash-logs"
log="$LUMETRA_BUILD/crash-logs/$kind-$kills.log"
cd "$LUMETRA_BUILD/bin"
# Through a file: Wine's desktop process would hold a pipe open.
rc=0
wine crash_tests.exe "$kind" "$kills" "$@" </dev/null >"$log" 2>&1 || rc=$?
tr -d '\r' <"$log"
[ $rc -eq 0 ] || fail "the crash test found a fault" "see $log; --seed with the printed seed replays the delays"
