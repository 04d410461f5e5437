#!/usr/bin/env bash
# Installs what the build and the tests need and prepares the Wine prefix.
# Idempotent: quick when everything is already there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

PACKAGES=(cmake make ccache g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
          binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev googletest
          wine wine64 xvfb xauth fonts-liberation)
# OpenGL: Mesa's off-screen library serves GL in DIB sections under the null
# driver, Mesa's GLX serves windows under Xvfb (the X11 lane).
PACKAGES+=(libosmesa6 libgl1 libglx-mesa0 libgl1-mesa-dri)
# The database layer's engines: unixODBC with the SQLite and PostgreSQL drivers
# (Wine's odbc32 hands ODBC to it) and the PostgreSQL server of the tier-2 tests.
PACKAGES+=(unixodbc libsqliteodbc odbc-postgresql postgresql)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  [ "$(id -u)" = 0 ] || fail "packages missing: ${missing[*]}" "run this script as root, or apt-get install them"
  apt-get update -q >/dev/null || fail "apt-get update failed" "check the package sources in /etc/apt"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null \
    || fail "apt-get install ${missing[*]} failed" "run it by hand to see why"
fi

# The prefix: booted once, set to the null graphics driver for headless runs.
if [ ! -f "$WINEPREFIX/.lumetra-ready" ]; then
  echo "setup: creating the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || fail "wineboot could not create $WINEPREFIX" "remove the folder and run again"
  wineserver -w
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 \
    || fail "could not set the null graphics driver" "check that wine64 runs: wine cmd /c ver"
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.lumetra-ready"
fi

# Windows font names that dialogs and drawings ask for, mapped to the installed
# metric-compatible Liberation fonts, so that text renders and measures the
# same in every run. A marker of its own, so that older prefixes get it too.
if [ ! -f "$WINEPREFIX/.lumetra-fonts" ]; then
  echo "setup: mapping Windows font names in $WINEPREFIX"
  reg=$(mktemp --suffix=.reg)
  {
    echo 'REGEDIT4'
    echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]'
    for f in "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "Arial" "Segoe UI" "Microsoft Sans Serif" \
             "MS Sans Serif" "Helvetica" "Verdana" "Calibri"; do
      echo "\"$f\"=\"Liberation Sans\""
    done
    echo '"Arial Narrow"="Liberation Sans Narrow"'
    for f in "Courier New" "Courier" "Consolas" "Lucida Console"; do echo "\"$f\"=\"Liberation Mono\""; done
    for f in "Times New Roman" "Times" "Tms Rmn"; do echo "\"$f\"=\"Liberation Serif\""; done
  } >"$reg"
  wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1 \
    || fail "could not write the font substitutes" "check that wine64 runs: wine cmd /c ver"
  rm -f "$reg"
  touch "$WINEPREFIX/.lumetra-fonts"
fi

# The X11 lane's prefix: a copy of the finished prefix above without the null
# driver, so that Wine's X11 driver applies. Keep this the last step: it is
# made again whenever a step above has marked the prefix since the copy.
bash "$(dirname "${BASH_SOURCE[0]}")/setup-x11-prefix.sh"
