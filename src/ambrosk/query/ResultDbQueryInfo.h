// The query that selects measurements of the result database: a time
// selection, id selections, a repetition choice, a serial-number text, four
// additional-information filters and a free SQL condition. A value object
// (copied, compared) that runs itself as one INSERT ... SELECT into an ident
// scratch table, so that no ident travels to the client.
//
// The serial-number text is bound as a parameter. The SQL condition is the
// user's own SQL on the user's own result database and is inserted as typed:
// running it is the feature.
#pragma once

#include <framework/FrameworkCore.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <set>
#include <string>

#include "fannulo/SeaLookup.h"

class CIdentCollectionTable;
class COstrelConnectionInfo;
class CResourceSea;
class CYmbraMeasurementInfoItemContainer;
class CWunekDbIdNameTable;

class AMBROSK_API CResultDbQueryInfo {
public:
  // Time selection modes; their texts are strings 1000-1013.
  enum TimeMode : unsigned {
    Today = 0, Yesterday, CurrentWeek, LastWeek, CurrentMonth, Current3Months, CurrentYear, LastNDays, LastNWeeks,
    RangeDays, RangeExact, NewestN, NBefore, NAfter
  };
  static constexpr int kSlotCount = 4;
  static constexpr int kStatementSize = 4096;  // characters, the terminating zero included

  // Key -1: not in use. Active with a key of 0 or more and value ids found.
  struct AdditionalInfoSlot {
    int key = -1;
    CString text;
    std::set<int> valueIds;  // collected by the query dialog; never stored or compared
    bool Active() const { return key >= 0 && !valueIds.empty(); }
  };

  CResultDbQueryInfo();
  // Copies leave the statement behind.
  CResultDbQueryInfo(const CResultDbQueryInfo& other);
  CResultDbQueryInfo& operator=(const CResultDbQueryInfo& other);
  ~CResultDbQueryInfo();

  bool operator==(const CResultDbQueryInfo& other) const;
  bool operator!=(const CResultDbQueryInfo& other) const { return !(*this == other); }

  // -1 joins every selection set; repetition and attached tables stay.
  void Reset();
  void SetToLastNOfType(unsigned n, int type, int baseType, int bench);
  // Not owned; only the data-server variant reads them.
  void AttachIdNameTables(CWunekDbIdNameTable* type, CWunekDbIdNameTable* baseType, CWunekDbIdNameTable* bench,
                          CWunekDbIdNameTable* testKind, CWunekDbIdNameTable* result, CWunekDbIdNameTable* mode,
                          CWunekDbIdNameTable* additionalKeys);

  // Reads or writes the query under keys "<prefix>-..." in the lookup mode
  // given. The value-id sets are not stored: a slot read is inactive until
  // its value ids are collected again.
  void SeaLookup(CResourceSea* sea, const wchar_t* prefix, int mode);

  // Inserts the idents of every matching measurement; false when the server
  // rejected the statement. The table's count is refreshed either way.
  bool CollectMatchingIdents(CIdentCollectionTable* table);
  // Only builds the statement, for a table of that name (a preview, and
  // what CollectMatchingIdents runs); the serial text is its one "?".
  const wchar_t* BuildSqlExpression(const wchar_t* tableName);
  // Through the measurement data server: the id selections of types, base
  // types, benches and test kinds (each only with its id/name table
  // attached) and the newest N for modes 11 and above; nothing else of the
  // query is sent. Appends one item per measurement found and answers
  // their number; 0, nothing appended, when the client reports an error.
  int CollectMatchingIdents(CYmbraMeasurementInfoItemContainer* items, COstrelConnectionInfo* connection);
  // The statement of the last run; empty before the first.
  const wchar_t* SqlExpression() const { return m_statement.data(); }
  bool ZusatzInfoFilterAktiv() const;

  // Fields, public as the query dialog and the query pages edit them.
  unsigned m_timeMode = NewestN;
  unsigned m_count = 10;
  __time64_t m_fromTime = 0;
  __time64_t m_toTime = 0;
  int m_repetition = -1;
  std::set<int> m_types;
  std::set<int> m_baseTypes;
  std::set<int> m_benches;
  CString m_serial;
  std::set<int> m_results;
  std::set<int> m_modes;
  std::set<int> m_testKinds;
  std::set<int> m_propertyBits;
  std::array<AdditionalInfoSlot, kSlotCount> m_slots;
  CString m_sqlCondition;

  // The bounds of the last time adjustment, local broken-down times.
  const std::tm& FromCalendar() const { return m_fromCalendar; }
  const std::tm& ToCalendar() const { return m_toCalendar; }

  // A set that is empty or holds -1 selects everything.
  static bool Restricts(const std::set<int>& ids) { return !ids.empty() && ids.count(-1) == 0; }

protected:
  void ZeitpunkteAnpassen() const;
  // " AND column IN (ids)" onto the statement; false, nothing written, when
  // the set does not restrict. The whole list is written, however long.
  bool ExtendWhereExpression(const std::set<int>& ids, const wchar_t* column);

private:
  void Append(const wchar_t* text);
  void AppendNumber(std::int64_t value);
  void AppendTime(const std::tm& time);
  void AppendIds(const std::set<int>& ids);

  mutable std::tm m_fromCalendar{};
  mutable std::tm m_toCalendar{};
  std::array<wchar_t, kStatementSize> m_statement{};
  int m_statementEnd = 0;
  CWunekDbIdNameTable* m_typeTable = nullptr;
  CWunekDbIdNameTable* m_baseTypeTable = nullptr;
  CWunekDbIdNameTable* m_benchTable = nullptr;
  CWunekDbIdNameTable* m_testKindTable = nullptr;
  CWunekDbIdNameTable* m_resultTable = nullptr;
  CWunekDbIdNameTable* m_modeTable = nullptr;
  CWunekDbIdNameTable* m_additionalKeyTable = nullptr;
};
