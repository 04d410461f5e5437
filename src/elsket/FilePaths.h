// Path arithmetic of the system: splitting and joining paths, absolute and
// relative paths against a project folder, cleaning typed names into valid
// file names and redirecting drive letters by the user's setting.
#pragma once

#include <framework/FrameworkCore.h>

#include <string>

namespace FileIO {

// Paths hold at most 259 characters; character buffers that receive a path
// have room for 260 (the terminator included).
constexpr int MaxPathLength = 259;
constexpr int PathBufferSize = 260;

// A path and its four parts (drive, folder, base name, extension), kept in
// step lazily: whichever side was changed last is joined or split when the
// other side is read.
class ELSKET_API CFileNames {
public:
  CFileNames();
  explicit CFileNames(const wchar_t* path);
  CFileNames(const wchar_t* drive, const wchar_t* directory, const wchar_t* base,
             const wchar_t* extension);

  void path(const wchar_t* path);
  const wchar_t* path(const wchar_t* drive, const wchar_t* directory, const wchar_t* base,
                      const wchar_t* extension);
  const wchar_t* path() const;

  void drive(const wchar_t* drive);
  const wchar_t* drive() const;
  void directory(const wchar_t* directory);
  const wchar_t* directory() const;
  void base(const wchar_t* base);
  const wchar_t* base() const;
  void extension(const wchar_t* extension);
  const wchar_t* extension() const;

private:
  void dofrags() const;
  void dopath() const;
  void invalidate();
  void invalidateFrags() { m_fragsValid = false; }
  void invalidatePath() { m_pathValid = false; }

  // Reading joins or splits, so the cache is mutable.
  mutable wchar_t m_path[261];
  mutable wchar_t m_drive[4];
  mutable wchar_t m_directory[257];
  mutable wchar_t m_base[257];
  mutable wchar_t m_extension[257];
  mutable bool m_fragsValid;
  mutable bool m_pathValid;
};

ELSKET_API bool isAbsolutePath(const wchar_t* path);
ELSKET_API bool isNetworkPath(const wchar_t* path);
ELSKET_API bool isReservedFilename(const wchar_t* name);
ELSKET_API bool isContent(const wchar_t* folder, const wchar_t* path);
ELSKET_API bool equivalentFileNames(const wchar_t* a, const wchar_t* b);
ELSKET_API int getPathDepth(const wchar_t* path);

// Longest common beginning cut back behind its last separator. The buffer
// form treats / and \ as equal and returns a buffer of the calling thread
// that stays valid until its next call; the CString form compares them as
// they are.
ELSKET_API const wchar_t* getCommonRootDir(const wchar_t* a, const wchar_t* b);
ELSKET_API CString getCommonRootDir(const CString& a, const CString& b);

// In-place forms: a CString, or a buffer with room for 260 characters.
ELSKET_API bool ensureLimitedPath(CString& path);
ELSKET_API bool ensureLimitedPath(wchar_t* path);
ELSKET_API bool oneDirUp(CString& path);
ELSKET_API bool oneDirUp(wchar_t* path);
ELSKET_API void normalizeFileName(CString& path);
ELSKET_API void normalizeFileName(wchar_t* path);
ELSKET_API bool sanitizeFileName(CString& name);
ELSKET_API bool sanitizeFileName(wchar_t* name);
ELSKET_API bool sanitizeFilePath(CString& path);
ELSKET_API bool sanitizeFilePath(wchar_t* path);

// The parts chosen by the flags (1 drive, 2 folder, 4 base name, 8 extension)
// joined in that order.
ELSKET_API CString stripFileName(const wchar_t* path, int flags);
ELSKET_API CString stripFileName(const CString& path, int flags);
ELSKET_API CString stripFileName(const CFileNames& names, int flags);
ELSKET_API std::wstring stripFileName(const std::wstring& path, int flags);
ELSKET_API CString getFileName(const wchar_t* path);
ELSKET_API CString getFileName(const CString& path);
ELSKET_API std::wstring getFileName(const std::wstring& path);
ELSKET_API CString getFilePath(const wchar_t* path);
ELSKET_API CString getFilePath(const CString& path);
ELSKET_API std::wstring getFilePath(const std::wstring& path);
ELSKET_API CString stripFileExt(const wchar_t* path);
ELSKET_API CString stripFileExt(const CString& path);
ELSKET_API std::wstring stripFileExt(const std::wstring& path);

ELSKET_API CString buildPattern(const wchar_t* name);

ELSKET_API bool makePathAbsolute(CString& path, const wchar_t* baseFolder);
ELSKET_API bool makePathAbsolute(wchar_t* path, const wchar_t* baseFolder);
ELSKET_API bool makePathRelative(CString& path, const wchar_t* baseFolder);
ELSKET_API bool makePathRelative(wchar_t* path, const wchar_t* baseFolder);

// Drive letters redirected by the profile value "PathSubstitution" of the
// section "ApplicationSettings".
ELSKET_API bool substitutePath(CString& path);

}  // namespace FileIO
