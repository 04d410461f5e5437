// The load of the parameter store from a synthetic database of 200,000 rows
// in every one of the 104 tables, most of them limits and parameter keys.
// From the lake: reading the file and loading the store against reading the
// same bytes and splitting them into wide lines (goal: at most 4 times).
// From the table set: the load against one copy of that set (goal: at most
// 3 times). Prints the split of the lake load into the file read, the table
// reads and the derived rebuild. Exits with 1 when a goal is missed or the
// database does not load whole.
#include "BenchHarness.h"

#include <pellarin/pellarin.h>

#include <dovrane/LifetimeAction.h>
#include <fannulo/PrWin.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The target for all tables together, not per table. WriteDatabase gives the named large tables
// their fixed counts and divides what is left among the others.
constexpr std::size_t kTotalRows = 200000;
// Serves both as the row count of "<TInstrumentParam>" and as the modulus in BenchKey, so
// parameter numbers in the longer keys stay within the rows that table has. Change it in one place
// only.
constexpr int kInstrumentParams = 20000;
// An odd count gives Median a true middle value: with five rounds it is the third smallest.
constexpr int kRounds = 5;

// Every table of the store, each entry of the per-instrument maps included.
template <class F>
void EachTable(CQtParamStore& s, F&& f) {
  // The tables have different key and record types, so f must be a generic callable. It is called
  // again and again as an lvalue and never forwarded. The writer and the check both walk this
  // list, so a table left out here is neither written nor counted.
  f(s.m_TAliasType), f(s.m_TAliasBench), f(s.m_TMode), f(s.m_TChannel), f(s.m_TLocation), f(s.m_TInstrument);
  f(s.m_TInstrumentParam), f(s.m_TPhysMode), f(s.m_TResamplingGroup), f(s.m_TProcessingUnit);
  f(s.m_TSensorGroup), f(s.m_TTrigger), f(s.m_TApplicationSignal), f(s.m_TSignalUnit), f(s.m_TModeProperty);
  f(s.m_TModeTranslate), f(s.m_TChannelProperty), f(s.m_TChannelInheritance), f(s.m_TLocationProperty);
  f(s.m_TRotorSpeed), f(s.m_TBaseOrder), f(s.m_TGearDiameter), f(s.m_TVirtual2PhysGear), f(s.m_TSpeedSource);
  f(s.m_TRotorSpeedSource), f(s.m_TRotorSpeedReference), f(s.m_TOrderSource2Rotor), f(s.m_TTEMeasurement);
  f(s.m_TTEOperation), f(s.m_TSensorGroupList), f(s.m_TResamplingM), f(s.m_TAppSignalProperty);
  f(s.m_TTpSensorConfig), f(s.m_TTpSensorConfigProperty), f(s.m_TSignalDispatch), f(s.m_TTriggerParam);
  f(s.m_TAutoModeParamOrder), f(s.m_TAutoModeParam), f(s.m_TAutoModeSequence), f(s.m_TIpParamAndStore);
  f(s.m_TIpHoelder), f(s.m_TIpSP), f(s.m_TIpSgArea), f(s.m_TIpHoelderTrack), f(s.m_TIpVarAreaTrack);
  f(s.m_TIpSgAreaTrack), f(s.m_TIpCatCurve), f(s.m_TIpSpectrum), f(s.m_TIpModSpectrogram), f(s.m_TIpSgSection);
  f(s.m_TIpSpectralDev), f(s.m_TIpSignalGuard), f(s.m_TIpTrackInterval), f(s.m_TIpTrackPolygon);
  f(s.m_TIpCurveMax), f(s.m_TIpCurvePolygon), f(s.m_TIpSvCurve), f(s.m_TIpSvTrend), f(s.m_TIpTrackTransform);
  f(s.m_TIpCurveTrend), f(s.m_TIpCurveTrackTrend), f(s.m_TIpTrackRegression), f(s.m_TIpCvValue);
  f(s.m_TExternalName), f(s.m_TIpRunTest), f(s.m_TIpLearnParams), f(s.m_TLimitClass), f(s.m_TLimSValue);
  f(s.m_TLimCValue), f(s.m_TIpPolygon), f(s.m_TIpPolygonValue), f(s.m_TIpPolygonProperty), f(s.m_TLimArea);
  f(s.m_TRelativeLimit), f(s.m_TErrorCode), f(s.m_TExternalError), f(s.m_TErrorGroup);
  f(s.m_TShadowGroupProperty), f(s.m_TRetype), f(s.m_TClavisUserNames), f(s.m_TAuxStrings);
  f(s.m_TLearnProcedures);
  // Visits only the entries a map holds at the time of the call. For a freshly built store those
  // are the ones its construction made, and the names found there decide what WriteDatabase
  // writes.
  auto entries = [&](auto& map) {
    for (auto& entry : map)
      f(entry.second);
  };
  entries(s.m_IpSvOfSpec), entries(s.m_IpTimeCalcVal), entries(s.m_IpCalcTrack), entries(s.m_IpSvBinOp);
  entries(s.m_IpSimpleTrack);
}

// Rows of the large tables; the others share the rest.
const std::map<std::wstring, int> kLargeTables = {
    {L"<TInstrumentParam>", kInstrumentParams}, {L"<TLimSValue>", 50000},  {L"<TLimCValue>", 25000},
    {L"<TLimArea>", 15000},                      {L"<TRelativeLimit>", 15000}, {L"<TIpParamAndStore>", 30000},
    {L"<TIpLearnParams>", 15000},                {L"<TIpTrackPolygon>", 5000},
    // Auto-mode parameters of default rows would not fit into a mode id.
    {L"<TAutoModeParamOrder>", 0},               {L"<TAutoModeParam>", 0}};

// Makes a different key for each i, since a repeated key would leave a table short of the count
// LoadedWhole expects. In the last form quotient and remainder keep keys apart beyond 20,000 rows:
// i = 20001 gives (1, 2001, 1, 1, 1, -1), while i = 1 gives (0, 2001, 2, 1, 1, -1).
template <class K>
K BenchKey(int i) {
  // A key type not named in this chain ends in the QClavis branch, so a table with a new key type
  // needs a branch of its own unless a QClavis converts to it.
  if constexpr (std::is_same_v<K, QIdx1>)
    return QIdx1(i);
  else if constexpr (std::is_same_v<K, QIdx2>)
    return QIdx2(i, 1);
  else if constexpr (std::is_same_v<K, QIdx3>)
    return QIdx3(i, 1, 2);
  else if constexpr (std::is_same_v<K, QIdx5>)
    return QIdx5(i, 0, 1, 2, 3);
  else if constexpr (std::is_same_v<K, QIdxIF>)
    return QIdxIF(i, 0.5f);
  else if constexpr (std::is_same_v<K, QIdxName>)
    return QIdxName((L"Name" + std::to_wstring(i)).c_str());
  else  // keys of limits and parameters: every parameter is one of "<TInstrumentParam>"
    return QClavis(i / kInstrumentParams, 2001, 1 + i % 3, 1, i % kInstrumentParams, -1);
}

// Starts from a value-initialized record and fills in fields only for the types named. The
// branches not taken are discarded at compile time, so members such as ref need to exist only in
// the matching type.
template <class V>
V BenchRecord(int i) {
  V record{};
  if constexpr (std::is_same_v<V, QIdxName>)
    record = QIdxName((L"Name" + std::to_wstring(i)).c_str());
  // References to the row's own id: every gear and order source then has
  // its base order, and the derived lookups report nothing.
  if constexpr (std::is_same_v<V, QVRefIdx>)
    record.ref = i;
  // Row 7 becomes instrument 2003, name "Order 7" and limit type 2. The blank in the name makes
  // the lake hold a field that cannot be split at blanks alone.
  if constexpr (std::is_same_v<V, QVInstrumentParam>) {
    record.instrument = 2001 + i % 5;
    TableType::strcopy(record.name, (L"Order " + std::to_wstring(i)).c_str(), 200);
    record.limit_type = 1 + i % 2;
  }
  return record;
}

// The row counts travel with the bytes so that LoadedWhole can compare each table with what was
// really written.
struct Database {
  std::string lake;       // the lake file's bytes
  std::map<std::wstring, int> rows;  // rows written per table
};

Database WriteDatabase() {
  // This store is never loaded. It only supplies the tables' names and their key and record types.
  CQtParamStore shape;
  std::size_t large = 0;
  for (const auto& [name, count] : kLargeTables)
    large += count;
  // The large tables take 175,000 rows, so the other 94 of the 104 tables share 25,000. The
  // integer division gives 265 each, which leaves the written total slightly under kTotalRows.
  const int small = static_cast<int>((kTotalRows - large) / (CQtParamStore::table_count - kLargeTables.size()));
  Database db;
  // Single values stand on the line of their name, while a table opens with "{" there, has one
  // tab-indented line per row and closes with "}". TableSetOf relies on exactly this layout.
  db.lake = "<DbDesign.CacheVersion>: 216\n<DbDesign.CacheMinorVersion>: 1\n";
  db.lake += "<QType><FBaseName>: \"Bench type\"\n<QLearn><FLearnArcName>: learn.arc\n";
  EachTable(shape, [&](auto& table) {
    using table_t = std::remove_reference_t<decltype(table)>;
    using K = typename table_t::key_type;
    using V = typename table_t::mapped_type;
    const std::wstring name = table.list_name;
    // Presence decides, not the count: a table listed with 0 rows stays empty instead of getting
    // the small share.
    const auto found = kLargeTables.find(name);
    const int count = found != kLargeTables.end() ? found->second : small;
    db.rows[name] = count;
    db.lake += std::string(name.begin(), name.end()) + ": {\n";
    for (int i = 0; i < count; ++i) {
      const std::wstring line = TableType::SeaLine(BenchKey<K>(i), BenchRecord<V>(i));
      db.lake += '\t';
      // Narrowing each character is lossless only for plain ASCII, which the generated names are.
      for (wchar_t c : line)
        db.lake += static_cast<char>(c);
      db.lake += '\n';
    }
    db.lake += "}\n";
  });
  return db;
}

// The cells of one row, whose fields stand between single blanks (an empty
// text is an empty field): a quoted field a text, an integer an int, a
// number that a float holds no closer a float (it came from a float field),
// another number a double, anything else a text.
ParamDb::CDbTable::row_t Cells(const std::string& line) {
  ParamDb::CDbTable::row_t cells;
  std::size_t at = 0;
  // The comparison includes the end of the line so that a blank in last place still yields a final
  // empty text. After an ordinary last field, at is one past the size and the loop ends.
  while (at <= line.size()) {
    std::size_t end = at;
    // For a quoted field the search for the separating blank starts at the closing quote, so
    // "Order 7" stays one cell. Without a closing quote the field runs to the end of the line.
    if (at < line.size() && line[at] == '"')
      end = std::min(line.find('"', at + 1), line.size());
    end = std::min(line.find(' ', end), line.size());
    std::string token = line.substr(at, end - at);
    at = end + 1;
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
      cells.emplace_back(std::wstring(token.begin() + 1, token.end() - 1));
      continue;
    }
    char* stop = nullptr;
    const long long integer = std::strtoll(token.c_str(), &stop, 10);
    // The whole token must be consumed: 12.5 stops at the point and goes on to the floating-point
    // test. The test for empty is needed because an empty token also stops at its terminator and
    // would otherwise become 0.
    if (!token.empty() && *stop == '\0') {
      cells.emplace_back(static_cast<int>(integer));
      continue;
    }
    const double number = std::strtod(token.c_str(), &stop);
    const float single = std::strtof(token.c_str(), nullptr);
    // The token is parsed in both precisions and compared: 0.1 differs as a float and becomes a
    // float cell, while 0.5 is exact in both and becomes a double.
    if (!token.empty() && *stop == '\0' && static_cast<double>(single) != number)
      cells.emplace_back(single);
    else if (!token.empty() && *stop == '\0')
      cells.emplace_back(number);
    else
      cells.emplace_back(std::wstring(token.begin(), token.end()));
  }
  return cells;
}

// Parses the lake text into tables, with a single value becoming a table of one row. It counts on
// WriteDatabase's layout: a newline after every line and ">: " after every name.
ParamDb::CDbTableSet TableSetOf(const std::string& lake) {
  ParamDb::CDbTableSet set;
  // Points into the set while a table's rows are read. No other table is added to the set until
  // the closing brace resets it, so the pointer stays valid.
  ParamDb::CDbTable* open = nullptr;
  std::size_t at = 0;
  while (at < lake.size()) {
    std::size_t end = lake.find('\n', at);
    std::string line = lake.substr(at, end - at);
    at = end + 1;
    if (open) {
      // A row can't be mistaken for the closing brace, because each row line begins with a tab.
      // That tab is cut off before the cells are split.
      if (line == "}")
        open = nullptr;
      else
        open->rows.push_back(Cells(line.substr(1)));
      continue;
    }
    const std::size_t colon = line.find(">: ");
    // The key keeps its closing bracket, as in "<TLimArea>", which is the form list_name has.
    ParamDb::CDbTable& table = set[std::wstring(line.begin(), line.begin() + colon + 1)];
    const std::string value = line.substr(colon + 3);
    if (value == "{")
      open = &table;
    else
      table.rows.push_back(Cells(value));
  }
  return set;
}

// The baseline of the lake: the file's bytes, split into wide lines.
std::size_t ReadWideLines(const wchar_t* path, std::vector<std::wstring>& lines) {
  lines.clear();
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A file that can't be opened gives no lines and a result of 0, with the lines of an earlier
  // call already cleared.
  if (file == INVALID_HANDLE_VALUE)
    return 0;
  const DWORD size = GetFileSize(file, nullptr);
  std::string bytes(size, '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), size, &read, nullptr);
  CloseHandle(file);
  std::size_t at = 0;
  // Bounded by the bytes really read, not by the size asked for. A last line without a newline
  // ends there too.
  while (at < read) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos)
      end = read;
    std::wstring& line = lines.emplace_back(end - at, L'\0');
    // Going through unsigned char keeps bytes above 127 from being sign-extended into other wide
    // characters.
    for (std::size_t i = at; i < end; ++i)
      line[i - at] = static_cast<unsigned char>(bytes[i]);
    at = end + 1;
  }
  return lines.size();
}

double Milliseconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so the caller's values keep their round order. It must not be given an empty
// vector; main calls it only after all rounds have run.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Every table holds the rows written, and nothing was reported.
bool LoadedWhole(CQtParamDistillery& store, const Database& db, std::size_t messages) {
  bool whole = true;
  EachTable(store, [&](auto& table) {
    const std::wstring name = table.list_name;
    // The lookup throws if the store has a table that was not written, such as a map entry that
    // appeared only during the load.
    std::size_t expected = static_cast<std::size_t>(db.rows.at(name));
    if (table.size() != expected) {
      std::printf("%ls holds %zu rows of %zu, the first written: %ls\n", name.c_str(),
                  static_cast<std::size_t>(table.size()), expected,
                  TableType::SeaLine(BenchKey<typename std::remove_reference_t<decltype(table)>::key_type>(0),
                                     BenchRecord<typename std::remove_reference_t<decltype(table)>::mapped_type>(0))
                      .c_str());
      whole = false;
    }
  });
  // The count runs from the start of the program and is never reset, so one message in any earlier
  // round fails every later check.
  if (messages != 0) {
    std::printf("the load wrote %zu messages\n", messages);
    whole = false;
  }
  return whole && store.Initialized();
}

}  // namespace

int main() {
  std::size_t messages = 0;
  PrWin::InstallOutputHandler([&](PrWin::Category, PrWin::Style, const wchar_t* text) {
    // Every message is counted, but only the first five are printed.
    if (messages++ < 5)
      std::printf("message: %ls", text);
  });
  bench::Goals goals("pellarin_load");

  const Database db = WriteDatabase();
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  // GetTempPathW returns a path ending in a backslash, so the file name can be appended directly.
  const std::wstring path = std::wstring(folder) + L"lumetra-bench-store.lake";
  {
    // Binary mode keeps the C runtime from turning each newline into a carriage return and
    // newline, so the file holds exactly the bytes of db.lake.
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out || std::fwrite(db.lake.data(), 1, db.lake.size(), out) != db.lake.size()) {
      std::printf("cannot write %ls\n", path.c_str());
      return 1;
    }
    std::fclose(out);
  }
  std::printf("lake file: %zu rows, %zu bytes\n", kTotalRows, db.lake.size());

  CQtParamDistillery store;
  CLake& lake = CParameterLake::Lake();
  ParamDb::CDbTableSet& tableSet = ParamDb::CParameterTableSet::TableSet();
  // The load takes no source as an argument, so each phase fills one of the two sources and
  // empties the other. Here only the lake is to be filled.
  tableSet.clear();

  // From the lake, the baseline and the load in alternation.
  std::vector<std::wstring> lines;
  std::vector<double> lakeRatios, baseMs, fileMs, tablesMs, derivedMs, loadMs;
  // An untimed first load that also checks the result. The order matters: the message count is
  // passed only after the read and the load have run.
  bool whole = lake.read(CString(path.c_str())) && store.ReadTablesFromCandidateLake() &&
               LoadedWhole(store, db, messages);
  for (int round = 0; round < kRounds && whole; ++round) {
    auto start = std::chrono::steady_clock::now();
    ReadWideLines(path.c_str(), lines);
    bench::DoNotOptimize(lines.data());
    const double base = Milliseconds(start);

    start = std::chrono::steady_clock::now();
    lake.read(CString(path.c_str()));
    const double file = Milliseconds(start);
    start = std::chrono::steady_clock::now();
    // The cast selects the member as CQtParamStore has it, to time the table reads apart from the
    // integrity check and refinement that follow.
    static_cast<CQtParamStore&>(store).ReadTablesFromCandidateLake();
    const double tables = Milliseconds(start);
    start = std::chrono::steady_clock::now();
    whole = store.CheckIntegrity() && store.RefineDatabaseTables();
    const double derived = Milliseconds(start);

    start = std::chrono::steady_clock::now();
    // The file is read a second time so that the whole load, too, starts from a fresh lake. This
    // second reading goes into the ratio, while the reported file time is the mean of both.
    lake.read(CString(path.c_str()));
    const double file2 = Milliseconds(start);
    start = std::chrono::steady_clock::now();
    // After a failed step the load is skipped and its time means nothing, but then whole is false
    // and no figures are printed.
    whole = whole && store.ReadTablesFromCandidateLake();
    const double load = Milliseconds(start);

    baseMs.push_back(base);
    derivedMs.push_back(derived);
    fileMs.push_back((file + file2) / 2);
    tablesMs.push_back(tables);
    loadMs.push_back(load);
    // The ratio is formed within a round, so a slow spell of the machine tends to weigh on both
    // sides. With 20 ms for the file, 60 ms for the load and 25 ms for the baseline it is 3.2,
    // within the goal of 4.
    lakeRatios.push_back((file2 + load) / base);
  }
  whole = whole && LoadedWhole(store, db, messages);
  if (whole) {
    std::printf("lake: wide lines %.1f ms; file read %.1f ms, table reads %.1f ms, integrity check and refinement "
                "%.1f ms; whole load %.1f ms\n",
                Median(baseMs), Median(fileMs), Median(tablesMs), Median(derivedMs), Median(loadMs));
    goals.Report("lake file read", Median(fileMs), "ms");
    goals.Report("table reads from the lake", Median(tablesMs), "ms");
    goals.Report("integrity check and refinement", Median(derivedMs), "ms");
    goals.AtMost("lake file read and store load / bytes read and split into wide lines", Median(lakeRatios), 4.0);
  }
  // Empties the lake so that the next loads draw on the table set.
  lake = CLake();

  // From the table set.
  tableSet = TableSetOf(db.lake);
  std::vector<double> setRatios, copyMs, setLoadMs;
  if (whole) {
    // The result is kept aside so that LoadedWhole runs even after a failed load and prints which
    // tables fall short.
    const bool loaded = store.ReadTablesFromCandidateLake();
    whole = LoadedWhole(store, db, messages) && loaded;
  }
  for (int round = 0; round < kRounds && whole; ++round) {
    auto start = std::chrono::steady_clock::now();
    {
      // The inner block ends before the clock is read, so the baseline covers both making the copy
      // and destroying it.
      const ParamDb::CDbTableSet copy = tableSet;
      bench::DoNotOptimize(&copy);
    }
    const double copy = Milliseconds(start);
    start = std::chrono::steady_clock::now();
    // The store is still full from the previous load, so the time includes replacing the old rows.
    whole = store.ReadTablesFromCandidateLake();
    const double load = Milliseconds(start);
    copyMs.push_back(copy);
    setLoadMs.push_back(load);
    setRatios.push_back(load / copy);
  }
  whole = whole && LoadedWhole(store, db, messages);
  if (whole) {
    std::printf("table set: one copy %.1f ms, load %.1f ms\n", Median(copyMs), Median(setLoadMs));
    goals.AtMost("store load from the table set / one copy of the set", Median(setRatios), 3.0);
  }
  tableSet.clear();
  DeleteFileW(path.c_str());
  PrWin::UninstallOutputHandler();
  // An incomplete load ends the program here, before the goals are evaluated, because its timings
  // would say nothing.
  if (!whole) {
    std::printf("the synthetic database did not load whole\n");
    return 1;
  }
  return goals.Finish();
}
