// The archive record of a measurement and the search for its file. The
// asking for a folder and the search-path dialog are in
// ResultDbArchiveFileServiceUi.cpp.
#include "ambrosk/services/ResultDbArchiveFileService.h"

#include "ambrosk/connection/WunekDbConnection.h"

#include <elsket/FileOperations.h>
#include <elsket/FilePaths.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>

#include <algorithm>
#include <cwchar>

namespace {

// A 32-bit column of the current row; false for NULL or a value that does
// not convert.
bool ArchiveIntColumn(const CWunekDbCommand& command, DBORDINAL ordinal, std::int32_t& value) {
  DBSTATUS status = DBSTATUS_S_OK;
  if (!command.GetStatus(ordinal, &status) || status == DBSTATUS_S_ISNULL)
    return false;
  return command.GetValue(ordinal, &value);
}

// A text column of the current row, bounded by its length; empty for NULL
// or a column of another type.
CString ArchiveTextColumn(const CWunekDbCommand& command, DBORDINAL ordinal) {
  DBSTATUS status = DBSTATUS_S_OK;
  DBTYPE type = DBTYPE_EMPTY;
  DBLENGTH length = 0;
  if (!command.GetStatus(ordinal, &status) || status == DBSTATUS_S_ISNULL || !command.GetColumnType(ordinal, &type) ||
      (type & ~DBTYPE_BYREF) != DBTYPE_WSTR || !command.GetLength(ordinal, &length))
    return CString();
  const void* value = command.GetValue(ordinal);
  if (!value)
    return CString();
  const wchar_t* text =
      (type & DBTYPE_BYREF) ? *static_cast<const wchar_t* const*>(value) : static_cast<const wchar_t*>(value);
  if (!text)
    return CString();
  std::size_t chars = static_cast<std::size_t>(length / sizeof(wchar_t));
  // A truncated in-place text reports its whole length: never read past the
  // binding's buffer.
  if (!(type & DBTYPE_BYREF) && ordinal <= command.Bindings().size())
    chars = std::min<std::size_t>(chars, command.Bindings()[ordinal - 1].cbMaxLen / sizeof(wchar_t));
  return CString(text, static_cast<int>(wcsnlen(text, chars)));
}

}  // namespace

CResultDbArchiveFileService::CResultDbArchiveFileService() = default;

CResultDbArchiveFileService::~CResultDbArchiveFileService() = default;

bool CResultDbArchiveFileService::GetArchiveInfo(CWunekDbConnection* connection, int ident, int keyId) {
  m_archivId = -1;
  m_startImFile = 0;
  m_archivName[0] = 0;
  m_storeModuleId = -1;
  if (!connection || !connection->StartSession())
    return false;

  wchar_t sql[500];
  if (keyId < 0)
    _snwprintf(sql, 500,
               L"SELECT [FkIdent], [FkStoreModule], [FkPalvorn], [FkFilename], [Offset]\tFROM [dbo].[ArchiveData]"
               L" WHERE [FkStoreModule] = 0 AND [FkIdent] = %d",
               ident);
  else
    _snwprintf(sql, 500,
               L"SELECT [FkIdent], [FkStoreModule], [FkPalvorn], [FkFilename], [Offset]\tFROM [dbo].[ArchiveData]"
               L" WHERE [FkPalvorn] = %d AND [FkIdent] = %d",
               keyId, ident);
  sql[499] = 0;

  CWunekDbCommand record;
  // SelectCommand prints the provider's errors of a failed statement itself;
  // an empty result is reported here.
  if (!connection->SelectCommand(record, sql, false)) {
    if (record.GetColumnCount() > 0)
      CWunekDbConnection::PrintLastError(sql);
    record.Close();
    connection->EndSession();  // SelectCommand's own start
    connection->EndSession();
    return false;
  }
  std::int32_t fileId = -1, offset = 0, storeModule = -1;
  ArchiveIntColumn(record, 4, fileId);
  ArchiveIntColumn(record, 5, offset);
  ArchiveIntColumn(record, 2, storeModule);
  record.Close();
  connection->EndSession();
  m_archivId = fileId;
  // The offset is stored in 32 bits: zero extension keeps archives up to
  // 4 GiB readable at the right place (sign extension would not).
  m_startImFile = static_cast<std::uint32_t>(offset);
  m_storeModuleId = storeModule;

  _snwprintf(sql, 500, L"SELECT [Name] FROM dbo.Files WHERE Id = %d", m_archivId);
  sql[499] = 0;
  CWunekDbCommand file;
  bool found = false;
  if (connection->SelectCommand(file, sql, false)) {
    connection->EndSession();
    const CString name = ArchiveTextColumn(file, 1);
    wcsncpy(m_archivName, name.Left(kMaxName).GetString(), kMaxName);
    m_archivName[kMaxName] = 0;
    found = true;
  } else {
    if (file.GetColumnCount() > 0)
      CWunekDbConnection::PrintLastError(sql);
    connection->EndSession();
  }
  file.Close();
  connection->EndSession();
  return found;
}

bool CResultDbArchiveFileService::ArchivPfadBilden(CString& out, const wchar_t* name) {
  const wchar_t* wanted = name && *name ? name : m_archivName;
  if (m_suchpfade.IsEmpty() || !*wanted)
    return false;
  for (POSITION pos = m_suchpfade.GetHeadPosition(); pos;) {
    // Joined as they stand and cut to the path limit, never overrun; a cut
    // path is simply not found.
    CString joined = m_suchpfade.GetNext(pos) + wanted;
    if (joined.GetLength() > kMaxName)
      joined = joined.Left(kMaxName);
    if (FileIO::FileExists(joined)) {
      out = joined;
      return true;
    }
  }
  return false;
}

void CResultDbArchiveFileService::ArchivSuchpfadHinzunehmen(const CString& folder) {
  CString text = folder;
  FileIO::ensureLimitedPath(text);
  if (m_suchpfade.Find(text))
    return;
  m_suchpfade.AddTail(text);
  m_modified = true;
}

std::int64_t CResultDbArchiveFileService::ArchivSuchpfadeLookup(CResourceList& list, int direction) {
  if (direction == 2) {
    list.RemoveAll();
    for (POSITION pos = m_suchpfade.GetHeadPosition(); pos;) {
      const CString& folder = m_suchpfade.GetNext(pos);
      if (CResourceEntry* line = list.AddLineTail())
        line->SetText(folder, 0);
    }
  } else {
    m_suchpfade.RemoveAll();
    for (bool valid = list.GotoHead(); valid && list.IsValid(); valid = list.GotoNext()) {
      if (CResourceEntry* line = list.GetCurrentLine())
        m_suchpfade.AddTail(line->GetString(0));
    }
  }
  m_modified = false;
  return static_cast<std::int64_t>(m_suchpfade.GetCount());
}
