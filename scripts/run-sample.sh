#!/usr/bin/env bash
# Sets up, builds and runs the program on the bundled sample project and its
# sample archive, then re-evaluates the archive's measurements against the
# changed limit (until the program's window exists, the re-evaluation runs
# through the archive modules' test program, which writes the sample's
# measurements anew into the build folder and prints what changed).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
bash "$here/setup.sh"
bash "$here/build.sh" --target lumetra varnholt_tests
source "$here/env.sh"
source "$here/wine-session.sh"
start_wine
trap stop_wine EXIT
wine "$LUMETRA_BUILD/bin/lumetra.exe" "$(winepath -w "$LUMETRA_ROOT/samples/project/GearboxBench.bse" 2>/dev/null)" \
  "$(winepath -w "$LUMETRA_ROOT/samples/archive/GearboxBench.rdt" 2>/dev/null)"
mkdir -p "$LUMETRA_BUILD/sample-reevaluation"
LUMETRA_SAMPLE_ARCHIVE="$(winepath -w "$LUMETRA_BUILD/sample-reevaluation/GearboxBench.rdt" 2>/dev/null)" \
  wine "$LUMETRA_BUILD/bin/varnholt_tests.exe" --gtest_brief=1 \
  --gtest_filter='ReEvaluationTest.TheSampleArchiveReEvaluatesToOkUnderTheNewLimit'
