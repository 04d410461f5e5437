// The defects of measurements: "ErrorData" (one row per defect of a
// measurement, keyed by its ident and running number), the error codes
// with their texts ("ErrorCodes") and the priority of a defect row
// ("ErrorPriorityInfo"). The defects come from an archive's report chunks,
// from defect reports entered row by row and from a general sea's lists of
// groups and codes. Texts are stored with U+2032 for every apostrophe.
// GUI thread only.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/errors/ErrorCategoryTables.h"
#include "wessamir/tables/IdStringTable.h"

class CGtrReportStore;
class CReportStore;
class CResourceSea;

class WESSAMIR_API CErrorCodeTable : public CDatabaseTableAccessor {
public:
  explicit CErrorCodeTable(const CDatabaseConnectionData& settings);
  ~CErrorCodeTable() override;

  // Inserts (PkInternCode, Text) of the current values.
  void AddNewRow() override;

  // The group assignments go through this mapping (not owned).
  void SetCategoryMapping(CErrorCategoryMapping* mapping) { m_mapping = mapping; }
  // Makes sure the code exists with its text and assignment: a new code is
  // inserted and assigned; a changed text or assignment of a known one is
  // reported and replaced. A negative group assigns nothing.
  void EnsureCode(int code, const CString& text, int category, int extErrorCode, int resultId);

private:
  void UpdateText(int code, const CString& text);

  CDatabaseColumnLong m_code;
  CDatabaseColumnString m_text;
  int m_category = -1;
  int m_extErrorCode = -1;
  int m_resultId = 0;
  CErrorCategoryMapping* m_mapping = nullptr;
};

class WESSAMIR_API CErrorPriorityInfo : public CDatabaseTableAccessor {
public:
  explicit CErrorPriorityInfo(const CDatabaseConnectionData& settings);
  ~CErrorPriorityInfo() override;

  void AddNewRow() override;
  // Replaces the defect row's priority.
  void SetPriority(long ident, int nr, int priority);

private:
  CDatabaseColumnLong m_fkIdent;
  CDatabaseColumnLong m_nr;
  CDatabaseColumnLong m_priority;
};

class WESSAMIR_API CErrorDataTable : public CDatabaseTableAccessor {
public:
  // The result code "n.i.O.".
  static constexpr int ErgebnisCodeDbNOK = 2;
  // Where the defect-report collector's defects are located.
  static const wchar_t LOCATION_FOR_XML_ERROR_PALVORN[];

  explicit CErrorDataTable(const CDatabaseConnectionData& settings);
  ~CErrorDataTable() override;

  const CDatabaseColumnLong& FkIdent() const { return m_fkIdent; }

  // Inserts the current values, or updates the row of the same ident and
  // number.
  void AddNewRow() override;
  // One defect with its code made sure of; mode to parameter are ids, the
  // unit a name.
  void AddNewRow(long ident, int nr, const wchar_t* text, int code, int category, int extErrorCode, int resultId,
                 int mode, int channel, int location, int instrument, int parameter, float value, float limit,
                 float position, const CString& unit);
  // The next free number, no place.
  void AddNewRow(long ident, const wchar_t* text, int code, int category, int extErrorCode, int resultId);
  // At the named location, no mode, channel, instrument, parameter or unit.
  void InsertNewRow(long ident, int nr, const wchar_t* text, int code, int category, int extErrorCode, int resultId,
                    const CString& location);
  // Every defect of an archive's report chunk, numbered from 0 before the
  // defect-report rows, which move behind them.
  void AddNewRows(long ident, CGtrReportStore* store);
  void AddNewRows(long ident, CReportStore* store);
  void EnsureCodeExists(const wchar_t* text, int code, int category, int extErrorCode, int resultId);

  // -1 when the measurement has no defects.
  int GetHighestNrValue(long ident);
  bool RowExists(long ident, int nr);
  void SetPriority(long ident, int nr, int priority);
  // The defect-report rows of the measurement (located at "TestStand").
  void RemoveXmlErrors(long ident);
  // Moves them so that they start at count.
  void RepositionXmlErrors(long ident, int count);
  void AllowAddColumnsToTables(bool allowed) { m_mapping.AllowAddColumns(allowed); }
  // Enters the groups and codes of "<TErrorGroup>" and "<TErrorCode>" with
  // a listing on the output; always false.
  bool ReadErrcodeInfosFromGeneralSea(CResourceSea* sea);

  // The production database has the procedure "spXmlRejectSort" (set by
  // the collectors through DetectXmlRejectSort).
  bool m_hasXmlRejectSort = false;
  // Looks the procedure up in the catalogue and sets m_hasXmlRejectSort
  // when it is there; a database error is thrown.
  void DetectXmlRejectSort();
  // Runs the procedure for the measurement, when the database has it.
  void RejectSort(long ident);

private:
  // One defect row of the measurement: its key texts by their ids, and the
  // three numbers.
  void DefektZeileSchreiben(long ident, int nr, int code, const CString& mode, const CString& channel,
                            const CString& location, const CString& instrument, const CString& parameter,
                            const CString& unit, float value, float limit, float position);
  int LocationId(const CString& name);
  int IdOf(CIdTextTable& table, const CString& name);

  CDatabaseColumnLong m_fkIdent;
  CDatabaseColumnLong m_nr;
  CDatabaseColumnLong m_fkInternCode;
  CDatabaseColumnLong m_fkMode;
  CDatabaseColumnLong m_fkChannel;
  CDatabaseColumnLong m_fkLocation;
  CDatabaseColumnLong m_fkInstrument;
  CDatabaseColumnLong m_fkParameter;
  CDatabaseColumnFloat m_fehlerWert;
  CDatabaseColumnFloat m_fehlerGrenze;
  CDatabaseColumnFloat m_fehlerPosition;
  CDatabaseColumnLong m_fkUnit;
  CErrorCodeTable m_codes;
  CErrorCategoryNames m_names;
  CErrorCategoryMapping m_mapping;
  CIdTextTable m_modes;
  CIdTextTable m_instances;
  CIdTextTable m_locations;
  CIdTextTable m_instruments;
  CIdTextTable m_parameters;
  CIdTextTable m_units;
  CErrorPriorityInfo m_priority;
  CDatabaseColumnList m_columns;
};
