/*
 * Translates between names and ids of one id/name table, with caches in front of the database, and
 * builds LIKE conditions for name patterns. The caches are shared by accessors with the same
 * settings identifier, table and column, and are emptied once the settings' version has grown.
 * Names are stored with a typographic apostrophe in place of the plain one; GetID converts on the
 * way in and GetName on the way out. Multi-row reads go through m_id and m_text, which hold the
 * current row while the reader advances.
 */
#include "wessamir/tables/IdStringTable.h"

#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "resource.h"

#include <dovrane/IdNameDoubleMap.h>
#include <fannulo/PrWin.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace {

// StoreKey and SanitizeName must put in the same mark, or the cache key would no longer agree with
// the stored name. A name typed with either apostrophe finds the same row.
const wchar_t kStoredApostrophe = L'\x2019';

// Each cache is stamped with the settings' change counter it is valid for.
template <class Values>
struct StampedCache {
  int stamp = 0;
  Values values{};
  void Validate(int version) {
    // Only a higher version empties the cache: stamp 3 at version 5 is cleared and becomes 5, and
    // the next call at 5 keeps the values.
    if (stamp < version) {
      values = Values{};
      stamp = version;
    }
  }
};

using CacheKey = std::tuple<int, std::wstring, std::wstring>;

}  // namespace

struct CIdStringCaches {
  // Each cache has its own stamp, so it is emptied at its own next use after a change. Names are
  // keyed by the stored form and ids hold the stored form. A length of 0 means not yet asked.
  StampedCache<std::unordered_map<std::wstring, int>> names;
  StampedCache<std::unordered_map<int, CString>> ids;
  StampedCache<int> length;
};

namespace {

// The entries live until the library is unloaded; accessors hold pointers.
CIdStringCaches* CachesFor(const CDatabaseConnectionData& settings, const CString& table, const CString& column) {
  static std::map<CacheKey, std::unique_ptr<CIdStringCaches>> caches;
  std::unique_ptr<CIdStringCaches>& entry =
      caches[CacheKey(settings.UniqueIdentifier(), table.GetString(), column.GetString())];
  if (!entry) {
    entry = std::make_unique<CIdStringCaches>();
    entry->names.stamp = entry->ids.stamp = entry->length.stamp = settings.Version();
  }
  return entry.get();
}

CString FromStoredForm(const CString& stored) {
  CString name = stored;
  name.Replace(kStoredApostrophe, L'\'');
  return name;
}

// Fills %1 … %5 in one pass, so a value holding "%n" stays as it is.
CString FillPlaceholders(const CString& pattern, const CString* values, int count) {
  CString text;
  for (int i = 0; i < pattern.GetLength(); ++i) {
    const wchar_t c = pattern[i];
    // The digit must lie within count: with five values "%5" is replaced and "%6" stays as text.
    // The position after % is a single digit, so count can be at most 9.
    if (c == L'%' && i + 1 < pattern.GetLength() && pattern[i + 1] >= L'1' && pattern[i + 1] < L'1' + count) {
      text += values[pattern[i + 1] - L'1'];
      ++i;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

bool CIdStringTable::g_newIdCreated = true;

CIdStringTable::CIdStringTable(const CDatabaseConnectionData& settings, const CString& tableName,
                               const CString& textColumn, bool signalNewIds)
    : CIdentityTableAccessor(settings, tableName), m_id(L"ID", L"="), m_text(textColumn, L"="),
      m_signalNewIds(signalNewIds), m_caches(CachesFor(settings, tableName, textColumn)) {}

CIdStringTable::~CIdStringTable() = default;

void CIdStringTable::StoreKey(const CString& name) {
  m_key.assign(name.GetString(), static_cast<std::size_t>(name.GetLength()));
  for (wchar_t& c : m_key)
    if (c == L'\'')
      c = kStoredApostrophe;
}

const CString& CIdStringTable::SanitizeName(const CString& name) {
  m_working = name;
  m_working.Replace(L'\'', kStoredApostrophe);
  return m_working;
}

CDatabaseReader CIdStringTable::ReadRows(const CString& condition, const std::vector<CString>& values) {
  std::vector<CDatabaseColumnString> bound;
  // The parameter list points at the elements of this vector, so it must not grow once the
  // addresses are taken; that is why filling and collecting are separate loops.
  bound.reserve(values.size());
  CDatabaseColumnList parameters;
  for (const CString& value : values) {
    bound.emplace_back(m_text.ColumnName());
    bound.back() = value;
  }
  for (CDatabaseColumnString& column : bound)
    parameters.push_back(&column);
  return GetDatabaseReader(CreateSelectString(condition, {&m_id, &m_text}), {&m_id, &m_text}, parameters);
}

// With add set, id is also an input: it is the wanted id for a new row, and -1 leaves the
// numbering to the database. An unknown name without add gives false and -1.
bool CIdStringTable::GetID(const CString& name, int& id, bool add) {
  m_caches->names.Validate(Settings().Version());
  StoreKey(name);
  auto& names = m_caches->names.values;
  if (auto it = names.find(m_key); it != names.end()) {
    id = it->second;
    return true;
  }
  // Raised on each cache miss, before it is known whether the row exists, so it tells only that a
  // new id is possible.
  if (m_signalNewIds)
    g_newIdCreated = true;

  // A copy is needed because SanitizeName returns its shared buffer m_working, which AddNewRow
  // below fills again through the same method.
  const CString stored = SanitizeName(name);
  CFixedSqlBuffer<4095> sql;
  sql += L"SELECT [ID] FROM [";
  sql += TableName();
  sql += L"] WHERE [";
  sql += m_text.ColumnName();
  sql += L"] = ?";
  CDatabaseColumnString value(m_text.ColumnName());
  value = stored;
  CDatabaseColumnLong found(L"ID");
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&found}, {&value});
  if (reader->Empty()) {
    reader.reset();
    if (add) {
      AddNewRow(id, stored);
      // The second pass reads the id the row really got, which may differ from the wanted one, and
      // puts it in the cache. With add false it cannot recurse further.
      return GetID(stored, id, false);
    }
    // A miss is not cached, so a row added later is found by the next call.
    id = -1;
    return false;
  }
  id = static_cast<int>(found.m_value);
  names[std::wstring(stored.GetString(), stored.GetLength())] = id;
  return true;
}

// For an unknown id the result is false and name keeps its old content.
bool CIdStringTable::GetName(int id, CString& name) {
  m_caches->ids.Validate(Settings().Version());
  auto& ids = m_caches->ids.values;
  if (auto it = ids.find(id); it != ids.end()) {
    name = FromStoredForm(it->second);
    return true;
  }
  CDatabaseColumnLong key(L"ID", L"=");
  key = id;
  CDatabaseColumnString text(m_text.ColumnName());
  CDatabaseReader reader = GetTableReader(key.WhereExpression(), {&text});
  if (reader->Empty())
    return false;
  ids[id] = text.m_value;
  name = FromStoredForm(text.m_value);
  return true;
}

void CIdStringTable::GetIdNameMap(CIdNameDoubleMap& map) {
  map.reset();
  // A row named "*" is skipped below, since its name would look like the wildcard's.
  CDatabaseReader reader = ReadRows(L"", {});
  for (bool row = !reader->Empty(); row; row = reader->MoveNext())
    if (m_text.m_value != CIdNamePair::WILDCARD_NAME)
      map.insert(static_cast<int32_t>(m_id.m_value), m_text.m_value);
}

void CIdStringTable::GetIdNamePairs(CIdNamePairList& pairs, CMember member, bool withWildcard,
                                    const CString& condition) {
  GetIdNamePairs(pairs, member, withWildcard, CSqlCondition{condition, {}});
}

// Appends to pairs without clearing it, the wildcard before the rows.
void CIdStringTable::GetIdNamePairs(CIdNamePairList& pairs, CMember member, bool withWildcard,
                                    const CSqlCondition& condition) {
  if (withWildcard)
    pairs.push_back(CIdNamePair::CreateWildcard(member));
  CDatabaseReader reader = ReadRows(condition.text, condition.values);
  for (bool row = !reader->Empty(); row; row = reader->MoveNext())
    if (m_text.m_value != CIdNamePair::WILDCARD_NAME)
      pairs.emplace_back(static_cast<int>(m_id.m_value), m_text.m_value, member);
}

void CIdStringTable::AddNewRow(const CString& name) {
  m_text = SanitizeName(name);
  CIdentityTableAccessor::AddNewRow({&m_text}, m_id);
}

bool CIdStringTable::AddNewRow(int presetId, const CString& name) {
  m_text = SanitizeName(name);
  m_id = presetId;
  // A preset id is used only while it is free: 7 is kept if no row has it, otherwise the database
  // numbers the row, as it does for -1.
  if (presetId != -1 && !IdExists(m_id))
    AddNewRowWithPresetId({&m_text}, m_id);
  else
    CIdentityTableAccessor::AddNewRow({&m_text}, m_id);
  return true;
}

// Writes m_text as it stands, without SanitizeName, so it must already be in stored form.
void CIdStringTable::AddNewRow() { CIdentityTableAccessor::AddNewRow({&m_text}, m_id); }

long CIdStringTable::GetMaxId() { return GetMaxValue(m_id); }

int CIdStringTable::GetMaxStringLength() const {
  m_caches->length.Validate(Settings().Version());
  if (m_caches->length.values != 0)
    return m_caches->length.values;
  try {
    COpenConnection connection = GetOpenConnection();
    CDatabaseColumnString column(L"name");
    CDatabaseColumnString table(L"name");
    column = m_text.ColumnName();
    table = TableName();
    CDatabaseColumnLong prec(L"prec");
    CDatabaseReader reader = GetDatabaseReader(
        L"SELECT prec FROM syscolumns WHERE name = ? AND id = (SELECT id FROM sysobjects WHERE name = ?)", {&prec},
        {&column, &table});
    // The prec of a character column counts characters, as CString::GetLength does for wide text.
    // A column that is not found is remembered as -1, while a failed query returns 0 and leaves
    // the cache unset.
    m_caches->length.values = reader->Empty() ? -1 : static_cast<int>(prec.m_value);
    return m_caches->length.values;
  } catch (const CDatabaseAccessorException&) {
    // Asked again next time.
    return 0;
  }
}

void CIdStringTable::TruncateIfTooLong(CString& text) const {
  const int n = GetMaxStringLength();
  // Covers both 0, length unknown, and -1, no usable limit; the text then stays whole. With n = 5,
  // "abcdefg" becomes "abcde".
  if (n < 1 || text.GetLength() <= n)
    return;
  const CString before = text;
  text = text.Left(n);
  CString length;
  length.Format(L"%d", n);
  const CString values[5] = {TableName(), m_text.ColumnName(), length, before, text};
  const CString message = FillPlaceholders(WessamirString(IDS_WESSAMIR_STRING_TRUNCATED), values, 5);
  // The message is an argument and not the format, so a percent sign in a name is printed as it
  // is.
  PrWin::Output(PrWin::Detail, PrWin::Notice, L"%s\n", message);
}

// Splits the pattern at " + " into alternatives. "ab* + cd" gives the parts "ab%" and "cd", two
// LIKE terms joined by OR, and the values "%ab%%" and "%cd%".
CSqlCondition CIdStringTable::CreateHestrowWhereString(const CDatabaseColumnString& column, const CString& pattern) {
  CString text = pattern;
  text.Replace(L'*', L'%');
  std::vector<CString> parts;
  const CString separator = L" + ";
  int start = 0;
  while (start < text.GetLength()) {
    const int next = text.Find(separator, start);
    const int end = next < 0 ? text.GetLength() : next;
    CString part = text.Mid(start, end - start);
    part.Trim();
    parts.push_back(part);
    if (next < 0)
      break;
    start = next + separator.GetLength();
  }

  CSqlCondition condition;
  // An empty pattern restricts nothing, and the condition then has no values to bind.
  if (parts.empty()) {
    condition.text = L"(1=1)";
    return condition;
  }
  CFixedSqlBuffer<kConditionCapacity> where;
  where += L"(";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0)
      where += L" OR ";
    where += L"[";
    where += column.ColumnName();
    where += L"] LIKE ?";
    // One value per question mark, in the same order; the added percent signs let the part match
    // anywhere in the text.
    condition.values.push_back(L"%" + parts[i] + L"%");
  }
  where += L")";
  condition.text = where.Statement();
  return condition;
}

// Wraps the name condition in a SELECT of the ids. Only the text is replaced; the values still
// belong to its question marks and must be bound with it.
CSqlCondition CIdStringTable::SelectIDsForPattern(const CString& pattern) const {
  CSqlCondition names = CreateHestrowWhereString(m_text, pattern);
  CFixedSqlBuffer<kConditionCapacity> sql;
  sql += L"SELECT ID FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += names.text;
  names.text = sql.Statement();
  return names;
}
