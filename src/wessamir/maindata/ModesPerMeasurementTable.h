// Which modes (test steps) each measurement ran and with which result, so
// that queries can offer the modes in use and select by mode without
// reading protocol values. Older databases lack the result column; an owner
// that is allowed to (the collector) adds it.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/maindata/ArchiveDataTable.h"
#include "wessamir/protocol/ProtocolTable.h"
#include "wessamir/tables/IdNamePair.h"
#include "wessamir/tables/IdStringTable.h"

#include <map>

class WESSAMIR_API CModesPerMeasurementTable : public CDatabaseTableAccessor {
public:
  explicit CModesPerMeasurementTable(const CDatabaseConnectionData& settings);
  ~CModesPerMeasurementTable() override;

  // The current row, with its result when the table has that column
  // (collected while a batch scope of this table is open).
  void AddNewRow() override;

  // True once the table's columns could be counted; adds the result column
  // first when that is allowed and it is missing. A failure to connect or
  // count answers false and is tried again next time.
  bool UpgradeTable();
  void AllowAddingColumns(bool allowed) { m_addingColumnsAllowed = allowed; }
  bool HasResultColumn() const { return m_hasResultColumn; }

  // One row per mode of the map (mode id → result code) that the
  // measurement has no row of yet; code 2 writes none.
  void AddNewRows(long ident, const std::map<int, int>& modeResults);
  // The modes of the measurement's protocol values and archive parts, each
  // added once with result 0 and put into the emptied map with 0.
  void CollectModes(long ident, std::map<int, int>& modes);
  bool ModeRowExists(long ident, int mode);
  // Appends the modes that occur in the table.
  void GetDistinctMemberValues(CIdNamePairList& list, bool withWildcard);

  // The stored result of a mode-to-result map's code; -1: no row.
  static int StoredResult(int code);

private:
  void AddModeRow(long ident, int mode, int result);

  CIdTextTable m_modes;
  CDatabaseColumnLong m_fkIdent;
  CDatabaseColumnLong m_fkMode;
  CDatabaseColumnLong m_fkResultId;
  CArchiveDataTable m_archiveData;
  CProtocolTable m_protocol;
  CDatabaseColumnList m_withResult;
  CDatabaseColumnList m_withoutResult;
  bool m_columnsCounted = false;
  bool m_addingColumnsAllowed = false;
  bool m_hasResultColumn = false;
};
