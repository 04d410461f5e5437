// The curve picture export: its settings under the instance name and the
// older fixed names, the file names of a test, the completeness of items,
// pictures drawn by the hidden display (each file exists, decodes and has
// the display's picture size), the HTML and JSON files as text, the
// commands of the test run and the settings dialog as a real window.
#include <framework/framework.h>

#include <gtest/gtest.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/Module.h>
#include <cadrimo/TestState.h>
#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <scope/CnScope.h>
#include <framework/Menu.h>
#include <sivrane/XListCtrl.h>
#include <yrvenne/CentralMessageService.h>

#include <gdiplus.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "CurvePictsResource.h"
#include "EvaluationFixture.h"
#include "support/DibCanvas.h"
#include "support/GdiplusEnvironment.h"
#include "support/TestPicture.h"
#include "support/TempFolder.h"
#include "support/TestMainFrame.h"
#include "support/UiTestHelpers.h"
#include "varnholt/modules/ExportCurvePicts.h"
#include "varnholt/modules/ExportCurvePictsDlg.h"

namespace exportcurvepictstest {

using Item = CExportCurvePicts::CExportItem_t;

// Steps 1 Alpha and 2 Beta, sensors 7 Speed and 8 Torque; 2500 is a
// spectrum instrument, 1001 a single-value instrument.
const char kTables[] =
    "<TMode>: {\r\n\t1 Alpha\r\n\t2 Beta\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Front\r\n}\r\n"
    "<TChannel>: {\r\n\t2 Ch2\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t7 Speed\r\n\t8 Torque\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t7 0 rpm 1 99 0\r\n\t8 0 Nm 1 99 0\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 2500 S11 2 0 0\r\n\t12 1001 P12 2 0 0\r\n}\r\n";

CMeasuringResultLimitCurve Spectrum(const QClavis& key, std::size_t samples, bool withLimit) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(static_cast<std::uint32_t>(samples));
  d.X(0).Delta(0.5f);
  d.X(0).Unit() = CMeasuringUnit(cuHertz);
  d.Y(0).Unit() = CMeasuringUnit(cuVolt);
  CMeasuringResultLimitCurve c{CSignalieee32(d)};
  for (std::size_t i = 0; i < samples; ++i)
    c.begin()[i] = static_cast<float>(i % 7);
  if (withLimit) {
    // The limit curve is built from the same description as the curve itself, so it has the same
    // length and the loop below stays within its samples.
    c.Limit().emplace_back(d);
    CSignalieee32& limit = c.Limit().back().Curve();
    for (std::size_t i = 0; i < samples; ++i)
      limit.begin()[i] = 8.0f;
  }
  c.clavis() = key.idx;
  return c;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". An empty part would count one more than the text has characters.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// The width and height of a picture file, 0 x 0 when it does not decode.
std::pair<UINT, UINT> PictureSize(const std::wstring& path) {
  // GDI+ keeps a picture file locked as long as its Bitmap lives. The object is local, so the file
  // is free again on return and the temporary folder can be removed.
  Gdiplus::Bitmap bitmap(path.c_str());
  if (bitmap.GetLastStatus() != Gdiplus::Ok)
    return {0, 0};
  return {bitmap.GetWidth(), bitmap.GetHeight()};
}

// Runs the export module as in the program, but with settings held in memory, two stores owned by
// the fixture, a real main frame and a temporary export folder. Tests either call Export directly
// or send commands through m_dispatcher, which reaches the module through m_root. Messages to the
// output window are collected in output.
class ExportCurvePicts : public varnholttest::EvaluationTest {
protected:
  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    CSeaBase::Cleanup();
    // The settings must be ready before the module exists, because its first Lookup at the end of
    // SetUp reads them and stores the defaults there.
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    // Installed before the tables are loaded, so that a failed load can show its first message.
    // The handler holds this, so TearDown has to uninstall it before the fixture goes away.
    PrWin::InstallOutputHandler([this](PrWin::Category, PrWin::Style style, const wchar_t* text) {
      output.push_back(text);
      styles.push_back(style);
    });
    ASSERT_TRUE(LoadServer(kTables)) << (output.empty() ? std::wstring() : output.front());
    // Messages from loading the tables are dropped, so Said sees only what the module reports
    // afterwards.
    output.clear();
    styles.clear();
    m_shop = new CResultShop;
    m_shop->GetParams();
    m_store = new CTobrekkValueStore;
    // The servers get plain pointers while the fixture keeps ownership. TearDown therefore
    // releases the registrations first and deletes the stores after that.
    CEvStoreServer<CResultShop>::Object().RegisterDefault(nullptr, m_shop);
    CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, m_store);
    // Fixed test data make the file names predictable. The slash in the type is deliberate: it
    // cannot stand in a file name, and the name test expects T-1 for it.
    McSetType(L"T/1");
    McSetBaseType(L"B");
    McSetSerial(L"S1");
    McSetInsertCandidateTime(CTime(2024, 3, 5, 7, 8, 9));
    McSetGlobalResult(1);
    frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 1000, 760)));
    // The dispatcher is connected to the root and the module is added below it, so ProcessCommand
    // in the tests takes the same way as a command of the test run.
    m_root.ConnectCommandDispatcher(&m_dispatcher);
    m_root.Create(L"Root", nullptr);
    module = new CExportCurvePicts;
    module->Create(L"Pictures", &m_root);
    m_root.AddModule(module);
    module->PostCreate();
    module->Lookup(lookup::read);
    module->Settings().folder = folder.Path().c_str();
    // Answers the question of the debug mode with yes, so that no test waits for a user. The
    // cancel test puts its own answer here.
    module->m_askContinue = [](const CString&) { return true; };
    uitest::PumpPending();
  }

  // Undoes SetUp from the module outwards: the module leaves its parent before it is deleted, and
  // the windows go before the stores and the settings. GoogleTest also calls TearDown after a
  // failed assertion in SetUp, so module can still be null here.
  void TearDown() override {
    if (module) {
      m_root.RemoveModule(module);
      delete module;
    }
    uitest::PumpPending();
    uitest::CTestMainFrame::DestroyWithChildren(frame, app, [] { uitest::PumpPending(); });
    CWnd::DeleteTempMap();
    PrWin::UninstallOutputHandler();
    CEvStoreServer<CResultShop>::Object().Release(-1);
    CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
    delete m_shop;
    delete m_store;
    CSeaBase::Cleanup();
    varnholttest::EvaluationTest::TearDown();
  }

  // The arguments follow the order of the key: mode, instrument, channel, location, parameter,
  // sensor. A -1 leaves a part open. For curves an open mode or sensor means all of them, while an
  // open channel, location or parameter makes the item incomplete.
  static Item MakeItem(int mode, int instrument, int channel, int location, int parameter, int sensor) {
    Item item;
    item.clavis = CClavis(mode, instrument, channel, location, parameter, sensor);
    return item;
  }
  // Completeness is computed on a copy before the module takes the item. The result refers to the
  // module's own item, so a test can read flags such as noData after Export. Some tests keep it
  // across a second Add, which relies on stored items staying where they are.
  Item& Add(const Item& values) {
    Item copy = values;
    module->ComputeCompleteness(copy);
    return module->AddItem(copy);
  }
  // Only mode and sensor vary; instrument 2500, channel 2, location 4 and parameter 11 are fixed.
  // An item meant to find this curve has to name these four.
  void StoreSpectrum(int mode, int sensor, std::size_t samples = 64) {
    const QClavis key(mode, 2500, 2, 4, 11, sensor);
    m_store->InsertSigCurve(key, Spectrum(key, samples, true), 1);
  }
  // Gives the insertion time as it appears in a file name, with the characters a name cannot hold
  // already replaced.
  CString Time() const {
    CString time = McGetInsertCandidateTime();
    FileIO::sanitizeFileName(time);
    return time;
  }
  // Looks for the part within single messages; a text spread over two messages is not found.
  bool Said(const std::wstring& part) const {
    for (const std::wstring& text : output)
      if (text.find(part) != std::wstring::npos)
        return true;
    return false;
  }
  std::wstring File(const CString& name) const { return folder / std::wstring(name.GetString()); }

  CWinApp app{L"VarnholtPictures"};
  uitest::CTestMainFrame* frame = nullptr;
  testsupport::TempFolder folder;
  CCommandDispatcher m_dispatcher;
  // Declared after the dispatcher it is connected to, so it is destroyed first, while the
  // dispatcher still exists.
  CModule m_root;
  CExportCurvePicts* module = nullptr;
  CResultShop* m_shop = nullptr;
  CTobrekkValueStore* m_store = nullptr;
  // Filled in step with styles: the same index belongs to the same message.
  std::vector<std::wstring> output;
  std::vector<PrWin::Style> styles;
};

// ---- settings

TEST_F(ExportCurvePicts, DefaultsAreCreatedUnderTheInstanceName) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  const CExportCurvePicts::settings_t& s = module->Settings();
  EXPECT_EQ(s.active, 0);
  EXPECT_EQ(s.maxSizeMb, 100);
  EXPECT_EQ(s.pictureSize, 10);
  EXPECT_EQ(s.format, CExportCurvePicts::format_html);
  EXPECT_EQ(s.withInfos, 1);
  // Component 3 is the serial number and 4 the insertion time, as the table of file names below
  // shows.
  EXPECT_EQ(s.names, (std::set<int>{3, 4}));
  CString path;
  sea->LookupString(lookup::read_only, L"Pictures-Path", path, 0);
  EXPECT_EQ(path, L"C:\\Outbox\\");
  EXPECT_TRUE(sea->HasEntry(L"Pictures-Options"));
  EXPECT_TRUE(sea->HasEntry(L"Pictures-Names"));
  EXPECT_EQ(module->ItemCount(), 0u);
}

TEST_F(ExportCurvePicts, ItemsAndOptionsSurviveWriteAndRead) {
  Item fixed = MakeItem(-1, 2500, 2, 4, 11, 7);
  fixed.active = false;
  fixed.autoScale = false;
  // Six different values, with a fraction and a negative one among them, so that swapped,
  // truncated or unsigned storage would show up.
  const double ranges[6] = {1, 2, 3, 4.5, -5, 6};
  std::copy(std::begin(ranges), std::end(ranges), fixed.range);
  Add(fixed);
  Add(MakeItem(1, 2500, -1, 4, 11, -1));
  module->Settings().format = CExportCurvePicts::format_png;
  module->Settings().names = {1, 7};
  module->Settings().writeNg = true;
  module->Lookup(lookup::write);

  // The options are reset so that the values checked below can only come from the stored settings.
  // The items are left in place: a count of 2 after reading, not 4, shows that the read replaces
  // the list instead of adding to it.
  module->Settings() = CExportCurvePicts::settings_t();
  module->Lookup(lookup::read_only);
  ASSERT_EQ(module->ItemCount(), 2u);
  const Item& first = module->Item(0);
  EXPECT_EQ(first.clavis, CClavis(-1, 2500, 2, 4, 11, 7));
  EXPECT_FALSE(first.active);
  EXPECT_FALSE(first.autoScale);
  for (int i = 0; i < 6; ++i)
    EXPECT_DOUBLE_EQ(first.range[i], ranges[i]);
  EXPECT_TRUE(first.complete);
  EXPECT_FALSE(module->Item(1).complete);
  EXPECT_EQ(module->Settings().format, CExportCurvePicts::format_png);
  EXPECT_EQ(module->Settings().names, (std::set<int>{1, 7}));
  EXPECT_TRUE(module->Settings().writeNg);
}

TEST_F(ExportCurvePicts, OlderKeysAreReadThenReplacedAtTheNextWrite) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  // SetUp has already stored defaults under the new names. They are removed here so that the read
  // finds the older keys alone.
  for (const wchar_t* key : {L"Pictures-Items", L"Pictures-Options", L"Pictures-Path", L"Pictures-Names"})
    sea->Delete(key);
  {
    CResourceList items(sea, L"ExportCurvePict-Items");
    CResourceEntry* line = items.AddLineTail();
    const int ids[6] = {2, 2500, 2, 4, 11, 8};
    // Only the six key columns are written. The columns for active, scaling and ranges stay
    // absent, and the read has to supply their defaults.
    for (unsigned k = 0; k < 6; ++k)
      line->SetInt(ids[k], k);
  }
  // Active, size limit, recording, picture size, then format 0.
  const int options[5] = {0, 100, 0, 10, 0};
  for (std::size_t i = 0; i < 5; ++i) {
    int value = options[i];
    sea->LookupInt(lookup::write, L"ExportCurvePict-Options", value, i);
  }
  CString path = L"D:\\Old\\";
  sea->LookupString(lookup::write, L"ExportCurvePict-Path", path, 0);
  std::set<int> names = {1};
  sea->LookupIntSet(lookup::write, L"ExportCurvePict-Names", names);

  try {
    // A settings exception is turned into a test failure that shows its text, which would be lost
    // if it left the test body.
    module->Lookup(lookup::read);
  } catch (CResourceSeaException& e) {
    FAIL() << e.Text().GetString();
  }
  ASSERT_EQ(module->ItemCount(), 1u);
  EXPECT_EQ(module->Item(0).clavis, CClavis(2, 2500, 2, 4, 11, 8));
  EXPECT_TRUE(module->Item(0).active);  // absent values take the defaults
  // The fifth option was written as 0, which is PNG; the default would have been HTML. The value
  // thus really comes from the older key.
  EXPECT_EQ(module->Settings().format, CExportCurvePicts::format_png);
  EXPECT_EQ(module->Settings().folder, L"D:\\Old\\");
  EXPECT_EQ(module->Settings().names, std::set<int>{1});

  module->Lookup(lookup::write);
  // Writing stores the values under the instance name and also removes the older keys, so a later
  // read cannot pick up outdated values.
  for (const wchar_t* key : CExportCurvePictsSettings::kLegacyKeys)
    EXPECT_FALSE(sea->HasEntry(key)) << key;
  CString written;
  sea->LookupString(lookup::read_only, L"Pictures-Path", written, 0);
  EXPECT_EQ(written, L"D:\\Old\\");
  EXPECT_EQ(CResourceList(static_cast<const CResourceSea*>(sea), L"Pictures-Items").NrElements(), 1u);
}

TEST_F(ExportCurvePicts, ValuesThatCannotBeDrawnTakeTheirDefaults) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  {
    CResourceList items(sea, L"Pictures-Items");
    items.RemoveAll();
    CResourceEntry* line = items.AddLineTail();
    // Columns 0 to 5 hold the key, 6 the active flag, 7 the automatic scaling and 8 to 13 the
    // three pairs of range values.
    for (unsigned k = 0; k < 6; ++k)
      line->SetInt(1, k);
    line->SetBool(true, 6);
    line->SetBool(false, 7);
    // As an edited file may hold them.
    const wchar_t* const values[6] = {L"3", L"1e999", L"5", L"1e309", L"7", L"-1e999"};
    for (std::size_t k = 0; k < 6; ++k)
      line->SetText(values[k], 8 + k);
  }
  int huge = 100000;
  sea->LookupInt(lookup::write, L"Pictures-Options", huge, 3);
  module->Lookup(lookup::read_only);
  ASSERT_EQ(module->ItemCount(), 1u);
  const double expected[6] = {3.0, 100.0, 5.0, 100.0, 7.0, 100.0};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(module->Item(0).range[k], expected[k]) << k;
  // The picture size is limited, not reset: 100000 becomes the upper bound 20 and not the default
  // 10.
  EXPECT_EQ(module->Settings().pictureSize, 20);
}

// ---- items and names

TEST_F(ExportCurvePicts, AnItemIsCompleteWithItsKeyOrAsASingleValue) {
  struct row_t {
    CClavis key;
    bool complete;
  };
  // A curve item needs instrument, channel, location and parameter; mode and sensor may stay open.
  // The single-value instrument 1001 is complete with nothing but its own number.
  const row_t rows[] = {
      {CClavis(-1, 2500, 2, 4, 11, -1), true},  {CClavis(1, 2500, -1, 4, 11, 7), false},
      {CClavis(1, 2500, 2, -1, 11, 7), false},  {CClavis(1, 2500, 2, 4, -1, 7), false},
      {CClavis(1, -1, 2, 4, 11, 7), false},     {CClavis(1, 1001, -1, -1, -1, -1), true},
  };
  for (const row_t& row : rows) {
    Item item;
    item.clavis = row.key;
    module->ComputeCompleteness(item);
    EXPECT_EQ(item.complete, row.complete) << row.key.Instrument() << " " << row.key.Channel();
  }
}

TEST_F(ExportCurvePicts, FileNamesFollowTheChosenComponents) {
  const CString time = Time();
  struct row_t {
    std::set<int> names;
    int result;
    bool ng;
    CString expected;
  };
  // An empty choice falls back to serial number and time. The writeNg flag turns a failed result
  // from NOK into NG. The order of the parts is fixed by the module and not by their numbers: for
  // 2, 3, 6 and 7 the serial number 3 comes third, after base type and type.
  const row_t rows[] = {
      {{3, 4}, 1, false, L"S1 " + time},
      {{}, 1, false, L"S1 " + time},
      {{7}, 0, true, L"NG"},
      {{7}, 0, false, L"NOK"},
      {{3, 7}, 2, false, L"S1 NEV"},
      {{3, 7}, 3, false, L"S1 SYE"},
      {{2, 6, 3, 7}, 1, false, L"B T-1 S1 OK"},
      {{8}, 1, false, L"(no test steps)"},
  };
  for (const row_t& row : rows) {
    module->Settings().names = row.names;
    module->Settings().writeNg = row.ng;
    McSetGlobalResult(row.result);
    CString expected = row.expected;
    FileIO::sanitizeFileName(expected);
    EXPECT_EQ(module->BaseName(), expected) << row.expected.GetString();
  }
}

// ---- pictures

TEST_F(ExportCurvePicts, EveryModeAndSensorWithDataGivesOnePicture) {
  module->Settings().format = CExportCurvePicts::format_png;
  StoreSpectrum(1, 7);
  StoreSpectrum(2, 8);
  // Open mode and sensor span 2 * 2 = 4 combinations, of which 1/7 and 2/8 have data. Two files
  // are expected, and the two empty combinations do not mark the item as being without data.
  Item& all = Add(MakeItem(-1, 2500, 2, 4, 11, -1));
  Item& incomplete = Add(MakeItem(1, 2500, -1, 4, 11, 7));
  module->Export();

  const std::vector<std::wstring> files = testsupport::FileNamesIn(folder.Path());
  ASSERT_EQ(files.size(), 2u);
  ASSERT_NE(module->Scope(), nullptr);
  // The expected size is asked from the display itself. Its argument is a percentage, ten times
  // the setting: the default 10 gives 100 and the 5 of the next test gives 50.
  const CSize size = module->Scope()->BildGroesse(module->Scope()->GrafikExportFormat(), 100);
  for (const std::wstring& name : files) {
    EXPECT_EQ(name.substr(name.size() - 4), L".png") << name;
    // A search backwards from position 0 can only match at the start, so this checks that the name
    // begins with the base name and an opening bracket.
    EXPECT_EQ(name.rfind(std::wstring(module->BaseName().GetString()) + L" (", 0), 0u) << name;
    const auto [width, height] = PictureSize(folder / name);
    EXPECT_EQ(width, static_cast<UINT>(size.cx)) << name;
    EXPECT_EQ(height, static_cast<UINT>(size.cy)) << name;
  }
  EXPECT_FALSE(all.noData);
  EXPECT_FALSE(incomplete.noData);  // skipped, not searched
  EXPECT_FALSE(Said(L"has no curve data"));
  // The display draws in a hidden window; the export must not make it appear on the screen.
  EXPECT_FALSE(::IsWindowVisible(module->Frame()->GetSafeHwnd()));
}

TEST_F(ExportCurvePicts, ThePictureSizeScalesTheFile) {
  module->Settings().format = CExportCurvePicts::format_png;
  module->Settings().pictureSize = 5;
  StoreSpectrum(1, 7);
  Add(MakeItem(1, 2500, 2, 4, 11, 7));
  module->Export();
  const std::vector<std::wstring> files = testsupport::FileNamesIn(folder.Path());
  ASSERT_EQ(files.size(), 1u);
  const CSize size = module->Scope()->BildGroesse(module->Scope()->GrafikExportFormat(), 50);
  EXPECT_EQ(PictureSize(folder / files[0]), std::make_pair(static_cast<UINT>(size.cx), static_cast<UINT>(size.cy)));
}

TEST_F(ExportCurvePicts, AnItemWithoutDataIsMarkedAndReported) {
  module->Settings().format = CExportCurvePicts::format_png;
  module->Settings().record = true;
  StoreSpectrum(1, 7);
  // The item without data is added first, so the single file at the end also shows that the export
  // goes on with the next item. The names in the message come from kTables, and the open sensor
  // adds no part to it.
  Item& missing = Add(MakeItem(2, 2500, 2, 4, 11, -1));
  Item& found = Add(MakeItem(1, 2500, 2, 4, 11, 7));
  module->Export();
  EXPECT_TRUE(missing.noData);
  EXPECT_FALSE(found.noData);
  EXPECT_TRUE(Said(L"Save curves as pictures: Beta / Spectrum / Ch2 / Front / S11 has no curve data.\n"))
      << (output.empty() ? L"" : output.front());
  EXPECT_TRUE(Said(L"Save curves as pictures: " + folder.Path()));
  EXPECT_EQ(testsupport::FileNamesIn(folder.Path()).size(), 1u);
  EXPECT_EQ(module->ScalingText(missing), L"(autoscale)");
}

TEST_F(ExportCurvePicts, DebugModeStopsWhenTheUserCancels) {
  module->Settings().format = CExportCurvePicts::format_png;
  module->SetDebugMode(true);
  StoreSpectrum(1, 7);
  StoreSpectrum(1, 8);
  // One item with an open sensor would give two pictures, for sensors 7 and 8. The question comes
  // after a picture is saved, so the first refusal leaves exactly one file and no second question.
  Add(MakeItem(1, 2500, 2, 4, 11, -1));
  std::vector<CString> questions;
  module->m_askContinue = [&questions](const CString& question) {
    questions.push_back(question);
    return false;
  };
  module->Export();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].Left(12), L"Picture for ");
  EXPECT_EQ(questions[0].Right(18), L" saved.\r\nContinue?");
  EXPECT_EQ(testsupport::FileNamesIn(folder.Path()).size(), 1u);
}

// ---- HTML and JSON

TEST_F(ExportCurvePicts, TheHtmlFileHoldsTheTestPropertiesAndTheCurves) {
  CResourceSea* messages = CSeaBase::MessagesSea();
  messages->LookupSetString(L"ArchiveInfosComment", L"checked twice");
  {
    CResourceList infos(messages, L"CollectedAdditionalArchiveInfos");
    CResourceEntry* line = infos.AddLineTail();
    line->SetText(L"Operator", 0);
    line->SetText(L"Mia", 1);
    line = infos.AddLineTail();
    // An entry whose label stands in braces is kept out of the file, and its value with it;
    // "secret" must not appear anywhere.
    line->SetText(L"{hidden}", 0);
    line->SetText(L"secret", 1);
  }
  StoreSpectrum(1, 7);
  Add(MakeItem(1, 2500, 2, 4, 11, 7));
  module->Export();

  const std::string html = testsupport::ReadAll(File(module->BaseName() + L".htm"));
  EXPECT_NE(html.find("Test Properties"), std::string::npos);
  // The first seven rows are the module's own, while Operator comes from the archive entry added
  // above. Counting to exactly one also catches a row written twice.
  for (const char* row : {"Serial", "Timestamp", "Type", "Basetype", "Teststand", "Result", "Comment", "Operator"})
    EXPECT_EQ(Count(html, std::string("<tr name=\"") + row + "\">"), 1u) << row;
  EXPECT_NE(html.find("bgcolor=\"#40ff40\">OK<"), std::string::npos) << html.substr(0, 3000);
  EXPECT_NE(html.find("checked twice"), std::string::npos);
  EXPECT_EQ(html.find("secret"), std::string::npos);
  EXPECT_NE(html.find("<hr/><br/>\r\n"), std::string::npos);
  EXPECT_EQ(html.find("Defect Reports"), std::string::npos);
  EXPECT_EQ(html.find("Single values"), std::string::npos);
  EXPECT_NE(html.find("x:num=\"31.500000\">31.5</td>"), std::string::npos);  // the curve's last sample
}

TEST_F(ExportCurvePicts, TheResultCellIsColouredByTheResult) {
  struct row_t {
    int result;
    const char* cell;
  };
  const row_t rows[] = {{0, "bgcolor=\"#ff4040\">n.OK<"},
                        {2, "bgcolor=\"#ffff40\">n.eval.<"},
                        {3, "bgcolor=\"#40ffff\">Sys.Err.<"},
                        {5, ">(not set)<"}};
  // No item is added: the test properties alone, switched on by default, are enough for a file.
  // The base name holds no result, so the four rounds use the same file name. The 5 is no known
  // result and shows as not set.
  for (const row_t& row : rows) {
    McSetGlobalResult(row.result);
    module->Export();
    const std::string html = testsupport::ReadAll(File(module->BaseName() + L".htm"));
    EXPECT_NE(html.find(row.cell), std::string::npos) << row.result;
  }
}

TEST_F(ExportCurvePicts, SingleValuesAndDefectsGetTheirTables) {
  module->Settings().withDefects = 1;
  module->Settings().withInfos = 0;
  // With everything but the instrument open, the item matches the value stored below under mode 1
  // and sensor 7. The table then shows the names P12 and Speed from kTables.
  Add(MakeItem(-1, 1001, -1, -1, -1, -1));
  CMeasuringResultLimitScalar value(2.5f);
  value.clavis() = QClavis(1, 1001, 2, 4, 12, 7).idx;
  m_store->Insert(value, 1);
  // The loaded tables define no defect codes, so code 77 is reported with the text for an
  // undefined code.
  m_shop->AddErrorEntry(QClavis(1, 1001, 2, 4, 12, 7), 77, CMeasuringUnit(cuVolt), 2.5f, 1.0f, 0.5f,
                        CMeasuringUnit(cuHertz), 100.0f, MetricData::position_dim::given);
  module->Export();
  const std::string html = testsupport::ReadAll(File(module->BaseName() + L".htm"));
  EXPECT_EQ(html.find("Test Properties"), std::string::npos);
  EXPECT_NE(html.find("Defect Reports"), std::string::npos);
  EXPECT_NE(html.find("(Defect code undefined)"), std::string::npos);
  EXPECT_NE(html.find("Single values"), std::string::npos);
  EXPECT_NE(html.find(">P12<"), std::string::npos);
  EXPECT_NE(html.find(">Speed<"), std::string::npos);
}

TEST_F(ExportCurvePicts, NothingIsWrittenWithoutItemsAndOptions) {
  // HTML is still the format here. Without the test properties and without items there is no
  // content, and then no file is created at all.
  module->Settings().withInfos = 0;
  module->Export();
  EXPECT_TRUE(testsupport::FileNamesIn(folder.Path()).empty());
}

TEST_F(ExportCurvePicts, TheJsonFileIsAnEmptyObject) {
  module->Settings().format = CExportCurvePicts::format_json;
  Add(MakeItem(1, 2500, 2, 4, 11, 7));
  module->Export();
  // The file starts with the three bytes of the UTF-8 byte order mark. The stored item leaves no
  // trace in the object.
  EXPECT_EQ(testsupport::ReadAll(File(module->BaseName() + L".json")), "\xEF\xBB\xBF{\r\n}\r\n");
}

// ---- commands

TEST_F(ExportCurvePicts, TheEndOfTestExportsOnlyWhenActiveWithItems) {
  Add(MakeItem(1, 2500, 2, 4, 11, 7));
  StoreSpectrum(1, 7);
  // The module is inactive by default, so the first command must not write a file although an item
  // and its curve are ready.
  m_dispatcher.ProcessCommand(mcEndOfTest, 0, nullptr, nullptr);
  EXPECT_TRUE(testsupport::FileNamesIn(folder.Path()).empty());
  module->Settings().active = 1;
  m_dispatcher.ProcessCommand(mcEndOfTest, 0, nullptr, nullptr);
  EXPECT_EQ(testsupport::FileNamesIn(folder.Path()).size(), 1u);

  // With the remove option the export waits for the removal.
  testsupport::RemoveTree(folder.Path());
  module->Settings().onRemove = 1;
  m_dispatcher.ProcessCommand(mcEndOfTest, 0, nullptr, nullptr);
  EXPECT_TRUE(testsupport::FileNamesIn(folder.Path()).empty());
  m_dispatcher.ProcessCommand(mcRemoveCandidate, 0, nullptr, nullptr);
  EXPECT_EQ(testsupport::FileNamesIn(folder.Path()).size(), 1u);
}

TEST_F(ExportCurvePicts, TheEndOfTestFromAnotherThreadExportsOnTheGuiThread) {
  CCentralMessageService service;
  module->Settings().active = 1;
  module->Settings().format = CExportCurvePicts::format_png;
  module->Settings().record = true;
  Add(MakeItem(1, 2500, 2, 4, 11, 7));
  StoreSpectrum(1, 7);
  const DWORD gui = ::GetCurrentThreadId();
  DWORD saver = 0;
  // This replaces the fixture's handler, so output stays empty and Said cannot be used in this
  // test. The message that a picture was saved depends on the record setting and tells which
  // thread did the work.
  PrWin::InstallOutputHandler([&saver](PrWin::Category, PrWin::Style, const wchar_t* text) {
    if (std::wstring(text).find(L" saved.") != std::wstring::npos)
      saver = ::GetCurrentThreadId();
  });
  std::atomic<bool> done{false};
  std::thread sender([&] {
    m_dispatcher.ProcessCommand(mcEndOfTest, 0, nullptr, nullptr);
    done = true;
  });
  // The export has to run on this thread, so it must keep handling messages while the sender is
  // busy. Joining at once would block it; the join comes after the sender has reported that it is
  // done.
  EXPECT_TRUE(uitest::PumpUntil([&] { return done.load(); }));
  sender.join();
  EXPECT_EQ(testsupport::FileNamesIn(folder.Path()).size(), 1u);
  EXPECT_EQ(saver, gui) << "the picture is drawn on the GUI thread";
}

TEST_F(ExportCurvePicts, AFolderThatCannotBeCreatedSuspendsTheExport) {
  // A plain file takes the place of the parent folder, so creating a folder below it has to fail.
  // The module then switches itself off, and later tests of candidates do not run into the same
  // error again.
  ASSERT_TRUE(testsupport::MakeFile(folder / L"blocker", 10));
  module->Settings().folder = (folder / L"blocker\\pictures\\").c_str();
  module->Settings().active = 1;
  Add(MakeItem(1, 2500, 2, 4, 11, 7));
  m_dispatcher.ProcessCommand(mcEndOfTest, 0, nullptr, nullptr);
  EXPECT_EQ(module->Settings().active, 0);
  EXPECT_TRUE(Said(L"Pictures: could not create export folder '"));
  EXPECT_TRUE(Said(L"'. Export suspended.\n"));
}

TEST_F(ExportCurvePicts, TheInsertionTrimsTheFolderToItsLimit) {
  module->Settings().active = 1;
  module->Settings().maxSizeMb = 1;
  // The limit is 1 MB, or 1024 KB, and the two .htm files together have 1400 KB. Removing the
  // older one, with 10 against 20, leaves 700 KB. The .png has the lowest value, 5, but stays
  // because only files of the chosen format are trimmed.
  ASSERT_TRUE(testsupport::MakeFile(folder / L"old.htm", 700 * 1024, 10));
  ASSERT_TRUE(testsupport::MakeFile(folder / L"new.htm", 700 * 1024, 20));
  ASSERT_TRUE(testsupport::MakeFile(folder / L"other.png", 700 * 1024, 5));
  m_dispatcher.ProcessCommand(mcInsertCandidate, 0, nullptr, nullptr);
  EXPECT_EQ(testsupport::FileNamesIn(folder.Path()), (std::vector<std::wstring>{L"new.htm", L"other.png"}));
}

TEST_F(ExportCurvePicts, TheContextMenuOpensTheSettingsAndTogglesItsFlags) {
  module->Settings().record = true;
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(menu.AppendMenu(MF_STRING, 100, L"placeholder"));
  // The placeholder is gone afterwards: the menu has three entries, not four.
  EXPECT_EQ(module->BuildContextMenu(&menu), 3);
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  const wchar_t* const texts[3] = {L"Settings...", L"Record in output window", L"Debug mode"};
  for (UINT i = 0; i < 3; ++i) {
    CString text;
    menu.GetMenuString(i, text, MF_BYPOSITION);
    EXPECT_EQ(text, texts[i]);
  }
  EXPECT_TRUE(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(menu.GetMenuState(2, MF_BYPOSITION) & MF_CHECKED);
  // Commands count from 1 while menu positions count from 0, so command 2 belongs to the entry at
  // position 1. Recording was on and goes off; the debug mode was off and goes on.
  module->ProcessContextMenu(2);
  module->ProcessContextMenu(3);
  EXPECT_FALSE(module->Settings().record);
  EXPECT_TRUE(module->DebugMode());
  module->ProcessContextMenu(1);
  EXPECT_TRUE(module->Dialog().IsOpen());
}

// ---- the settings dialog

class ExportCurvePictsDialog : public ExportCurvePicts {
protected:
  // Opens the dialog through the module, as the menu does, and keeps its window handle for the
  // helpers below.
  void OpenDialog() {
    module->OnPopupDialog();
    window = module->Dialog().GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(window));
    uitest::PumpPending();
  }
  // Windows reports a control as visible only when its parents are visible too, so the dialog
  // itself has to be open on the screen.
  bool Visible(int id) const { return ::IsWindowVisible(::GetDlgItem(window, id)) != FALSE; }
  // A cell that does not exist gives CLR_INVALID, which matches none of the expected colours.
  COLORREF Third(int row, int column) {
    XLISTCTRLDATA* cell = module->Dialog().ItemList().GetRowItemDataDirect(row, column);
    return cell ? cell->crGradient : CLR_INVALID;
  }
  HWND window = nullptr;
};

TEST_F(ExportCurvePictsDialog, AnIncompleteItemIsShownRed) {
  Add(MakeItem(1, 2500, 2, 4, 11, 7));
  Add(MakeItem(-1, 2500, -1, 4, 11, -1));
  OpenDialog();
  CXListCtrl& list = module->Dialog().ItemList();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(Third(0, 1), RGB(255, 255, 255));
  // A COLORREF holds its bytes as blue, green, red: 0x6464FF is red 255 with green and blue at
  // 100, a light red.
  EXPECT_EQ(Third(1, 1), static_cast<COLORREF>(0x6464FF));
  // Open mode and sensor appear as (*), but the open channel is left out, so Front follows
  // Spectrum directly.
  EXPECT_EQ(std::wstring(list.GetItemText(1, 1).GetString()), L"(*), Spectrum, Front, (*)");
  EXPECT_EQ(std::wstring(list.GetItemText(1, 2).GetString()), L"specification incomplete");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 2).GetString()), L"vector");

  RECT frame;
  ::GetWindowRect(window, &frame);
  // Filled with magenta first, so that any area the dialog does not paint stands out in the
  // picture.
  DibCanvas canvas(frame.right - frame.left, frame.bottom - frame.top, RGB(255, 0, 255));
  PrintWindowWithChildren(window, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"varnholt-curvepicts-dialog.png"));
}

// Entry 0 of the list is PNG. Setting the selection by message does not make a combo box notify
// its parent, so the test sends CBN_SELCHANGE itself.
TEST_F(ExportCurvePictsDialog, TheFormatDecidesWhichControlsShow) {
  OpenDialog();
  EXPECT_FALSE(Visible(IDC_CURVEPICTS_SIZE));
  EXPECT_TRUE(Visible(IDC_CURVEPICTS_WITH_INFOS));
  ::SendDlgItemMessageW(window, IDC_CURVEPICTS_FORMAT, CB_SETCURSEL, 0, 0);
  ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_CURVEPICTS_FORMAT, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(::GetDlgItem(window, IDC_CURVEPICTS_FORMAT)));
  EXPECT_TRUE(Visible(IDC_CURVEPICTS_SIZE));
  EXPECT_TRUE(Visible(IDC_CURVEPICTS_SIZE_LABEL));
  EXPECT_FALSE(Visible(IDC_CURVEPICTS_WITH_INFOS));
  EXPECT_FALSE(Visible(IDC_CURVEPICTS_WITH_DEFECTS));
}

TEST_F(ExportCurvePictsDialog, TheItemDialogDisablesScalingOutsidePictures) {
  Item item = MakeItem(1, 2500, 2, 4, 11, 7);
  // With automatic scaling off, the range fields depend on the format alone: enabled for PNG and
  // disabled for HTML, where a note is shown instead.
  item.autoScale = false;
  for (int format : {CExportCurvePicts::format_html, CExportCurvePicts::format_png}) {
    CExportCurvePictsItemDlg dialog(item, format);
    ASSERT_EQ(dialog.DisplayDialog(), 1);
    const HWND itemWindow = dialog.GetSafeHwnd();
    uitest::PumpPending();
    const bool png = format == CExportCurvePicts::format_png;
    EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(itemWindow, IDC_CURVEPICTS_ITEM_AUTOSCALE)) != FALSE, png);
    EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(itemWindow, IDC_CURVEPICTS_ITEM_XMIN)) != FALSE, png);
    EXPECT_EQ(::IsWindowVisible(::GetDlgItem(itemWindow, IDC_CURVEPICTS_ITEM_NOTE)) != FALSE, !png);
    dialog.DestroyWindow();
    uitest::PumpPending();
  }
}

TEST_F(ExportCurvePictsDialog, NewEditMoveAndDeleteWorkOnTheList) {
  OpenDialog();
  CExportCurvePictsDlg& dialog = module->Dialog();
  int call = 0;
  // Stands in for the item dialog and gives each new item the number of the call as its mode, so
  // that the items can be told apart after moving.
  dialog.m_editItem = [&call](Item& item) {
    ++call;
    item.clavis = CClavis(call, 2500, 2, 4, 11, 7);
    return true;
  };
  dialog.OnNew();
  dialog.OnNew();
  ASSERT_EQ(module->ItemCount(), 2u);
  EXPECT_EQ(dialog.SelectedItem(), 1);
  // The items had modes 1 and 2 with the second selected. Moving it up gives the order 2, 1, and
  // the selection follows the item to row 0.
  dialog.OnUp();
  EXPECT_EQ(module->Item(0).clavis.Mode(), 2);
  EXPECT_EQ(dialog.SelectedItem(), 0);
  dialog.OnDuplicate();
  ASSERT_EQ(module->ItemCount(), 3u);
  // The copy goes to the end of the list and passes through the edit function as well, which makes
  // it mode 3. It is then the selected item, so the edits and the deletion below act on it.
  EXPECT_EQ(module->Item(2).clavis.Mode(), 3);
  dialog.m_editItem = [](Item& item) {
    item.clavis.Channel(-1);
    return true;
  };
  dialog.OnEdit();
  EXPECT_FALSE(module->Item(2).complete);
  dialog.m_editItem = [](Item&) { return false; };
  dialog.OnEdit();
  EXPECT_EQ(module->Item(2).clavis.Channel(), -1);
  dialog.OnDelete();
  EXPECT_EQ(module->ItemCount(), 2u);

  // The check boxes of the list switch an item off and its scaling.
  CXListCtrl& list = dialog.ItemList();
  list.SetItemCheckedState(0, 0, 0);
  // The test changes the check mark and then calls the list's callback itself, with row and
  // column. Column 0 switches the item, column 2 its automatic scaling.
  list.m_fnOnItemStateChange(0, 0);
  EXPECT_FALSE(module->Item(0).active);
  // Needed before the scaling is checked: for HTML this column shows "vector" and not the ranges.
  module->Settings().format = CExportCurvePicts::format_png;
  list.SetItemCheckedState(0, 2, 0);
  list.m_fnOnItemStateChange(0, 2);
  EXPECT_FALSE(module->Item(0).autoScale);
  EXPECT_EQ(std::wstring(list.GetItemText(0, 2).GetString()), L"x(0, 100) / y(0, 100) / z(0, 100)");
  EXPECT_EQ(module->ItemCapacity(), 16u);
}

TEST_F(ExportCurvePictsDialog, ApplyStoresTheDialogsValues) {
  OpenDialog();
  ::SendDlgItemMessageW(window, IDC_CURVEPICTS_ACTIVE, BM_SETCHECK, BST_CHECKED, 0);
  ::SetDlgItemTextW(window, IDC_CURVEPICTS_MAX_SIZE, L"7");
  module->Dialog().OnApply();
  EXPECT_EQ(module->Settings().active, 1);
  EXPECT_EQ(module->Settings().maxSizeMb, 7);
  int stored = 0;
  // Reads the settings directly, to show that applying also stores the value and does not just
  // change the module. Index 1 of the options is the size limit.
  CSeaBase::ApplicationSea()->LookupInt(lookup::read_only, L"Pictures-Options", stored, 1);
  EXPECT_EQ(stored, 7);
}

}  // namespace exportcurvepictstest
