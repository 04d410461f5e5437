// The steps of a selection of measurements: a first query of MainData into a
// temporary id table, then refinements from one temporary table into
// another. Every step is one INSERT ... SELECT run by the server; texts from
// outside (serial patterns, mode names, value patterns) are bound as
// parameters, in the order of their markers in the final statement.
#include "wessamir/maindata/MainDataTable.h"

#include "wessamir/tables/TemporaryTable.h"

#include <deque>

namespace {

const wchar_t kQueryIdent[] = L"Ident";
const wchar_t kQueryFkIdent[] = L"FkIdent";
const wchar_t kQueryAdditionalInfo[] = L"AdditionalInfo";
const wchar_t kQueryAdditionalValues[] = L"AdditionalValues";
// The most rows a Newest or Oldest query puts into its target.
constexpr unsigned kQueryNewestOrOldest = 1000;

// The bound texts of one statement, in marker order; the columns stay put
// while the statement runs.
class CBoundTexts {
public:
  void Add(const CString& value) {
    m_columns.emplace_back(L"Value");
    m_columns.back() = value;
  }
  void Add(const std::vector<CString>& values) {
    for (const CString& value : values)
      Add(value);
  }
  // The list holds addresses into this object, so the object has to live until the statement has
  // run.
  CDatabaseColumnList List() {
    CDatabaseColumnList list;
    for (CDatabaseColumnString& column : m_columns)
      list.push_back(&column);
    return list;
  }

private:
  // A deque, because appending does not move the elements already there; a vector could leave
  // pointers from List dangling.
  std::deque<CDatabaseColumnString> m_columns;
};

// Writes the ids separated by commas, such as 3,8,12. An empty list writes nothing, and IN () is
// not valid SQL, so every caller tests for that case first.
template <int N>
void AppendIds(CFixedSqlBuffer<N>& buffer, const CIdNamePairList& pairs) {
  bool first = true;
  for (const CIdNamePair& pair : pairs) {
    if (!first)
      buffer += L",";
    buffer += pair.ID();
    first = false;
  }
}

// Every refinement empties its output first and copies the input's
// idents that pass its condition.
void RefinementBegin(CFixedSqlBuffer<15999>& sql, CTemporaryTable& output, const CTemporaryTable& input) {
  // Input and output have to be different tables: this would otherwise delete the very rows that
  // are to be copied.
  output.ClearTable(CString());
  sql.Reset();
  sql += L"INSERT INTO ";
  sql += output.TableName();
  sql += L" (";
  sql += kQueryIdent;
  sql += L") SELECT ";
  sql += kQueryIdent;
  sql += L" FROM ";
  sql += input.TableName();
}

}  // namespace

// Adds the matching measurements to the target without emptying it, unlike the refinements. All
// conditions are joined by AND: time range, serial, types and benches, plus membership in the
// restriction table when one is given.
long CMainDataTable::RunQuery(CTemporaryTable& target, const CTime& from, const CTime& to,
                              const CIdNamePairList& types, const CIdNamePairList& benches, CString serialPattern,
                              const CTemporaryTable* restriction, RunQueryMode mode, bool byBaseType) {
  // The pattern is passed by value, so the caller keeps the text with its asterisks.
  serialPattern.Replace(L'*', L'%');
  m_timeFrom = from;
  m_timeTo = to;
  // Supplies the condition text together with the values for its markers; both have to end up in
  // the same statement.
  const CSqlCondition serial = CIdStringTable::CreateHestrowWhereString(m_serial, serialPattern);

  m_sql.Reset();
  m_sql += L"INSERT INTO ";
  m_sql += target.TableName();
  m_sql += L" (";
  m_sql += kQueryIdent;
  m_sql += L")SELECT ";
  // TOP has to follow SELECT directly, while the ORDER BY that decides which rows it keeps comes
  // at the very end.
  if (mode != All) {
    m_sql += L"TOP ";
    m_sql += kQueryNewestOrOldest;
    m_sql += L" ";
  }
  m_sql += m_pkIdent.ColumnName();
  m_sql += L" FROM ";
  m_sql += TableName();
  if (restriction) {
    m_sql += L" INNER JOIN ";
    m_sql += restriction->TableName();
    m_sql += L" ON ";
    m_sql += kQueryIdent;
    m_sql += L"=";
    m_sql += m_pkIdent.ColumnName();
  }
  m_sql += L" WHERE ";
  m_sql += CreateWhereString({&m_timeFrom, &m_timeTo});
  m_sql += L" AND ";
  m_sql += serial.text;
  // Appends one condition per column: the pairs 3 and 8 give AND, the column name and IN (3,8).
  // The list buffer is reset for each use, so it can serve both calls.
  const auto clause = [this](const CString& column, const CIdNamePairList& pairs) {
    if (pairs.empty()) {
      m_sql += L" AND 0=1";  // nothing chosen selects nothing
      return;
    }
    m_list.Reset();
    m_list += L" AND ";
    m_list += column;
    m_list += L" IN (";
    AppendIds(m_list, pairs);
    m_list += L")";
    m_sql += m_list.Statement();
  };
  clause(byBaseType ? m_baseType.ColumnName() : m_type.ColumnName(), types);
  clause(m_testBench.ColumnName(), benches);
  // Without an order the server would be free to choose which 1000 rows TOP returns. Descending
  // time keeps the latest, ascending the earliest.
  if (mode != All) {
    m_sql += L" ORDER BY ";
    m_sql += m_time.ColumnName();
    m_sql += mode == Newest ? L" DESC" : L" ASC";
  }
  CBoundTexts texts;
  // The serial values are the only texts bound here, since types and benches go in as ids.
  texts.Add(serial.values);
  return ExecuteSqlCommand(m_sql.Statement(), texts.List());
}

long CMainDataTable::RefineQuery(CTemporaryTable& output, const CTemporaryTable& input,
                                 const CIdNamePairList& modes) {
  // The result decides where the modes come from: the table of modes per measurement, or else the
  // archive parts joined to their channel keys.
  const bool modesTable = m_modesPerMeasurement.UpgradeTable();
  // Emptied first: after any failure the output holds nothing.
  RefinementBegin(m_sql, output, input);
  const wchar_t* modeColumn = nullptr;
  if (modesTable) {
    m_sql += L" INNER JOIN ";
    m_sql += m_modesPerMeasurement.TableName();
    m_sql += L" ON FkIdent = ";
    m_sql += kQueryIdent;
    m_sql += L" INNER JOIN ";
    m_sql += CMember::Mode().GetTableName();
    m_sql += L" ON ID=FkMode";
    // The mode text has a different column name in each of the two sources.
    modeColumn = L"Text";
  } else {
    m_sql += L" INNER JOIN ";
    m_sql += m_archiveData.TableName();
    m_sql += L" ON ";
    m_sql += kQueryIdent;
    m_sql += L"=FkIdent INNER JOIN ";
    m_sql += m_archiveData.PalvornIndex().TableName();
    m_sql += L" ON FkPalvorn=Id";
    modeColumn = L"Mode";
  }
  CBoundTexts texts;
  // No mode chosen selects nothing, in line with the empty lists in RunQuery.
  if (modes.empty()) {
    m_sql += L" WHERE 0=1 ";
  } else {
    m_sql += L" WHERE ";
    m_sql += modeColumn;
    m_sql += L" IN (";
    bool first = true;
    for (const CIdNamePair& pair : modes) {
      // One marker per name, with its text added in the same step so that markers and values stay
      // in order; three modes give IN (?,?,?).
      m_sql += first ? L"?" : L",?";
      texts.Add(pair.Name());
      first = false;
    }
    m_sql += L")";
  }
  // The joins return a measurement once per matching mode or part; the grouping puts it into the
  // output once.
  m_sql += L" GROUP BY ";
  m_sql += kQueryIdent;
  return ExecuteSqlCommand(m_sql.Statement(), texts.List());
}

long CMainDataTable::RefineQuery(CTemporaryTable& output, const CTemporaryTable& input,
                                 const CMainDataCriteria& criteria) {
  RefinementBegin(m_sql, output, input);
  m_list.Reset();
  bool any = false;
  // Alternatives within one list are joined by IN, the lists among each other by AND. An empty
  // list restricts nothing here, unlike in RunQuery.
  for (const CIdNamePairList& alternatives : criteria) {
    if (alternatives.empty())
      continue;
    if (any)
      m_list += L" AND ";
    // The first pair names the column for its whole list, so a list must not mix pairs of
    // different members.
    m_list += alternatives.front().Member().GetColumnName();
    m_list += L" IN (";
    AppendIds(m_list, alternatives);
    m_list += L")";
    any = true;
  }
  // The conditions are built apart from the statement because WHERE may only appear when there is
  // at least one. With none, the input is copied as it is.
  if (any) {
    m_sql += L" WHERE ";
    m_sql += kQueryIdent;
    m_sql += L" IN ( SELECT ";
    m_sql += m_pkIdent.ColumnName();
    m_sql += L" FROM ";
    m_sql += TableName();
    m_sql += L" WHERE ";
    m_sql += m_list.Statement();
    m_sql += L")";
  }
  return ExecuteSqlCommand(m_sql.Statement());
}

long CMainDataTable::RefineQuery(CTemporaryTable& output, const CTemporaryTable& input,
                                 const CAdditionalCriteria& criteria) {
  RefinementBegin(m_sql, output, input);
  CBoundTexts texts;
  if (!criteria.empty()) {
    CIdNameTable values(Settings(), kQueryAdditionalValues);
    CDatabaseColumnLong keyId(L"KeyId");
    m_list.Reset();
    m_list += kQueryIdent;
    m_list += L" IN ( SELECT ";
    m_list += kQueryFkIdent;
    m_list += L" FROM ";
    m_list += kQueryAdditionalInfo;
    m_list += L" WHERE ";
    // Counts only the keys that have allowed values, as a measurement has to match each of these.
    // With key 3 allowing 5 or 6, key 4 allowing 9 and key 5 without values, the count is 2. The
    // pairs (3,5) and (3,6) match a single key and fail; (3,5) and (4,9) pass.
    int restricting = 0;
    bool first = true;
    for (const auto& [key, allowed] : criteria) {
      if (!first)
        m_list += L" OR ";
      first = false;
      keyId = key.ID();
      // No brackets are needed around each key's part, because AND binds more tightly than OR.
      m_list += keyId.WhereExpression();
      m_list += L" AND ";
      if (allowed.empty()) {
        m_list += L" 0=1 ";  // a key without values restricts nothing
        continue;
      }
      ++restricting;
      m_list += L"ValueId IN (";
      // The first entry decides for the whole list: if it is a pattern, it alone is used and the
      // entries after it are ignored.
      if (allowed.front().IsPattern()) {
        const CSqlCondition names = values.SelectIDsForPattern(allowed.front().Name());
        m_list += names.text;
        // Added together with the text that contains the markers, so the values keep the order of
        // the markers across several keys.
        texts.Add(names.values);
      } else {
        AppendIds(m_list, allowed);
      }
      m_list += L")";
    }
    // Each restricting key must be met: count the distinct keys matched, so
    // two allowed values of one key cannot stand in for another key.
    if (restricting > 0) {
      m_list += L" GROUP BY ";
      m_list += kQueryFkIdent;
      m_list += L" HAVING COUNT(DISTINCT KeyId)=";
      m_list += restricting;
      // Closes the subselect opened at the start of the list. If no key restricts, the unfinished
      // list is dropped and no text has been bound, so the statement runs as a plain copy.
      m_list += L")";
      m_sql += L" WHERE ";
      m_sql += m_list.Statement();
    }
  }
  return ExecuteSqlCommand(m_sql.Statement(), texts.List());
}

long CMainDataTable::RefineQueryFirstN(CTemporaryTable& output, const CTemporaryTable& input, unsigned n) {
  return RefineQueryFirstOrLastN(output, input, n, true);
}

long CMainDataTable::RefineQueryLastN(CTemporaryTable& output, const CTemporaryTable& input, unsigned n) {
  return RefineQueryFirstOrLastN(output, input, n, false);
}

// Builds its own statement because TOP has to stand between SELECT and the column, where
// RefinementBegin leaves no room for it. Here too input and output must be different tables.
long CMainDataTable::RefineQueryFirstOrLastN(CTemporaryTable& output, const CTemporaryTable& input, unsigned n,
                                             bool first) {
  output.ClearTable(CString());
  m_sql.Reset();
  m_sql += L"INSERT INTO ";
  m_sql += output.TableName();
  m_sql += L" (";
  m_sql += kQueryIdent;
  m_sql += L")SELECT TOP ";
  // If the input has fewer than n rows, all of them are copied; 0 copies none.
  m_sql += n;
  m_sql += L" ";
  m_sql += kQueryIdent;
  m_sql += L" FROM ";
  m_sql += input.TableName();
  // The temporary table holds only idents, so the time to sort by has to come from the main data.
  m_sql += L" INNER JOIN ";
  m_sql += TableName();
  m_sql += L" ON ";
  m_sql += kQueryIdent;
  m_sql += L"=";
  m_sql += m_pkIdent.ColumnName();
  m_sql += L" ORDER BY ";
  m_sql += m_time.ColumnName();
  // With measurements at 8, 9 and 10 o'clock and n = 2, ascending keeps 8 and 9, descending 10 and
  // 9. Among equal times at the cut the server chooses.
  m_sql += first ? L" ASC" : L" DESC";
  return ExecuteSqlCommand(m_sql.Statement());
}
