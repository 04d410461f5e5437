// What the query pages read of a selection: one row per measurement with
// its display texts, the modes of each measurement joined into one text and
// the values of one additional-information key, all in the order of time,
// then ident, so that a page can walk them side by side.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/maindata/MainDataTable.h"

#include <list>
#include <utility>

// A time shown in the user's short date and time of day.
class WESSAMIR_API CDatabaseColumnFormattedTime : public CDatabaseColumnWithValue<CString> {
public:
  CDatabaseColumnFormattedTime(const CString& name, const CString& op = EQUALS);
  void ReadValue(db::ado::RecordsetPtr* recordset) override;
  CString ValueAsSql() const override;
  const CTime& Time() const { return m_time.m_value; }

private:
  CDatabaseColumnTime m_time;
};

// "ThisLast" as "latest" or "previous" in the interface language, with the
// flag of the latest measurement.
class WESSAMIR_API CDatabaseColumnThisLast : public CDatabaseColumnWithValue<CString> {
public:
  CDatabaseColumnThisLast(const CString& name, const CString& op = EQUALS);
  void ReadValue(db::ado::RecordsetPtr* recordset) override;
  CString ValueAsSql() const override;
  bool IsLatest() const { return m_latest; }

private:
  CDatabaseColumnLong m_thisLast;
  bool m_latest = true;
  CString m_latestText;
  CString m_previousText;
};

class WESSAMIR_API CMainDataTable::CMeasurementReaderColumns {
public:
  using CDisplayColumns = std::list<std::pair<CIdNamePair, CDatabaseColumnWithValue<CString>*>>;

  CMeasurementReaderColumns();
  ~CMeasurementReaderColumns();
  CMeasurementReaderColumns(const CMeasurementReaderColumns&) = delete;
  CMeasurementReaderColumns& operator=(const CMeasurementReaderColumns&) = delete;

  bool GetThisLastVal() const { return m_thisLastText.IsLatest(); }
  // The ten display columns' ids and captions, in display order.
  static CIdNamePairList GetColumnDescriptions();
  CDatabaseColumnWithValue<CString>& GetColumnAddress(long id);
  CString GetColumnName(long id);
  // All seventeen, in the order they are bound.
  CDatabaseColumnList Columns();

  CDatabaseColumnLong m_ident;
  CDatabaseColumnString m_serial;
  CDatabaseColumnTime m_time;
  CDatabaseColumnFormattedTime m_timeText;
  CDatabaseColumnThisLast m_thisLastText;
  CDatabaseColumnString m_typeName;
  CDatabaseColumnString m_baseTypeName;
  CDatabaseColumnString m_benchName;
  CDatabaseColumnLong m_factoryId;
  CDatabaseColumnString m_factoryName;
  CDatabaseColumnLong m_result;
  CDatabaseColumnString m_resultName;
  CDatabaseColumnLong m_testKind;
  CDatabaseColumnString m_testKindName;
  CDatabaseColumnLong m_property;
  CDatabaseColumnString m_ordinalText;
  CDatabaseColumnLong m_ordinalVal;

private:
  CDisplayColumns _GetColumnData();
  // Where an unknown id leads after its assertion.
  CDatabaseColumnString m_none;
};

class WESSAMIR_API CMainDataTable::CModeColumnReader_Obj {
public:
  CModeColumnReader_Obj();
  ~CModeColumnReader_Obj();
  CModeColumnReader_Obj(const CModeColumnReader_Obj&) = delete;
  CModeColumnReader_Obj& operator=(const CModeColumnReader_Obj&) = delete;

  // Takes the reader and collects its first measurement.
  void SetDatabaseReader(const CDatabaseReader& reader);
  bool Empty() const;
  // Collects the next measurement; true when the reader is then at its end.
  bool MoveNext();

  long Ident() const { return m_ident; }
  const CString& Modes() const { return m_modes; }

private:
  friend class CMainDataTable;
  void Initialize();

  long m_ident = 0;
  CString m_modes;
  CDatabaseReader m_reader;
  CDatabaseColumnLong m_identColumn;
  CDatabaseColumnString m_modeColumn;
};

class WESSAMIR_API CMainDataTable::CAdditionalColumn {
public:
  explicit CAdditionalColumn(const CIdNamePair& key);
  ~CAdditionalColumn();
  CAdditionalColumn(const CAdditionalColumn&) = delete;
  CAdditionalColumn& operator=(const CAdditionalColumn&) = delete;

  const CIdNamePair& Key() const { return m_key; }

  CDatabaseColumnLong m_ident;
  CIdNamePair m_key;
  CDatabaseColumnString m_addVal;
};
