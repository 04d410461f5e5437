# Keeps one wineserver for a whole run of programs. Sourced after env.sh.
start_wine() {
  # A server that is already running for this prefix is kept as it is.
  wineserver -p 2>/dev/null || true
  # The first start brings up Wine's service processes; afterwards a start is quick.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || fail "wine does not start" "run scripts/setup.sh again"
}
stop_wine() { wineserver -k 2>/dev/null || true; }

# The X11 lane: one Xvfb for a whole run and the X11 prefix's server, for the
# tests of OpenGL windows (only Wine's X11 driver gives windows pixel
# formats). Xvfb picks a free display itself (-displayfd), so an X server of
# the developer's own is left alone, and lets in only clients with the lane's
# cookie. Exports LUMETRA_X11_DISPLAY and LUMETRA_X11_AUTH (the cookie file).
start_x11_lane() {
  [ -z "${LUMETRA_X11_XVFB_PID:-}" ] || return 0
  [ -f "$LUMETRA_X11_PREFIX/.lumetra-x11" ] || fail "no X11 prefix in $LUMETRA_X11_PREFIX" "run scripts/setup.sh"
  LUMETRA_X11_DIR=$(mktemp -d "${TMPDIR:-/tmp}/lumetra-x11.XXXXXX")
  local cookie fifo display=""
  cookie=$(mcookie)
  # The server takes every cookie of its file, whatever display it names; the
  # clients look for their display's, added once the display is known.
  touch "$LUMETRA_X11_DIR/auth"
  xauth -q -f "$LUMETRA_X11_DIR/auth" add :0 . "$cookie"
  fifo=$LUMETRA_X11_DIR/display
  mkfifo "$fifo"
  Xvfb -displayfd 3 -auth "$LUMETRA_X11_DIR/auth" -screen 0 1280x1024x24 -nolisten tcp \
    3>"$fifo" </dev/null >"$LUMETRA_X11_DIR/xvfb.log" 2>&1 &
  LUMETRA_X11_XVFB_PID=$!
  read -r -t 20 display <"$fifo" || true
  rm -f "$fifo"
  [ -n "$display" ] || fail "Xvfb did not start: $(tail -n 3 "$LUMETRA_X11_DIR/xvfb.log" 2>/dev/null)" \
    "see $LUMETRA_X11_DIR/xvfb.log"
  xauth -q -f "$LUMETRA_X11_DIR/auth" add ":$display" . "$cookie"
  export LUMETRA_X11_DISPLAY=:$display LUMETRA_X11_AUTH=$LUMETRA_X11_DIR/auth
  # As start_wine does for the main prefix: a kept server, warmed up.
  WINEPREFIX=$LUMETRA_X11_PREFIX DISPLAY=$LUMETRA_X11_DISPLAY XAUTHORITY=$LUMETRA_X11_AUTH wineserver -p 2>/dev/null || true
  WINEPREFIX=$LUMETRA_X11_PREFIX DISPLAY=$LUMETRA_X11_DISPLAY XAUTHORITY=$LUMETRA_X11_AUTH \
    wine cmd /c exit </dev/null >/dev/null 2>&1 || fail "wine does not start in $LUMETRA_X11_PREFIX" "run scripts/setup.sh again"
}

# True while the lane's Xvfb runs: the process of the kept pid, not a zombie
# (an ended process that nobody has reaped yet, which kill -0 still finds),
# and started with the lane's cookie file, so that a pid the system has
# given to another process since is never taken for it.
x11_lane_xvfb_running() {
  [ -n "${LUMETRA_X11_XVFB_PID:-}" ] && [ -n "${LUMETRA_X11_DIR:-}" ] || return 1
  ps -o stat= -p "$LUMETRA_X11_XVFB_PID" 2>/dev/null | grep -qv '^Z' &&
    ps -o args= -p "$LUMETRA_X11_XVFB_PID" 2>/dev/null | grep -qF -- "-auth $LUMETRA_X11_DIR/auth "
}

# Ends the lane started above, also a half-started one: the prefix's server
# first (its programs would otherwise report the lost X connection), then
# Xvfb by its kept pid.
stop_x11_lane() {
  if [ -n "${LUMETRA_X11_DISPLAY:-}" ] || [ -n "${LUMETRA_X11_XVFB_PID:-}" ]; then
    WINEPREFIX=$LUMETRA_X11_PREFIX wineserver -k 2>/dev/null || true
    WINEPREFIX=$LUMETRA_X11_PREFIX timeout 10 wineserver -w 2>/dev/null || true
  fi
  if x11_lane_xvfb_running; then
    kill "$LUMETRA_X11_XVFB_PID" 2>/dev/null || true
    # A child of this shell is reaped; one that x11-lane.sh started in
    # another shell is waited for by polling.
    wait "$LUMETRA_X11_XVFB_PID" 2>/dev/null || true
    local i
    for i in $(seq 50); do x11_lane_xvfb_running || break; sleep 0.05; done
  fi
  [ -z "${LUMETRA_X11_DIR:-}" ] || rm -rf "$LUMETRA_X11_DIR"
  unset LUMETRA_X11_XVFB_PID LUMETRA_X11_DIR LUMETRA_X11_DISPLAY LUMETRA_X11_AUTH
}
