#include "elsket/FilePaths.h"

#include "dovrane/dovrane.h"

#include "elsket/PathRules.h"

#include <algorithm>
#include <cwchar>

namespace FileIO {

namespace {

using detail::IsSep;

bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

wchar_t AsciiUpper(wchar_t c) { return (c >= L'a' && c <= L'z') ? wchar_t(c - L'a' + L'A') : c; }

// Letter case folded the way the system compares file names (not by locale).
wchar_t Upper(wchar_t c) {
  CharUpperBuffW(&c, 1);
  return c;
}

size_t Length(const wchar_t* text) { return text ? wcslen(text) : 0; }

// Copies at most capacity - 1 characters and always terminates.
void CopyLimited(wchar_t* target, size_t capacity, const wchar_t* source, size_t length) {
  length = std::min(length, capacity - 1);
  if (length)
    wmemcpy(target, source, length);
  target[length] = 0;
}

void CopyLimited(wchar_t* target, size_t capacity, const wchar_t* source) {
  CopyLimited(target, capacity, source ? source : L"", Length(source));
}

void CopyLimited(wchar_t* target, size_t capacity, const std::wstring& source) {
  CopyLimited(target, capacity, source.c_str(), source.size());
}

struct PathParts {
  std::wstring drive, directory, base, extension;
};

// The system's split rules: a drive is the first two characters when the
// second is a colon; the folder runs to the last separator (inclusive); the
// extension begins at the last dot behind it. The copy is cut at 260.
PathParts Split(const wchar_t* path) {
  PathParts parts;
  std::wstring text(path ? path : L"", std::min<size_t>(Length(path), 260));
  size_t pos = 0;
  if (text.size() >= 2 && text[1] == L':') {
    parts.drive = text.substr(0, 2);
    pos = 2;
  }
  size_t lastSep = std::wstring::npos;
  for (size_t i = pos; i < text.size(); ++i)
    if (IsSep(text[i]))
      lastSep = i;
  size_t nameStart = pos;
  if (lastSep != std::wstring::npos) {
    parts.directory = text.substr(pos, lastSep + 1 - pos);
    nameStart = lastSep + 1;
  }
  const size_t dot = text.rfind(L'.');
  if (dot != std::wstring::npos && dot >= nameStart) {
    parts.base = text.substr(nameStart, dot - nameStart);
    parts.extension = text.substr(dot);
  } else {
    parts.base = text.substr(nameStart);
  }
  return parts;
}

// The system's make rules: a drive gets its colon, a folder its trailing
// separator, an extension its dot. The result is cut at 260 characters.
std::wstring Join(const wchar_t* drive, const wchar_t* directory, const wchar_t* base,
                  const wchar_t* extension) {
  std::wstring path;
  if (drive && *drive) {
    path += drive[0];
    path += L':';
  }
  if (directory && *directory) {
    path += directory;
    if (!IsSep(path.back()))
      path += L'\\';
  }
  if (base)
    path += base;
  if (extension && *extension) {
    if (*extension != L'.')
      path += L'.';
    path += extension;
  }
  if (path.size() > 260)
    path.resize(260);
  return path;
}

std::wstring Strip(const wchar_t* path, int flags) {
  const PathParts parts = Split(path);
  std::wstring result;
  if (flags & 1)
    result += parts.drive;
  if (flags & 2)
    result += parts.directory;
  if (flags & 4)
    result += parts.base;
  if (flags & 8)
    result += parts.extension;
  return result;
}

// Upper case with / turned into \, the form in which paths are compared.
std::wstring Normalized(const wchar_t* path) {
  std::wstring text(path ? path : L"");
  if (!text.empty())
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  std::replace(text.begin(), text.end(), L'/', L'\\');
  return text;
}

// Length of the common root of a and b: the longest common beginning, cut
// back to just behind its last separator.
size_t CommonRootLength(const wchar_t* a, const wchar_t* b, bool separatorsEqual) {
  if (!a || !b)
    return 0;
  size_t i = 0;
  while (a[i] && b[i] &&
         (Upper(a[i]) == Upper(b[i]) || (separatorsEqual && IsSep(a[i]) && IsSep(b[i]))))
    ++i;
  while (i > 0 && !IsSep(a[i - 1]))
    --i;
  return i;
}

// Reserved device names; a name matches when its part before the first dot
// is the beginning of one of them.
const wchar_t* const ReservedNames[] = {
    L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4",
    L"COM5", L"COM6", L"COM7", L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3",
    L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9"};

// Characters not allowed in file names and what they become, position by
// position; path cleaning skips the first two (separators) or three (and the
// drive colon).
const wchar_t SanitizeFrom[] = L"\\/:*?'\"<>|#%=$&,;@";
const wchar_t SanitizeTo[] = L"---..`\u00B4()!XX-SE..a";

bool IsNonPrintable(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool SanitizeName(wchar_t* name) {
  if (!name)
    return false;
  std::uint64_t changed = 0;
  for (wchar_t* p = name; *p; ++p) {
    if (IsNonPrintable(*p)) {
      *p = L'$';
      ++changed;
    }
  }
  changed += strtr(name, SanitizeFrom, SanitizeTo);
  return changed != 0;
}

// Separators always stay; the drive colon stays only in absolute paths.
bool SanitizePath(wchar_t* path, bool keepColon) {
  if (!path)
    return false;
  std::uint64_t changed = 0;
  for (wchar_t* p = path; *p; ++p) {
    if (*p == L'/') {
      *p = L'\\';
      ++changed;
    }
  }
  const size_t skip = keepColon ? 3 : 2;
  changed += strtr(path, SanitizeFrom + skip, SanitizeTo + skip);
  return changed != 0;
}

bool MatchWildcards(const wchar_t* name, const wchar_t* pattern) {
  // Iterative match with one remembered star: on a mismatch the last star
  // takes one more character.
  const wchar_t* star = nullptr;
  const wchar_t* resume = nullptr;
  while (*name) {
    if (*pattern == L'*') {
      star = pattern++;
      resume = name;
    } else if (*pattern && (*pattern == L'?' || Upper(*pattern) == Upper(*name))) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == L'*')
    ++pattern;
  return *pattern == 0;
}

bool OneDirUp(std::wstring& path) {
  if (path.empty())
    return false;
  for (size_t i = path.size() - 1; i-- > 0;) {
    if (IsSep(path[i])) {
      path.resize(i + 1);
      return true;
    }
  }
  return false;
}

bool MakeAbsolute(std::wstring& path, const wchar_t* baseFolder) {
  if (path.empty() || isAbsolutePath(path.c_str()) || !baseFolder || !*baseFolder)
    return false;
  size_t pos = 0;
  if (path.size() >= 2 && path[0] == L'.' && IsSep(path[1]))
    pos = 2;
  int ups = 0;
  while (path.size() >= pos + 3 && path[pos] == L'.' && path[pos + 1] == L'.' &&
         IsSep(path[pos + 2])) {
    pos += 3;
    ++ups;
  }
  std::wstring result(baseFolder);
  for (; ups > 0; --ups) {
    size_t end = result.size();
    if (end > 0 && IsSep(result[end - 1]))
      --end;  // a trailing separator of the base is not a component boundary
    size_t sep = std::wstring::npos;
    for (size_t i = end; i-- > 0;) {
      if (IsSep(result[i])) {
        sep = i;
        break;
      }
    }
    if (sep == std::wstring::npos)
      break;  // more ".." than the base has folders: stay at its first component
    result.resize(sep + 1);
  }
  if (!result.empty() && !IsSep(result.back()))
    result += L'\\';
  result.append(path, pos, std::wstring::npos);
  if (result.size() > static_cast<size_t>(MaxPathLength))
    return false;
  path = result;
  return true;
}

bool MakeRelative(std::wstring& path, const wchar_t* baseFolder) {
  if (path.size() <= 2 || path.size() > static_cast<size_t>(MaxPathLength) ||
      !isAbsolutePath(path.c_str()) || !baseFolder || !*baseFolder)
    return false;
  const std::wstring upperPath = Normalized(path.c_str());
  std::wstring upperBase = Normalized(baseFolder);
  if (upperBase.back() != L'\\')
    upperBase += L'\\';
  if (upperPath == upperBase || upperPath + L'\\' == upperBase) {
    path = L"./";
    return true;
  }
  if (upperPath.size() > upperBase.size() && upperPath.compare(0, upperBase.size(), upperBase) == 0) {
    path.erase(0, upperBase.size());
    return true;
  }
  const size_t root = CommonRootLength(upperPath.c_str(), upperBase.c_str(), true);
  // Drive paths must share at least two folder levels (C:\a\b\).
  if (getPathDepth(upperPath.substr(0, root).c_str()) < 2)
    return false;
  const auto ups = std::count(upperBase.begin() + static_cast<std::ptrdiff_t>(root), upperBase.end(), L'\\');
  std::wstring result;
  for (std::ptrdiff_t i = 0; i < ups; ++i)
    result += L"..\\";
  result.append(path, root, std::wstring::npos);
  if (result.size() > static_cast<size_t>(MaxPathLength))
    return false;
  path = result;
  return true;
}

// Applies an in-place operation of a std::wstring to a caller's buffer of
// 260 characters; the buffer changes only when the result fits.
template <class Fn>
bool OnBuffer(wchar_t* buffer, Fn operation) {
  if (!buffer)
    return false;
  std::wstring text(buffer);
  if (!operation(text) || text.size() > static_cast<size_t>(MaxPathLength))
    return false;
  CopyLimited(buffer, PathBufferSize, text);
  return true;
}

template <class Fn>
bool OnCString(CString& string, Fn operation) {
  std::wstring text(string.GetString(), static_cast<size_t>(string.GetLength()));
  if (!operation(text))
    return false;
  string = CString(text.c_str(), static_cast<int>(text.size()));
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// CFileNames

CFileNames::CFileNames()
    : m_path{}, m_drive{}, m_directory{}, m_base{}, m_extension{}, m_fragsValid(true),
      m_pathValid(true) {}

CFileNames::CFileNames(const wchar_t* path) : CFileNames() { this->path(path); }

CFileNames::CFileNames(const wchar_t* drive, const wchar_t* directory, const wchar_t* base,
                       const wchar_t* extension)
    : CFileNames() {
  path(drive, directory, base, extension);
}

void CFileNames::path(const wchar_t* path) {
  CopyLimited(m_path, 261, path);
  m_pathValid = true;
  m_fragsValid = false;
  dofrags();
}

// The parts are taken as given; reading a part later normalises them by one
// split of the joined path.
const wchar_t* CFileNames::path(const wchar_t* drive, const wchar_t* directory,
                                const wchar_t* base, const wchar_t* extension) {
  CopyLimited(m_drive, 4, drive);
  CopyLimited(m_directory, 257, directory);
  CopyLimited(m_base, 257, base);
  CopyLimited(m_extension, 257, extension);
  invalidate();
  dopath();
  return m_path;
}

const wchar_t* CFileNames::path() const {
  dopath();
  return m_path;
}

void CFileNames::drive(const wchar_t* drive) {
  CopyLimited(m_drive, 4, drive);
  invalidate();
}

const wchar_t* CFileNames::drive() const {
  dofrags();
  return m_drive;
}

void CFileNames::directory(const wchar_t* directory) {
  CopyLimited(m_directory, 257, directory);
  invalidate();
}

const wchar_t* CFileNames::directory() const {
  dofrags();
  return m_directory;
}

void CFileNames::base(const wchar_t* base) {
  CopyLimited(m_base, 257, base);
  invalidate();
}

const wchar_t* CFileNames::base() const {
  dofrags();
  return m_base;
}

void CFileNames::extension(const wchar_t* extension) {
  CopyLimited(m_extension, 257, extension);
  invalidate();
}

const wchar_t* CFileNames::extension() const {
  dofrags();
  return m_extension;
}

void CFileNames::dofrags() const {
  if (m_fragsValid)
    return;
  dopath();
  const PathParts parts = Split(m_path);
  CopyLimited(m_drive, 4, parts.drive);
  CopyLimited(m_directory, 257, parts.directory);
  CopyLimited(m_base, 257, parts.base);
  CopyLimited(m_extension, 257, parts.extension);
  m_fragsValid = true;
}

void CFileNames::dopath() const {
  if (m_pathValid)
    return;
  CopyLimited(m_path, 261, Join(m_drive, m_directory, m_base, m_extension));
  m_pathValid = true;
}

void CFileNames::invalidate() {
  invalidateFrags();
  invalidatePath();
}

// ---------------------------------------------------------------------------
// Queries

bool isAbsolutePath(const wchar_t* path) {
  if (Length(path) <= 2)
    return false;
  if (IsAsciiLetter(path[0]) && path[1] == L':' && IsSep(path[2]))
    return true;
  return path[0] == L'\\' && IsSep(path[1]);
}

bool isNetworkPath(const wchar_t* path) {
  return Length(path) > 3 && path[0] == L'\\' && path[1] == L'\\';
}

// Compared over the name's own length, so the beginnings of device names
// (even an empty name) count as reserved too.
bool isReservedFilename(const wchar_t* name) {
  const wchar_t* text = name ? name : L"";
  const wchar_t* dot = wcschr(text, L'.');
  const size_t length = dot ? static_cast<size_t>(dot - text) : wcslen(text);
  for (const wchar_t* reserved : ReservedNames) {
    if (length <= wcslen(reserved) && _wcsnicmp(text, reserved, length) == 0)
      return true;
  }
  return false;
}

bool isContent(const wchar_t* folder, const wchar_t* path) {
  if (!folder || !*folder || !path || !*path)
    return false;
  wchar_t fullFolder[PathBufferSize];
  wchar_t fullPath[PathBufferSize];
  const DWORD folderLength = GetFullPathNameW(folder, PathBufferSize, fullFolder, nullptr);
  const DWORD pathLength = GetFullPathNameW(path, PathBufferSize, fullPath, nullptr);
  if (folderLength == 0 || folderLength >= PathBufferSize || pathLength == 0 ||
      pathLength >= PathBufferSize)
    return false;
  std::wstring f = Normalized(fullFolder);
  const std::wstring p = Normalized(fullPath);
  if (!f.empty() && f.back() == L'\\')
    f.pop_back();
  return p.size() >= f.size() && p.compare(0, f.size(), f) == 0 &&
         (p.size() == f.size() || p[f.size()] == L'\\');
}

bool equivalentFileNames(const wchar_t* a, const wchar_t* b) {
  const size_t length = Length(a);
  if (length != Length(b))
    return false;
  for (size_t i = 0; i < length; ++i) {
    if (!(IsSep(a[i]) && IsSep(b[i])) && Upper(a[i]) != Upper(b[i]))
      return false;
  }
  return true;
}

int getPathDepth(const wchar_t* path) {
  if (!path)
    return 0;
  int separators = 0;
  for (const wchar_t* p = path; *p; ++p)
    if (IsSep(*p))
      ++separators;
  return isAbsolutePath(path) ? separators - 1 : separators;
}

const wchar_t* getCommonRootDir(const wchar_t* a, const wchar_t* b) {
  thread_local wchar_t root[PathBufferSize];
  CopyLimited(root, PathBufferSize, a ? a : L"", CommonRootLength(a, b, true));
  return root;
}

CString getCommonRootDir(const CString& a, const CString& b) {
  return a.Left(static_cast<int>(CommonRootLength(a, b, false)));
}

// ---------------------------------------------------------------------------
// In-place edits

bool ensureLimitedPath(CString& path) {
  if (path.IsEmpty())
    return false;
  if (!IsSep(path[path.GetLength() - 1]))
    path += L'\\';
  return true;
}

// A buffer already holding 259 characters has no room for the separator.
bool ensureLimitedPath(wchar_t* path) {
  const size_t length = Length(path);
  if (length == 0)
    return false;
  if (IsSep(path[length - 1]))
    return true;
  if (length >= static_cast<size_t>(MaxPathLength))
    return false;
  path[length] = L'\\';
  path[length + 1] = 0;
  return true;
}

bool oneDirUp(CString& path) { return OnCString(path, OneDirUp); }

bool oneDirUp(wchar_t* path) { return OnBuffer(path, OneDirUp); }

void normalizeFileName(CString& path) {
  path.MakeUpper();
  path.Replace(L'/', L'\\');
}

void normalizeFileName(wchar_t* path) {
  const size_t length = Length(path);
  if (length == 0)
    return;
  CharUpperBuffW(path, static_cast<DWORD>(length));
  std::replace(path, path + length, L'/', L'\\');
}

bool sanitizeFileName(CString& name) {
  const int length = name.GetLength();
  const bool changed = SanitizeName(name.GetBuffer());
  name.ReleaseBuffer(length);
  return changed;
}

bool sanitizeFileName(wchar_t* name) { return SanitizeName(name); }

// Whether the path is absolute is judged with / already counting as \.
bool sanitizeFilePath(CString& path) {
  const int length = path.GetLength();
  const bool changed = SanitizePath(path.GetBuffer(), isAbsolutePath(path));
  path.ReleaseBuffer(length);
  return changed;
}

bool sanitizeFilePath(wchar_t* path) { return SanitizePath(path, isAbsolutePath(path)); }

// ---------------------------------------------------------------------------
// Parts of a path

CString stripFileName(const wchar_t* path, int flags) {
  const std::wstring result = Strip(path, flags);
  return CString(result.c_str(), static_cast<int>(result.size()));
}

CString stripFileName(const CString& path, int flags) {
  return stripFileName(path.GetString(), flags);
}

CString stripFileName(const CFileNames& names, int flags) {
  CString result;
  if (flags & 1)
    result += names.drive();
  if (flags & 2)
    result += names.directory();
  if (flags & 4)
    result += names.base();
  if (flags & 8)
    result += names.extension();
  return result;
}

std::wstring stripFileName(const std::wstring& path, int flags) {
  return Strip(path.c_str(), flags);
}

CString getFileName(const wchar_t* path) { return stripFileName(path, 12); }
CString getFileName(const CString& path) { return stripFileName(path, 12); }
std::wstring getFileName(const std::wstring& path) { return stripFileName(path, 12); }
CString getFilePath(const wchar_t* path) { return stripFileName(path, 3); }
CString getFilePath(const CString& path) { return stripFileName(path, 3); }
std::wstring getFilePath(const std::wstring& path) { return stripFileName(path, 3); }
CString stripFileExt(const wchar_t* path) { return stripFileName(path, 7); }
CString stripFileExt(const CString& path) { return stripFileName(path, 7); }
std::wstring stripFileExt(const std::wstring& path) { return stripFileName(path, 7); }

CString buildPattern(const wchar_t* name) {
  CString pattern(name);
  for (int i = 0; i < pattern.GetLength(); ++i)
    if (pattern[i] != L'.')
      pattern.SetAt(i, L'?');
  return pattern;
}

// ---------------------------------------------------------------------------
// Absolute and relative paths

bool makePathAbsolute(CString& path, const wchar_t* baseFolder) {
  if (path.GetLength() > MaxPathLength)
    return false;
  return OnCString(path, [baseFolder](std::wstring& text) { return MakeAbsolute(text, baseFolder); });
}

bool makePathAbsolute(wchar_t* path, const wchar_t* baseFolder) {
  return OnBuffer(path, [baseFolder](std::wstring& text) { return MakeAbsolute(text, baseFolder); });
}

bool makePathRelative(CString& path, const wchar_t* baseFolder) {
  return OnCString(path, [baseFolder](std::wstring& text) { return MakeRelative(text, baseFolder); });
}

bool makePathRelative(wchar_t* path, const wchar_t* baseFolder) {
  return OnBuffer(path, [baseFolder](std::wstring& text) { return MakeRelative(text, baseFolder); });
}

// The setting holds rules "X:Y" separated by ";": drive X becomes Y, and "*"
// stands for every drive without a rule of its own. One malformed or
// repeated rule makes the whole setting void. Only paths with a drive letter
// are redirected; UNC and relative paths never are.
bool substitutePath(CString& path) {
  if (path.GetLength() <= 2 || isNetworkPath(path) || !isAbsolutePath(path) || path[1] != L':')
    return false;
  CWinApp* app = AfxGetApp();
  if (!app)
    return false;
  const CString setting = app->GetProfileString(L"ApplicationSettings", L"PathSubstitution", L"");
  if (setting.IsEmpty())
    return false;

  wchar_t rules[27] = {};  // A..Z, then "*"
  int start = 0;
  while (start <= setting.GetLength()) {
    int end = setting.Find(L';', start);
    if (end < 0)
      end = setting.GetLength();
    const CString rule = setting.Mid(start, end - start);
    start = end + 1;
    if (rule.IsEmpty())
      continue;
    if (rule.GetLength() != 3 || rule[1] != L':')
      return false;
    const wchar_t source = AsciiUpper(rule[0]);
    const wchar_t target = AsciiUpper(rule[2]);
    if (!(IsAsciiLetter(source) || source == L'*') || !IsAsciiLetter(target))
      return false;
    wchar_t& slot = rules[source == L'*' ? 26 : source - L'A'];
    if (slot)
      return false;
    slot = target;
  }

  const wchar_t drive = AsciiUpper(path[0]);
  wchar_t target = rules[drive - L'A'];
  if (!target) {
    if (!rules[26] || rules[26] == drive)
      return false;
    target = rules[26];
  }
  path.SetAt(0, target);
  return true;
}

namespace detail {

bool SanitizeRelativePath(wchar_t* path) { return SanitizePath(path, false); }

bool MatchesNamePattern(const wchar_t* name, const wchar_t* pattern) {
  if (!name || !pattern)
    return false;
  if (MatchWildcards(name, pattern))
    return true;
  if (wcschr(name, L'.'))
    return false;
  const std::wstring dotted = std::wstring(name) + L'.';
  return MatchWildcards(dotted.c_str(), pattern);
}

}  // namespace detail

}  // namespace FileIO
