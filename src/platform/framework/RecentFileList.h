// CRecentFileList: the program's most recently used files, newest first,
// kept in a section of the application's profile as "<entry format>" values
// (File1, File2 ...). Choosing an entry sends the command nStart + index.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/CString.h"

// Commands of the recent-file entries (the first and the last of sixteen).
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE16 0xE11F

class FRAMEWORK_API CRecentFileList {
public:
  CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize,
                  int nMaxDispLen = 0);
  virtual ~CRecentFileList() = default;

  // The number of places (entries beyond the files listed are empty).
  int GetSize() const { return static_cast<int>(m_arrNames.size()); }
  // The entry's full path; empty for a free place.
  CString& operator[](int nIndex) { return m_arrNames[static_cast<size_t>(nIndex)]; }
  const CString& operator[](int nIndex) const { return m_arrNames[static_cast<size_t>(nIndex)]; }

  // Puts the path (made full) at the top; the same path further down (in
  // any case) moves up, and the oldest entry falls out when all places are
  // taken.
  virtual void Add(LPCWSTR lpszPathName);
  virtual void Remove(int nIndex);
  // The file name alone for display (nothing for a free place).
  virtual BOOL GetDisplayName(CString& strName, int nIndex) const;

  // Through the application's profile.
  virtual void ReadList();
  virtual void WriteList();

  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;
  int m_nMaxDisplayLength;

private:
  std::vector<CString> m_arrNames;
};
