#include "framework/RecentFileList.h"

#include <algorithm>

#include "framework/WinApp.h"

namespace {

// Paths are kept full, so that the same file named from two folders is one
// entry; GetFullPathName only computes, it does not touch the file.
CString FullPathOf(LPCWSTR path) {
  wchar_t buffer[MAX_PATH * 2];
  const DWORD length = ::GetFullPathNameW(path, static_cast<DWORD>(std::size(buffer)), buffer, nullptr);
  if (length == 0 || length >= std::size(buffer))
    return CString(path);
  return CString(buffer, static_cast<int>(length));
}

}  // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat,
                                 int nSize, int nMaxDispLen)
    : m_nStart(nStart),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nMaxDisplayLength(nMaxDispLen),
      m_arrNames(static_cast<size_t>(std::max(nSize, 0))) {}

void CRecentFileList::Add(LPCWSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName || m_arrNames.empty())
    return;
  const CString path = FullPathOf(lpszPathName);
  // The entry itself, or the last place, makes room by moving the ones
  // above it down by one.
  size_t found = m_arrNames.size() - 1;
  for (size_t i = 0; i < m_arrNames.size(); ++i) {
    if (m_arrNames[i].CompareNoCase(path) == 0) {
      found = i;
      break;
    }
  }
  for (size_t i = found; i > 0; --i)
    m_arrNames[i] = m_arrNames[i - 1];
  m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= GetSize())
    return;
  m_arrNames.erase(m_arrNames.begin() + nIndex);
  m_arrNames.emplace_back();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex) const {
  strName.Empty();
  if (nIndex < 0 || nIndex >= GetSize() || m_arrNames[static_cast<size_t>(nIndex)].IsEmpty())
    return FALSE;
  const CString& path = m_arrNames[static_cast<size_t>(nIndex)];
  strName = path.Mid(path.ReverseFind(L'\\') + 1);
  if (m_nMaxDisplayLength > 3 && strName.GetLength() > m_nMaxDisplayLength)
    strName = strName.Left(m_nMaxDisplayLength - 3) + L"...";
  return TRUE;
}

// Entries are numbered from 1; a free place reads empty. Entries listed
// twice in the profile (edited by hand) are read once.
void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  if (!app)
    return;
  std::vector<CString> read;
  for (int i = 0; i < GetSize(); ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    CString path = app->GetProfileString(m_strSectionName, entry);
    if (path.IsEmpty())
      continue;
    const bool listed = std::any_of(read.begin(), read.end(),
                                    [&](const CString& p) { return p.CompareNoCase(path) == 0; });
    if (!listed)
      read.push_back(path);
  }
  read.resize(m_arrNames.size());
  m_arrNames = std::move(read);
}

// Free places remove their entries, so that a shorter list leaves no old
// names behind.
void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app)
    return;
  for (int i = 0; i < GetSize(); ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    const CString& path = m_arrNames[static_cast<size_t>(i)];
    app->WriteProfileString(m_strSectionName, entry, path.IsEmpty() ? nullptr : static_cast<LPCWSTR>(path));
  }
}
