// The inbox archive collector on SQLite with the procedures' stand-ins, its
// steps run by the worker and the pumping GUI thread: packages, what becomes
// of processed, empty, held and recycled archives, the intake of one
// measurement (no filer, illegal result, a measurement already stored, no
// single values, a failed ProtocolData batch), the tick's probe texts, the
// phases' settings and the general sea.
#include <wessamir/wessamir.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleMaker.h>
#include <cadrimo/SpecialModeClient.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/modules/GtrFilerProtokoll.h>
#include <yrvenne/CentralMessageService.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "WessamirDialogSupport.h"
#include "support/ArchiveFixture.h"
#include "support/DbTestSupport.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

namespace collectormoduletest {

using archivefixture::Bytes;
using archivefixture::Identity;
using wessamirtest::W;

// The archive filer's side of the two commands: every glue lands at a new
// place of one target archive, or none when it refuses.
class CFakeFiler : public CCommandDispatcherClient {
public:
  void Register(CCommandDispatcher& dispatcher) {
    dispatcher.AddClient(L"DieseMessungKleben", this, &CFakeFiler::Glue, L"filer");
    // The name is split after \x00FC because the next letter, c, is a hex digit and would be read
    // as part of the escape. After \x00E4 an n follows, which ends it by itself.
    dispatcher.AddClient(L"KlebevorgangR\x00FC" L"ckg\x00E4ngig", this, &CFakeFiler::Undo, L"filer");
  }
  long Glue(std::uint32_t, const void* data, const wchar_t*, const void*) {
    // Without an order, a reader or a place for the answer it returns 0, which means refused, and
    // counts nothing.
    const auto* order = static_cast<const SDieseMessungKleben*>(data);
    if (!order || !order->reader || !order->protokoll)
      return 0;
    // The offset is 1000 times the running count, so the first measurement lies at 1000 and the
    // second at 2000. Tests tell from it which gluing a stored or undone place belongs to.
    sources.push_back(order->pfad ? order->pfad : L"");
    *order->protokoll = CKleberProtokoll(L"D:\\Archiv\\", L"2024\\05\\Gtr.rdt", 1000u * ++glued);
    return 1;
  }
  long Undo(std::uint32_t, const void* data, const wchar_t*, const void*) {
    undone.push_back(static_cast<const CKleberProtokoll*>(data)->Offset());
    return 1;
  }
  int glued = 0;
  std::vector<std::wstring> sources;
  std::vector<std::uint64_t> undone;
};

// The identity is derived from n alone, so two calls with the same n describe the same
// measurement. The test of a measurement stored before relies on this and varies just the result.
Identity Unit(int n, std::uint32_t result = 1) {
  Identity m = archivefixture::T(n);
  m.type = "Gear";
  m.serial = "SN" + std::to_string(n);
  m.bench = "B1";
  m.result = result;
  m.kind = 1;
  return m;
}

// An archive of the measurements, each with additional infos and one
// single value unless told otherwise.
Bytes Archive(const std::vector<Identity>& units, bool singleValues = true) {
  // The measurements are laid end to end without an archive header, so the bytes of two archives
  // can also be joined into one, as the failed batch test does.
  testsupport::ByteBuilder b;
  for (const Identity& m : units) {
    std::vector<Bytes> children{archivefixture::InfoStore(m.serial)};
    if (singleValues)
      children.push_back(archivefixture::SingleValues());
    b.Raw(archivefixture::Measurement(m, children));
  }
  return b.Get();
}

// Runs the real collector against a SQLite database and a temporary inbox. Archives are written to
// the inbox, a tick starts a package, and the test thread pumps messages while the worker hands
// its steps over; database, folders, messages and the fake filer are then examined.
class CollectorModule : public wessamirdialogs::DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    db::CStatementLog::Clear();
    // Root, settings module and collector form a chain of parents. The dispatcher is attached at
    // the root, and through it the collector's gluing commands reach the fake filer.
    root.ConnectCommandDispatcher(&dispatcher);
    root.Create(L"Root", nullptr);
    settingsModule.Create(L"Db", &root);
    // The connection has to be set before the first Run() below, which opens the database with
    // these settings.
    Settings().ConnectionString(wessamirtest::TestConnectionString(testsupport::kSqliteProgId, m_file.Path()));
    // Ambrosk's connections (the mode table's column count, the marathon
    // tables) reach the same database.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
    // The base type refers to type class 1, so the class is entered first.
    Run(L"INSERT INTO TypeClassId (ID, Text) VALUES (1, 'Std')");
    Run(L"INSERT INTO BaseTypeId (ID, Text, TypeClass) VALUES (0, 'Ohne', 1)");
    Run(L"INSERT INTO ResultID (ID, Text) VALUES (1, 'i.O.')");
    Run(L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Serie')");
    inbox = m_inbox.Path() + L"\\";
    // With the clock standing still, a stored time can be compared literally, as in
    // "2024-05-15.10:15:30".
    Wessamir::SetClock([] { return testsupport::LocalTime(2024, 5, 15, 10, 15, 30); });
  }
  void TearDown() override {
    // The collector goes first, because its worker may still use the clock, the connection and the
    // driver table that are reset after it.
    collector.reset();
    Wessamir::SetClock(nullptr);
    CDatabaseAccessor::ActivateSqlCommandDebug(false);
    DialogFixture::TearDown();
    db::CDriverTable::Reset();
    // Clears the COM error object of this thread, so that a later test does not read the message
    // of an error provoked here.
    SetErrorInfo(0, nullptr);
  }

  CDatabaseConnectionData& Settings() { return settingsModule.GetSettings(); }
  // Reads one number from the first row; the statement must name its column v. A result without
  // rows gives -999, which none of the expected values equals.
  long Query(const std::wstring& sql) {
    CDatabaseAccessor accessor(Settings());
    CDatabaseColumnLong value(L"v");
    CDatabaseReader reader = accessor.GetDatabaseReader(sql.c_str(), {&value});
    return reader->Empty() ? -999 : value.m_value;
  }
  void Run(const std::wstring& sql) {
    CDatabaseAccessor accessor(Settings());
    accessor.ExecuteSqlCommand(sql.c_str());
  }
  // SQLite's own SQL on the test database (triggers).
  void RunRaw(const std::wstring& sql) {
    db::CDataSource raw;
    db::CSession session;
    ASSERT_EQ(S_OK, m_file.OpenRaw(raw));
    ASSERT_EQ(S_OK, session.Open(raw));
    db::CCommand<db::CNoAccessor> command;
    ASSERT_TRUE(SUCCEEDED(command.Open(session, sql.c_str())));
  }
  long Measurements() { return Query(L"SELECT COUNT(*) AS v FROM MainData"); }

  // The collector as "$Create" leaves it, its inbox the test's folder.
  void MakeCollector(bool withFiler = true) {
    // The dispatcher outlives the collector, so a test that makes two collectors passes true just
    // once; otherwise the same filer would be registered twice.
    if (withFiler)
      filer.Register(dispatcher);
    collector = std::make_unique<CProdDbCollectorModule>();
    collector->SetUserIfName(L"Archive collector");
    collector->Create(L"Collector", &settingsModule);
    // The waits are noted and not slept, so a pause of 1.5 seconds costs no time. The sleeper can
    // run on the worker while the test reads the list, hence the lock.
    collector->SetSleeper([this](DWORD ms) {
      std::lock_guard<std::mutex> guard(delaysLock);
      delays.push_back(ms);
    });
    // The inbox must stand in the sea before "$Create", which reads it; otherwise the default
    // "Inbox\\" would apply.
    CSeaBase::ApplicationSea()->LookupSetString(L"Collector-Inbox", CString(inbox.c_str()), 0);
    collector->OnSpecialMode(CSpecialModeClient::modeCreate, nullptr, mcCreate, nullptr);
    ASSERT_TRUE(collector->Connected());
    // Messages from the start-up are dropped, so that tests can count those of their own steps.
    messages.clear();
  }
  CProdDbCollectorDialog& Dialog() { return *collector->m_dialog; }

  void WriteFile(const std::wstring& name, const Bytes& bytes) {
    std::ofstream out((inbox + name).c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  bool Exists(const std::wstring& relative) const {
    return GetFileAttributesW((inbox + relative).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // "*.rdt" counts the waiting archives; "*.rd?" also covers "rd$", the name an archive bears
  // while it is worked on. The first hit comes from FindFirstFileW itself, so counting starts
  // before the next search.
  int Count(const std::wstring& pattern) const {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((inbox + pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
      return 0;
    int n = 0;
    do
      ++n;
    while (FindNextFileW(search, &data));
    FindClose(search);
    return n;
  }
  // One tick, then the package worked off by the worker and this thread.
  bool TickAndFinish(DWORD timeoutMs = 30000) {
    // The worker needs this thread for part of its steps, so waiting without pumping messages
    // would never end. False means that the time ran out with the package unfinished.
    collector->OnTimerInput(0, nullptr, nullptr, nullptr);
    return uitest::PumpUntil([&] { return !collector->Busy(); }, timeoutMs);
  }
  std::vector<DWORD> Delays() {
    // Returns a copy made under the lock, which the caller can examine while the worker goes on
    // adding.
    std::lock_guard<std::mutex> guard(delaysLock);
    return delays;
  }
  std::vector<wessamirtest::Message> Starting(const std::wstring& head) const {
    std::vector<wessamirtest::Message> found;
    for (const wessamirtest::Message& m : messages)
      if (m.text.rfind(head, 0) == 0)
        found.push_back(m);
    return found;
  }

  CCentralMessageService service;
  testsupport::SqliteDb m_file{L"proddb-sqlite.sql"};
  testsupport::ProductionProcedures procedures;
  testsupport::TempFolder m_inbox;
  std::wstring inbox;
  CCommandDispatcher dispatcher;
  CModule root;
  CDatabaseSettingsModule settingsModule;
  CFakeFiler filer;
  std::unique_ptr<CProdDbCollectorModule> collector;
  std::mutex delaysLock;
  std::vector<DWORD> delays;
};

TEST_F(CollectorModule, CreateMakesTheKeysAndShutdownClearsTheRunningFlag) {
  // Built by hand and not with MakeCollector(), which would set the inbox key and so hide the
  // default checked here.
  collector = std::make_unique<CProdDbCollectorModule>();
  collector->Create(L"Collector", &settingsModule);
  CResourceSea* status = CSeaBase::StatusSea();
  EXPECT_TRUE(status->LookupGetBool(L"Collector_Applikation_l\x00E4uft", 0, false));
  collector->OnSpecialMode(CSpecialModeClient::modeCreate, nullptr, mcCreate, nullptr);
  CResourceSea* sea = CSeaBase::ApplicationSea();
  EXPECT_EQ(W(sea->LookupGetString(L"Collector-Inbox", 0, L"?")), L"Inbox\\");
  // The defaults by index; the one at index 2, 20, is the number of archives in a package. The
  // fallback -1 reveals a key that was not created.
  const int verbose[] = {0, 0, 20, 1, 0};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(sea->LookupGetInt(L"Collector-Verbose", i, -1), verbose[i]) << i;
  // The fallback is the opposite of the expected value in each of these three lines, so a key that
  // does not exist fails the check.
  EXPECT_TRUE(sea->LookupGetBool(L"CollectorModule-TestPropsEintragen", 0, false));
  EXPECT_TRUE(sea->LookupGetBool(L"CollectorModule-rd$Recycling", 0, false));
  EXPECT_FALSE(sea->LookupGetBool(L"CollectorModule-keineEinzahlkennwerte", 0, true));
  // The probe found the procedure among the stand-ins.
  ASSERT_NE(collector->ErrorTable(), nullptr);
  EXPECT_TRUE(collector->ErrorTable()->m_hasXmlRejectSort);

  collector->OnSpecialMode(CSpecialModeClient::modeShutdown, nullptr, mcShutdown, nullptr);
  EXPECT_FALSE(status->LookupGetBool(L"Collector_Applikation_l\x00E4uft", 0, true));
}

TEST_F(CollectorModule, WithoutTheProcedureTheErrorTableKnowsNone) {
  db::CProcedureHooks::Register(L"spXmlRejectSort", nullptr);
  MakeCollector();
  EXPECT_FALSE(collector->ErrorTable()->m_hasXmlRejectSort);
}

TEST_F(CollectorModule, TheTickStoresTheProbesTimeOrItsTimeOut) {
  MakeCollector();
  // The two counts are those before and after the probe: 1012 - 1000 = 12 ms, shown as 0.012. In
  // the second case the count has started over, 12 after 5000, and the later count itself is taken
  // as the duration.
  struct Case {
    DWORD first, second;
    const wchar_t* text;
  } cases[] = {{1000, 1012, L"Datenbank-Anfrage erfolgreich nach  0.012 Sekunden"},
               {5000, 12, L"Datenbank-Anfrage erfolgreich nach  0.012 Sekunden"}};
  for (const Case& c : cases) {
    std::vector<DWORD> counts{c.first, c.second};
    // Gives the two counts in turn. A tick must ask for the count exactly twice, or the pairs
    // would slip.
    collector->SetTickCount([counts, i = 0]() mutable { return counts[i++ % 2]; });
    collector->OnTimerInput(0, nullptr, nullptr, nullptr);
    EXPECT_EQ(W(CSeaBase::StatusSea()->LookupGetString(L"Collector_Module_DbConnectionTime", 0, L"")), c.text);
  }

  // A database that does not answer.
  Settings().ConnectionString(
      wessamirtest::TestConnectionString(testsupport::kSqliteProgId, m_inbox.Path() + L"\\missing\\none.db"));
  // 5000 - 2000 = 3000 ms, which the text shows as 3.000 seconds.
  std::vector<DWORD> counts{2000, 5000};
  collector->SetTickCount([counts, i = 0]() mutable { return counts[i++ % 2]; });
  messages.clear();
  collector->OnTimerInput(0, nullptr, nullptr, nullptr);
  CResourceSea* status = CSeaBase::StatusSea();
  EXPECT_EQ(W(status->LookupGetString(L"Collector_Module_DbConnectionTimeout", 0, L"")),
            L"Timout in Datenbank-Anfrage nach  3.000 Sekunden");
  // Index 1 of the entry holds the time of the failure, taken from the fixed clock.
  EXPECT_EQ(W(status->LookupGetString(L"Collector_Module_DbConnectionTimeout", 1, L"")), L"2024-05-15.10:15:30");
  const auto timeouts = Starting(L"Timout in Datenbank-Anfrage");
  ASSERT_EQ(timeouts.size(), 1u);
  EXPECT_EQ(timeouts[0].category, PrWin::Configuration);
  EXPECT_EQ(timeouts[0].text, L"Timout in Datenbank-Anfrage nach  3.000 Sekunden\n");
}

// Unconnected at "$Create", connected at a later tick with the settings read
// at "$Create" still in force.
TEST_F(CollectorModule, ACollectorThatCouldNotConnectConnectsAtALaterTickWithItsSettings) {
  filer.Register(dispatcher);
  const CString good = Settings().ConnectionString();
  Settings().ConnectionString(
      wessamirtest::TestConnectionString(testsupport::kSqliteProgId, m_inbox.Path() + L"\\missing\\none.db"));
  CResourceSea* sea = CSeaBase::ApplicationSea();
  sea->LookupSetString(L"Collector-Inbox", CString(inbox.c_str()), 0);
  // Index 2 limits a package to 2 archives and index 3 keeps its default 1. With three archives
  // waiting, one must be left after the tick; the default of 20 would have taken them all.
  for (int i = 0; i < 5; ++i)
    sea->LookupSetInt(L"Collector-Verbose", i == 2 ? 2 : (i == 3 ? 1 : 0), i);
  collector = std::make_unique<CProdDbCollectorModule>();
  collector->Create(L"Collector", &settingsModule);
  collector->SetSleeper([](DWORD) {});
  collector->OnSpecialMode(CSpecialModeClient::modeCreate, nullptr, mcCreate, nullptr);
  EXPECT_FALSE(collector->Connected());
  for (int n = 1; n <= 3; ++n)
    WriteFile(L"a" + std::to_wstring(n) + L".rdt", Archive({Unit(n)}));
  // The settings module is shared, so the collector finds the working connection at its next tick
  // without being created again.
  Settings().ConnectionString(good);
  ASSERT_TRUE(TickAndFinish());
  EXPECT_TRUE(collector->Connected());
  EXPECT_EQ(Measurements(), 2);
  EXPECT_EQ(Count(L"*.rdt"), 1);
}

TEST_F(CollectorModule, FortyFiveArchivesGoInPackagesOfTwentyTwentyAndFive) {
  MakeCollector();
  for (int n = 1; n <= 45; ++n)
    WriteFile(L"a" + std::to_wstring(100 + n) + L".rdt", Archive({Unit(n)}, false));
  // Running totals after each tick: 20, then 20 more, then the 5 that remain.
  const long expected[] = {20, 40, 45};
  for (long total : expected) {
    collector->OnTimerInput(0, nullptr, nullptr, nullptr);
    // The tick just gathers the package. It is worked off while messages are pumped, so the
    // collector is still busy here and the size can be compared below.
    ASSERT_TRUE(collector->Busy());
    // A tick during a package does nothing.
    const std::size_t left = collector->Package().size();
    collector->OnTimerInput(0, nullptr, nullptr, nullptr);
    EXPECT_EQ(collector->Package().size(), left);
    ASSERT_TRUE(uitest::PumpUntil([&] { return !collector->Busy(); }, 60000));
    EXPECT_EQ(Measurements(), total);
  }
  EXPECT_EQ(Count(L"*.rdt"), 0);
  EXPECT_EQ(filer.glued, 45);
  for (DWORD delay : Delays())
    EXPECT_EQ(delay, 50u);
}

TEST_F(CollectorModule, PauseEndsThePackageAfterTheArchiveInWorkAndAnEmptyPackageEndsAtOnce) {
  MakeCollector();
  for (int n = 1; n <= 3; ++n)
    WriteFile(L"a" + std::to_wstring(n) + L".rdt", Archive({Unit(n)}));
  collector->OnTimerInput(0, nullptr, nullptr, nullptr);
  // Set after the tick and before any pumping: the archive already in work is finished, the other
  // two stay in the inbox.
  Dialog().m_pause = 1;
  ASSERT_TRUE(uitest::PumpUntil([&] { return !collector->Busy(); }, 10000));
  EXPECT_EQ(Measurements(), 1);
  EXPECT_EQ(Count(L"*.rdt"), 2);
  // A paused collector takes no package at all.
  collector->OnTimerInput(0, nullptr, nullptr, nullptr);
  EXPECT_FALSE(collector->Busy());
  EXPECT_EQ(Count(L"*.rdt"), 2);

  Dialog().m_pause = 0;
  // A package size of 0 finds nothing to do, and the collector must not stay busy with it, or
  // later ticks would be ignored.
  Dialog().m_archivesPerBatch = 0;
  collector->OnTimerInput(0, nullptr, nullptr, nullptr);
  EXPECT_FALSE(collector->Busy());
  EXPECT_TRUE(collector->Package().empty());
  EXPECT_EQ(Measurements(), 1);
}

TEST_F(CollectorModule, ProcessedArchivesAreKeptInBackupOrDeleted) {
  for (const bool keep : {true, false}) {
    // keep doubles as the filer switch, because the dispatcher keeps the filer for the second
    // round.
    MakeCollector(keep);
    Dialog().m_moveToBackup = keep ? 1 : 0;
    // The second round uses the numbers 3 and 4, so its archives bring new measurements and are
    // not taken for ones already stored.
    WriteFile(L"one.rdt", Archive({Unit(keep ? 1 : 3)}));
    WriteFile(L"two.rdt", Archive({Unit(keep ? 2 : 4)}));
    ASSERT_TRUE(TickAndFinish());
    EXPECT_EQ(Count(L"*.rd?"), 0) << keep;
    EXPECT_EQ(Count(L"backup\\*.rdt"), keep ? 2 : 2) << keep;  // the first run's stay
    EXPECT_EQ(Measurements(), keep ? 2 : 4);
    collector.reset();
  }
  EXPECT_TRUE(Exists(L"backup\\one.rdt"));
}

TEST_F(CollectorModule, AnArchiveWithoutMeasurementsIsFiledAsDamagedAndThePackageGoesOn) {
  for (const bool keep : {false, true}) {
    MakeCollector(!keep);
    Dialog().m_moveToGarbage = keep ? 1 : 0;
    // 64 zero bytes in which no measurement can be found.
    WriteFile(L"a-empty.rdt", Bytes(64, 0));
    WriteFile(L"b-good.rdt", Archive({Unit(keep ? 2 : 1)}));
    ASSERT_TRUE(TickAndFinish());
    EXPECT_EQ(Count(L"*.rd?"), 0);
    // With the switch off the damaged archive is deleted, with it on it moves to the garbage
    // folder. In both cases the good archive behind it is still taken.
    EXPECT_EQ(Exists(L"garbage\\a-empty.rdt"), keep);
    EXPECT_EQ(Measurements(), keep ? 2 : 1);
    collector.reset();
  }
}

TEST_F(CollectorModule, LoneRdDollarFilesAreRecycledAndTakenAtTheNextTick) {
  MakeCollector();
  for (int n = 1; n <= 3; ++n)
    WriteFile(L"r" + std::to_wstring(n) + L".rd$", Archive({Unit(n)}));
  // This tick finds no .rdt and just renames the three files back, so it starts no package. The
  // next tick takes them as ordinary archives.
  collector->OnTimerInput(0, nullptr, nullptr, nullptr);
  EXPECT_FALSE(collector->Busy());
  EXPECT_EQ(Count(L"*.rdt"), 3);
  ASSERT_EQ(Starting(L"Recycling").size(), 1u);
  EXPECT_EQ(Starting(L"Recycling")[0].text, L"Recycling 3 rd$ files...\n");
  EXPECT_EQ(Measurements(), 0);
  ASSERT_TRUE(TickAndFinish());
  EXPECT_EQ(Measurements(), 3);
  EXPECT_EQ(Count(L"*.rd?"), 0);
}

TEST_F(CollectorModule, AnArchiveHeldByAnotherProgramIsTriedEveryFiftyMillisecondsUntilReleased) {
  MakeCollector();
  WriteFile(L"held.rdt", Archive({Unit(1)}));
  // Share mode 0 keeps every other open out until the handle is closed.
  HANDLE held = CreateFileW((inbox + L"held.rdt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  collector->OnTimerInput(0, nullptr, nullptr, nullptr);
  // Time for several attempts; as the sleeper does not really wait, well over the three checked
  // below can happen.
  uitest::PumpFor(300);
  EXPECT_TRUE(collector->Busy());
  EXPECT_EQ(Measurements(), 0);
  EXPECT_GE(Delays().size(), 3u);
  EXPECT_FALSE(Starting(L"Cannot open file \"" + inbox + L"held.rdt\": ").empty());
  CloseHandle(held);
  ASSERT_TRUE(uitest::PumpUntil([&] { return !collector->Busy(); }, 10000));
  EXPECT_EQ(Measurements(), 1);
  for (DWORD delay : Delays())
    EXPECT_EQ(delay, 50u);
}

TEST_F(CollectorModule, AnArchiveWhoseInWorkNameExistsStopsBlockingAfterTheBoundedAttempts) {
  MakeCollector();
  WriteFile(L"a-stuck.rdt", Archive({Unit(1)}));
  // The collector renames an archive to .rd$ before it works on it. A file of that name is already
  // there, so the rename fails each time.
  WriteFile(L"a-stuck.rd$", Archive({Unit(9)}));
  WriteFile(L"b-next.rdt", Archive({Unit(2)}));
  // Only the front of the package is retried, whichever the search gave.
  ASSERT_TRUE(TickAndFinish(60000));
  EXPECT_TRUE(Exists(L"a-stuck.rdt"));
  EXPECT_TRUE(Exists(L"a-stuck.rd$"));
  EXPECT_FALSE(Exists(L"b-next.rdt"));
  // The one measurement is that of b-next.rdt. Neither of the two stuck files has been read or
  // removed.
  EXPECT_EQ(Measurements(), 1);
  EXPECT_GE(Delays().size(), static_cast<std::size_t>(CProdDbCollectorModule::kMaxOpenAttempts));
}

TEST_F(CollectorModule, WithoutAFilerNothingIsWrittenAndTheMeasurementIsTriedAgainAfterOneAndAHalfSeconds) {
  MakeCollector(false);
  WriteFile(L"a.rdt", Archive({Unit(1)}));
  collector->OnTimerInput(0, nullptr, nullptr, nullptr);
  // Two recorded waits mean that the same measurement has been tried at least twice.
  ASSERT_TRUE(uitest::PumpUntil([&] { return Delays().size() >= 2; }, 5000));
  EXPECT_EQ(Measurements(), 0);
  EXPECT_EQ(Delays()[0], 1500u);
  const auto refused = Starting(L"Kleber-Modul konnte");
  ASSERT_GE(refused.size(), 2u);
  EXPECT_EQ(refused[0].text,
            L"Kleber-Modul konnte die aktuelle Messung nicht verkleben. Messung deshalb nicht verarbeitet.\n");
  EXPECT_EQ(refused[0].category, PrWin::General);
  EXPECT_EQ(refused[0].style, PrWin::Notice);
  // The archive keeps its in-work name, since it is neither done nor given up.
  EXPECT_TRUE(Exists(L"a.rd$"));
  // Destroyed while its worker hands steps over: the worker is released.
  collector.reset();
}

TEST_F(CollectorModule, AnIllegalResultIsStoredAsFourWithTheArchivesPlace) {
  MakeCollector();
  // 7 is not a result the collector accepts, so 4 is stored in its place; the measurement itself
  // is not turned away.
  WriteFile(L"a.rdt", Archive({Unit(1, 7)}));
  ASSERT_TRUE(TickAndFinish());
  EXPECT_EQ(Query(L"SELECT Result AS v FROM MainData"), 4);
  EXPECT_FALSE(Starting(L"Measurement SN1 ").empty());
  EXPECT_GE(Query(L"SELECT COUNT(*) AS v FROM ArchiveData"), 1);
  // 1000 is the place the fake filer gave to its first gluing.
  EXPECT_EQ(Query(L"SELECT MIN(Offset) AS v FROM ArchiveData"), 1000);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ProtocolData"), 1);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ProtocolCrossReference"), 1);
  EXPECT_GE(Query(L"SELECT COUNT(*) AS v FROM AdditionalInfo"), 1);
  // No report store: the modes of the protocol values with result 0.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ModesPerMeasurement"), 1);
  ASSERT_EQ(filer.sources.size(), 1u);
  // The filer is told the in-work name, because the archive has been renamed by the time it is
  // glued.
  EXPECT_EQ(filer.sources[0], inbox + L"a.rd$");
}

TEST_F(CollectorModule, AMeasurementStoredBeforeKeepsItsValuesAndInfosAndGetsItsPlaceAnew) {
  MakeCollector();
  WriteFile(L"a.rdt", Archive({Unit(1)}));
  ASSERT_TRUE(TickAndFinish());
  const long ident = Query(L"SELECT PkIdent AS v FROM MainData");
  const long places = Query(L"SELECT COUNT(*) AS v FROM ArchiveData");
  const long infos = Query(L"SELECT COUNT(*) AS v FROM AdditionalInfo");
  // A marker: had the second import written the values again, the 99 would be gone.
  Run(L"UPDATE ProtocolData SET Value = 99");

  // The same measurement again, now with result 0, which is stored as 2.
  WriteFile(L"b.rdt", Archive({Unit(1, 0)}));
  ASSERT_TRUE(TickAndFinish());
  EXPECT_EQ(Measurements(), 1);
  EXPECT_EQ(Query(L"SELECT Result AS v FROM MainData"), 2);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ArchiveData"), places);
  // The place of the second gluing replaces the first one, while the number of rows stays as it
  // was.
  EXPECT_EQ(Query(L"SELECT MIN(Offset) AS v FROM ArchiveData WHERE FkIdent = " + std::to_wstring(ident)), 2000);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM AdditionalInfo"), infos);
  EXPECT_EQ(Query(L"SELECT CAST(Value AS INTEGER) AS v FROM ProtocolData"), 99);
}

TEST_F(CollectorModule, WithNoSingleValuesNoProtocolRowIsWritten) {
  MakeCollector();
  collector->m_noSingleValues = true;
  // The archive does hold a single value, so the missing rows come from the switch and not from
  // the data.
  WriteFile(L"a.rdt", Archive({Unit(1)}));
  ASSERT_TRUE(TickAndFinish());
  EXPECT_EQ(Measurements(), 1);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ProtocolData"), 0);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ProtocolCrossReference"), 0);
}

// Mended: the archive is filed by every measurement, not only its last one.
TEST_F(CollectorModule, AFailedProtocolBatchIsReportedUndoneAndTheArchiveKeptInGarbage) {
  MakeCollector();
  const std::wstring logFolder = m_inbox.Path() + L"\\log\\";
  CreateDirectoryW(logFolder.c_str(), nullptr);
  Dialog().m_logFolder = logFolder.c_str();
  Dialog().m_writeLogFiles = 1;
  // The trigger lets the main row through and refuses the values alone, so the failure comes after
  // the measurement has been glued and entered.
  RunRaw(L"CREATE TRIGGER refuse_values BEFORE INSERT ON ProtocolData BEGIN SELECT RAISE(ABORT, 'values refused'); "
         L"END");
  // The first measurement fails, the last one has no values and is stored.
  testsupport::ByteBuilder b;
  b.Raw(Archive({Unit(1)}));
  b.Raw(Archive({Unit(2)}, false));
  WriteFile(L"a.rdt", b.Get());
  ASSERT_TRUE(TickAndFinish());

  // The main row of the failed measurement stays, but its archive place is gone, and the filer is
  // asked to undo the gluing at 1000. The second one at 2000 is left alone.
  EXPECT_EQ(Measurements(), 2);
  const long failed = Query(L"SELECT PkIdent AS v FROM MainData WHERE Serial = 'SN1'");
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ArchiveData WHERE FkIdent = " + std::to_wstring(failed)), 0);
  EXPECT_EQ(filer.undone, (std::vector<std::uint64_t>{1000}));
  const auto notStored = Starting(L"Failure while writing measurement to database.");
  ASSERT_EQ(notStored.size(), 1u);
  EXPECT_EQ(notStored[0].category, PrWin::Detail);
  EXPECT_EQ(notStored[0].style, PrWin::Warning);
  bool titled = false;
  for (const wessamirtest::Message& m : messages)
    titled = titled || m.text.find(L"Fehler beim Schreiben in die Datenbank") != std::wstring::npos;
  EXPECT_TRUE(titled);
  // One failed measurement is enough to send the whole archive to the garbage folder, although the
  // last one in it was stored.
  EXPECT_TRUE(Exists(L"garbage\\a.rdt"));
  EXPECT_EQ(Count(L"*.rd?"), 0);
  WIN32_FIND_DATAW data;
  // The log's name is not known beforehand, so it is searched by pattern. The folder was given
  // with its backslash, as names are added to it directly.
  HANDLE log = FindFirstFileW((logFolder + L"Log_*.txt").c_str(), &data);
  ASSERT_NE(log, INVALID_HANDLE_VALUE);
  FindClose(log);
  std::ifstream in((logFolder + data.cFileName).c_str(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("values refused"), std::string::npos) << text;
}

TEST_F(CollectorModule, AGeneralSeaInTheInboxIsEnteredAndDeleted) {
  MakeCollector();
  std::ofstream out((inbox + L"General.sea").c_str(), std::ios::binary);
  // A UTF-8 mark, then one block per table with lines of id and quoted text, parted by tabs.
  out << "\xEF\xBB\xBF"
         "<TInstrument>: {\r\n"
         "\t1\t\"Ordnung\"\r\n"
         "\t2\t\"Terz\"\r\n"
         "}\r\n"
         "<TApplicationSignal>: {\r\n"
         "\t17\t\"Drehzahl\"\r\n"
         "}\r\n";
  // Closing writes the buffer out and releases the file, which the tick has to read and then
  // delete.
  out.close();
  collector->OnTimerInput(0, nullptr, nullptr, nullptr);
  EXPECT_FALSE(Exists(L"General.sea"));
  // The sea is entered within the tick itself, so no messages have to be pumped before the query.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM InstrumentId WHERE Text IN ('Ordnung', 'Terz')"), 2);
  // The id of the sea, 17, is taken over as it stands and not numbered anew.
  EXPECT_EQ(Query(L"SELECT ID AS v FROM ApplicationSignalId WHERE Name = 'Drehzahl'"), 17);
}

TEST_F(CollectorModule, RegisteredUnderBothNames) {
  for (const wchar_t* name : {L"CProdDbCollectorModule", L"CProdDbCollectorModule_Service"}) {
    // The unique pointer takes over the object that the maker returns.
    std::unique_ptr<CModule> made(
        CModuleMaker::CreateModule(name, L"Collector", L"Collector", L"Collector", 12, nullptr, nullptr));
    ASSERT_NE(made, nullptr) << W(name);
    EXPECT_NE(dynamic_cast<CProdDbCollectorModule*>(made.get()), nullptr);
  }
}

}  // namespace collectormoduletest
