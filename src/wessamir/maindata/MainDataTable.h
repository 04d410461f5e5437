// The read side of "MainData", one row per measurement: the column objects
// through which every query names the table's columns, the lists the query
// pages fill their selections from (types, base types, benches, modes, the
// further criteria and their values), single name look-ups and the test
// for measurements that are themselves evaluation results.
//
// The object holds two large statement buffers (about 28,000 characters):
// callers create it once, on the heap, and keep it.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/maindata/AdditionalInfoTable.h"
#include "wessamir/maindata/ArchiveDataTable.h"
#include "wessamir/maindata/ModesPerMeasurementTable.h"
#include "wessamir/tables/IdNamePair.h"
#include "wessamir/tables/IdStringTable.h"

class CContainerProgress;
class CTemporaryTable;

class WESSAMIR_API CMainDataTable : public CDatabaseTableAccessor {
public:
  // Test kinds from this one on mark measurements that are results of an
  // evaluation.
  static constexpr long kFirstSpecialTestKind = 10;

  explicit CMainDataTable(const CDatabaseConnectionData& settings);
  ~CMainDataTable() override;

  // One row of the insert list's current values.
  void AddNewRow() override;
  CArchiveDataTable& ArchiveDataTable() { return m_archiveData; }

  // The table's rows without "*" and "?"; the kind's wildcard first when
  // asked and at least two rows came. The rows appended.
  int GetTypeList(CIdNamePairList& list, bool withWildcard);
  int GetBaseTypeList(CIdNamePairList& list, bool withWildcard);
  int GetBenchList(CIdNamePairList& list, bool withWildcard);
  // The modes in use; without a usable modes table every mode text of the
  // channel-key index, each with id 1.
  void GetModeList(CIdNamePairList& list, bool withWildcard);
  // The types or benches of the measurements that meet every condition
  // (and lie in the restriction when one is given). A condition of a kind
  // without a main-data column is refused with CDatabaseAccessorException.
  void GetTypeBenchMemberValues(CIdNamePairList& list, CMember member, const CIdNamePairList& conditions,
                                bool withWildcard, const CTemporaryTable* restriction);
  // Result, test kind, currentness and repetition, each with id -1, in the
  // interface language of the call.
  void GetMainTableCategories(CIdNamePairList& list);
  void GetMainTableCategoryValues(CIdNamePairList& list, const CIdNamePair& category, bool withWildcard);
  void GetMainTableCategoryValues(CIdNamePairList& list, const CTemporaryTable& restriction,
                                  const CIdNamePair& category, bool withWildcard);

  // The name's pair; id -1 when the table does not know it (nothing added).
  CIdNamePair GetType(const CString& name);
  CIdNamePair GetBaseType(const CString& name);
  CIdNamePair GetBench(const CString& name);
  CIdNamePair InterpretStoreModuleName(const CString& name);

  bool HasSpecialTestKind(const CTemporaryTable& measurements);

  // Whether a kind has a column of its own in "MainData".
  static bool HasMainDataColumn(CMember member);

  // Deletes every measurement the table lists with every row that refers
  // to it, dependent rows first, one measurement at a time under the
  // progress (none: silently). No transaction: a failure leaves the
  // measurements before it deleted.
  void DeleteMeasurements(const CTemporaryTable& measurements, CContainerProgress* progress);
  void DeleteOneMeasurement(long ident);

protected:
  int GetMemberList(CMember member, CIdNamePairList& list, bool withWildcard);
  CIdNamePair Lookup(CIdStringTable& table, CMember member, const CString& name);

  // The columns.
  CDatabaseColumnLong m_pkIdent;
  CDatabaseColumnString m_serial;
  CDatabaseColumnLong m_ordinal;
  CDatabaseColumnLong m_type;
  CDatabaseColumnLong m_baseType;
  CDatabaseColumnLong m_typeClass;
  CDatabaseColumnLong m_property;
  CDatabaseColumnLong m_testBench;
  CDatabaseColumnLong m_factory;
  CDatabaseColumnTime m_time;
  CDatabaseColumnLong m_testKind;
  CDatabaseColumnLong m_result;
  CDatabaseColumnLong m_thisLast;
  CDatabaseColumnList m_insertList;
  // The time bounds of a query.
  CDatabaseColumnTime m_timeFrom;
  CDatabaseColumnTime m_timeTo;

  CAdditionalInfoTable m_additionalInfo;
  CArchiveDataTable m_archiveData;
  CModesPerMeasurementTable m_modesPerMeasurement;

  CIdNameTable m_types;
  CIdTextTable m_baseTypes;
  CIdNameTable m_benches;
  CIdTextTable m_factories;
  CIdTextTable m_testKinds;
  CIdTextTable m_results;
  CIdNameTable m_storeModules;

  // Every statement of the queries is assembled here, its sub-conditions
  // and value lists in the list buffer first.
  CFixedSqlBuffer<15999> m_sql;
  CFixedSqlBuffer<11999> m_list;

private:
  friend struct CMainDataDeletionAccess;
  // The rows of the kind's id/name table that no measurement uses (for
  // types, nor a reference gearbox).
  void DeleteUnused(CMember member);
};
