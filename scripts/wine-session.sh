# Keeps one wineserver for a whole run of programs. Sourced after env.sh.
start_wine() {
  # A server that is already running for this prefix is kept as it is.
  wineserver -p 2>/dev/null || true
  # The first start brings up Wine's service processes; afterwards a start is quick.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || fail "wine does not start" "run scripts/setup.sh again"
}
stop_wine() { wineserver -k 2>/dev/null || true; }
