#!/usr/bin/env bash
# Runs a Windows program for CTest through scripts/wine-run.sh (its output
# through files), but in the X11 lane: the X11 prefix and the lane's display,
# from scripts/test.sh (LUMETRA_X11_DISPLAY) or from the build folder's
# x11-lane file that scripts/x11-lane.sh keeps. Without a running lane it
# fails: a window test that cannot reach a display must not pass.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/env.sh"
lane=${LUMETRA_X11_LANE:-$LUMETRA_BUILD/x11-lane}
if [ -z "${LUMETRA_X11_DISPLAY:-}" ] && [ -f "$lane" ]; then
  LUMETRA_X11_DISPLAY=$(sed -n 's/^display=//p' "$lane")
  LUMETRA_X11_AUTH=$(sed -n 's/^auth=//p' "$lane")
  LUMETRA_X11_PREFIX=$(sed -n 's/^prefix=//p' "$lane")
fi
number=${LUMETRA_X11_DISPLAY#:}
if [ -z "${LUMETRA_X11_DISPLAY:-}" ] || [ ! -S "/tmp/.X11-unix/X$number" ]; then
  echo "error: no X11 lane is running${LUMETRA_X11_DISPLAY:+ (its display $LUMETRA_X11_DISPLAY is gone)}" >&2
  echo "  to mend it: bash scripts/x11-lane.sh start (and stop after the tests), or run scripts/test.sh" >&2
  exit 1
fi
if [ ! -f "$LUMETRA_X11_PREFIX/.lumetra-x11" ]; then
  echo "error: no X11 prefix in $LUMETRA_X11_PREFIX" >&2
  echo "  to mend it: bash scripts/setup.sh" >&2
  exit 1
fi
export WINEPREFIX=$LUMETRA_X11_PREFIX DISPLAY=$LUMETRA_X11_DISPLAY XAUTHORITY=${LUMETRA_X11_AUTH:-}
exec "$here/wine-run.sh" "$@"
