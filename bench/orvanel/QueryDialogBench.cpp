// The query dialog on SQLite. ExecuteQuery (time range, one type, one bench,
// every criteria row on "---") over 100,000 MainData rows against its bare
// first query, the INSERT ... SELECT with the same bounds run on the same
// connection; then filling the list with 10,000 measurements (six standard
// columns, one additional-information column and the modes) after a click
// on the notice, against inserting the same texts, prepared beforehand, into
// a hidden plain report list view with LVM_INSERTITEMW and LVM_SETITEMTEXTW.
#include "BenchHarness.h"

#include <db/db.h>
#include <db/core/RecordingConnection.h>
#include <fannulo/SeaBase.h>
#include <orvanel/db/TirrelQueryDialog.h>
#include <wessamir/wessamir.h>

#include <commctrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Prepares a throwaway SQLite file through the raw provider name, then lets a hidden dialog and an
// accessor named setup work on it through the other name, which carries the SQLite dialect. Two
// comparisons follow: the query chain against its own first statement, taken from the statement
// log, and the list filling against a plain control. The second reuses the dialog but replaces the
// rows of its result table, so the first has to be finished by then. The driver entries must be
// set before the first accessor is used. Ratios of medians become the goals that decide the exit
// value.
const wchar_t kBenchProgId[] = L"Lumetra.Bench.SQLite";
const wchar_t kRawProgId[] = L"Lumetra.Bench.SQLiteRaw";
const wchar_t kFailingProgId[] = L"Lumetra.Bench.NoServer";

// Keeps the trailing separator, so that a relative path can be appended: "C:\b\x.exe" gives
// "C:\b\". Without a separator, npos + 1 wraps to 0 and the result is empty.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring NewDatabaseFile() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  // The process id keeps two benches running at once from sharing a file.
  std::wstring path =
      std::wstring(folder) + L"lumetra-querydialog-bench-" + std::to_wstring(GetCurrentProcessId()) + L".db";
  // The driver string says NoCreat=1, so the file must exist before the first connection.
  // CREATE_ALWAYS empties a leftover of the same name, and SQLite takes a file of zero bytes as an
  // empty database. The handle allows no sharing and is closed before SQLite opens the path.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  return path;
}

CString Connection(const wchar_t* progId, const std::wstring& path) {
  return (L"Provider=" + std::wstring(progId) + L";Data Source=" + path + L";Initial Catalog=" + path + L";").c_str();
}

// The production schema of the tests' fixture (SQLite's own SQL: ";" at a
// line's end ends a statement, "--" lines are comments).
bool CreateSchema(const std::wstring& path) {
  // False is returned just for a fixture that cannot be opened; the caller then ends the bench
  // with a failed goal.
  std::ifstream file(std::filesystem::path(ProgramFolder() + L"fixtures\\db\\proddb-sqlite.sql"));
  if (!file)
    return false;
  CDatabaseConnectionData raw;
  raw.ConnectionString(Connection(kRawProgId, path));
  CDatabaseAccessor accessor(raw);
  std::string line, statement;
  while (std::getline(file, line)) {
    // Tests the start of the line alone: an indented "--" or one behind a statement stays in the
    // text.
    if (line.rfind("--", 0) == 0)
      continue;
    statement += line + "\n";
    // A statement may span several lines and is sent when a line has ";" as its very last
    // character. Text after the last such line is not run.
    if (!line.empty() && line.back() == ';') {
      // Widens char by char, which is right for ASCII, so the fixture has to stay ASCII.
      accessor.ExecuteSqlCommand(CString(std::wstring(statement.begin(), statement.end()).c_str()));
      statement.clear();
    }
  }
  return true;
}

double Ns(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The window classes must be registered before the dialog and the plain list view are created.
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  bench::Goals goals("orvanel_querydialog");
  CSeaBase::InitMemoryOnly();
  const std::wstring path = NewDatabaseFile();
  const wchar_t* sqlite = L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;";
  db::CDriverTable::Set(kBenchProgId, {{db::Dialect::SQLite, false, sqlite}});
  db::CDriverTable::Set(kRawProgId, {{db::Dialect::None, false, sqlite}});
  // No modes table to count: the modes come from the channel-key index.
  auto noServer = std::make_shared<db::CRecordingScript>();
  noServer->FailConnect(L"08001", L"Server not found");
  db::CRecordingScript::Register(L"benchnoserver", noServer);
  db::CDriverTable::Set(kFailingProgId, {{db::Dialect::None, true, L"Script=benchnoserver;"}});
  // A connection that names MSOLEDBSQL gets the scripted failure too, instead of trying a real
  // server.
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(kFailingProgId));
  if (!CreateSchema(path)) {
    goals.Fail("the schema fixture was not found beside the program");
    return goals.Finish();
  }
  {
    CDatabaseConnectionData settings;
    settings.ConnectionString(Connection(kBenchProgId, path));
    CDatabaseAccessor setup(settings);
    // Held to the end of the block, so the connection stays open across the set-up and both
    // comparisons.
    COpenConnection held = setup.GetOpenConnection();
    // Eight ids cover every remainder used for MainData below: the largest is 1 + k % 8, and
    // factories need six.
    for (int id = 1; id <= 8; ++id) {
      CString n;
      n.Format(L"%d", id);
      setup.ExecuteSqlCommand(L"INSERT INTO TypeId (ID, Name) VALUES (" + n + L", 'Type " + n + L"')");
      setup.ExecuteSqlCommand(L"INSERT INTO BenchId (ID, Name) VALUES (" + n + L", 'Bench " + n + L"')");
      for (const wchar_t* table : {L"BaseTypeId", L"FactoryID", L"ResultID", L"TestKindID"})
        setup.ExecuteSqlCommand(CString(L"INSERT INTO ") + table + L" (ID, Text) VALUES (" + n + L", 'Name " + n + L"')");
    }
    // Five copies joined without a condition give 10^5 rows, k = 0 to 99,999; the digits 0, 2, 0,
    // 4, 7 make k = 2047.
    setup.ExecuteSqlCommand(L"CREATE TABLE Digits (n INT)");
    for (int d = 0; d < 10; ++d) {
      CString row;
      row.Format(L"INSERT INTO Digits (n) VALUES (%d)", d);
      setup.ExecuteSqlCommand(row);
    }
    // Types 1 to 8 and benches 1 to 4 in turn, one second apart; the first
    // 10,000 are of type 1 and bench 1 with a colour and two modes each.
    setup.ExecuteSqlCommand(
        L"INSERT INTO MainData (Serial, Ordinal, Type, BaseType, TypeClass, Property, TestBench, Factory, Time, "
        L"TestKind, Result, ThisLast) SELECT 'SN' || k, 1 + k % 3, CASE WHEN k < 10000 THEN 1 ELSE 1 + k % 8 END, "
        L"1 + k % 5, 1, 0, CASE WHEN k < 10000 THEN 1 ELSE 1 + k % 4 END, 1 + k % 6, "
        L"strftime('%Y-%m-%dT%H:%M:%S', '2024-05-01', k || ' seconds'), 1 + k % 2, 1 + k % 4, k % 2 FROM (SELECT "
        L"a.n*10000+b.n*1000+c.n*100+d.n*10+e.n AS k FROM Digits a, Digits b, Digits c, Digits d, Digits e)");
    setup.ExecuteSqlCommand(L"INSERT INTO AdditionalKeys (ID, Name) VALUES (1, 'Colour')");
    for (int v = 1; v <= 4; ++v) {
      CString row;
      row.Format(L"INSERT INTO AdditionalValues (ID, Name) VALUES (%d, 'Colour %d')", v, v);
      setup.ExecuteSqlCommand(row);
    }
    // The bound of 10,000 is the one that later fills the result table, so the listed measurements
    // have a colour. 1 + PkIdent % 4 stays within the four values: PkIdent 1 gets value 2, PkIdent
    // 4 gets value 1.
    setup.ExecuteSqlCommand(L"INSERT INTO AdditionalInfo (FkIdent, KeyId, ValueId) SELECT PkIdent, 1, 1 + PkIdent % 4 "
                            L"FROM MainData WHERE PkIdent <= 10000");
    setup.ExecuteSqlCommand(L"INSERT INTO Palvorns (Mode, Channel) VALUES ('Run1', 'Ch')");
    setup.ExecuteSqlCommand(L"INSERT INTO Palvorns (Mode, Channel) VALUES ('Run2', 'Ch')");
    // Nothing restricts p, so a measurement gets one row for each of the two modes, 20,000 rows
    // together.
    setup.ExecuteSqlCommand(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) SELECT "
                            L"PkIdent, 1, p.Id, 1, 0 FROM MainData, Palvorns p WHERE PkIdent <= 10000");

    // ---- the query chain against its first query
    CTirrelQueryDialog dialog(settings, {}, {}, CTirrelQueryDialog::CDisplayCallback(), {}, {}, {});
    if (!dialog.CreateHidden()) {
      goals.Fail("the dialog was not created");
      return goals.Finish();
    }
    dialog.Settings().AutoQuery = false;
    dialog.ApplyQuerySettings();
    // Both comparisons stay above this limit: the first checks for more than 300 rows, the second
    // expects the notice for its 10,000.
    dialog.Settings().AutoDisplayMax = 300;
    // Day and clock time are set apart. Taken together the bounds run from 2024-05-01 00:00 to
    // 2024-05-02 12:00, and the last row, k = 99,999, lies at 03:46:39 on the second day, so the
    // range drops no row.
    dialog.m_timespanKind = 0;
    dialog.m_fromDate = CTime(2024, 5, 1, 0, 0, 0);
    dialog.m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
    dialog.m_toDate = CTime(2024, 5, 2, 0, 0, 0);
    dialog.m_toTime = CTime(1979, 12, 31, 12, 0, 0);
    dialog.m_useSerial = 0;
    // Picks from the offered pairs by id; an id that is not offered leaves the selection empty.
    auto only = [](CIdNamePairSelection& selection, int id) {
      CIdNamePairList chosen;
      for (const CIdNamePair& pair : selection.Available())
        if (pair.ID() == id)
          chosen.push_back(pair);
      selection.SetSelected(chosen);
    };
    // Type 2 needs k >= 10000 and k % 8 == 1, and such a k also has k % 4 == 1, which is bench 2.
    // k = 10001 is the first, and 90,000 / 8 = 11,250 rows match.
    only(dialog.TypeSelection(), 2);
    only(dialog.BenchSelection(), 2);
    // Carries the members into the controls; a later UpdateData(TRUE) would otherwise bring the
    // old control contents back.
    dialog.UpdateData(FALSE);
    // Emptied right before the query, so the first matching text in the log belongs to this
    // ExecuteQuery.
    db::CStatementLog::Clear();
    dialog.ExecuteQuery();
    std::wstring firstQuery;
    for (const std::wstring& text : db::CStatementLog::Texts())
      if (firstQuery.empty() && text.rfind(L"INSERT INTO TTB", 0) == 0)
        firstQuery = text;
    const int selected = dialog.ResultTable().Rows();
    if (firstQuery.empty() || selected <= 300)
      goals.Fail("the query chain did not run its first query over the rows");
    // The same statement into a table of the same kind.
    CTemporaryTable bare(settings, L"TTB");
    // "INSERT INTO " has 12 characters, and the name runs from there to the next space: "INSERT
    // INTO TTB5 (" would give "TTB5". The rest of the statement, bounds included, is kept as it
    // is.
    const std::wstring tableName = firstQuery.substr(12, firstQuery.find(L' ', 12) - 12);
    const CString bareQuery = (L"INSERT INTO " + std::wstring(bare.TableName().GetString()) +
                               firstQuery.substr(12 + tableName.size()))
                                  .c_str();
    int bareRows = 0;
    bench::Harness chain(7, 1);
    const std::vector<bench::Result> chainResults = chain.RunInTurn({{"the first query's INSERT ... SELECT on the same connection",
                      [&] {
                        // Without clearing, the rows of earlier runs would stay in the table and
                        // the count would no longer match the dialog's.
                        bare.ClearTable(CString());
                        setup.ExecuteSqlCommand(bareQuery);
                        bareRows = bare.Rows();
                      }},
                     {"ExecuteQuery over 100,000 rows", [&] { dialog.ExecuteQuery(); }}});
    chain.Print();
    if (bareRows != selected || dialog.ResultTable().Rows() != selected)
      goals.Fail("the chain and its first query selected other counts");

    // ---- filling 10,000 rows against a plain list view
    dialog.ResultTable().ClearTable(CString());
    // Writes the identities straight into the dialog's result table, past the query, so that
    // exactly the measurements with colour and modes are listed.
    setup.ExecuteSqlCommand(CString(L"INSERT INTO ") + dialog.ResultTable().TableName() +
                            L" (Ident) SELECT PkIdent FROM MainData WHERE PkIdent <= 10000");
    CTirrelColumnConfig& config = dialog.ColumnConfig();
    for (unsigned i = 0; i < config.Count(); ++i)
      config.SetActive(i, i < 8);
    // The last argument is the key id, 1 for the colour inserted above.
    config.Set(6, CTirrelColumnConfig::ADDITIONAL, 1);
    config.Set(7, CTirrelColumnConfig::MODES, 0);
    dialog.ShowResults();
    if (!dialog.NoticeShown())
      goals.Fail("10,000 measurements did not give the notice");
    HWND list = ::GetDlgItem(dialog.GetSafeHwnd(), 1306);
    dialog.FillResultList();
    const int items = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    // Subitem 0 is the row's own item, which is not read; 1 to 8 are the eight active columns.
    const int columns = 9;
    // One flat array, row after row: the text of column c stands at item * 9 + c, and the slots
    // for c = 0 stay empty.
    std::vector<std::wstring> texts(static_cast<std::size_t>(items) * columns);
    for (int item = 0; item < items; ++item)
      for (int c = 1; c < columns; ++c) {
        wchar_t text[300] = {};
        LVITEMW info{};
        info.iSubItem = c;
        info.pszText = text;
        info.cchTextMax = 300;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
        texts[static_cast<std::size_t>(item) * columns + c] = text;
      }
    // Index 8 is the first row's modes and index 7 its colour, the two columns that come from
    // other tables.
    if (items != 10000 || texts[static_cast<std::size_t>(columns) - 1].empty() || texts[7].empty())
      goals.Fail("the list was not filled with every column");

    HWND plain = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 800, 400,
                                   dialog.GetSafeHwnd(), nullptr, nullptr, nullptr);
    ::SendMessageW(plain, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    for (int c = 0; c < columns; ++c) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.cx = 80;
      column.pszText = const_cast<wchar_t*>(L"Column");
      ::SendMessageW(plain, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    bench::Harness filling(5, 1);
    // These functions return their own time, so work done before their start is not counted.
    const std::vector<bench::Result> fillResults = filling.RunTimedInTurn(
        {{"LVM_INSERTITEMW and LVM_SETITEMTEXTW of prepared texts into a hidden list",
          [&] {
            const auto start = std::chrono::steady_clock::now();
            ::SendMessageW(plain, LVM_DELETEALLITEMS, 0, 0);
            for (int item = 0; item < items; ++item) {
              LVITEMW row{};
              row.mask = LVIF_TEXT | LVIF_PARAM;
              row.iItem = item;
              row.pszText = const_cast<wchar_t*>(L"");
              row.lParam = item + 1;
              // The cells go to the index the control returns for the new row.
              const int at = static_cast<int>(::SendMessageW(plain, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)));
              for (int c = 1; c < columns; ++c) {
                LVITEMW cell{};
                cell.iSubItem = c;
                cell.pszText = const_cast<wchar_t*>(texts[static_cast<std::size_t>(item) * columns + c].c_str());
                ::SendMessageW(plain, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&cell));
              }
            }
            return Ns(start);
          }},
         {"FillResultList of 10,000 measurements after the notice", [&] {
            // Brings the notice back before the clock starts, so that each run fills the list from
            // the same state.
            dialog.ShowResults();
            const auto start = std::chrono::steady_clock::now();
            dialog.FillResultList();
            return Ns(start);
          }}});
    filling.Print();
    ::DestroyWindow(plain);

    // Results stand in the order of the cases, so 1 over 0 is the dialog's time over the
    // baseline's.
    goals.AtMost("ExecuteQuery / its first query's INSERT ... SELECT", chainResults[1].medianNs / chainResults[0].medianNs,
                 3.0);
    goals.AtMost("filling 10,000 rows / plain list view inserts", fillResults[1].medianNs / fillResults[0].medianNs, 1.5);
    // The window goes while its C++ object still lives; the object ends with this block.
    dialog.DestroyWindow();
  }
  return goals.Finish();
}
