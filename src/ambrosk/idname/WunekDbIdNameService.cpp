/*
 * Loads the id and name tables of the database and builds display texts from them. ReadData reads
 * the property words first and then the tables in kReadOrder, stopping at the first nonzero
 * result; RefreshData reads a single table again. Results are 0 for success, 1 for a missing
 * connection or session and 2 for a table this code can't read, besides whatever a table's own
 * ReadData returns. The lookups and texts use what is in memory and don't touch the database, so
 * they depend on an earlier read.
 */
#include "ambrosk/idname/WunekDbIdNameService.h"

#include <cwchar>

namespace {

// Column numbers count from 1, and 0 in extraColumn stands for no such column. A table's position
// in kSources is its index throughout the service.
struct IdNameSource {
  const wchar_t* table;  // null: never read
  unsigned idColumn, nameColumn, extraColumn;
};

// By table index.
constexpr IdNameSource kSources[CWunekDbIdNameService::kTableCount] = {
    {L"Mode", 1, 2, 0},          {L"Instrument", 1, 2, 0}, {L"Channel", 1, 2, 0},    {L"Location", 1, 2, 0},
    {L"InstrumentParam", 1, 3, 2}, {L"ApplicationSignal", 1, 2, 0}, {L"Type", 1, 2, 0}, {L"TestBench", 1, 2, 0},
    {L"AliasType", 3, 1, 2},     {L"AliasBench", 3, 1, 2}, {L"PhysMode", 1, 2, 0},   {nullptr, 0, 0, 0},
    {nullptr, 0, 0, 0},          {L"Trigger", 1, 2, 0},    {L"IpPolygon", 1, 3, 2},  {L"LearnProcedure", 1, 2, 0}};

// The order of a whole read.
constexpr unsigned kReadOrder[] = {0, 1, 3, 2, 5, 4, 6, 7, 8, 9, 10, 13, 14, 15};

struct ColumnMatch {
  const wchar_t* column;
  int table;
};
// Several columns may lead to the same table, as AnaChanId and ChannelId both do to 2. Indexes 11
// and 12 are found here although kSources has no table to read for them.
constexpr ColumnMatch kColumnMatches[] = {
    {L"ModeId", 0},       {L"InstrumentId", 1},  {L"AnaChanId", 2},      {L"ChannelId", 2},
    {L"LocationId", 3},   {L"InstrParamId", 4},  {L"ApplicationSignalId", 5}, {L"TypeId", 6},
    {L"BenchId", 7},      {L"PhysModeId", 10},   {L"SensorGroupId", 11}, {L"ResampGroupId", 12},
    {L"TriggerId", 13},   {L"PolygonId", 14},    {L"LearnProcId", 15}};

// An id without an entry gives 0, which callers can't tell from a stored word of 0.
int PropertyWord(const std::map<std::int32_t, std::int32_t>& words, int id) {
  const auto at = words.find(id);
  return at == words.end() ? 0 : at->second;
}

// Reads key and word (columns 1 and 2) of a property table; 2 when it does
// not open, has no first row or fewer than 3 columns.
int ReadPropertyTable(CWunekDbConnection* connection, const wchar_t* name, std::map<std::int32_t, std::int32_t>& words) {
  CWunekDbTable table;
  if (FAILED(table.Open(connection->TheSession(), name)))
    return 2;
  if (table.MoveFirst() != S_OK || table.GetColumnCount() < 3) {
    table.Close();
    return 2;
  }
  do {
    // NULL cells read 0.
    int key = 0, word = 0;
    DBSTATUS status = DBSTATUS_S_OK;
    // If the status can't be fetched, the value is still tried; the cell is skipped only when it
    // is known to be NULL.
    if (!(table.GetStatus(1, &status) && status == DBSTATUS_S_ISNULL))
      table.GetValue(1, &key);
    if (!(table.GetStatus(2, &status) && status == DBSTATUS_S_ISNULL))
      table.GetValue(2, &word);
    // emplace keeps the first word when a key occurs again: rows (5, 1) and (5, 2) leave 1 for key
    // 5.
    words.emplace(key, word);
  } while (table.MoveNext() == S_OK);
  table.Close();
  return 0;
}

}  // namespace

CWunekDbIdNameService::CWunekDbIdNameService()
    : m_tables(std::make_shared<std::array<CWunekDbIdNameTable, kTableCount>>()) {}

CWunekDbIdNameService::~CWunekDbIdNameService() = default;

int CWunekDbIdNameService::ReadChanTypeTable(CWunekDbConnection* connection) {
  // Both maps are emptied before any check, so after a failure the words read 0 instead of values
  // from an earlier read.
  m_channelProps.clear();
  m_sensorProps.clear();
  if (!connection || !connection->SessionOpen())
    return 1;
  // A nonzero result leaves the sensor words empty, since the second table is not tried.
  if (const int result = ReadPropertyTable(connection, L"ChannelProperty", m_channelProps))
    return result;
  return ReadPropertyTable(connection, L"AppSignalProperty", m_sensorProps);
}

int CWunekDbIdNameService::ReadTable(unsigned table, CWunekDbConnection* connection) {
  // The range check has to come first, because the index goes straight into kSources.
  if (table >= kTableCount || !kSources[table].table)
    return 2;
  // Indexes below Clavis::KeySize equal the positions in the key, which makes the cast valid.
  // These tables are read by key position, so the column numbers in kSources take effect only for
  // the later ones.
  if (table < Clavis::KeySize)
    return IdNameTable(table).ReadData(connection, static_cast<Clavis::qOrder>(table));
  const IdNameSource& source = kSources[table];
  return IdNameTable(table).ReadData(connection, source.table, source.idColumn, source.nameColumn, source.extraColumn);
}

int CWunekDbIdNameService::ReadData(CWunekDbConnection* connection) {
  if (!connection || !connection->StartSession())
    return 1;
  // An empty property table counts as a failure, so it ends the whole read with 2 before any name
  // table is loaded.
  if (const int result = ReadChanTypeTable(connection))
    return result;
  // kReadOrder leaves out 11 and 12: ReadTable returns 2 for them, which would end the loop early.
  for (const unsigned table : kReadOrder)
    if (const int result = ReadTable(table, connection))
      return result;
  connection->EndSession();
  return 0;
}

// The property words are not read again here; only ReadChanTypeTable renews them. The session is
// ended whether or not the table could be read.
int CWunekDbIdNameService::RefreshData(unsigned table, CWunekDbConnection* connection) {
  if (!connection || !connection->StartSession())
    return 1;
  const int result = ReadTable(table, connection);
  connection->EndSession();
  return result;
}

int CWunekDbIdNameService::GetNameMatch(const CString& column) const {
  // The comparison is exact and case-sensitive: "ModeId" gives 0, "modeid" gives -1.
  for (const ColumnMatch& match : kColumnMatches)
    if (std::wcscmp(column.GetString(), match.column) == 0)
      return match.table;
  return -1;
}

int CWunekDbIdNameService::ChannelWord(int channel) const { return PropertyWord(m_channelProps, channel); }
int CWunekDbIdNameService::SensorWord(int sensor) const { return PropertyWord(m_sensorProps, sensor); }

// Returns false and leaves text as it was when either id is unknown.
bool CWunekDbIdNameService::BuildInstrParName(const std::pair<int, int>& instrumentParameter, CString& text) const {
  const CWunekDbIdNameTable& instruments = IdNameTable(Clavis::qInstrument);
  const CWunekDbIdNameTable& parameters = IdNameTable(Clavis::qParameter);
  if (!instruments.Contains(instrumentParameter.first) || !parameters.Contains(instrumentParameter.second))
    return false;
  unsigned count = 0;
  // Counts the parameters whose extra value is this instrument. With one, the instrument's name
  // says enough; with two or more, the parameter's name is added to tell them apart.
  for (const auto& entry : parameters.ThePlusMap())
    if (entry.second.first == instrumentParameter.first)
      ++count;
  if (count < 2)
    text = instruments.GetName(instrumentParameter.first);
  else
    text.Format(L"%s %s", instruments.GetName(instrumentParameter.first),
                parameters.GetName(instrumentParameter.second));
  return true;
}

bool CWunekDbIdNameService::BuildLocaChanName(const std::pair<int, int>& locationChannel, CString& text) const {
  const CWunekDbIdNameTable& locations = IdNameTable(Clavis::qLocation);
  const CWunekDbIdNameTable& channels = IdNameTable(Clavis::qChannel);
  if (!locations.Contains(locationChannel.first) || !channels.Contains(locationChannel.second))
    return false;
  const CString& location = locations.GetName(locationChannel.first);
  const CString& channel = channels.GetName(locationChannel.second);
  // Fix and mix channels put the channel first, as in "C (L)" for channel C at location L; the
  // others read "L C".
  if (ChannelIsFix(locationChannel.second) || ChannelIsMix(locationChannel.second))
    text.Format(L"%s (%s)", channel, location);
  else
    text.Format(L"%s %s", location, channel);
  return true;
}

void CWunekDbIdNameService::FormatClavisText(const int* ids, CString& text) const {
  CString instrument, location;
  // The results can be ignored: an unknown pair leaves the string empty, so its place between the
  // slashes stays blank. The ids array is indexed by key position and must cover all of them.
  BuildInstrParName({ids[Clavis::qInstrument], ids[Clavis::qParameter]}, instrument);
  BuildLocaChanName({ids[Clavis::qLocation], ids[Clavis::qChannel]}, location);
  text.Format(L"%s / %s / %s / %s", IdNameTable(Clavis::qMode).GetNameDash(ids[Clavis::qMode]), instrument, location,
              IdNameTable(Clavis::qSensor).GetNameDash(ids[Clavis::qSensor]));
}

void CWunekDbIdNameService::FormatQIdx8Text(const int* ids, CString& text) const {
  // The array starts with the type and the test bench, and the key follows, so the mode is at
  // ids[2 + Clavis::qMode].
  const int* key = ids + 2;
  CString instrument, location;
  BuildInstrParName({key[Clavis::qInstrument], key[Clavis::qParameter]}, instrument);
  BuildLocaChanName({key[Clavis::qLocation], key[Clavis::qChannel]}, location);
  text.Format(L"%s (%s): %s / %s / %s / %s", IdNameTable(Type).GetNameDash(ids[0]),
              IdNameTable(TestBench).GetNameDash(ids[1]), IdNameTable(Clavis::qMode).GetNameDash(key[Clavis::qMode]),
              instrument, location, IdNameTable(Clavis::qSensor).GetNameDash(key[Clavis::qSensor]));
}

unsigned CWunekDbIdNameService::FillIpIdNameMap(int instrument, std::map<int, CString>& names) const {
  // Earlier contents are dropped even for an unknown instrument. A result of 0 means either that
  // or an instrument without parameters.
  names.clear();
  if (!IdNameTable(Clavis::qInstrument).Contains(instrument))
    return 0;
  for (const auto& [parameter, entry] : IdNameTable(Clavis::qParameter).ThePlusMap())
    if (entry.first == instrument)
      names.emplace(parameter, entry.second);
  return static_cast<unsigned>(names.size());
}
