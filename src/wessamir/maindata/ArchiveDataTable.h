// Where a measurement's data lie in its archive: one "ArchiveData" row for
// the whole measurement (archive file and main-chunk offset) and one row per
// channel-key store that holds data (store module, channel key, offset of
// its chunk). These rows are how a query result finds the archive and the
// place in it again, so a wrong offset loads another place of the archive.
//
// "Offset" holds 32 bits. A stored value is the position's low 32 bits and
// becomes a file position again widened as unsigned, so positions up to
// 2^32 - 1 come back; a writer refuses anything larger.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/tables/IdStringTable.h"
#include "wessamir/tables/PalvornIndexTable.h"

#include <varnholt/format/Palvorn.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CModule;
class CStoreModule;
class CTemporaryTable;

using CPalvornMFCList = std::vector<CPalvornMFC>;

class WESSAMIR_API CArchiveDataTable : public CDatabaseTableAccessor {
public:
  // What the rows of one archive share.
  struct CNameIdentOffsets {
    CString archive;
    long ident = 0;
    std::uint64_t mainChunkOffset = 0;  // of the measurement in the archive file
    std::uint64_t rootStart = 0;        // as the store tree recorded it
  };

  // The distinct non-empty modes of one measurement's parts.
  class WESSAMIR_API CModeReader_Obj {
  public:
    ~CModeReader_Obj();
    CModeReader_Obj(const CModeReader_Obj&) = delete;
    CModeReader_Obj& operator=(const CModeReader_Obj&) = delete;

    const CString& Mode() const { return m_mode.m_value; }
    bool Empty() const { return !m_reader || m_reader->Empty(); }
    bool MoveNext() { return m_reader && m_reader->MoveNext(); }
    long Rows() const { return m_reader ? m_reader->Rows() : 0; }

  private:
    friend class CArchiveDataTable;
    CModeReader_Obj();

    CDatabaseReader m_reader;
    CDatabaseColumnString m_mode;
  };

  // The file position a stored "Offset" stands for.
  static std::uint64_t FilePosition(long storedOffset) {
    return static_cast<std::uint32_t>(storedOffset);
  }

  explicit CArchiveDataTable(const CDatabaseConnectionData& settings);
  ~CArchiveDataTable() override;

  // The five columns' current values (collected while a batch scope of
  // this table is open).
  void AddNewRow() override;
  // One part row; nothing is inserted when an id cannot be obtained. An
  // offset of 2^32 or more is refused with CDatabaseAccessorException.
  void AddNewRow(long ident, const CString& storeModule, const CPalvornMFC& key, const CString& archive,
                 std::uint64_t offset);
  // The row of the whole measurement (store module and key 0).
  void AddNewRow(long ident, const CString& archive, std::uint64_t offset);

  // The name's id, added when missing; -1 when that fails.
  int AddStoreModule(const CString& name);
  bool HasStoreModule(const CString& name);

  // Records the measurement and every channel-key store of its tree that
  // received data, in one transaction: all rows or none.
  void ArchivVerzeigern(CStoreModule* root, const CString& archive, long ident, std::uint64_t mainChunkOffset,
                        std::uint64_t rootStart, bool replace);
  void DeleteRows(long ident);

  // False, the pair unchanged, when the part is not recorded.
  bool GetArchiveAndOffset(std::pair<CString, std::uint64_t>& archiveAndOffset, long ident, const CPalvornMFC& key,
                           const CString& storeModule);
  std::shared_ptr<CModeReader_Obj> GetModeReader(long ident);
  // The channel-key index the part rows refer to.
  CPalvornIndexTable& PalvornIndex() { return m_palvorns; }
  // Appends the keys of the measurement's rows; the size of the list, or 0
  // with the list emptied when one index has no key.
  int GetPalvornList(CPalvornMFCList& list, long ident);

private:
  void ArchivTeilReferenzieren(const CNameIdentOffsets& data, CModule* module);
  void DeleteInnerRows(long ident);
  void SetOffset(std::uint64_t offset);

  CDatabaseColumnLong m_fkIdent;
  CDatabaseColumnLong m_fkStoreModule;
  CDatabaseColumnLong m_fkPalvorn;
  CDatabaseColumnLong m_fkFilename;
  CDatabaseColumnLong m_offset;
  CIdNameTable m_files;
  CIdNameTable m_storeModules;
  CPalvornIndexTable m_palvorns;
  CDatabaseColumnList m_columns;
};

// The archive parts of every measurement of a temporary id table, one row
// at a time: callers step with Empty and MoveNext.
class WESSAMIR_API CMeasurementPartReader {
public:
  // Runs the query.
  CMeasurementPartReader(const CTemporaryTable& measurements, const CArchiveDataTable& archiveData);
  ~CMeasurementPartReader();
  CMeasurementPartReader(const CMeasurementPartReader&) = delete;
  CMeasurementPartReader& operator=(const CMeasurementPartReader&) = delete;

  CDatabaseReader& Reader() { return m_reader; }
  bool Empty() const { return !m_reader || m_reader->Empty(); }
  bool MoveNext() { return m_reader && m_reader->MoveNext(); }

  long Ident() const { return m_fkIdent.m_value; }
  // As stored; FilePosition gives the place in the archive.
  long Offset() const { return m_offset.m_value; }
  std::uint64_t FilePosition() const { return CArchiveDataTable::FilePosition(m_offset.m_value); }
  // Empty when the id has no name.
  CString StoreModule();
  // An empty key when the index is not found.
  CPalvornMFC Palvorn();

private:
  CDatabaseReader m_reader;
  CDatabaseColumnLong m_fkIdent;
  CDatabaseColumnLong m_offset;
  CDatabaseColumnLong m_fkStoreModule;
  CDatabaseColumnLong m_fkPalvorn;
  CPalvornIndexTable m_palvorns;
  CIdNameTable m_storeModules;
};
