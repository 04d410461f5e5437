# Environment of every build, test and program run. Sourced by the other scripts.
LUMETRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export LUMETRA_ROOT
export LUMETRA_BUILD=${LUMETRA_BUILD:-$LUMETRA_ROOT/build}
# A Wine prefix of the project's own, never the user's ~/.wine.
export WINEPREFIX=${LUMETRA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lumetra/wine}
export WINEARCH=win64
# The prefix of the X11 lane: a copy of the one above with Wine's X11 driver,
# for OpenGL windows under Xvfb (scripts/setup.sh makes it).
export LUMETRA_X11_PREFIX=${LUMETRA_X11_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lumetra/wine-x11}
# Quiet, but a missing DLL is still reported.
export WINEDEBUG=${WINEDEBUG:--all,err+module}
# Central European time in the form the C runtime under Wine understands.
export TZ="CET-1CEST,M3.5.0,M10.5.0/3"
export LANG=C.UTF-8
export LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml="
# Parallel jobs of builds and test runs: all processors unless LUMETRA_JOBS says.
export LUMETRA_JOBS=${LUMETRA_JOBS:-$(nproc)}

fail() {
  echo "error: $1" >&2
  [ -n "${2:-}" ] && echo "  to mend it: $2" >&2
  exit 1
}

# The ODBC drivers the database tests use, registered in a file of the build
# (unixODBC reads ODBCSYSINI from the environment Wine starts with).
source "$LUMETRA_ROOT/scripts/odbc.sh"
