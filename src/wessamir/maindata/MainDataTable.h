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
#include "wessamir/maindata/MeasurementRef.h"
#include "wessamir/maindata/ModesPerMeasurementTable.h"
#include "wessamir/tables/IdNamePair.h"
#include "wessamir/tables/IdStringTable.h"

#include <list>
#include <memory>
#include <utility>

class CContainerProgress;
class CTemporaryTable;

class WESSAMIR_API CMainDataTable : public CDatabaseTableAccessor {
public:
  // Test kinds from this one on mark measurements that are results of an
  // evaluation.
  static constexpr long kFirstSpecialTestKind = 10;

  // How many measurements the first query takes: all, or the 1000 newest
  // or oldest (any other value counts as oldest).
  enum RunQueryMode { All = 0, Newest = 1, Oldest = 2 };
  // Main-data criteria: each inner list the alternative values of one
  // column; every criterion must hold.
  using CMainDataCriteria = std::list<CIdNamePairList>;
  // Additional-information criteria: a key with its allowed values.
  using CAdditionalCriteria = std::list<std::pair<CIdNamePair, CIdNamePairList>>;

  // The readers of a selection (MeasurementReaders.h).
  class CMeasurementReaderColumns;
  class CModeColumnReader_Obj;
  class CAdditionalColumn;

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

  // The steps of a selection, each one INSERT ... SELECT on the server; the
  // number of idents written. RunQuery adds to its target (an ident it
  // already holds fails the whole step); a refinement empties its output
  // first.
  long RunQuery(CTemporaryTable& target, const CTime& from, const CTime& to, const CIdNamePairList& types,
                const CIdNamePairList& benches, CString serialPattern, const CTemporaryTable* restriction,
                RunQueryMode mode, bool byBaseType);
  // The measurements with at least one of the modes.
  long RefineQuery(CTemporaryTable& output, const CTemporaryTable& input, const CIdNamePairList& modes);
  long RefineQuery(CTemporaryTable& output, const CTemporaryTable& input, const CMainDataCriteria& criteria);
  long RefineQuery(CTemporaryTable& output, const CTemporaryTable& input, const CAdditionalCriteria& criteria);
  // The n earliest or latest measurements of the input.
  long RefineQueryFirstN(CTemporaryTable& output, const CTemporaryTable& input, unsigned n);
  long RefineQueryLastN(CTemporaryTable& output, const CTemporaryTable& input, unsigned n);

  // The readers of a selection, each in the order of time, then ident. The
  // columns object must outlive its reader.
  std::pair<CDatabaseReader, std::shared_ptr<CMeasurementReaderColumns>> GetMeasurementReader(
      const CTemporaryTable& measurements);
  std::shared_ptr<CModeColumnReader_Obj> GetModeColumn(const CTemporaryTable& measurements);
  std::pair<CDatabaseReader, std::shared_ptr<CAdditionalColumn>> GetAdditionalColumn(
      const CTemporaryTable& measurements, const CIdNamePair& key);
  // Appends the references of the measurements whose archive is recorded
  // and whose type, base type, bench and factory have names; their number.
  int GetMeasurements(std::list<CMeasurementRef>& list, const CTemporaryTable& measurements);
  // Append; the values those the key has in any measurement, or in the
  // measurements of the table.
  void GetAdditionalKeys(CIdNamePairList& list, bool withWildcard);
  void GetAdditionalValues(CIdNamePairList& list, const CTemporaryTable& measurements, long keyId,
                           bool withWildcard);
  void GetAdditionalValues(CIdNamePairList& list, long keyId, bool withWildcard);
  // Empty when the measurement has no value of the key.
  CString GetAdditionalValue(long ident, const CString& key);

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
  long RefineQueryFirstOrLastN(CTemporaryTable& output, const CTemporaryTable& input, unsigned n, bool first);
  CString BuildMeasurementSelectString(const CTemporaryTable& measurements);
  void _GetAdditionalValues(CIdNamePairList& list, const CTemporaryTable* measurements, long keyId,
                            bool withWildcard);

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
