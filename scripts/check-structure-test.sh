#!/usr/bin/env bash
# The test of scripts/check-structure.sh: the check passes on a copy of the
# tree, and on a copy with faults planted into it, it fails and names each.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy() {
  mkdir -p "$1"
  cp -r "$root/src" "$root/tests" "$root/fuzz" "$root/bench" "$root/resources" "$root/README.md" "$1/"
}

copy "$work/clean"
if ! out=$(bash "$here/check-structure.sh" "$work/clean" 2>&1); then
  echo "the check fails on the tree itself:"
  echo "$out"
  exit 1
fi

tree="$work/planted"
copy "$tree"
prepend() { printf '%s\n%s' "$2" "$(cat "$1")" >"$1"; }

# A library reaching up the order; a library folder that appears later is
# judged by its row, header-only exceptions included.
echo '#include "cadrimo/Module.h"' >>"$tree/src/dovrane/Counter.cpp"
mkdir -p "$tree/src/undrava"
printf '#include "cadrimo/Module.h"\n#include "yrvenne/Serializable.h"\n' >"$tree/src/undrava/Planted.cpp"
mkdir -p "$tree/src/ghostlib"
echo '#include "dovrane/Counter.h"' >"$tree/src/ghostlib/Ghost.cpp"
# Engine code that includes the window part, directly and through a header.
echo '#include <framework/Wnd.h>' >>"$tree/src/hovrandi/Ratio.cpp"
printf '#pragma once\n#include <framework/Dialog.h>\n' >"$tree/src/hovrandi/PlantedWindow.h"
echo '#include "hovrandi/PlantedWindow.h"' >>"$tree/src/hovrandi/Extremes.cpp"
# An internal header used by another library.
echo '#include "dovrane/ThreadHeapLifecycle.h"' >>"$tree/src/elsket/CommandLine.cpp"
# The core naming a window.
echo 'class CWnd; void PlantedCall(HWND window);' >>"$tree/src/platform/framework/Sync.h"
# A class the framework's list does not name.
echo 'class FRAMEWORK_API CPlantedClass {};' >>"$tree/src/platform/framework/File.h"
# ... also in a folder of the framework.
mkdir -p "$tree/src/platform/framework/planted"
printf '#pragma once\nclass FRAMEWORK_API CPlantedInFolder {};\n' >"$tree/src/platform/framework/planted/Planted.h"
# A source that includes something before its own header.
prepend "$tree/src/dovrane/AlignedMem.cpp" '#include <cstdio>'
# A test program that takes a helper from another test program.
echo '// helper' >"$tree/tests/elsket/PlantedHelper.h"
echo '#include "elsket/PlantedHelper.h"' >>"$tree/tests/dovrane/CounterTest.cpp"
# Includes of headers that exist nowhere: not in the tree, not among the
# compiler's headers, not beside the file.
echo '#include "dovrane/PlantedMissing.h"' >>"$tree/src/dovrane/Counter.cpp"
echo '#include <plantedsystemheader.h>' >>"$tree/src/hovrandi/Ratio.cpp"
echo '#include "PlantedBeside.h"' >>"$tree/tests/dovrane/CounterTest.cpp"
# A fuzz program and a benchmark that take helpers from another program.
echo '// helper' >"$tree/fuzz/elsket/PlantedFuzzHelper.h"
echo '#include "elsket/PlantedFuzzHelper.h"' >>"$tree/fuzz/dovrane/ExpressionTarget.cpp"
echo '// helper' >"$tree/bench/ring/PlantedBenchHelper.h"
echo '#include "ring/PlantedBenchHelper.h"' >>"$tree/bench/pipe/PipeBench.cpp"

if out=$(bash "$here/check-structure.sh" "$tree" 2>&1); then
  echo "the check passes a tree with planted faults"
  exit 1
fi
status=0
expect() {
  if ! grep -qF -- "$1" <<<"$out"; then
    echo "not reported: $1"
    status=1
  fi
}
expect "src/dovrane/Counter.cpp"
expect "dovrane may not include cadrimo/Module.h"
expect "undrava may not include cadrimo/Module.h"
expect "the library folder ghostlib is not in the table"
expect "src/hovrandi/Ratio.cpp"
expect "engine code includes framework/Wnd.h"
expect "src/hovrandi/Extremes.cpp"
expect "hovrandi/PlantedWindow.h -> src/platform/framework/Dialog.h"
expect "includes dovrane/ThreadHeapLifecycle.h, an internal header of dovrane"
expect "the framework core names the window handle HWND"
expect "the framework core names CWnd of the window part"
expect "lacks the framework class CPlantedClass"
expect "lacks the framework class CPlantedInFolder"
expect "src/dovrane/AlignedMem.cpp:1: includes cstdio before its own header AlignedMem.h"
expect "tests/dovrane/CounterTest.cpp"
expect "includes dovrane/PlantedMissing.h, which is neither in the tree nor among the compiler's headers"
expect "includes plantedsystemheader.h, which is neither"
expect "tests/dovrane/CounterTest.cpp"
expect "includes PlantedBeside.h, which is neither"
expect "fuzz/dovrane/ExpressionTarget.cpp"
expect "of another fuzz program"
expect "bench/pipe/PipeBench.cpp"
expect "of another benchmark"
if grep -qF "yrvenne/Serializable.h" <<<"$out"; then
  echo "a header-only exception of the table was rejected"
  status=1
fi
if [ "$status" != 0 ]; then
  echo "---- what the check printed"
  echo "$out"
fi
exit "$status"
