// The measured value list: the rows its filters let pass, the texts of the
// value cells (shared prefixes, "(off)", "(n/a)", track lengths), the error
// marks painted over stripes and kind colours, the settings dialog's column
// rule, and the HTML export with its proposed name, header row, test-step
// filter and the failure to create the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InspectorSupport.h"
#include "TableWindowIds.h"
#include "TrackStoreSupport.h"
#include "cadrimo/CommandNames.h"
#include "cadrimo/ModuleMaker.h"
#include "cadrimo/TestState.h"
#include "dovrane/Formatting.h"
#include "gervanti/XListView.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "elsket/FilePaths.h"
#include "tobrekk/windows/TableWindow.h"
#include "tobrekk/windows/TableWindowSettingsDlg.h"
#include "undrava/ClavisNames.h"

namespace tablewindowtest {

using namespace windowtest;
using Settings = CTableWindowSettingsDlg;

// Copies of the list's constants (the class's own are imported from the DLL).
constexpr COLORREF kError = CTableWindowModule::kErrorColour;
constexpr COLORREF kStripe = CTableWindowModule::kStripeColour;
constexpr int kImageError = CTableWindowModule::kImageError;
constexpr int kImageEmpty = CTableWindowModule::kImageEmpty;

// Fixture of a list module made by its class name, as the program's own modules are. Its view
// stays closed until Open, so a test can first store values and set options and then see them in
// the first fill. The store, the results and the dispatcher are not declared here and come from
// the base.
class TableWindow : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The second argument is the name that prefixes the module's stored settings ("List-Spalten"),
    // the third the title that starts the proposed export name ("Values ...").
    m_module.reset(CModuleMaker::CreateModule(L"CTableWindowModule", L"List", L"Values", L"", 3, nullptr, &m_dispatcher));
    ASSERT_TRUE(m_module);
    m_list = dynamic_cast<CTableWindowModule*>(m_module.get());
    ASSERT_TRUE(m_list);
    m_list->OnSpecialCreate();
    m_list->PostCreate();
    // Every row of the database, unless a test narrows it.
    m_list->SettingsDialog().SetOption(Settings::option_current_step, false);
    // The options are set on the dialog object, which needs no window for it. Tests about the
    // current step or measured values turn them on again.
    m_list->SettingsDialog().SetOption(Settings::option_only_measured, false);
  }
  void TearDown() override {
    // The chooser is set through a static function and would outlast the test. Clearing it keeps a
    // lambda bound to a finished Export call away from the tests that follow.
    CTableWindowSettingsDlg::SetPathChooser(nullptr);
    // The module was given the dispatcher's address, so it has to go before the base takes its
    // part down.
    m_module.reset();
    WindowTest::TearDown();
  }

  // Needs an open view, so Open or the menu's first entry comes before any use of it.
  CXListCtrl& List() { return m_list->View()->GetListCtrl(); }
  void Open() {
    m_list->OpenView();
    ASSERT_TRUE(m_list->View());
    uitest::PumpPending();
  }
  // Filter sets are changed in place through a reference and the list does not notice. This
  // rebuilds the columns first and then the rows that are laid out in them.
  void Refresh() {
    m_list->BuildColumns();
    m_list->RefreshTable();
  }
  // Finds the row by the key's packed index and not by its text. Tests rely on -1 for a key
  // without a row.
  int RowOf(const QClavis& key) { return List().FindDataItemClavis(key.idx); }
  std::wstring Cell(const QClavis& key, int column) {
    const int row = RowOf(key);
    return row < 0 || column < 0 ? L"<none>" : std::wstring(List().GetItemText(row, column).GetString());
  }
  // The cell drawn as the list draws it: its colour at the side its text
  // leaves free (the left of a right-aligned number).
  COLORREF CellColour(int row, int column, bool rightAligned) {
    CRect cell;
    List().GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    // The canvas starts in a colour that no test expects, so a cell left unpainted cannot pass for
    // a painted one.
    DibCanvas canvas(cell.Width(), cell.Height(), RGB(1, 2, 3));
    // The canvas is only as large as the cell, so the cell is drawn at the origin and not at its
    // place in the list.
    List().DrawCellIn(&canvas.dc, row, column, CRect(0, 0, cell.Width(), cell.Height()));
    return canvas.Pixel(rightAligned ? 3 : cell.Width() - 3, cell.Height() / 2);
  }

  std::unique_ptr<CModule> m_module;
  // The same object as m_module, seen as its real class; m_module alone owns it.
  CTableWindowModule* m_list = nullptr;
};

// ---------------------------------------------------------------- rows

TEST_F(TableWindow, FilterSetsWithAllLetEveryRowPassAndEmptyOnesNone) {
  Open();
  const int all = List().GetItemCount();
  EXPECT_EQ(all, 14) << "every row of mode 1 and the virtual mode; mode 2 is hidden";
  // A -1 in the set stands for "all" and wins over whatever else is in it: with {-1, 3} all 14
  // rows stay, while {1001} leaves 6.
  m_list->FilterSet(CTableWindowModule::filter_instrument) = {-1, 3};
  Refresh();
  EXPECT_EQ(List().GetItemCount(), all);
  m_list->FilterSet(CTableWindowModule::filter_instrument) = {1001};
  Refresh();
  EXPECT_EQ(List().GetItemCount(), 6);
  // An empty set in memory lets nothing pass. Only an empty set read from the stored settings
  // turns into "all", as SettingsAreReadWithTheirDefaults shows.
  m_list->FilterSet(CTableWindowModule::filter_instrument) = {};
  Refresh();
  EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(TableWindow, OnlyMeasuredSingleValuesAndTheCurrentTestStep) {
  m_values.Insert(SingleValue(kStored, 1.5f, 2.0f, 1.2f), 1);
  Settings& settings = m_list->SettingsDialog();
  settings.SetOption(Settings::option_only_measured, true);
  settings.SetOption(Settings::option_current_step, true);
  Open();
  EXPECT_EQ(List().GetItemCount(), 0) << "no test step yet";
  // The command's parameter becomes the current mode, and the open list refills itself without a
  // call to Refresh.
  EXPECT_EQ(m_dispatcher.ProcessCommand(mcRefreshReport, 1), 0);
  EXPECT_EQ(m_list->CurrentMode(), 1);
  EXPECT_EQ(RowOf(kStored), 0) << "the only measured single value comes first";
  // No value was stored for this key, so the measured filter drops its row. The track has none
  // either but stays, since the filter looks at single values only.
  EXPECT_EQ(RowOf(kNotStored), -1);
  EXPECT_GE(RowOf(kTrack), 0) << "other kinds stay";
  EXPECT_EQ(m_list->ListInfoText(), Clavis::ModeName() + L": Run");
  // A new candidate ends the current test step: the mode falls back to -1 and the list is empty
  // again.
  EXPECT_EQ(m_dispatcher.ProcessCommand(mcInsertCandidate), 0);
  EXPECT_EQ(m_list->CurrentMode(), -1);
  EXPECT_EQ(List().GetItemCount(), 0);
}

// ---------------------------------------------------------------- cells

TEST_F(TableWindow, ValueLimitAndMeanShareThePrefixOfTheLargest) {
  // The value is stored in the base unit. 12345 is the largest of the numbers and picks the prefix
  // k, so it reads 12.345 and the limit 0.5 becomes 0.5 / 1000 = 0.0005 km instead of getting a
  // prefix of its own.
  m_values.Insert(SingleValue(kStored, 12345.0f, 0.5f, 0.0f), 1);
  Open();
  EXPECT_EQ(Cell(kStored, m_list->ValueColumn()), Formatting::format(12.345, 3, 6).GetString());
  EXPECT_EQ(Cell(kStored, m_list->LimitColumn()), Formatting::format(0.0005, 3, 6).GetString());
  EXPECT_EQ(Cell(kStored, m_list->UnitColumn()), L"km");
  EXPECT_EQ(m_list->MeanColumn(), -1) << "the learned mean is off by default";
}

TEST_F(TableWindow, AZeroLimitIsOffUpToInstrument1005) {
  // Instrument 1006 is the first one past the boundary. There a limit of zero is a real limit and
  // is printed as a number.
  const QClavis count(1, 1006, 2, -1, 30, -1);
  m_values.Insert(SingleValue(kPeak, 2.0f, 0.0f, 1.0f), 1);
  m_values.Insert(SingleValue(count, 2.0f, 0.0f, 1.0f), 1);
  Open();
  EXPECT_EQ(Cell(kPeak, m_list->LimitColumn()), L"(off)");
  EXPECT_EQ(Cell(count, m_list->LimitColumn()), Formatting::format(0.0, 3, 6).GetString());
  EXPECT_EQ(Cell(count, m_list->ValueColumn()), Formatting::format(2.0, 3, 6).GetString());
}

TEST_F(TableWindow, AVirtualStepShowsTheRowsOfItsBaseModeWithItsOwnValues) {
  QClavis virtualKey = kStored;
  // Only the mode differs from kStored. Both keys get a value, 7.0 here and 1.5 under the base
  // mode, so the value cell tells which of the two was looked up.
  virtualKey.Mode(kVirtualMode);
  m_values.Insert(SingleValue(virtualKey, 7.0f, 9.0f, 8.0f), 1);
  m_values.Insert(SingleValue(kStored, 1.5f, 2.0f, 1.2f), 1);
  m_list->SettingsDialog().SetOption(Settings::option_current_step, true);
  Open();
  m_dispatcher.ProcessCommand(mcRefreshReport, static_cast<std::uint32_t>(kVirtualMode));
  EXPECT_EQ(RowOf(kStored), -1) << "the rows carry the current mode";
  ASSERT_EQ(RowOf(virtualKey), 0) << "the base mode's row, once";
  // One less than the 14 rows of the unfiltered list: the row declared under the virtual mode and
  // the one taken over from the base mode fall together.
  EXPECT_EQ(List().GetItemCount(), 13);
  EXPECT_EQ(Cell(virtualKey, m_list->ValueColumn()), Formatting::format(7.0, 3, 6).GetString());
}

TEST_F(TableWindow, TracksShowTheirLengthAndMissingValuesSayNotAvailable) {
  for (int cell = 0; cell < 5; ++cell)
    m_values.InsertTrackScalarPoint(tracksupport::Scalar(kTrack, cell, 1.0f), 0);
  // One point is inserted and then removed again, which leaves a track that is known to the store
  // but has no points. It reads "--", while a track that was never stored reads "?".
  m_values.InsertTrackScalarPoint(tracksupport::Scalar(kEmptyTrack, 0, 1.0f), 0);
  CTobrekkTrackScalarStore& tracks = m_values.TrackScalarStore();
  tracks.ValueMap().find(tracks.KeyOfPalvorn(kEmptyTrack))->second.Points().clear();
  Open();
  // Five points went in, cells 0 to 4, and the cell shows their count in place of a value.
  EXPECT_EQ(Cell(kTrack, m_list->ValueColumn()), L"[5]");
  EXPECT_EQ(Cell(kEmptyTrack, m_list->ValueColumn()), L"--");
  EXPECT_EQ(Cell(kUnknownTrack, m_list->ValueColumn()), L"?");
  EXPECT_EQ(Cell(kStored, m_list->ValueColumn()), L"(n/a)");
  EXPECT_EQ(Cell(kStored, m_list->LimitColumn()), L"");
  EXPECT_EQ(Cell(kFixedPolygon, m_list->ValueColumn()), L"(n/a)") << "a spectrum without data";
}

TEST_F(TableWindow, ErrorCellsAreRedOverTheStripesAndTheKindColours) {
  // All three keys get the same numbers, but only the first two get an error entry. The band is
  // the control: red has to come from the entry and not from the value.
  for (const QClavis& key : {kStored, kNotStored, kBand})
    m_values.Insert(SingleValue(key, 1.5f, 2.0f, 1.2f), 1);
  for (const QClavis& key : {kStored, kNotStored})
    m_results.AddErrorEntry(key, 12, CMeasuringUnit(cuMetre), 1.5f, 2.0f, 1.2f, CMeasuringUnit(cuHertz), 0.0f,
                            MetricData::position_dim::given);
  Open();
  // The colours below are read by row number, so the order of the rows is pinned first.
  ASSERT_EQ(RowOf(kStored), 0);
  ASSERT_EQ(RowOf(kNotStored), 1);
  ASSERT_EQ(RowOf(kBand), 2);
  const int value = m_list->ValueColumn();
  const int limit = m_list->LimitColumn();
  const int instrument = m_list->InstrumentColumn();
  // Row 1 is odd and would be striped, so it shows that the error mark wins over the stripe. Row 0
  // shows it without one.
  for (int row : {0, 1}) {
    EXPECT_EQ(CellColour(row, value, true), kError) << row;
    EXPECT_EQ(CellColour(row, limit, true), kError) << row;
    EXPECT_EQ(List().GetRowItemDataDirect(row, 0)->nImage, kImageError) << row;
    // The error colours the value and limit cells only; the instrument cell keeps the colour of
    // its kind.
    EXPECT_EQ(CellColour(row, instrument, false), RGB(200, 255, 220)) << "instrument 1001, row " << row;
  }
  EXPECT_EQ(List().GetRowItemDataDirect(2, 0)->nImage, kImageEmpty);
  EXPECT_NE(CellColour(2, value, true), kError);
  EXPECT_EQ(CellColour(3, value, true), kStripe) << "an odd row without error";

  CRect client;
  List().GetClientRect(&client);
  DibCanvas picture(client.Width(), client.Height());
  // The picture is for the eye; no expectation depends on it.
  PrintWindowWithChildren(m_list->View()->GetSafeHwnd(), picture.dc.m_hDC);
  SaveTestPicture(picture.Bitmap(), L"MeasuredValueList.png");
}

TEST_F(TableWindow, KindColoursFollowTheInstrumentRanges) {
  const std::pair<int, COLORREF> cases[] = {
      {1001, RGB(200, 255, 220)}, {1005, RGB(210, 210, 255)}, {1060, RGB(255, 200, 255)},
      {2008, RGB(200, 255, 255)}, {2500, RGB(220, 255, 200)}, {3500, RGB(255, 255, 200)},
      {3700, RGB(255, 200, 255)}};
  // The colour is asked from the class itself, so no view is needed. 1001 and 1005 lie in
  // different ranges, while 1060 and 3700 share a colour.
  for (const auto& [instrument, colour] : cases)
    EXPECT_EQ(CTableWindowModule::KindColour(instrument), colour) << instrument;
}

// ---------------------------------------------------------------- settings

TEST_F(TableWindow, NoKeyColumnMakesTheInstrumentColumnComeBack) {
  Open();
  m_list->ShowSettingsDialog();
  Settings& settings = m_list->SettingsDialog();
  ASSERT_TRUE(settings.GetSafeHwnd());
  for (UINT id : {IDC_TW_COLUMN_STEP, IDC_TW_COLUMN_INSTRUMENT, IDC_TW_COLUMN_PARAMETER, IDC_TW_COLUMN_CHANNEL,
                  IDC_TW_COLUMN_SENSOR}) {
    ::CheckDlgButton(settings.GetSafeHwnd(), static_cast<int>(id), BST_UNCHECKED);
    // Setting the check mark alone tells the dialog nothing; the press delivers the click it
    // reacts to.
    uitest::PressButton(settings.GetSafeHwnd(), static_cast<int>(id));
  }
  uitest::PressButton(settings.GetSafeHwnd(), IDOK);
  uitest::PumpPending();
  EXPECT_FALSE(settings.IsDialogOpen());
  // All five key columns were switched off, which would leave rows that cannot be told apart. The
  // instrument column is switched on again and the other four stay off.
  EXPECT_EQ(settings.Column(Settings::column_instrument), 1);
  EXPECT_EQ(settings.Column(Settings::column_step), 0);
  EXPECT_EQ(m_list->InstrumentColumn(), 0) << "the columns were built anew";
  // The corrected choice is what gets stored, under the module's name with the column's index as
  // the key.
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"List-Spalten", Settings::column_instrument, -1), 1);
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"List-Spalten", Settings::column_channel, -1), 0);
}

TEST_F(TableWindow, SettingsAreReadWithTheirDefaults) {
  std::set<int> none;
  // An empty set is written before the module exists, so that it finds a stored but empty entry.
  // The name "Other" keeps its keys apart from those of the fixture's list.
  CSeaBase::ApplicationSea()->LookupIntSet(lookup::write, L"Other-InstrumentAuswahl", none);
  std::unique_ptr<CModule> other(
      CModuleMaker::CreateModule(L"CTableWindowModule", L"Other", L"Other", L"", 3, nullptr, &m_dispatcher));
  auto* list = static_cast<CTableWindowModule*>(other.get());
  // This call alone reads the settings; the module needs neither PostCreate nor a view for it.
  list->OnSpecialCreate();
  EXPECT_EQ(list->FilterSet(CTableWindowModule::filter_instrument), std::set<int>{-1}) << "empty reads as all";
  const Settings& settings = list->SettingsDialog();
  const int columns[] = {0, 1, 1, 1, 0, 1, 1, 0, 0, 1};
  for (int i = 0; i < Settings::column_count; ++i)
    EXPECT_EQ(settings.Column(i), columns[i]) << i;
  const int options[] = {1, 1, 1, 0};
  for (int i = 0; i < Settings::option_count; ++i)
    EXPECT_EQ(settings.Option(i), options[i]) << i;
  EXPECT_EQ(std::wstring(settings.ExportFolder()), L"C:\\Korvan");
  // Reading a missing key also writes its default. The fallback of -1 would come back if the entry
  // did not exist.
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"Other-Optionen", 2, -1), 1) << "missing keys are created";
}

TEST_F(TableWindow, InstrumentsWithParametersReleasesTheInstrumentFilterAtOnce) {
  m_list->FilterSet(CTableWindowModule::filter_instrument) = {1001};
  m_list->FilterSet(CTableWindowModule::filter_parameter) = {-1, 11};
  m_list->ShowSettingsDialog();
  HWND dialog = m_list->SettingsDialog().GetSafeHwnd();
  ASSERT_TRUE(dialog);
  ::CheckDlgButton(dialog, IDC_TW_WITH_PARAMETERS, BST_CHECKED);
  // The press moves the "all" mark from the parameters to the instruments: {1001} becomes {-1,
  // 1001} and {-1, 11} becomes {11}. The single choices survive on both sides.
  uitest::PressButton(dialog, IDC_TW_WITH_PARAMETERS);
  uitest::PumpPending();
  EXPECT_EQ(m_list->FilterSet(CTableWindowModule::filter_instrument), (std::set<int>{-1, 1001}));
  EXPECT_EQ(m_list->FilterSet(CTableWindowModule::filter_parameter), std::set<int>{11});
  uitest::PressButton(dialog, IDCANCEL);
  uitest::PumpPending();
  EXPECT_FALSE(m_list->SettingsDialog().IsDialogOpen());
  // The box acts on the filter sets directly, so Cancel has nothing to take back.
  EXPECT_EQ(m_list->FilterSet(CTableWindowModule::filter_instrument), (std::set<int>{-1, 1001})) << "kept on Cancel";
}

TEST_F(TableWindow, TheContextMenuOffersTheListItsOptionsAndTheCopy) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // An entry that is already there. The ids of the new ones continue after its 700.
  menu.AppendMenu(MF_STRING, 700, L"first");
  CSeaBase::ApplicationSea()->LookupSetInt(L"CurrentUserLevel", 0);
  EXPECT_EQ(m_list->BuildContextMenu(&menu), 0) << "nothing for level 0";
  CSeaBase::ApplicationSea()->LookupSetInt(L"CurrentUserLevel", 1);
  EXPECT_EQ(m_list->BuildContextMenu(&menu), 3);
  const wchar_t* texts[] = {L"Report window", L"Options", L"Copy Table to Clipboard"};
  for (int i = 0; i < 3; ++i) {
    CString text;
    // The new entries stand in front of the existing one: positions 0 to 2 carry the ids 701 to
    // 703.
    menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    EXPECT_EQ(text, texts[i]) << i;
    EXPECT_EQ(menu.GetMenuItemID(i), static_cast<UINT>(701 + i));
  }
  EXPECT_TRUE(menu.GetMenuState(703, MF_BYCOMMAND) & MF_GRAYED) << "no view to copy";
  // The argument counts the list's own entries from 1; it is not the menu id, which would be 701.
  m_list->ProcessContextMenu(1);
  EXPECT_TRUE(m_list->View()) << "entry 1 opens the list";
}

// ---------------------------------------------------------------- export

class TableExport : public TableWindow {
protected:
  // The export to the path; the name the list proposed.
  CString Export(const CString& path) {
    // Stays empty if the export never asks for a path.
    CString proposed;
    CTableWindowSettingsDlg::SetPathChooser([&](const CString& name, const wchar_t*, CString& chosen) {
      proposed = name;
      chosen = path;
      return true;
    });
    // Called on the dialog object directly. Neither the dialog nor the list's view has to be open
    // for an export.
    m_list->SettingsDialog().OnExport();
    return proposed;
  }
  std::string FileText(const CString& path) { return ReadBytes(path); }
  static std::string Utf8(const CString& text) {
    // The first call has no buffer and only returns the number of bytes. The length is passed
    // explicitly, so no terminating zero is counted and the string gets exactly the text.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), out.data(), n, nullptr, nullptr);
    return out;
  }
};

TEST_F(TableExport, TheProposedNameIsAValidFileNameOfTheListAndTheSerial) {
  // The colon and the slash are not allowed in a file name, so the serial must not reach the name
  // unchanged.
  McSetSerial(L"SN:12/3");
  const CString proposed = Export(Path(L"table.htm"));
  EXPECT_EQ(std::wstring(proposed.GetString()).find_first_of(L":/\\*?\"<>|"), std::wstring::npos) << proposed.GetString();
  CString expected = L"Values SN:12/3.htm";
  FileIO::sanitizeFileName(expected);
  EXPECT_EQ(proposed, expected);
  EXPECT_EQ(CString(m_list->SettingsDialog().ExportFolder()) + L"\\table.htm", Path(L"table.htm"))
      << "the folder of the file is remembered";
}

TEST_F(TableExport, TheTableHasItsHeaderRowAndTheRowsOfTheVirtualStep) {
  m_values.Insert(SingleValue(kStored, 1.5f, 2.0f, 1.2f), 1);
  Export(Path(L"all.htm"));
  const std::string all = FileText(Path(L"all.htm"));
  EXPECT_NE(all.find("<tr bgcolor=\"#c0c0c0\">\n <td width=90>" + Utf8(Clavis::ModeName()) + "</td>"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("<td width=120>" + Utf8(Clavis::InstrumentName()) + "</td> <td width=120>" +
                     Utf8(Clavis::LocationName()) + " / " + Utf8(Clavis::ChannelName()) + "</td>"),
            std::string::npos)
      << all;
  // One data row from its start: mode, instrument, location with channel, parameter.
  EXPECT_NE(all.find("<tr>\n <td>Run</td>\r\n <td>Value</td>\r\n <td>  Ch2</td>\r\n <td>P11</td>"),
            std::string::npos)
      << all;
  // The cell holds the number twice, with six decimals in the attribute and in its short form as
  // the visible text.
  EXPECT_NE(all.find("x:num=\"1.500000\">1.5<"), std::string::npos) << "the value as a number cell\n" << all;

  // A virtual test step: only the rows declared under it, no base mapping.
  m_list->SettingsDialog().SetOption(Settings::option_current_step, true);
  m_dispatcher.ProcessCommand(mcRefreshReport, static_cast<std::uint32_t>(kVirtualMode));
  Export(Path(L"step.htm"));
  const std::string step = FileText(Path(L"step.htm"));
  EXPECT_NE(step.find("<tr bgcolor=\"#c0c0c0\">"), std::string::npos);
  std::size_t rows = 0;
  // Data rows start with a bare tr tag while the header row carries a colour, so the header is not
  // counted.
  for (std::size_t at = step.find("<tr>\n"); at != std::string::npos; at = step.find("<tr>\n", at + 1))
    ++rows;
  EXPECT_EQ(rows, 1u) << step;
  EXPECT_NE(step.find(" <td>P11</td>"), std::string::npos) << step;
  // The value was stored under the base mode. The open list would map the base mode's rows to the
  // virtual step; the export leaves them out and finds no value for its single row.
  EXPECT_EQ(step.find("x:num"), std::string::npos) << "nothing stored under the virtual mode";
}

TEST_F(TableExport, AFileThatCannotBeCreatedIsReportedAndNothingIsWritten) {
  // The folder "missing" does not exist, so creating the file fails.
  const CString path = Path(L"missing\\table.htm");
  std::wstring shown;
  // Set up before the export, because the message box is modal and Export returns only after it is
  // closed. The callback reads the text first and then posts OK.
  uitest::WhenShown box(uitest::kDialogClass, [&](HWND dialog) {
    shown = uitest::WindowText(::GetDlgItem(dialog, 0xFFFF));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  Export(path);
  EXPECT_TRUE(box.Fired());
  EXPECT_NE(shown.find(L"table.htm"), std::wstring::npos) << shown;
  EXPECT_EQ(::GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(FilesInFolder(), std::vector<std::wstring>{L"in.lake"}) << "the database's file alone";
  // The folder is remembered only after a successful export, so the default is still there.
  EXPECT_EQ(std::wstring(m_list->SettingsDialog().ExportFolder()), L"C:\\Korvan");
}

}  // namespace tablewindowtest
