#!/usr/bin/env bash
# Writes samples/archive/GearboxBench.rdt: three measurements of the bench
# (single value and spectrum of test step "Run", the first over its limit 4),
# written by the storage module and re-evaluated against the limit 6 by the
# test that makes them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" --target varnholt_tests
source "$root/scripts/env.sh"
source "$root/scripts/wine-session.sh"
start_wine
trap stop_wine EXIT
target=$(winepath -w "$here/archive/GearboxBench.rdt" 2>/dev/null)
LUMETRA_SAMPLE_ARCHIVE="$target" wine "$LUMETRA_BUILD/bin/varnholt_tests.exe" \
  --gtest_filter='ReEvaluationTest.TheSampleArchiveReEvaluatesToOkUnderTheNewLimit'
