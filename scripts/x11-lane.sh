#!/usr/bin/env bash
# Starts or stops the X11 lane for CTest runs by hand:
#   bash scripts/x11-lane.sh start; (cd build && ctest -L x11); bash scripts/x11-lane.sh stop
# The lane (display, cookie file, Xvfb's pid, prefix) is kept in the build
# folder's x11-lane file, where scripts/wine-run-x11.sh finds it.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/env.sh"
source "$here/wine-session.sh"
lane=$LUMETRA_BUILD/x11-lane

read_lane() {
  LUMETRA_X11_DISPLAY=$(sed -n 's/^display=//p' "$lane")
  LUMETRA_X11_AUTH=$(sed -n 's/^auth=//p' "$lane")
  LUMETRA_X11_XVFB_PID=$(sed -n 's/^xvfb=//p' "$lane")
  LUMETRA_X11_PREFIX=$(sed -n 's/^prefix=//p' "$lane")
  LUMETRA_X11_DIR=$(dirname "$LUMETRA_X11_AUTH")
}

case "${1:-}" in
  start)
    if [ -f "$lane" ]; then
      prefix=$LUMETRA_X11_PREFIX
      read_lane
      if x11_lane_xvfb_running; then
        echo "x11-lane: running on $LUMETRA_X11_DISPLAY"
        exit 0
      fi
      stop_x11_lane  # what a lane that died left behind
      rm -f "$lane"
      LUMETRA_X11_PREFIX=$prefix
    fi
    mkdir -p "$LUMETRA_BUILD"
    trap stop_x11_lane EXIT  # a lane that failed to start is not left half-made
    start_x11_lane
    printf 'display=%s\nauth=%s\nxvfb=%s\nprefix=%s\n' "$LUMETRA_X11_DISPLAY" "$LUMETRA_X11_AUTH" \
      "$LUMETRA_X11_XVFB_PID" "$LUMETRA_X11_PREFIX" >"$lane"
    trap - EXIT
    echo "x11-lane: started on $LUMETRA_X11_DISPLAY"
    ;;
  stop)
    if [ -f "$lane" ]; then
      read_lane
      stop_x11_lane
      rm -f "$lane"
      echo "x11-lane: stopped"
    fi
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
