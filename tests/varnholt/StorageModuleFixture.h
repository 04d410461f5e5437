// A storage module in a module tree of its own, writing into a fresh folder
// from a value store registered as the evaluation's default, with the test
// object S1 inserted on 2024-03-05 at 07:08:09, the free disc space given by
// the test, the messages collected and the post-processing commands heard.
#pragma once

#include <gtest/gtest.h>

#include "EvaluationFixture.h"

#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <tobrekk/tobrekk.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/Module.h>
#include <cadrimo/TestState.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/ResultSpectrum.h"
#include "support/TempFolder.h"
#include "varnholt/varnholt.h"

namespace storagetest {

struct Message {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

// Hears the five post-processing commands: (code, text) in order.
class PostProcessingEar : public CCommandDispatcherClient {
public:
  long OnStep(std::uint32_t code, const void*, const wchar_t* text, const void*) {
    steps.emplace_back(code, text ? text : L"");
    return 0;
  }
  std::vector<std::pair<std::uint32_t, std::wstring>> steps;
};

using testsupport::Exists;
using testsupport::FileNamesIn;
using testsupport::ReadAll;

// The names of the parameter set: modes 1 to 5, instrument 1001 single
// values, 2500 spectra; parameter 11 archived under strategy bit 1.
inline const std::string kStorageTables =
    "<TMode>: {\r\n\t1 M1\r\n\t2 M2\r\n\t3 M3\r\n\t4 M4\r\n\t5 M5\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n\t5000 Shift\r\n\t10000 Intervals\r\n"
    "\t10001 Polygons\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n\t3 6 256 -1 0\r\n}\r\n"
    "<TLocationProperty>: {\r\n\t2 4 0 0\r\n\t4 0 0 1\r\n}\r\n";

class StorageModuleTest : public varnholttest::EvaluationTest {
protected:
  // The parameter tables beyond the names; a test fixture may add its own.
  virtual std::string MoreTables() const {
    return "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 11 -1 0 0 0 1 0\r\n\t2 1001 3 -1 11 -1 0 0 0 1 0\r\n"
           "\t2 1001 3 -1 12 -1 0 0 0 1 0\r\n\t3 1001 3 -1 11 -1 0 0 0 1 0\r\n\t4 1001 3 -1 11 -1 0 0 0 1 0\r\n\t5 1001 3 -1 11 -1 0 0 0 1 0\r\n}\r\n";
  }

  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    m_ownSeas = CSeaBase::MessagesSea() == nullptr;
    if (m_ownSeas) {
      ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    }
    ASSERT_TRUE(LoadServer(kStorageTables + MoreTables()));
    m_folder = std::make_unique<testsupport::TempFolder>();
    m_directory = m_folder->Path();
    Application()->LookupSetString(L"Store-Directory", CString(m_directory.c_str()));
    m_set.push_back(L"Store-Directory");
    CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &m_values);
    McSetSerial(L"S1");
    McSetType(L"T1");
    McSetBaseType(L"B1");
    McSetSpeicherstrategie(1);
    McSetInsertCandidateTime(CTime(2024, 3, 5, 7, 8, 9));
    s_freeMegabytes = 1000;
    CStorageModule::SetDiskSpaceCheck([](const wchar_t*, std::uint32_t mb) { return s_freeMegabytes >= mb; });
    PrWin::InstallOutputHandler([this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
      m_messages.push_back({category, style, text});
    });
    m_root.ConnectCommandDispatcher(&m_dispatcher);
    m_root.Create(L"Root", nullptr);
    for (unsigned step = 1; step <= 5; ++step)
      m_dispatcher.AddClient(mcArchivePostProcessing::CommandText(step), &m_ear, &PostProcessingEar::OnStep, L"ear");
    Make();
  }

  void TearDown() override {
    if (m_module)
      m_module->Extraktor()->ArchivSchliessen();
    PrWin::UninstallOutputHandler();
    CStorageModule::SetDiskSpaceCheck(nullptr);
    for (const std::wstring& key : m_set)
      Application()->Delete(key.c_str());
    for (const wchar_t* key : {L"Store-Aktiv", L"Store-Optionen", L"Store-NamensAufbau", L"Store-MaxDirSize",
                               L"Store-BaseName", L"Store-HistoryArchivieren", L"Store-AusgeschaltetWeilDateiBlockiert"})
      Application()->Delete(key);
    CSeaBase::MessagesSea()->Delete(L"ArchiveName");
    McSetPlaybackStatus(wpWavPlaybackNoArchive, false);
    m_root.SubModules().DeleteAllModules();
    m_module = nullptr;
    m_folder.reset();
    if (m_ownSeas)
      CSeaBase::Cleanup();
    varnholttest::EvaluationTest::TearDown();
  }

  // A new module in place of the one there (settings read from the sea).
  void Make() {
    if (m_module) {
      m_module->Extraktor()->ArchivSchliessen();
      m_root.RemoveModule(m_module);
      delete m_module;
    }
    m_module = new CStorageModule;
    m_module->SetUserIfName(L"Storage");
    m_module->Create(L"Store", &m_root);
    m_root.AddModule(m_module);
    m_module->PostCreate();
  }

  static CResourceSea* Application() { return CSeaBase::ApplicationSea(); }

  void Command(const wchar_t* command, std::uint32_t code = 0, const wchar_t* text = nullptr) {
    m_dispatcher.ProcessCommand(command, code, nullptr, text);
  }

  // A spectrum of n samples level, level + 1, ... every 0.5 Hz.
  static CMeasuringResultLimitCurve Spectrum(const QClavis& key, float level, std::uint32_t n = 8) {
    return testsupport::LevelSpectrum(key, level, n);
  }

  // A unit of a name of its own, registered on first use.
  static CMeasuringUnit NamedUnit(const wchar_t* name) {
    const int id = CMeasuringUnit::UnitStrings().Lookup(CString(name), true, false);
    return CMeasuringUnit(static_cast<commonUnits>(id), 0, 1, 0.0f, ufNone);
  }

  void InsertValue(int mode, int parameter, float value, const CMeasuringUnit& unit = CMeasuringUnit(cuVolt)) {
    CMeasuringResultLimitScalar s(value);
    s.clavis() = QClavis(mode, 1001, 3, -1, parameter, -1).idx;
    s.Unit() = unit;
    m_values.Insert(s, 1);
  }

  std::wstring ArchiveName() const {
    return std::wstring(CSeaBase::MessagesSea()->LookupGetString(L"ArchiveName", 0, CString(L"(none)")));
  }

  bool Said(const std::wstring& text, PrWin::Style* style = nullptr) const {
    for (const Message& m : m_messages)
      if (m.text == text) {
        if (style)
          *style = m.style;
        return true;
      }
    return false;
  }

  std::vector<std::wstring> ArchivesThere() const { return FileNamesIn(m_directory); }

  // Opens the archive with a reader of its own and loads its entry i.
  bool ReadBack(CGtrExtraktor& reader, const std::wstring& path, std::int64_t entries, unsigned i = 0) {
    if (!reader.Initialisieren(true) || !reader.ArchivOeffnen(CString(path.c_str())))
      return false;
    EXPECT_EQ(reader.ArchivBesichtigen(), entries);
    return reader.ChunkExtrahieren(reader.EintragBeiIndex(i));
  }

  static inline std::uint32_t s_freeMegabytes = 1000;

  bool m_ownSeas = false;
  std::unique_ptr<testsupport::TempFolder> m_folder;
  std::wstring m_directory;
  std::vector<std::wstring> m_set;
  CTobrekkValueStore m_values;
  CCommandDispatcher m_dispatcher;
  CModule m_root;
  PostProcessingEar m_ear;
  CStorageModule* m_module = nullptr;
  std::vector<Message> m_messages;
};

}  // namespace storagetest
