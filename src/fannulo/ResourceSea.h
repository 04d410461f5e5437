// One sea: the entries of a ".sea" file (or of one section of a file, or of no
// file at all) held in memory in file order and found by identifier. Reads
// with every problem reported and goes on, merges and reloads without losing
// unsaved changes, writes back safely, and offers typed lookups by identifier.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "fannulo/SeaLookup.h"

class CUnicodeFile;
class CResSeaTableInterface;
class CResourceEntry;
class CResValueReservoir;
class CSeaIndex;

class FANNULO_API CResourceSea {
public:
  explicit CResourceSea(unsigned hashSize = 4001);
  ~CResourceSea();
  CResourceSea(const CResourceSea&) = delete;
  CResourceSea& operator=(const CResourceSea&) = delete;

  const CString& SeaName() const { return m_seaName; }
  void SetSeaName(const wchar_t* name) { m_seaName = name ? name : L""; }
  bool IsFilebased() const { return m_fileBased; }
  const CString& Filename() const { return m_filename; }
  // The next write keeps only entries that were read by someone and are
  // free of syntax errors; every write clears the filter again.
  bool MitSedimentfilter() const { return m_sediment; }
  void MitSedimentfilter(bool on) { m_sediment = on; }
  bool IsFileSection() const { return m_fileSection; }
  void SetFileSection(bool section) { m_fileSection = section; }
  // UTF-8 with mark (the default) or code page 1252 without mark.
  bool IsUnicodeFile() const { return m_unicode; }
  void SaveAsUnicode(bool unicode) { m_unicode = unicode; }
  bool IsReadOnly() const { return m_readOnly; }

  // Opening and reading.
  bool Create(const wchar_t* path, bool readOnly = false);
  bool Create(CUnicodeFile* file, bool readOnly = false);
  bool Create();
  bool OpenFileBase(const wchar_t* path, bool createIfMissing);
  bool ChangeFileBase(const wchar_t* path, bool writeBackFirst);
  bool MergeFile(const wchar_t* path, bool overwrite);
  void MergeContent(const CResourceSea* other);
  CResourceSea& operator+=(const CResourceSea& other);
  void SynchContent(const CResourceSea* other);
  bool ReloadFileBase(bool full);
  bool ReadFromTable(CResSeaTableInterface* table, bool merge = false);
  bool SaveToTable(CResSeaTableInterface* table);

  // Writing back: into a new file beside the old one, which is replaced only
  // when the whole sea was written. A failure is reported and returns false.
  bool UpdateIfPossible();
  bool UpdateFile();
  bool SaveAs(const wchar_t* path);

  // Entries.
  CResourceEntry* CreateEntry(const wchar_t* identifier, int flags = 0);
  CResourceEntry* FindEntry(const wchar_t* identifier);
  const CResourceEntry* FindEntry(const wchar_t* identifier) const;
  bool HasEntry(const wchar_t* identifier) const;
  bool IsListEntry(const wchar_t* identifier) const;
  int GetLine(const wchar_t* identifier, CString& text);
  CResourceEntry* SetLine(const wchar_t* identifier, const wchar_t* valueText);
  bool AddListLine(const wchar_t* identifier, const wchar_t* lineText);
  void AppendCommentLine(const wchar_t* text);
  bool Touch(const wchar_t* identifier);
  int Delete(const wchar_t* identifier);
  void PurgeDataBase();
  // Named entries in file order.
  POSITION GetEntriesStartPosition() const;
  CResourceEntry* GetNextEntry(CString& identifier, POSITION& position);
  const CResourceEntry* GetNextEntry(CString& identifier, POSITION& position) const;
  std::size_t NrEntries() const;
  std::size_t NrLines() const { return m_order.size(); }
  bool IsEmpty() const { return NrEntries() == 0; }
  bool Modified() const;
  void ResetModified();
  bool Orphans() const;
  void PrintEntries();
  bool SelfTest();

  // Lookups by identifier and value index: the caller's value is the default
  // when reading and the source when writing.
  lookup::result LookupBool(lookup::mode mode, const wchar_t* identifier, bool& value, std::size_t index = 0);
  lookup::result LookupInt(lookup::mode mode, const wchar_t* identifier, int& value, std::size_t index = 0);
  lookup::result LookupInt(lookup::mode mode, const wchar_t* identifier, unsigned int& value, std::size_t index = 0);
  lookup::result LookupInt(lookup::mode mode, const wchar_t* identifier, char& value, std::size_t index = 0);
  lookup::result LookupInt(lookup::mode mode, const wchar_t* identifier, unsigned char& value, std::size_t index = 0);
  lookup::result LookupInt(lookup::mode mode, const wchar_t* identifier, long& value, std::size_t index = 0);
  lookup::result LookupInt(lookup::mode mode, const wchar_t* identifier, unsigned long& value, std::size_t index = 0);
  lookup::result LookupInt(lookup::mode mode, const wchar_t* identifier, std::int64_t& value, std::size_t index = 0);
  lookup::result LookupInt(lookup::mode mode, const wchar_t* identifier, std::uint64_t& value, std::size_t index = 0);
  lookup::result LookupFloat(lookup::mode mode, const wchar_t* identifier, float& value, std::size_t index = 0);
  lookup::result LookupDouble(lookup::mode mode, const wchar_t* identifier, double& value, std::size_t index = 0);
  lookup::result LookupHex(lookup::mode mode, const wchar_t* identifier, std::int64_t& value, std::size_t index = 0);
  lookup::result LookupRgbColor(lookup::mode mode, const wchar_t* identifier, COLORREF& value, std::size_t index = 0);
  lookup::result LookupString(lookup::mode mode, const wchar_t* identifier, CString& value, std::size_t index = 0);
  // The buffer holds size characters; a longer text is cut to fit.
  lookup::result LookupText(lookup::mode mode, const wchar_t* identifier, wchar_t* buffer, std::size_t size,
                            std::size_t index = 0);
  // The path is stored relative to the base folder and given back absolute.
  lookup::result LookupFilename(lookup::mode mode, const wchar_t* identifier, CString& path,
                                const wchar_t* baseFolder, std::size_t index = 0);
  // The whole entry as the collection; count is the number of values to
  // write, and after reading the number read.
  lookup::result LookupIntVector(lookup::mode mode, const wchar_t* identifier, int* values, std::size_t& count);
  lookup::result LookupIntSet(lookup::mode mode, const wchar_t* identifier, std::set<int>& values);
  lookup::result LookupIntMap(lookup::mode mode, const wchar_t* identifier, std::map<int, int>& values);
  lookup::result LookupIntMap(lookup::mode mode, const wchar_t* identifier, std::map<int, unsigned>& values);

  // Reading only; an entry is never created.
  bool LookupGetBool(const wchar_t* identifier, std::size_t index, bool defaultValue);
  int LookupGetInt(const wchar_t* identifier, std::size_t index, int defaultValue);
  float LookupGetFloat(const wchar_t* identifier, std::size_t index, float defaultValue);
  double LookupGetDouble(const wchar_t* identifier, std::size_t index, double defaultValue);
  std::int64_t LookupGetHex(const wchar_t* identifier, std::size_t index, std::int64_t defaultValue);
  COLORREF LookupGetRgbColor(const wchar_t* identifier, std::size_t index, COLORREF defaultValue);
  CString LookupGetString(const wchar_t* identifier, std::size_t index, const CString& defaultValue);
  CString LookupGetFilename(const wchar_t* identifier, const wchar_t* baseFolder, std::size_t index,
                            const CString& defaultValue);

  // Writing only; the entry is created when missing.
  lookup::result LookupSetBool(const wchar_t* identifier, bool value, std::size_t index = 0);
  lookup::result LookupSetInt(const wchar_t* identifier, int value, std::size_t index = 0);
  lookup::result LookupSetFloat(const wchar_t* identifier, float value, std::size_t index = 0);
  lookup::result LookupSetDouble(const wchar_t* identifier, double value, std::size_t index = 0);
  lookup::result LookupSetHex(const wchar_t* identifier, std::int64_t value, std::size_t index = 0);
  lookup::result LookupSetRgbColor(const wchar_t* identifier, COLORREF value, std::size_t index = 0);
  lookup::result LookupSetString(const wchar_t* identifier, const CString& value, std::size_t index = 0);
  lookup::result LookupSetFilename(const wchar_t* identifier, const CString& path, const wchar_t* baseFolder,
                                   std::size_t index = 0);

protected:
  lookup::result LookupEntry(CResourceEntry*& entry, lookup::mode mode, const wchar_t* identifier, int flags = 0);
  const CResourceEntry* GetEntry(const wchar_t* identifier) const;
  void DeleteSeaLine(CResourceEntry* entry);
  bool SeeInhaltEinlesen(CUnicodeFile& file, bool merge, bool synchronise);
  bool SeeInhaltSpeichern();

private:
  template <class T, class Read, class Write>
  lookup::result LookupValue(lookup::mode mode, const wchar_t* identifier, T& value, Read read, Write write);
  CResourceEntry* NewEntry();
  void Append(CResourceEntry* entry, bool indexed);
  void TakeContent(CResourceEntry* target, const CResourceEntry& source);
  void TransferContent(const CResourceSea* other, bool addMissing);
  bool ReadFile(const wchar_t* path, bool merge, bool synchronise, const wchar_t* failureFormat);
  bool WriteSection(CUnicodeFile& out);

  CString m_seaName;
  bool m_fileBased = false;
  CString m_filename;
  bool m_sediment = false;
  bool m_fileSection = false;
  bool m_unicode = true;
  bool m_readOnly = false;
  std::vector<CResourceEntry*> m_order;
  std::unique_ptr<CSeaIndex> m_index;
  std::unique_ptr<CResValueReservoir> m_pool;
};
