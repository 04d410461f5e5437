// The spectral value extraction over 1,000 measurements in 10 archives on
// the SQLite stand-in (goal: at most 1.3 times a plain loop in the same run
// doing the same per-ident look-ups of the archive record, the path and the
// main data and the same chunk reads by file position, one open reader per
// archive).
#include <framework/framework.h>

#include <ambrosk/results/ResultDbMainTable.h>
#include <ambrosk/services/ResultDbArchiveFileService.h>
#include <cadrimo/CommandDispatcher.h>
#include <db/db.h>
#include <fannulo/SeaBase.h>
#include <orvanel/orvanel.h>
#include <orvanel/rapport/RapportSpeicher.h>
#include <orvanel/wizards/WizardSpektralExtraktion.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/GtrExtraktor.h>
#include <wessamir/wessamir.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "../../tests/orvanel/MemorySeas.h"
#include "../../tests/support/ArchiveFixture.h"
#include "../../tests/support/TempFolder.h"

namespace {

// Idents run from 1 to kArchive * kJeArchiv. Measurement n of archive a gets a * 100 + n + 1, so a
// = 2 and n = 5 give ident 206.
constexpr int kArchive = 10;
constexpr int kJeArchiv = 100;
// The ArchiveData and Palvorns inserts in Run hold the same 7 as a literal, so the two have to
// change together.
constexpr int kPalvorn = 7;
const wchar_t kProgId[] = L"Lumetra.Bench.SQLite";
// Has to agree part by part with row 7 of Palvorns below, where channel and sensor are joined as
// 'Mic,Left'.
const archivefixture::CurveKey kKey{"Run-up", "Mic", "Front", "Level", "Peak", "Left"};

// Keeps the closing separator, so a relative path can be appended directly. Without a separator in
// the path, npos + 1 wraps to 0 and the result is empty.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// Gathers lines until one ends in a semicolon and runs them as one statement, so in the fixture a
// statement has to end its line. Comment lines are recognised only by "--" in the first column.
// Each byte becomes one wide character, which asks for an ASCII fixture. False means that the file
// could not be opened.
bool CreateSchema(CDatabaseAccessor& accessor) {
  std::ifstream file(std::filesystem::path(ProgramFolder() + L"fixtures\\db\\proddb-sqlite.sql"));
  if (!file)
    return false;
  std::string line, statement;
  while (std::getline(file, line)) {
    if (line.rfind("--", 0) == 0)
      continue;
    statement += line + "\n";
    if (!line.empty() && line.back() == ';') {
      accessor.ExecuteSqlCommand(CString(std::wstring(statement.begin(), statement.end()).c_str()));
      statement.clear();
    }
  }
  return true;
}

// A straight rise of 0.1 per point that starts at the shift: with shift 3, point 0 is 3.0 and
// point 10 is 4.0.
CSigCurveExt Rampe(float shift) {
  CSigCurveExt curve(512);
  for (int i = 0; i < 512; ++i)
    curve.SetAt(i, static_cast<float>(i) / 10.0f + shift);
  curve.SetXMinMax(0.0f, 512.0f);
  curve.ResetVMinMax();
  return curve;
}

}  // namespace

int Run();

int main() {
  try {
    return Run();
  } catch (const CDatabaseAccessorException& error) {
    std::printf("database error: %ls\n", error.ErrorMessage().GetString());
    return 1;
  }
}

int Run() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("orvanel_extraction");
  AfxSetMessageBoxSuppressed(true, IDOK);
  CWinApp app(L"OrvanelExtractionBench");
  orvaneltest::CMemorySeas seas;
  testsupport::TempFolder folder;
  seas.Preset(seas.Application(), CRapportSpeicher::kPfadSchluessel,
              (L"\"" + folder / L"Rapports.sea" + L"\"").c_str());
  const std::wstring dbPath = folder / L"results.db";
  {
    // The connection string says NoCreat=1, so the driver will not make the file itself. SQLite
    // takes an empty file as an empty database.
    HANDLE h = CreateFileW(dbPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
  }
  const wchar_t* sqlite = L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;";
  // The second entry gives the MSOLEDBSQL name the same SQLite driver string. The page below is
  // limited to that provider and so still reaches the local file.
  db::CDriverTable::Set(kProgId, {{db::Dialect::SQLite, false, sqlite}});
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(kProgId));

  // Ten archives of 100 measurements, each one spectrum of the key.
  std::vector<std::wstring> rows;
  for (int a = 0; a < kArchive; ++a) {
    archivefixture::KeyedArchive archive;
    std::vector<std::size_t> mains, stores;
    for (int n = 0; n < kJeArchiv; ++n) {
      const int ident = a * kJeArchiv + n + 1;
      // Taken before Add appends the measurement, so it is the offset at which this measurement
      // starts.
      mains.push_back(archive.bytes.size());
      archive.Add(archivefixture::T(ident), archivefixture::KeyedSpectrum(kKey, Rampe(static_cast<float>(n % 7))));
      // Searches from the newest data chunk for the tag "GtMC" and records the place 12 bytes
      // before it: a tag at 512 gives 500. The bound p + 4 keeps memcmp inside the buffer.
      std::size_t p = archive.dataChunks.back();
      while (p + 4 <= archive.bytes.size() && std::memcmp(archive.bytes.data() + p, "GtMC", 4) != 0)
        ++p;
      stores.push_back(p - 12);
    }
    const std::wstring name = L"a" + std::to_wstring(a) + L".rdt";
    std::ofstream out(std::filesystem::path(folder / name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(archive.bytes.data()), static_cast<std::streamsize>(archive.bytes.size()));
    out.close();
    const std::wstring f = std::to_wstring(a + 1);
    rows.push_back(L"INSERT INTO Files (ID, Name) VALUES (" + f + L", '" + name + L"')");
    for (int n = 0; n < kJeArchiv; ++n) {
      const std::wstring id = std::to_wstring(a * kJeArchiv + n + 1);
      // Each measurement gets two rows: its start under store module 0 and palvorn 0, and its
      // curve store under module 1 and palvorn 7. File IDs count from 1, so a0.rdt is file 1.
      rows.push_back(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" + id +
                     L", 0, 0, " + f + L", " + std::to_wstring(mains[static_cast<std::size_t>(n)]) + L")");
      rows.push_back(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" + id +
                     L", 1, 7, " + f + L", " + std::to_wstring(stores[static_cast<std::size_t>(n)]) + L")");
      rows.push_back(L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, "
                     L"ThisLast, Ordinal, Property, Time) VALUES (" +
                     id + L", 'SN" + id + L"', 1, 1, 4, 1, 1, 1, 1, " + id + L", 0, '2024-05-15T09:05:09')");
    }
  }
  {
    CDatabaseConnectionData settings;
    settings.ConnectionString((L"Provider=" + std::wstring(kProgId) + L";Data Source=" + dbPath +
                               L";Initial Catalog=" + dbPath + L";")
                                  .c_str());
    CDatabaseAccessor setup(settings);
    COpenConnection held = setup.GetOpenConnection();
    if (!CreateSchema(setup)) {
      goals.Fail("the schema fixture was not found beside the program");
      return goals.Finish();
    }
    for (const wchar_t* row :
         {L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')", L"INSERT INTO BenchId (ID, Name) VALUES (4, 'B4')",
          L"INSERT INTO ModeId (ID, Text) VALUES (1, 'Run-up')", L"INSERT INTO InstanceId (ID, Text) VALUES (2, 'Mic,Left')",
          L"INSERT INTO LocationId (ID, Text) VALUES (3, 'Front')", L"INSERT INTO InstrumentId (ID, Text) VALUES (5, 'Level')",
          L"INSERT INTO InstrParamId (ID, Text) VALUES (8, 'Peak')",
          L"INSERT INTO Palvorns (Id, Mode, Channel, Location, Instrument, Parameter, Sensor) VALUES (7, 'Run-up', "
          L"'Mic,Left', 'Front', 'Level', 'Peak', 'Left')"})
      setup.ExecuteSqlCommand(row);
    // One transaction spans all 3,010 inserts (10 files, 2,000 archive rows, 1,000 main rows).
    // Without it SQLite would commit every insert on its own, which takes far longer.
    CSqlTransaction transaction(&setup);
    for (const std::wstring& row : rows)
      setup.ExecuteSqlCommand(row.c_str());
    transaction.Commit();
  }

  // Declared before the module, so it is destroyed after it. For the same reason the dialog,
  // declared further down, goes before the module and the page it points to.
  CCommandDispatcher dispatcher;
  auto modul = std::make_unique<CGtrArchivLumetra>();
  modul->AttachApplicationSea(&seas.Application(), folder.Path().c_str());
  modul->ConnectCommandDispatcher(&dispatcher);
  modul->Create(L"ArchivLumetra", nullptr);
  CGtrArLuSQL& page = *modul->SQLSeite();
  CResultDbConnectionInfo* active = page.AktiveVerbindung();
  // Writes into the page's own connection entry through the pointer; VerbindungUebernehmen then
  // puts the settings to use.
  active->Set(L"SQL01", dbPath.c_str(), L"bench", L"bench", 0, false);
  active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
  page.VerbindungUebernehmen(true);
  if (!page.VerbindungInOrdnung()) {
    goals.Fail("the stand-in did not connect");
    return goals.Finish();
  }
  // The Files rows hold bare names such as a0.rdt, so the folder has to come from the search path.
  page.ArchivDateiService().ArchivSuchpfadHinzunehmen((folder.Path() + L"\\").c_str());
  std::set<int> idents;
  for (int i = 1; i <= kArchive * kJeArchiv; ++i)
    idents.insert(i);
  CTemporaryTable table(page.Verbindungsdaten(), L"ExtractionBench");
  table.WriteData(idents);

  CWizardSpektralExtraktion dialog(modul.get(), &page);
  // The archives were written with one key only, so a scan that finds any number of instruments
  // other than one has gone wrong.
  if (!dialog.Vorbereiten(table, *active) || dialog.Instrumente().size() != 1) {
    goals.Fail("the source scan failed");
    return goals.Finish();
  }
  // The first entry of each list is enough, as the data holds a single key.
  dialog.m_pruefschritt = dialog.Pruefschritte().begin()->first;
  dialog.m_kanal = dialog.Kanaele().begin()->first;
  dialog.m_ort = dialog.Orte().begin()->first;
  dialog.m_instrument = dialog.Instrumente().begin()->first;

  // The baseline: the same look-ups and chunk reads, one reader per archive.
  CWunekResultDbConnection connection;
  // A copy, so that opening the baseline's connection works on its own settings and not on the
  // page's entry.
  CResultDbConnectionInfo info = *active;
  connection.OpenResultDb(&info);
  CResultDbArchiveFileService& archives = page.ArchivDateiService();
  CResultDbMainTable mainData;
  std::map<std::wstring, std::unique_ptr<CGtrExtraktor>> readers;
  // The archive service keeps the record of the last look-up: ArchivName and StartImFile belong to
  // the ident just passed to GetArchiveInfo, so these calls must stay in this order. A measurement
  // that fails on the record, the path or the chunk is skipped before the counter, and the check
  // at the end reports the shortfall.
  auto plain = [&] {
    unsigned read = 0;
    float sum = 0.0f;
    for (int ident : idents) {
      if (!archives.GetArchiveInfo(&connection, ident, kPalvorn))
        continue;
      CString path;
      if (!archives.ArchivPfadBilden(path, archives.ArchivName()))
        continue;
      // A reference into the map, so a new reader is stored where later idents of the same archive
      // find it. The map outlives the lambda, and later rounds use the readers already open.
      std::unique_ptr<CGtrExtraktor>& reader = readers[path.GetString()];
      if (!reader) {
        reader = std::make_unique<CGtrExtraktor>();
        reader->Initialisieren();
        // Failures are to come back as return values, which the check of DatenChunkExtrahieren
        // relies on.
        reader->ExceptionsWerfen(false);
        reader->ArchivOeffnen(path);
      }
      POSITION pos = reader->CurveChunk()->StartMCCs();
      // The reader's first store is used again for every measurement; a new one is made only while
      // the reader has none.
      CGtrMCCStore* store = pos ? reader->CurveChunk()->NaechstesMCC(pos) : nullptr;
      if (!store) {
        store = reader->CurveChunk()->NeuesMcc(L"Run-up", L"Mic");
      }
      if (!reader->DatenChunkExtrahieren(store, archives.StartImFile()))
        continue;
      // The first point equals the ramp's shift. Adding it up and handing the sum to DoNotOptimize
      // keeps the reads from being dropped as unused.
      if (mainData.ReadData(&connection, ident) && mainData.Count() > 0)
        sum += store->Kurve()->FData()[0];
      ++read;
    }
    bench::DoNotOptimize(&sum);
    if (read != idents.size())
      goals.Fail("the plain loop read " + std::to_string(read) + " chunks");
  };
  auto extraction = [&] {
    dialog.OnBerechnungStarten();
    if (dialog.Anzahl() != idents.size())
      goals.Fail("the extraction yielded " + std::to_string(dialog.Anzahl()) + " values");
  };
  bench::Harness harness(5, 1);
  std::printf("%d measurements in %d archives\n", kArchive * kJeArchiv, kArchive);
  const auto results = harness.RunInTurn({{"plain loop: look-ups and chunk reads", plain},
                                          {"extraction: OnBerechnungStarten", extraction}});
  // The results follow the order of the list above: 0 is the plain loop, 1 the extraction. Medians
  // of 12 ms and 10 ms give 1.2 and meet the goal.
  goals.AtMost("extraction / plain loop", results[1].medianNs / results[0].medianNs, 1.3);
  // Windows does not normally delete files that are open, so the readers and both connections let
  // go before the temporary folder goes out of scope.
  readers.clear();
  connection.CloseConnection();
  dialog.Verbindung().CloseConnection();
  return goals.Finish();
}
