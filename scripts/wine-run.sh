#!/bin/sh
# Runs a Windows program under Wine for CTest, its output through files.
#
# The first program that needs the desktop when none is up starts Wine's
# desktop process (explorer.exe), which inherits that program's standard
# output and error. It stays while any program uses the desktop, so a test
# that started it would keep CTest waiting on its pipe long after it ended.
# Through files, nothing the program leaves behind holds CTest's pipes.
# A run killed at its time limit leaves its output in the files.
out=$(mktemp "${TMPDIR:-/tmp}/lumetra-run.XXXXXX.out") || exit 1
err="${out%.out}.err"
wine "$@" </dev/null >"$out" 2>"$err"
rc=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $rc
