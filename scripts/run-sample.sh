#!/usr/bin/env bash
# Sets up, builds and runs the program on a copy of the bundled sample
# project and the sample archive. With DISPLAY naming a reachable X server,
# lumetra.exe opens its window there (Wine's X11 driver, the prefix
# $LUMETRA_X11_PREFIX); otherwise the program's sample test starts the same
# application object on the same command line in process, prints what the
# window shows and saves build/sample/lumetra-main-window.png. Then the
# archive's measurements are re-evaluated against the changed limit (through
# the archive modules' test program, which writes the sample's measurements
# anew into the build folder and prints what changed).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
bash "$here/setup.sh"
bash "$here/build.sh" --target lumetra lumetra_tests varnholt_tests
source "$here/env.sh"

sample=$LUMETRA_BUILD/sample
rm -rf "$sample/project"
mkdir -p "$sample"
cp -r "$LUMETRA_ROOT/samples/project" "$sample/project"

# An X server on the user's display: a local socket, or a TCP port.
display_reachable() {
  [ -n "${DISPLAY:-}" ] || return 1
  if command -v xdpyinfo >/dev/null 2>&1; then
    xdpyinfo >/dev/null 2>&1
    return
  fi
  local host=${DISPLAY%%:*} number=${DISPLAY#*:}
  number=${number%%.*}
  if [ -z "$host" ] || [ "$host" = unix ]; then
    [ -S "/tmp/.X11-unix/X$number" ]
  else
    timeout 2 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null
  fi
}

if display_reachable; then
  echo "Lumetra opens on $DISPLAY (close its window to go on)"
  WINEPREFIX=$LUMETRA_X11_PREFIX wine "$LUMETRA_BUILD/bin/lumetra.exe" \
    "$(WINEPREFIX=$LUMETRA_X11_PREFIX winepath -w "$sample/project/GearboxBench.bse" 2>/dev/null)" \
    "$(WINEPREFIX=$LUMETRA_X11_PREFIX winepath -w "$LUMETRA_ROOT/samples/archive/GearboxBench.rdt" 2>/dev/null)"
  WINEPREFIX=$LUMETRA_X11_PREFIX wineserver -w || true
fi

source "$here/wine-session.sh"
start_wine
trap stop_wine EXIT
if ! display_reachable; then
  LUMETRA_SAMPLE_PROJECT="$(winepath -w "$sample/project" 2>/dev/null)" \
  LUMETRA_SCREENSHOT_DIR="$(winepath -w "$sample" 2>/dev/null)" \
    wine "$LUMETRA_BUILD/bin/lumetra_tests.exe" --gtest_brief=1 \
    --gtest_filter='LumetraSampleTest.TheSampleStartsAndShowsWhatIsExpected'
  echo "the main window's picture: $sample/lumetra-main-window.png"
fi
mkdir -p "$LUMETRA_BUILD/sample-reevaluation"
LUMETRA_SAMPLE_ARCHIVE="$(winepath -w "$LUMETRA_BUILD/sample-reevaluation/GearboxBench.rdt" 2>/dev/null)" \
  wine "$LUMETRA_BUILD/bin/varnholt_tests.exe" --gtest_brief=1 \
  --gtest_filter='ReEvaluationTest.TheSampleArchiveReEvaluatesToOkUnderTheNewLimit'
