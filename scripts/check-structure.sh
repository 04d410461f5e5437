#!/usr/bin/env bash
# Checks the structure rules of README.md ("Which library may include which")
# on the tree, or on the tree whose root is given as the first argument:
# - a library includes only itself, the platform layers, the libraries of
#   its row and the header-only files its row names; its CMake LINKS too;
# - an internal header (marked in its opening lines) is included only by its
#   own library and that library's tests;
# - engine code reaches neither the framework's window part nor a UI
#   library, not even through the headers it includes; the framework's core
#   headers name no window class and no window handle;
# - each .cpp includes its own header first;
# - test programs share helpers only through tests/support/, fuzz programs
#   only through fuzz/support/ and the driver, benchmarks only through the
#   files of bench/ itself;
# - every include names a file that the build finds: in the tree, in a
#   library's resources or among the compiler's (and the tests' GoogleTest)
#   headers;
# - src/platform/framework/README.md lists every class of the framework with
#   the libraries that use it, and nothing else.
# Prints each violation with its file and line; exits with 1 when there is one.
set -euo pipefail
root=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)
cd "$root"

list=$(mktemp)
trap 'rm -f "$list" "$list.out"' EXIT
find src tests fuzz bench resources -type f \( -name '*.h' -o -name '*.inl' -o -name '*.cpp' \) | LC_ALL=C sort >"$list"

# The folders the compiler searches for <...> headers, and GoogleTest's, which
# tests/CMakeLists.txt builds from Debian's sources.
compiler=${LUMETRA_CXX:-x86_64-w64-mingw32-g++-posix}
system=$("$compiler" -x c++ -E -v - </dev/null 2>&1 | sed -n '/^#include <...> search starts here:/,/^End of search list/p' |
  sed '1d;$d; s/^ *//' | tr '\n' ' ') || true
[ -n "$system" ] || { echo "check-structure.sh: $compiler names no header folders" >&2; exit 2; }
gtest=/usr/src/googletest/googletest/include

# The LINKS of each library's CMake file, as "library linked..." lines.
links=$(for cmake in src/*/CMakeLists.txt src/platform/*/CMakeLists.txt; do
  [ -f "$cmake" ] || continue
  lib=$(basename "$(dirname "$cmake")")
  # Every word after LINKS up to the next keyword or the closing parenthesis,
  # and the deliverables of target_link_libraries calls.
  words=$(tr '\n' ' ' <"$cmake" | sed -E 's/#[^ ]*//g' |
    grep -oE 'LINKS[^)]*|target_link_libraries\([^)]*' |
    sed -E 's/^(LINKS|target_link_libraries\( *[A-Za-z0-9_]+ *)//; s/ (SYSTEM|SOURCES|DEPENDS) .*//' |
    tr ' ' '\n' | grep -vE '^(PUBLIC|PRIVATE|INTERFACE|)$' || true)
  echo "$lib" $words
done)

awk -v links="$links" -v sysdirs="$system" -v gtest="$gtest" '
function fail(where, text) { print where ": " text }

function dirname(path,   i) {
  i = match(path, /\/[^\/]*$/)
  return i ? substr(path, 1, i - 1) : "."
}

# Folds "a/b/../c" and "./" away.
function normalise(path,   n, part, i, out, depth, stack) {
  n = split(path, part, "/")
  depth = 0
  for (i = 1; i <= n; i++) {
    if (part[i] == "." || part[i] == "") continue
    if (part[i] == ".." && depth > 0 && stack[depth] != "..") { depth--; continue }
    stack[++depth] = part[i]
  }
  out = ""
  for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") stack[i]
  return out
}

# The file an include names, as the build finds it: beside the including
# file, then below the program'"'"'s own root (tests/, fuzz/ or bench/), below
# src/ and src/platform/, and among the library'"'"'s resources. Empty for a
# header of the compiler or of GoogleTest; "?" for one that is nowhere.
function resolve(from, name,   p, top) {
  p = normalise(dirname(from) "/" name)
  if (p in exists) return p
  top = from; sub(/\/.*$/, "", top)
  if (top != "src" && (top "/" name) in exists) return top "/" name
  if (("src/" name) in exists) return "src/" name
  if (("src/platform/" name) in exists) return "src/platform/" name
  if (("resources/" owner(from) "/" name) in exists) return "resources/" owner(from) "/" name
  # The one header configuring writes (cmake/BuildConstants.cmake).
  if (name == "lumetra/BuildConstants.h") return ""
  if (isSystem(name, top == "tests")) return ""
  return "?"
}

# Whether a header lies among the compiler'"'"'s (or, for tests, GoogleTest'"'"'s).
function isSystem(name, withGtest,   key, i, line, found) {
  key = name SUBSEP withGtest
  if (key in sysmemo) return sysmemo[key]
  found = 0
  for (i = 1; i <= nsys && !found; i++) {
    if ((getline line < (sysdir[i] "/" name)) >= 0) found = 1
    close(sysdir[i] "/" name)
  }
  if (!found && withGtest && (getline line < (gtest "/" name)) >= 0) found = 1
  close(gtest "/" name)
  sysmemo[key] = found
  return found
}

# The library (or test folder) a path belongs to.
function owner(path,   n, part) {
  n = split(path, part, "/")
  if (n < 3) return ""
  if (part[2] == "platform") return n >= 4 ? part[3] : ""
  return part[2]
}

# The path inside its library: src/cadrimo/a/B.h gives a/B.h.
function inside(path,   lib) {
  lib = owner(path)
  sub(/^(src|tests)\/(platform\/)?[^\/]+\//, "", path)
  return path
}

function isUiFile(path,   lib, rel, n, pat, i, p) {
  lib = owner(path)
  if (lib == "framework") return !(path in core)
  if (!(lib in ui)) return 0
  rel = inside(path)
  n = split(ui[lib], pat, " ")
  for (i = 1; i <= n; i++) {
    p = pat[i]
    if (p == "*") return 1
    if (p ~ /\/$/) { if (index(rel, p) == 1) return 1; continue }
    if (globMatch(rel, p)) return 1
  }
  return 0
}

# Glob with "*" only, which does not cross folders.
function globMatch(text, glob,   re) {
  re = glob
  gsub(/[.+?()|^$\[\]{}\\]/, "\\\\&", re)
  gsub(/\*/, "[^/]*", re)
  return text ~ ("^" re "$")
}

# The first header on the way from a file that engine code may not reach
# (the window part of the framework, a header of a UI library), or "".
function windowed(path,   key, i, target, found) {
  if (path in memo) return memo[path]
  memo[path] = ""  # cycles end here
  for (i = 1; i <= ninc[path]; i++) {
    target = incfile[path, i]
    if (target == "" || target == "?") continue
    if (owner(target) == "framework" && !(target in core)) { found = target; break }
    if (uilib[owner(target)] && owner(target) != owner(path)) { found = target; break }
    if (owner(target) == "framework") continue
    found = windowed(target)
    if (found != "") { found = target " -> " found; break }
  }
  memo[path] = found
  return found
}

BEGIN {
  marker = "// Internal: only this library'"'"'s own files include it."
  nlinks = split(links, linkline, "\n")
  # The platform layers every library may use without naming them in its row.
  nshared = split("framework listcells restclient etslayout", sharedLayer, " ")
  for (i = 1; i <= nshared; i++) everywhere[sharedLayer[i]] = 1
  handles = "HWND HDC HMENU HBRUSH HPEN HFONT HBITMAP HICON HCURSOR HRGN HPALETTE HGDIOBJ HIMAGELIST"
  nh = split(handles, handle, " ")
  nsys = split(sysdirs, sysdir, " ")
}

# The list of files.
FILENAME == ARGV[1] {
  exists[$0] = 1
  # Every folder below src/platform/ is a platform layer.
  if ($0 ~ /^src\/platform\/[^\/]+\//) { name = $0; sub(/^src\/platform\//, "", name); sub(/\/.*$/, "", name); platform[name] = 1 }
  next
}

# README.md: the table of libraries.
FILENAME == ARGV[2] {
  if ($0 ~ /^### Which library may include which/) { intable = 1; next }
  if (intable && $0 ~ /^#/) intable = 0
  if (!intable || $0 !~ /^\| `[a-z]+` \|/) next
  n = split($0, cell, "|")
  lib = cell[2]; gsub(/[ `]/, "", lib)
  known[lib] = 1
  allowed[lib, lib] = 1
  v = cell[3]; gsub(/[ `—]/, "", v); m = split(v, part, ",")
  for (i = 1; i <= m; i++) if (part[i] != "") allowed[lib, part[i]] = 1
  v = cell[4]; gsub(/[ `—]/, "", v); m = split(v, part, ",")
  for (i = 1; i <= m; i++) if (part[i] != "") headerOnly[lib, part[i]] = 1
  v = cell[5]; gsub(/`/, "", v); gsub(/—/, "", v); gsub(/,/, " ", v)
  if (lib != "framework") ui[lib] = v
  if (v ~ /(^| )\*( |$)/) uilib[lib] = 1
  if (!(lib in everywhere)) ordinary[lib] = 1
  next
}

# FrameworkCore.h: the core headers.
FILENAME == ARGV[3] {
  core["src/platform/framework/FrameworkCore.h"] = 1
  if (match($0, /^[ \t]*#[ \t]*include[ \t]*"framework\/[^"]+"/)) {
    name = $0; sub(/^[^"]*"/, "", name); sub(/".*$/, "", name)
    core["src/platform/" name] = 1
  }
  next
}

# The framework'"'"'s class list.
FILENAME == ARGV[4] {
  if ($0 !~ /^[ \t]*([|*-])/) next
  line = $0
  low = tolower($0)
  while (match(line, /`C[A-Z][A-Za-z0-9_]*`/)) {
    cls = substr(line, RSTART + 1, RLENGTH - 2)
    listed[cls] = listed[cls] " " low
    listedAt[cls] = FNR
    line = substr(line, RSTART + RLENGTH)
  }
  next
}

# Every source file.
{
  path = FILENAME
  text = $0
  # Comments go: block comments across lines, line comments to the end.
  if (incomment[path]) {
    if (match(text, /\*\//)) { text = substr(text, RSTART + 2); incomment[path] = 0 } else text = ""
  }
  while (match(text, /\/\*/)) {
    rest = substr(text, RSTART + 2)
    if (match(rest, /\*\//)) text = substr(text, 1, index(text, "/*") - 1) " " substr(rest, RSTART + 2)
    else { text = substr(text, 1, index(text, "/*") - 1); incomment[path] = 1 }
  }
  sub(/\/\/.*$/, "", text)
  if ($0 == marker && FNR <= 12) internal[path] = 1

  if (match(text, /^[ \t]*#[ \t]*include[ \t]*[<"][^>"]+[>"]/)) {
    name = text; sub(/^[^<"]*[<"]/, "", name); sub(/[>"].*$/, "", name)
    k = ++ninc[path]
    incname[path, k] = name
    incline[path, k] = FNR
    incfile[path, k] = resolve(path, name)
  }

  lib = owner(path)
  if (path ~ /^src\/platform\/framework\/([^\/]+\/)*[^\/]*\.h$/ && text ~ /^(class|struct)[ \t]+(FRAMEWORK_API[ \t]+)?C[A-Z][A-Za-z0-9_]*/ && text !~ /^(class|struct)[ \t]+(FRAMEWORK_API[ \t]+)?C[A-Za-z0-9_]*[ \t]*;/) {
    cls = text; sub(/^(class|struct)[ \t]+(FRAMEWORK_API[ \t]+)?/, "", cls); sub(/[^A-Za-z0-9_].*$/, "", cls)
    declared[cls] = path
  }
  if (path ~ /^src\// && lib != "framework") {
    t = text
    while (match(t, /C[A-Z][A-Za-z0-9_]*/)) {
      before = RSTART > 1 ? substr(t, RSTART - 1, 1) : " "
      if (before !~ /[A-Za-z0-9_]/) used[lib, substr(t, RSTART, RLENGTH)] = 1
      t = substr(t, RSTART + RLENGTH)
    }
    usingLib[lib] = 1
  }
  if (path in core) {
    for (i = 1; i <= nh; i++) if (text ~ ("(^|[^A-Za-z0-9_])" handle[i] "([^A-Za-z0-9_]|$)")) fail(path ":" FNR, "the framework core names the window handle " handle[i])
    coreText[path, FNR] = text
    coreLines[path] = FNR
  }
}

END {
  # Library folders the table does not know.
  for (f in exists) {
    if (f !~ /^src\//) continue
    lib = owner(f)
    if (lib != "" && !(lib in known) && !(("unknown " lib) in seen)) { seen["unknown " lib] = 1; fail(f, "the library folder " lib " is not in the table of README.md") }
  }

  # CMake LINKS.
  for (i = 1; i <= nlinks; i++) {
    m = split(linkline[i], word, " ")
    lib = word[1]
    if (!(lib in known)) continue
    for (j = 2; j <= m; j++) {
      dep = word[j]
      if (!(dep in known) || (lib, dep) in allowed) continue
      if (ordinary[lib] && (dep in everywhere)) continue
      fail((lib in platform ? "src/platform/" : "src/") lib "/CMakeLists.txt", lib " links " dep ", which its row of the table in README.md does not allow")
    }
  }

  # The window-part names the core may not mention.
  for (cls in declared) if (!(declared[cls] in core)) windowClass[cls] = 1

  for (f in ninc) {
    lib = owner(f)
    for (k = 1; k <= ninc[f]; k++) {
      target = incfile[f, k]
      where = f ":" incline[f, k]
      if (target == "?") { fail(where, "includes " incname[f, k] ", which is neither in the tree nor among the compiler'"'"'s headers"); continue }
      if (target == "") continue
      tlib = owner(target)

      if (f ~ /^src\// && (lib in known) && tlib != lib && target ~ /^src\//) {
        # The order of libraries.
        rel = incname[f, k]
        if (!(tlib in known)) fail(where, "includes " rel " of " tlib ", which is not in the table of README.md")
        else if (!((lib, tlib) in allowed) && !(ordinary[lib] && (tlib in everywhere)) && !((lib, tlib "/" inside(target)) in headerOnly))
          fail(where, lib " may not include " rel ": " tlib " is not in its row of the table in README.md")
      }
      if (target in internal && tlib != lib) fail(where, "includes " incname[f, k] ", an internal header of " tlib)
      if (f ~ /^tests\// && target ~ /^tests\// && tlib != lib && tlib != "support")
        fail(where, "includes " target " of another test program; shared test helpers belong in tests/support/")
      if (f ~ /^fuzz\// && target ~ /^fuzz\/[^\/]+\// && tlib != lib && tlib != "support" && tlib != "driver")
        fail(where, "includes " target " of another fuzz program; shared fuzz helpers belong in fuzz/support/")
      if (f ~ /^bench\// && target ~ /^bench\/[^\/]+\// && tlib != lib)
        fail(where, "includes " target " of another benchmark; shared benchmark helpers belong in bench/ itself")
      if ((f in core) && tlib == "framework" && !(target in core))
        fail(where, "the framework core includes " incname[f, k] " of the window part")
    }

    # Each .cpp first includes its own header.
    if (f ~ /^src\/.*\.cpp$/) {
      own = f; sub(/\.cpp$/, ".h", own)
      if ((own in exists) && incfile[f, 1] != own)
        fail(f ":" incline[f, 1], "includes " incname[f, 1] " before its own header " inside(own))
    }

    # Engine code stays windowless.
    if (f ~ /^src\// && lib != "framework" && (lib in known) && !isUiFile(f) && !uilib[lib]) {
      for (k = 1; k <= ninc[f]; k++) {
        target = incfile[f, k]
        if (target == "" || target == "?") continue
        tlib = owner(target)
        if (tlib == "framework") { if (!(target in core)) fail(f ":" incline[f, k], "engine code includes " incname[f, k] " of the framework'"'"'s window part"); continue }
        if (uilib[tlib] && tlib != lib) { fail(f ":" incline[f, k], "engine code includes " incname[f, k] " of the UI library " tlib); continue }
        found = windowed(target)
        if (found != "") fail(f ":" incline[f, k], "engine code reaches the window part through " incname[f, k] " -> " found)
      }
    }
  }

  # The core names no window class.
  for (key in coreText) {
    split(key, part, SUBSEP)
    t = coreText[key]
    while (match(t, /C[A-Z][A-Za-z0-9_]*/)) {
      w = substr(t, RSTART, RLENGTH)
      before = RSTART > 1 ? substr(t, RSTART - 1, 1) : " "
      if (before !~ /[A-Za-z0-9_]/ && (w in windowClass)) fail(part[1] ":" part[2], "the framework core names " w " of the window part")
      t = substr(t, RSTART + RLENGTH)
    }
  }

  # The framework'"'"'s class list.
  fwreadme = "src/platform/framework/README.md"
  for (cls in declared) if (!(declared[cls] in internal) && !(cls in listed)) fail(fwreadme, "lacks the framework class " cls " (" declared[cls] ")")
  for (cls in listed) {
    if (!(cls in declared)) { fail(fwreadme ":" listedAt[cls], "lists " cls ", which no framework header declares"); continue }
    says = 0
    for (lib in known) if ((" " listed[cls] " ") ~ ("[^a-z]" lib "[^a-z]")) says = 1
    if (!says) fail(fwreadme ":" listedAt[cls], "names no library that uses " cls " (\"framework\" for the framework'"'"'s own use)")
    for (lib in usingLib) {
      says = (" " listed[cls] " ") ~ ("[^a-z]" lib "[^a-z]")
      if ((lib, cls) in used && !says) fail(fwreadme ":" listedAt[cls], lib " uses " cls "; its line does not say so")
    }
  }

}
' "$list" README.md src/platform/framework/FrameworkCore.h src/platform/framework/README.md $(cat "$list") | LC_ALL=C sort -u >"$list.out"

if [ -s "$list.out" ]; then
  cat "$list.out"
  echo "$(wc -l <"$list.out") structure faults; the rules are in README.md (\"Which library may include which\")" >&2
  rm -f "$list.out"
  exit 1
fi
rm -f "$list.out"
