// Loading measurements of the result database into the module on SQLite:
// MessungenLaden of 2,000 measurements with 200 curve parts each, without
// single values (beyond the limit), into an empty collection and data tree,
// against reading the same rows through the same readers in a plain loop:
// the main data, the archive positions, the additional infos, the
// measurements again for the not-loaded container and the parts twice
// (their store names and keys looked up as the loading does).
#include "BenchHarness.h"

#include <db/db.h>
#include <fannulo/SeaBase.h>
#include <gervanti/Progress.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <orvanel/db/GtrArLuSQL.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/maindata/AdditionalInfoTable.h>
#include <wessamir/maindata/ArchiveDataTable.h>
#include <wessamir/maindata/MainDataTable.h>
#include <wessamir/maindata/MeasurementReaders.h>
#include <wessamir/maindata/MeasurementRef.h>
#include <wessamir/tables/TemporaryTable.h>
#include <wessamir/wessamir.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "BenchModul.h"

namespace {

constexpr int kMeasurements = 2000;
constexpr int kParts = 200;

// Keeps the path up to and including the last separator, so a file name can be appended directly:
// C:\Bench\x.exe gives C:\Bench\. Without a separator npos + 1 wraps to 0 and the result is empty.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// The process id keeps runs at the same time apart, and CREATE_ALWAYS empties a file left under
// the same name. The file has to be made here because the driver strings in main carry NoCreat=1;
// SQLite accepts an empty file as an empty database.
std::wstring NewDatabaseFile() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path =
      std::wstring(folder) + L"lumetra-databaseload-bench-" + std::to_wstring(GetCurrentProcessId()) + L".db";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  return path;
}

// The production schema of the tests' fixture and the rows of the load.
bool CreateDatabase(const std::wstring& path) {
  std::ifstream file(std::filesystem::path(ProgramFolder() + L"fixtures\\db\\proddb-sqlite.sql"));
  if (!file)
    return false;
  // This provider name is known only once main has entered it in the driver table, so that must
  // happen before the call.
  CDatabaseConnectionData raw;
  raw.ConnectionString((L"Provider=Lumetra.Bench.SQLiteRaw;Data Source=" + path + L";Initial Catalog=" + path + L";").c_str());
  CDatabaseAccessor accessor(raw);
  COpenConnection held = accessor.GetOpenConnection();
  std::string line, statement;
  while (std::getline(file, line)) {
    // Only lines that begin with two dashes are skipped. A statement ends at a line whose last
    // character is a semicolon; a blank after it would join the statement to the next one, and
    // text after the last such line is not executed.
    if (line.rfind("--", 0) == 0)
      continue;
    statement += line + "\n";
    if (!line.empty() && line.back() == ';') {
      // Each byte is widened to one wchar_t, which is right for ASCII text only, so the fixture
      // has to keep to it.
      accessor.ExecuteSqlCommand(CString(std::wstring(statement.begin(), statement.end()).c_str()));
      statement.clear();
    }
  }
  for (const wchar_t* row :
       {L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')", L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')",
        L"INSERT INTO BenchId (ID, Name) VALUES (1, 'Bench')", L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Plant')",
        L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind')", L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')",
        L"INSERT INTO Files (ID, Name) VALUES (1, 'C:\\Archive\\bench.gtr')",
        L"INSERT INTO StoreModules (ID, Name) VALUES (1, 'MCC')",
        L"INSERT INTO StoreModules (ID, Name) VALUES (2, 'VMC')",
        L"INSERT INTO StoreModules (ID, Name) VALUES (3, 'VMS')",
        L"INSERT INTO AdditionalKeys (ID, Name) VALUES (1, '{SoftwareVersion}')",
        L"INSERT INTO AdditionalValues (ID, Name) VALUES (1, '5.2')", L"CREATE TABLE Digits (n INT)"})
    accessor.ExecuteSqlCommand(row);
  // The ten digits are the source of all later rows: joining the table with itself three or four
  // times counts from 0 to 999 or 9999, and the WHERE clause cuts that to the number wanted.
  for (int d = 0; d < 10; ++d) {
    CString row;
    row.Format(L"INSERT INTO Digits (n) VALUES (%d)", d);
    accessor.ExecuteSqlCommand(row);
  }
  // 200 keys: ten channels of twenty instruments, the parameter on every
  // fourth; spectra, tracks and spectrograms in turn.
  accessor.ExecuteSqlCommand(
      L"INSERT INTO Palvorns (Id, Mode, Channel, Location, Instrument, Parameter) SELECT 1 + k, 'Run-up', "
      L"'C' || (k % 10) || ',S1', 'L1', 'I' || (k / 10), CASE WHEN k % 4 = 0 THEN 'P' || k ELSE '' END FROM "
      L"(SELECT a.n*100+b.n*10+c.n AS k FROM Digits a, Digits b, Digits c) WHERE k < 200");
  // k runs from 0 to 1999 and gives PkIdent 1 to 2000, serials S0 to S1999 and times one second
  // apart; k = 75 lies 1 minute 15 seconds after the first. The count is written out here and has
  // to follow kMeasurements.
  accessor.ExecuteSqlCommand(
      L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
      L"Ordinal, Property, Time) SELECT 1 + k, 'S' || k, 1, 1, 1, 1, 1, 1, 1, 1, 0, "
      L"strftime('%Y-%m-%dT%H:%M:%S', '2024-05-01', k || ' seconds') FROM (SELECT a.n*1000+b.n*100+c.n*10+d.n AS k "
      L"FROM Digits a, Digits b, Digits c, Digits d) WHERE k < 2000");
  accessor.ExecuteSqlCommand(L"INSERT INTO AdditionalInfo (FkIdent, KeyId, ValueId) SELECT PkIdent, 1, 1 FROM MainData");
  // One row per measurement with store module 0 and key 0, beside its 200 curve parts. It is the
  // extra one in the kParts + 1 of the final check.
  accessor.ExecuteSqlCommand(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) "
                             L"SELECT PkIdent, 0, 0, 1, 64 * PkIdent FROM MainData");
  // The join has no condition, so every measurement meets every key: 2,000 * 200 = 400,000 rows. 1
  // + Id % 3 passes through the three store modules: key 1 gets module 2, key 2 module 3 and key 3
  // module 1.
  accessor.ExecuteSqlCommand(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) "
                             L"SELECT PkIdent, 1 + p.Id % 3, p.Id, 1, 64 * PkIdent + p.Id FROM MainData, Palvorns p");
  return true;
}

double Ns(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("orvanel_databaseload");
  CSeaBase::InitMemoryOnly();
  const std::wstring path = NewDatabaseFile();
  const wchar_t* sqlite = L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;";
  // Sends connections that name MSOLEDBSQL to the SQLite driver with the SQLite dialect. The page
  // below is allowed just that provider and so reaches the file made here.
  db::CDriverTable::Set(L"MSOLEDBSQL", {{db::Dialect::SQLite, false, sqlite}});
  // The schema is SQLite's own text.
  db::CDriverTable::Set(L"Lumetra.Bench.SQLiteRaw", {{db::Dialect::None, false, sqlite}});
  if (!CreateDatabase(path)) {
    goals.Fail("the schema fixture was not found beside the program");
    return goals.Finish();
  }
  {
    CBenchModul modul(L"DatabaseLoadBench");
    CGtrArLuSQL& page = *modul->SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    // The path of the file stands where the name of the database goes. The connection is filled in
    // and its provider fixed before the page takes it over.
    active->Set(L"SQL01", path.c_str(), L"bench", L"bench", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    if (!page.VerbindungInOrdnung()) {
      goals.Fail("the database did not open");
      return goals.Finish();
    }
    // The same idents 1 to 2000 that CreateDatabase gave out. Both cases select their measurements
    // through the table filled with them.
    std::set<int> ids;
    for (int i = 1; i <= kMeasurements; ++i)
      ids.insert(i);
    CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
    table.WriteData(ids);
    CMessungReferenzSammlung& collection = modul->Messungen();
    std::size_t loadedParts = 0;
    std::size_t plainParts = 0;

    const auto load = [&]() -> double {
      const auto start = std::chrono::steady_clock::now();
      page.MessungenLaden(table, CContainerProgress::Silent, CString(), nullptr);
      // The time is taken here, so neither the counting of the parts nor the removal below belongs
      // to it.
      const double ns = Ns(start);
      loadedParts = 0;
      // If the last measurement is missing, loadedParts stays 0 and the check after the runs
      // fails.
      if (CMessungReferenz* m = collection.FindeMessung(kMeasurements))
        for (CDatenBox* container : {&modul->DatenSeite()->SpektrenContainer(), &modul->DatenSeite()->KurvenContainer(),
                                     &modul->DatenSeite()->SpektrogrammContainer()}) {
          // Walks the container's whole tree with a stack of its own instead of recursion, and
          // counts the boxes with a bound key that hold a reference to this measurement.
          std::vector<const CDatenBox*> open{container};
          while (!open.empty()) {
            const CDatenBox* box = open.back();
            open.pop_back();
            if (box->SchluesselGebunden() && box->DRefZurMessung(m))
              ++loadedParts;
            for (POSITION pos = box->Kinder().GetHeadPosition(); pos;)
              open.push_back(static_cast<CDatenBox*>(box->Kinder().GetNext(pos)));
          }
        }
      // The pointers are gathered before anything is removed, since removal changes the collection
      // that the index runs over. Emptying it gives the next round the same start.
      std::vector<CMessungReferenz*> all;
      for (std::uint64_t i = 0; i < collection.Anzahl(); ++i)
        all.push_back(collection.Messung(i));
      modul->MessungenEntfernen(all);
      return ns;
    };
    const auto plain = [&]() -> double {
      CMainDataTable& mainData = *page.HauptdatenTabelle();
      const auto start = std::chrono::steady_clock::now();
      COpenConnection held = mainData.GetOpenConnection();
      // Every value read goes into the sum, and the sum is tested at the end, so the compiler
      // cannot drop the reads.
      long sum = 0;
      {
        auto [reader, row] = mainData.GetMeasurementReader(table);
        for (; !reader->Empty(); reader->MoveNext())
          sum += row->m_ident.m_value + row->m_serial.m_value.GetLength();
      }
      std::list<CMeasurementRef> refs;
      mainData.GetMeasurements(refs, table);
      {
        CAdditionalInfoTable& infos = *page.ZusatzinfoTabelle();
        CDatabaseReader reader = infos.ReadInfos(table.TableName());
        for (; !reader->Empty(); reader->MoveNext())
          sum += infos.GetKey().GetLength() + infos.GetValue().GetLength();
      }
      {
        auto [reader, row] = mainData.GetMeasurementReader(table);
        for (; !reader->Empty(); reader->MoveNext())
          sum += row->m_ident.m_value;
      }
      // Set back in every round, so the final check sees the parts of one round and not the total
      // of all.
      plainParts = 0;
      for (int pass = 0; pass < 2; ++pass) {
        CMeasurementPartReader parts(table, mainData.ArchiveDataTable());
        for (; !parts.Empty(); parts.MoveNext()) {
          // Only the lowest bit of the position is added. The offsets reach 64 * 2000 + 200 =
          // 128,200, and over 804,000 parts their full sum would overflow a 32-bit long.
          sum += parts.StoreModule().GetLength() + parts.Palvorn().Mode().GetLength() +
                 static_cast<long>(parts.FilePosition() & 1);
          ++plainParts;
        }
      }
      const double ns = Ns(start);
      if (sum == 0)
        goals.Fail("the plain loop read nothing");
      return ns;
    };
    bench::Harness harness(3, 1);
    const std::vector<bench::Result> results = harness.RunTimedInTurn({{"plain reading loop", plain}, {"MessungenLaden", load}});
    harness.Print();
    if (loadedParts != kParts)
      goals.Fail("the last measurement did not receive its 200 curve parts");
    // 2 * 2,000 * 201 = 804,000. The cast makes the product a size_t, the type of plainParts.
    if (plainParts != 2 * static_cast<std::size_t>(kMeasurements) * (kParts + 1))
      goals.Fail("the plain loop did not read every part twice");
    goals.AtMost("MessungenLaden of 2,000 measurements x 200 parts / plain reading", results[1].medianNs / results[0].medianNs,
                 2.0);
  }
  // The file goes only after the block above has destroyed the module and the temporary table,
  // since Windows refuses to delete a file that is open without delete sharing.
  DeleteFileW(path.c_str());
  return goals.Finish();
}
