// The defect groups of the production database: their names
// ("ErrorCategoryCodes") and the assignment of every error code to its
// group, external code and result ("ErrorCategoryMapping"), cached per
// accessor. Older databases lack the last two mapping columns; an owner
// that is allowed to adds them. Names are stored with U+2032 for every
// apostrophe. GUI thread only.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"

#include <map>

class WESSAMIR_API CErrorCategoryNames : public CDatabaseTableAccessor {
public:
  explicit CErrorCategoryNames(const CDatabaseConnectionData& settings);
  ~CErrorCategoryNames() override;

  // Inserts (Id, Text) of the current values.
  void AddNewRow() override;

  // False and an empty name when the group has no row.
  bool GetName(int id, CString& name);
  // Makes sure the group exists (an empty name gives the default name); a
  // different non-empty name replaces the stored one with a report.
  void SetName(int id, const CString& name);
  // The same without the report; an empty name renames to the default.
  void StoreName(int id, const CString& name);

  // "Defect Group %d".
  static CString DefaultName(int id);
  // Every apostrophe as U+2032.
  static CString StoredText(const CString& text);

private:
  void UpdateName(int id, const CString& name);
  void InsertName(int id, const CString& name);

  CDatabaseColumnLong m_id;
  CDatabaseColumnString m_text;
};

class WESSAMIR_API CErrorCategoryMapping : public CDatabaseTableAccessor {
public:
  explicit CErrorCategoryMapping(const CDatabaseConnectionData& settings);
  ~CErrorCategoryMapping() override;

  // Code and group, and the two later columns where the table has them.
  void AddNewRow() override;

  // Counts the table's columns once (through the result-database
  // connection); adds the missing ones when allowed. False, and tried again
  // next time, when the count could not be had.
  bool EnsureColumns();
  void AllowAddColumns(bool allowed) { m_addColumnsAllowed = allowed; }
  bool HasExtErrorCode() const { return m_hasExtErrorCode; }
  bool HasResultId() const { return m_hasResultId; }

  // Replaces the code's row; false (nothing written) for a negative group,
  // one that "ErrorCategoryCodes" does not hold, or uncounted columns.
  bool Write(int code, int category, int extErrorCode, int resultId);
  // -1 when the code has no row (or below 1).
  int GetCategory(int code);
  // The code itself when the table has no such column.
  int GetExtErrorCode(int code);
  // 2 when the table has no such column.
  int GetResultId(int code);

  CErrorCategoryNames& Names() { return m_names; }

private:
  // The column's value in the code's row; false when there is none.
  bool ReadValue(int code, CDatabaseColumnLong& column);

  bool m_columnsChecked = false;
  bool m_addColumnsAllowed = false;
  bool m_hasExtErrorCode = false;
  bool m_hasResultId = false;
  std::map<int, int> m_categories;
  std::map<int, int> m_extErrorCodes;
  std::map<int, int> m_resultIds;
  CDatabaseColumnLong m_fkInternCode;
  CDatabaseColumnLong m_fkCategoryCode;
  CDatabaseColumnLong m_extErrorCode;
  CDatabaseColumnLong m_fkResultId;
  CErrorCategoryNames m_names;
};
