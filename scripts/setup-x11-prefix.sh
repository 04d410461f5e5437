#!/usr/bin/env bash
# Makes the X11 lane's prefix $LUMETRA_X11_PREFIX from the finished prefix
# $WINEPREFIX (called by scripts/setup.sh as its last step). A copy, never
# hard links: the Wine server rewrites the *.reg files in place. Made again
# when one of the prefix's markers is newer than the copy's own marker.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

x11=$LUMETRA_X11_PREFIX
marker=$x11/.lumetra-x11
[ "$x11" != "$WINEPREFIX" ] || fail "the X11 prefix is the prefix itself ($x11)" "set LUMETRA_X11_PREFIX to a folder of its own"
if [ -f "$marker" ] && [ -z "$(find "$WINEPREFIX" -maxdepth 1 -name '.lumetra-*' -newer "$marker" -print -quit)" ]; then
  exit 0
fi
echo "setup: creating the X11 lane's Wine prefix $x11"
# The copy must be taken from files the server has finished writing.
timeout 60 wineserver -w \
  || fail "the Wine server of $WINEPREFIX did not end" "end what runs in that prefix (WINEPREFIX=$WINEPREFIX wineserver -k) and run again"
# An old copy's server (a lane left running) would write into the new copy.
WINEPREFIX=$x11 wineserver -k 2>/dev/null || true
rm -rf "$x11"
mkdir -p "$(dirname "$x11")"
cp -a "$WINEPREFIX" "$x11"
rm -f "$x11"/.lumetra-x11
WINEPREFIX=$x11 wine reg delete 'HKCU\Software\Wine\Drivers' /v Graphics /f >/dev/null 2>&1 \
  || fail "could not remove the null graphics driver from $x11" "remove the folder and run scripts/setup.sh again"
WINEPREFIX=$x11 wineserver -w
touch "$marker"
