#include "ambrosk/query/ResultDbQueryInfo.h"

#include <fannulo/PrWin.h>

#include <cwchar>

#include "ambrosk/AmbroskClock.h"
#include "ambrosk/connection/WunekDbConnection.h"
#include "ambrosk/ident/IdentCollectionTable.h"

namespace {

constexpr __time64_t kDay = 86400;

std::tm LocalCalendar(__time64_t time) {
  std::tm calendar{};
  _localtime64_s(&calendar, &time);
  return calendar;
}

// Calendar arithmetic in local time, as the C runtime does it: across a
// daylight-saving change the hour moves by one.
void MoveBackDays(std::tm& calendar, int days) {
  calendar = LocalCalendar(_mktime64(&calendar) - days * kDay);
}

void SetClockTime(std::tm& calendar, int hour, int minute, int second) {
  calendar.tm_hour = hour;
  calendar.tm_min = minute;
  calendar.tm_sec = second;
}

// The most recent Sunday strictly before the day, 12:00:00.
void BackToSundayNoon(std::tm& calendar) {
  int weekday = calendar.tm_wday;
  if (weekday == 0) {
    MoveBackDays(calendar, 1);
    weekday = calendar.tm_wday;
  }
  SetClockTime(calendar, 12, 0, 0);
  MoveBackDays(calendar, weekday);
}

}  // namespace

CResultDbQueryInfo::CResultDbQueryInfo() { Reset(); }

CResultDbQueryInfo::CResultDbQueryInfo(const CResultDbQueryInfo& other) { *this = other; }

CResultDbQueryInfo& CResultDbQueryInfo::operator=(const CResultDbQueryInfo& other) {
  if (this == &other)
    return *this;
  m_timeMode = other.m_timeMode;
  m_count = other.m_count;
  m_fromTime = other.m_fromTime;
  m_toTime = other.m_toTime;
  m_repetition = other.m_repetition;
  m_types = other.m_types;
  m_baseTypes = other.m_baseTypes;
  m_benches = other.m_benches;
  m_serial = other.m_serial;
  m_results = other.m_results;
  m_modes = other.m_modes;
  m_testKinds = other.m_testKinds;
  m_propertyBits = other.m_propertyBits;
  m_slots = other.m_slots;
  m_sqlCondition = other.m_sqlCondition;
  m_typeTable = other.m_typeTable;
  m_baseTypeTable = other.m_baseTypeTable;
  m_benchTable = other.m_benchTable;
  m_testKindTable = other.m_testKindTable;
  m_resultTable = other.m_resultTable;
  m_modeTable = other.m_modeTable;
  m_additionalKeyTable = other.m_additionalKeyTable;
  return *this;
}

CResultDbQueryInfo::~CResultDbQueryInfo() = default;

bool CResultDbQueryInfo::operator==(const CResultDbQueryInfo& other) const {
  for (int i = 0; i < kSlotCount; ++i)
    if (m_slots[i].key != other.m_slots[i].key || m_slots[i].text != other.m_slots[i].text)
      return false;
  return m_timeMode == other.m_timeMode && m_count == other.m_count && m_fromTime == other.m_fromTime &&
         m_toTime == other.m_toTime && m_serial == other.m_serial && m_sqlCondition == other.m_sqlCondition &&
         m_types == other.m_types && m_baseTypes == other.m_baseTypes && m_benches == other.m_benches &&
         m_propertyBits == other.m_propertyBits && m_results == other.m_results &&
         m_repetition == other.m_repetition && m_modes == other.m_modes && m_testKinds == other.m_testKinds;
}

void CResultDbQueryInfo::Reset() {
  m_timeMode = NewestN;
  m_count = 10;
  m_fromTime = m_toTime = Ambrosk::Now().GetTime();
  ZeitpunkteAnpassen();
  for (std::set<int>* ids : {&m_types, &m_baseTypes, &m_benches, &m_results, &m_modes, &m_testKinds, &m_propertyBits})
    ids->insert(-1);
  m_serial.Empty();
  m_sqlCondition.Empty();
  for (AdditionalInfoSlot& slot : m_slots)
    slot = AdditionalInfoSlot{};
  m_statementEnd = 0;
  m_statement[0] = 0;
}

void CResultDbQueryInfo::SetToLastNOfType(unsigned n, int type, int baseType, int bench) {
  Reset();
  m_timeMode = NewestN;
  m_count = n;
  m_types = {type};
  m_baseTypes = {baseType};
  m_benches = {bench};
  m_testKinds = {1};
}

void CResultDbQueryInfo::AttachIdNameTables(CWunekDbIdNameTable* type, CWunekDbIdNameTable* baseType,
                                            CWunekDbIdNameTable* bench, CWunekDbIdNameTable* testKind,
                                            CWunekDbIdNameTable* result, CWunekDbIdNameTable* mode,
                                            CWunekDbIdNameTable* additionalKeys) {
  m_typeTable = type;
  m_baseTypeTable = baseType;
  m_benchTable = bench;
  m_testKindTable = testKind;
  m_resultTable = result;
  m_modeTable = mode;
  m_additionalKeyTable = additionalKeys;
}

bool CResultDbQueryInfo::ZusatzInfoFilterAktiv() const {
  for (const AdditionalInfoSlot& slot : m_slots)
    if (slot.Active())
      return true;
  return false;
}

void CResultDbQueryInfo::ZeitpunkteAnpassen() const {
  std::tm& from = m_fromCalendar;
  std::tm& to = m_toCalendar;
  from = LocalCalendar(Ambrosk::Now().GetTime());
  SetClockTime(from, 0, 0, 0);
  to = from;
  SetClockTime(to, 23, 59, 59);
  switch (m_timeMode) {
    case Yesterday:
      MoveBackDays(from, 1);
      MoveBackDays(to, 1);
      break;
    case CurrentWeek: BackToSundayNoon(from); break;
    case LastWeek:
      BackToSundayNoon(to);
      from = to;
      MoveBackDays(from, 7);
      break;
    case CurrentMonth: from.tm_mday = 1; break;
    case Current3Months:
      from.tm_mday = 1;
      from.tm_mon -= 2;
      if (from.tm_mon < 0) {
        from.tm_mon += 12;
        from.tm_year -= 1;
      }
      break;
    case CurrentYear:
      from.tm_mday = 1;
      from.tm_mon = 0;
      break;
    case LastNDays: MoveBackDays(from, static_cast<int>(m_count)); break;
    case LastNWeeks: MoveBackDays(from, 7 * static_cast<int>(m_count)); break;
    case RangeDays:
      from = LocalCalendar(m_fromTime);
      to = LocalCalendar(m_toTime);
      SetClockTime(from, 0, 0, 0);
      SetClockTime(to, 23, 59, 59);
      break;
    case RangeExact:
      from = LocalCalendar(m_fromTime);
      to = LocalCalendar(m_toTime);
      break;
    case NewestN:
    case NBefore: {
      const __time64_t epoch = 0;
      _gmtime64_s(&from, &epoch);
      if (m_timeMode == NBefore)
        to = LocalCalendar(m_toTime);
      break;
    }
    case NAfter: from = LocalCalendar(m_fromTime); break;
    default: break;  // today's bounds
  }
}

// The statement is written into the object's own buffer, no allocation;
// appending stops silently at its end.
void CResultDbQueryInfo::Append(const wchar_t* text) {
  std::size_t n = std::wcslen(text);
  const std::size_t room = static_cast<std::size_t>(kStatementSize - 1 - m_statementEnd);
  if (n > room)
    n = room;
  std::wmemcpy(m_statement.data() + m_statementEnd, text, n);
  m_statementEnd += static_cast<int>(n);
  m_statement[m_statementEnd] = 0;
}

void CResultDbQueryInfo::AppendNumber(std::int64_t value) {
  wchar_t digits[24];
  int n = 0;
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  wchar_t text[26];
  int at = 0;
  if (value < 0)
    text[at++] = L'-';
  while (n)
    text[at++] = digits[--n];
  text[at] = 0;
  Append(text);
}

// "%04d-%02d-%02dT%02d:%02d:%02d" of the calendar time.
void CResultDbQueryInfo::AppendTime(const std::tm& time) {
  wchar_t text[20];
  const auto digits = [&text](int at, int value, int count) {
    for (int i = count - 1; i >= 0; --i, value /= 10)
      text[at + i] = static_cast<wchar_t>(L'0' + value % 10);
  };
  const int year = time.tm_year + 1900;
  digits(0, year < 0 ? 0 : year % 10000, 4);
  text[4] = L'-';
  digits(5, time.tm_mon + 1, 2);
  text[7] = L'-';
  digits(8, time.tm_mday, 2);
  text[10] = L'T';
  digits(11, time.tm_hour, 2);
  text[13] = L':';
  digits(14, time.tm_min, 2);
  text[16] = L':';
  digits(17, time.tm_sec, 2);
  text[19] = 0;
  Append(text);
}

void CResultDbQueryInfo::AppendIds(const std::set<int>& ids) {
  bool first = true;
  for (const int id : ids) {
    if (!first)
      Append(L",");
    first = false;
    AppendNumber(id);
  }
}

bool CResultDbQueryInfo::ExtendWhereExpression(const std::set<int>& ids, const wchar_t* column) {
  if (!Restricts(ids))
    return false;
  Append(L" AND ");
  Append(column);
  Append(L" IN (");
  AppendIds(ids);
  Append(L")");
  return true;
}

const wchar_t* CResultDbQueryInfo::BuildSqlExpression(const wchar_t* tableName) {
  m_statementEnd = 0;
  m_statement[0] = 0;
  Append(L"INSERT INTO ");
  Append(tableName ? tableName : L"");
  Append(L" ([PkIdent]) SELECT sq.PkIdent FROM ( SELECT DISTINCT ");
  if (m_timeMode >= NewestN) {
    Append(L"TOP ");
    AppendNumber(m_count);
    Append(L" ");
  }
  Append(L"[PkIdent],[Time] FROM dbo.MainData");
  if (Restricts(m_modes))
    Append(L" INNER JOIN ModesPerMeasurement ON [PkIdent] = ModesPerMeasurement.FkIdent");
  if (ZusatzInfoFilterAktiv())
    Append(L" INNER JOIN AdditionalInfo ON [PkIdent] = AdditionalInfo.FkIdent");
  Append(L" WHERE ");
  ZeitpunkteAnpassen();
  Append(L"[Time] >= '");
  AppendTime(m_fromCalendar);
  Append(L"' AND [Time] <= '");
  AppendTime(m_toCalendar);
  Append(L"'");
  ExtendWhereExpression(m_types, L"[Type]");
  ExtendWhereExpression(m_benches, L"[TestBench]");
  ExtendWhereExpression(m_baseTypes, L"[BaseType]");
  ExtendWhereExpression(m_results, L"[Result]");
  ExtendWhereExpression(m_testKinds, L"[TestKind]");
  if (Restricts(m_propertyBits)) {
    std::uint32_t mask = 0;
    for (const int bit : m_propertyBits)
      mask |= 1u << (static_cast<unsigned>(bit) & 31u);
    Append(L" AND ([Property] & ");
    AppendNumber(mask);
    Append(L" != 0)");
  }
  ExtendWhereExpression(m_modes, L"ModesPerMeasurement.FkMode");
  if (m_repetition == 0)
    Append(L" AND ([ThisLast] = 1)");
  else if (m_repetition == 1)
    Append(L" AND ([Ordinal] = 1)");
  if (!m_serial.IsEmpty())
    Append(L" AND ([Serial] LIKE ?)");
  for (const AdditionalInfoSlot& slot : m_slots) {
    if (!slot.Active())
      continue;
    Append(L" AND AdditionalInfo.KeyId = ");
    AppendNumber(slot.key);
    Append(L" AND AdditionalInfo.ValueId IN (");
    AppendIds(slot.valueIds);
    Append(L")");
  }
  if (!m_sqlCondition.IsEmpty()) {
    Append(L" AND (");
    Append(m_sqlCondition);
    Append(L")");
  }
  if (m_timeMode == NewestN || m_timeMode == NBefore)
    Append(L" ORDER BY Time DESC");
  else if (m_timeMode == NAfter)
    Append(L" ORDER BY Time ASC");
  Append(L" ) sq");
  return m_statement.data();
}

bool CResultDbQueryInfo::CollectMatchingIdents(CIdentCollectionTable* table) {
  if (!table)
    return false;
  BuildSqlExpression(table->TableName());
  if (m_statementEnd >= kStatementSize - 1) {
    PrWin::Output(PrWin::General, PrWin::Error, L"SQL expression exceeded text size limit of %d!\n", kStatementSize);
    PrWin::Output(PrWin::General, L"%s\n", m_statement.data());
  }
  CWunekDbConnection* connection = table->DbConnection();
  if (!connection || !connection->StartSession())
    return false;
  // Run on the session directly, so that the message comes before the
  // provider's error records.
  db::CCommand<db::CNoAccessor> command;
  if (!m_serial.IsEmpty())
    command.Parameters() = {db::CDbParameter::Text(L"%" + std::wstring(m_serial.GetString()) + L"%")};
  const bool executed = SUCCEEDED(command.Open(connection->TheSession(), m_statement.data()));
  if (!executed) {
    PrWin::Output(PrWin::General, PrWin::Error, L"Error in SQL expression! (See output window for details.)\n");
    CWunekDbConnection::PrintLastError(nullptr);
    PrWin::Output(PrWin::General, L"%s\n", m_statement.data());
  }
  command.Close();
  table->GetCount();
  connection->EndSession();
  return executed;
}
