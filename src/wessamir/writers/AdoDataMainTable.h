// The main-data writer: enters one measurement into MainData through the
// database's procedure "spInsertMainData", keeps exactly one row of each
// unit (serial number and type) marked as its latest, and repairs the
// unit's history afterwards: ordinals in time order, the optional repair
// marks in Property and the time of the next measurement.
// Errors are printed (category 1, error style) and answered as failure.
// GUI thread only; the probe maps are the only process-wide state.
#pragma once

#include <framework/FrameworkCore.h>

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/writers/AdoKeysTable.h"
#include "wessamir/writers/Properties.h"

class CDatabaseConnectionData;

// The rows of one unit: "Serial = ? AND Type = ?" with its two values bound.
struct WESSAMIR_API CMainDataCondition {
  CMainDataCondition(const CString& serial, long type);
  CMainDataCondition(const CMainDataCondition& other);
  CMainDataCondition& operator=(const CMainDataCondition&) = delete;
  static const wchar_t* const kText;
  CString text;
  CDatabaseColumnString serial{L"Serial"};
  CDatabaseColumnLong type{L"Type"};
  CDatabaseColumnList Parameters() { return {&serial, &type}; }
};

class WESSAMIR_API CAdoDataMainTable : public CAdoKeysTable {
public:
  // Below this many earlier measurements the whole history is repaired.
  static constexpr int kFullRepairLimit = 25;

  // The accessor of MainData that renumbers and marks a unit's history, on
  // the settings' shared connection.
  class WESSAMIR_API COrdinalAssi : public CDatabaseTableAccessor {
  public:
    explicit COrdinalAssi(const CDatabaseConnectionData* settings);
    // Renumbers and (threshold ≥ 0) marks the whole history; ordinal
    // becomes the position of the row ident.
    void RepairAll(CMainDataCondition& condition, int ident, int& ordinal, int threshold);
    // Marks the newest of the two newest rows (threshold ≥ 0); no ordinal
    // changes.
    void RepairTail(CMainDataCondition& condition, int ident, int& ordinal, int threshold);
    CString CreateSelectTopString(const CString& condition, const CDatabaseColumnList& columns,
                                  unsigned count) const;
    // The batch RepairAll runs for these rows, oldest first.
    CString RepairAllBatch(const std::vector<long>& idents, int threshold);
    // The batch RepairTail runs for the newest and the older row.
    CString RepairTailBatch(long newest, long older, int threshold) const;

  protected:
    // This accessor only updates.
    void AddNewRow() override;

  private:
    CString GapTest(long older, long newer, int threshold) const;
    std::vector<long> ReadIdents(const CString& sql, CMainDataCondition& condition);

    CDatabaseColumnLong m_pkIdentColumn{L"PkIdent"};
    CDatabaseColumnLong m_ordinalColumn{L"Ordinal"};
    CDatabaseColumnLong m_propertyColumn{L"Property"};
    CDatabaseColumnTime m_timeColumn{L"Time"};
    CDatabaseColumnList m_readColumns;
  };

  explicit CAdoDataMainTable(const CDatabaseConnectionData* settings);
  ~CAdoDataMainTable() override;

  void ReadSerialColumnLength();
  // The row of the record's serial, type and time. False when there is none
  // and after an error, which LookupFailed() then tells until the next call.
  bool FindMeasurement(int& ident, int& result, int& testKind, int& property);
  bool LookupFailed() const { return m_lookupFailed; }
  bool InsertRecord() override;
  void SetTestKind(int ident, int value);
  void SetProperty(int ident, int value);
  void SetResult(int ident, int value);
  // Serial cut to the column's length, and the type.
  virtual CMainDataCondition GetWhereString() const;
  int GetMaxOrdinal();
  void ReadRecord() override;
  // The writer never opens a recordset on its table.
  int Open(const wchar_t*) override { return 0; }
  void UpdateTimeOfNextMeasurement(const CString& serial, int type, bool full);

  // "2024-05-15T10:15:00" of the local time.
  static CString IsoText(const CTime& time);
  // "15.05.2024 10:15:00" of the local time, the procedure's form.
  static CString ProcedureTimeText(const CTime& time);

  COrdinalAssi m_ordinalAssistant;
  CPropertyOwner m_properties;
  CIntProperty m_repairThreshold;

  // The record; the caller sets all but the ident, ordinal and latest mark.
  int m_pkIdent = 0;
  CString m_serial;
  int m_serialMaxLength = 50;
  int m_ordinal = 0;
  int m_type = 0;
  int m_baseType = 0;
  int m_typeClass = 0;
  int m_testBench = 0;
  int m_factory = 0;
  CTime m_time;
  int m_testKind = 0;
  int m_result = 0;
  int m_property = 0;
  int m_thisLast = 0;

private:
  // Probe state of TimeOfNextMeasurement: 0 not probed, 1 there, 2 missing.
  bool HasTimeOfNextColumn();
  db::ado::ConnectionPtr OpenLocalConnection(bool withTimeouts) const;
  // The statement with the condition's "?" bound (the serial as given).
  db::ado::RecordsetPtr ExecuteBound(db::ado::ConnectionPtr& connection, const CString& sql,
                                     CMainDataCondition& condition, const CString* timeText = nullptr);
  void Echo(const wchar_t* format, const CString& text, int value = 0, bool withValue = false) const;
  void PrintError(const CString& text) const;

  int* m_seenVersion;
  int* m_probeState;
  CDatabaseColumnTime m_timeOfNextColumn{L"TimeOfNextMeasurement"};
  bool m_lookupFailed = false;
};
