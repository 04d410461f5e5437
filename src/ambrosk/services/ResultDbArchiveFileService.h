// Where a measurement of the result database lies: its archive file, store
// module and start in the file (read from the database), the full path of
// the file found under the user's archive search folders, and those folders
// (kept in a sea list of the owner, edited in the search-path dialog).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class CWunekDbConnection;
class CResourceList;

class AMBROSK_API CResultDbArchiveFileService {
public:
  // Archive names and joined paths hold at most this many characters.
  static constexpr int kMaxName = 259;

  CResultDbArchiveFileService();
  ~CResultDbArchiveFileService();
  CResultDbArchiveFileService(const CResultDbArchiveFileService&) = delete;
  CResultDbArchiveFileService& operator=(const CResultDbArchiveFileService&) = delete;

  // The archive record of the ident: keyId < 0 the one of store module 0,
  // else the one of that channel key; then the file's name.
  bool GetArchiveInfo(CWunekDbConnection* connection, int ident, int keyId);
  int ArchivId() const { return m_archivId; }
  const wchar_t* ArchivName() const { return m_archivName; }
  std::uint64_t StartImFile() const { return m_startImFile; }
  int StoreModuleId() const { return m_storeModuleId; }

  // The first search folder under which the name (null or empty: the archive
  // name) exists; out is unchanged when there is none.
  bool ArchivPfadBilden(CString& out, const wchar_t* name);
  // As ArchivPfadBilden; when not found, asks the user for the folder.
  bool ArchivPfadNachfragen(CString& out, const wchar_t* name);
  void ArchivSuchpfadHinzunehmen(const CString& folder);
  CStringList& ArchivSuchpfade() { return m_suchpfade; }
  // direction 2 writes the folders into the list, anything else reads them.
  std::int64_t ArchivSuchpfadeLookup(CResourceList& list, int direction);
  // The search-path dialog on the folders; true after OK.
  bool ArchivSuchpfadeOrganisieren();
  bool IsModified() const { return m_modified; }

private:
  int m_archivId = -1;
  wchar_t m_archivName[kMaxName + 1] = {};
  std::uint64_t m_startImFile = 0;
  int m_storeModuleId = -1;
  bool m_modified = false;
  CStringList m_suchpfade;
};
