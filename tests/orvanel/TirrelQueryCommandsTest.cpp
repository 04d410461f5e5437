// The query dialog's window half: its controls after opening, the time-span
// controls, check marks, keys and the lock of the query controls, the
// hand-over to the page's actions and to the display with a rapport, the
// context and wizard menus, the stored state, the measurement list files
// and list mode, and the texts of other languages. The statements of the
// list commands on the recording connection, the rest on SQLite.
#include <gtest/gtest.h>

#include <db/core/RecordingConnection.h>
#include <db/core/TestChannels.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <framework/Resources.h>
#include <orvanel/db/TirrelQueryDialog.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/WessamirClock.h>
#include <wessamir/access/DatabaseConnectionData.h>
#include <wessamir/maindata/MeasurementListFile.h>

#include <algorithm>
#include <clocale>
#include <regex>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "MemorySeas.h"
#include "support/DbTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace tirrelcommandstest {

using orvaneltest::CMemorySeas;
using orvaneltest::SuppressedBoxes;
using Ids = std::set<int>;

std::wstring W(const CString& text) { return text.GetString(); }

// The same text serves as data source and as catalog, so one helper covers the SQLite file, given
// by its path, and the recording connection, given by a database name.
CString ConnectionString(const std::wstring& provider, const std::wstring& database) {
  return (L"Provider=" + provider + L";Data Source=" + database + L";Initial Catalog=" + database + L";").c_str();
}

void AddGroup(CMessungReferenzSammlung& collection, const wchar_t* name) {
  collection.GruppeAnlegen()->NameSetzen(name);
}

// What the page's actions and the display receive.
struct CReceiver {
  // The ids are copied out before onTake runs, because onTake may destroy the dialog that made the
  // call. With read off, an empty set is still recorded, so the size of taken counts the calls in
  // either case.
  void Take(CTemporaryTable& table) {
    Ids ids;
    if (read)
      table.ReadData(ids);
    taken.push_back(ids);
    if (onTake)
      onTake();
  }
  // Both vectors grow by one per call, so the entries at one index belong to the same display
  // request.
  void Show(const CString& rapport, CTemporaryTable& table) {
    Ids ids;
    table.ReadData(ids);
    shown.push_back(ids);
    rapports.push_back(W(rapport));
  }
  std::vector<Ids> taken;
  std::vector<Ids> shown;
  std::vector<std::wstring> rapports;
  std::function<void()> onTake;
  bool read = true;  // off where the connection has no rows to give
};

// A null receiver leaves the callback empty. That is how the tests describe an action that cannot
// run: its button stays hidden, and its wizard entry has no callback.
CQueryDialogAction Action(CReceiver* receiver, const wchar_t* caption, const wchar_t* tooltip = L"", int disabled = 0) {
  CQueryDialogAction action;
  if (receiver)
    action.callback = CArgDelegate<CTemporaryTable&>(
        new CClientArgDelegate_Imp<CReceiver, CTemporaryTable&>(receiver, &CReceiver::Take));
  action.caption = caption;
  action.tooltip = tooltip;
  action.disabled = disabled;
  return action;
}

CTirrelQueryDialog::CDisplayCallback Display(CReceiver& receiver) {
  return CTirrelQueryDialog::CDisplayCallback(
      new CClientArgArgDelegate_Imp<CReceiver, const CString&, CTemporaryTable&>(&receiver, &CReceiver::Show));
}

// How a test builds its dialog.
struct Options {
  CTirrelQueryDialog::CActionList wizards;
  std::list<CString> rapports;
  bool display = false;
  CQueryDialogAction buttons[3];
};

// Counts the base queries on their way to the real implementation, so a test can tell whether a
// command queried once, or not at all. Opening and filling may count too, so the tests set runs to
// 0 just before the step they measure.
class CDialogUnderTest : public CTirrelQueryDialog {
public:
  CDialogUnderTest(const CDatabaseConnectionData& connection, const Options& o, CDisplayCallback display)
      : CTirrelQueryDialog(connection, o.wizards, o.rapports, std::move(display), o.buttons[0], o.buttons[1],
                           o.buttons[2]) {}
  long RunBaseQuery(CTemporaryTable& target) override {
    ++runs;
    return CTirrelQueryDialog::RunBaseQuery(target);
  }
  int runs = 0;
};

// ------------------------------------------------------------ window helpers

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
HWND List(HWND dialog) { return Item(dialog, 1306); }
int ItemCount(HWND dialog) { return static_cast<int>(SendMessageW(List(dialog), LVM_GETITEMCOUNT, 0, 0)); }
std::wstring Text(HWND dialog, int id) { return uitest::WindowText(Item(dialog, id)); }
// Reads the control's own style bit. IsWindowVisible would also depend on the parents and report
// false for a shown control in a hidden dialog.
bool Visible(HWND dialog, int id) { return (GetWindowLongW(Item(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != FALSE; }
std::wstring Header(HWND dialog, int column) {
  // The buffer starts zeroed, so a column that does not exist yields an empty string and not stray
  // characters.
  wchar_t text[300] = {};
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = text;
  info.cchTextMax = 300;
  SendMessageW(List(dialog), LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
  return text;
}
// The item data holds the measurement's id, which ties a row to the database whatever the sort
// order of the list. A failed request leaves the zeroed structure and returns 0.
long ItemData(HWND dialog, int item) {
  LVITEMW info{};
  info.mask = LVIF_PARAM;
  info.iItem = item;
  SendMessageW(List(dialog), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
  return static_cast<long>(info.lParam);
}
// As a set, the result ignores the row order and also swallows a row shown twice. Where duplicates
// matter, check ItemCount as well.
Ids ListIds(HWND dialog) {
  Ids ids;
  for (int item = 0; item < ItemCount(dialog); ++item)
    ids.insert(static_cast<int>(ItemData(dialog, item)));
  return ids;
}
// Returns -1 for an id that is not shown. LVM_SETITEMSTATE takes -1 as "all items", so make sure
// the id is in the list before passing the result on to Check or Select.
int ItemOf(HWND dialog, long id) {
  for (int item = 0; item < ItemCount(dialog); ++item)
    if (ItemData(dialog, item) == id)
      return item;
  return -1;
}
bool Checked(HWND dialog, int item) {
  // The state image index sits in the bits from 12 upwards: 1 is an empty box, 2 a checked one.
  // 0x2000 gives 2 - 1 = 1, checked; 0x1000 gives 0, unchecked. The list must have check boxes for
  // this to mean anything.
  const UINT state = static_cast<UINT>(SendMessageW(List(dialog), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_STATEIMAGEMASK));
  return ((state >> 12) - 1) != 0;
}
// Just the bits in mask change, so setting a check mark leaves the selection as it was, and the
// other way round.
void SetState(HWND dialog, int item, UINT state, UINT mask) {
  LVITEMW info{};
  info.stateMask = mask;
  info.state = state;
  SendMessageW(List(dialog), LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
}
void Check(HWND dialog, int item, bool on) { SetState(dialog, item, INDEXTOSTATEIMAGEMASK(on ? 2 : 1), LVIS_STATEIMAGEMASK); }
void Select(HWND dialog, int item, bool on) { SetState(dialog, item, on ? LVIS_SELECTED : 0, LVIS_SELECTED); }
// The check marks of the items, in item order.
std::vector<bool> Marks(HWND dialog) {
  std::vector<bool> marks;
  for (int item = 0; item < ItemCount(dialog); ++item)
    marks.push_back(Checked(dialog, item));
  return marks;
}
// Brings the list into a known state before a step. Both vectors are read with the same index, so
// selected needs at least as many entries as marks.
void SetMarks(HWND dialog, const std::vector<bool>& marks, const std::vector<bool>& selected) {
  for (int item = 0; item < static_cast<int>(marks.size()); ++item) {
    Check(dialog, item, marks[item]);
    Select(dialog, item, selected[item]);
  }
}
// Sends the notification straight to the dialog, as the list would. The handler has finished when
// this returns, and neither focus nor mouse position plays a part.
void Notify(HWND dialog, UINT code) {
  NMHDR header{List(dialog), 1306, code};
  SendMessageW(dialog, WM_NOTIFY, 1306, reinterpret_cast<LPARAM>(&header));
}
// The dialog alone hears of the key; the list control does not receive it. With the space bar, for
// instance, the list's own toggling of the focused item stays out of the result.
void Key(HWND dialog, WORD key) {
  NMLVKEYDOWN down{};
  down.hdr = {List(dialog), 1306, static_cast<UINT>(LVN_KEYDOWN)};
  down.wVKey = key;
  SendMessageW(dialog, WM_NOTIFY, 1306, reinterpret_cast<LPARAM>(&down));
}
// Sends the command message only. The state of a radio button does not change through it, so tests
// that click radios set BM_SETCHECK beforehand. Being sent directly, it also reaches the dialog
// when the button is disabled or hidden.
void Click(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dialog, id)));
}
void ChooseCombo(HWND dialog, int comboId, const wchar_t* text) {
  HWND combo = Item(dialog, comboId);
  // Searching from -1 covers the list from its first entry. A missing text gives CB_ERR, which is
  // negative, and the assertion then leaves this helper but not the calling test.
  const LRESULT item = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_GE(item, 0) << testsupport::Narrow(text);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand. Without it
  // the dialog would not learn of the choice.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
int ComboSelection(HWND dialog, int comboId) {
  return static_cast<int>(SendMessageW(Item(dialog, comboId), CB_GETCURSEL, 0, 0));
}
std::wstring ComboText(HWND dialog, int comboId) { return Text(dialog, comboId); }

// The tooltip texts by control id.
std::map<int, std::wstring> ToolTexts(HWND tooltip) {
  // Asks the tooltip for its tools by index. A tool counts here when its id is a window handle;
  // tools registered by a rectangle have no control to name and are passed over. If a control has
  // several tools, the last one enumerated stays in the map.
  std::map<int, std::wstring> texts;
  const int count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[1024] = {};
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.lpszText = text;
    if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)))
      continue;
    HWND control = (info.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(info.uId) : nullptr;
    if (control)
      texts[GetDlgCtrlID(control)] = text;
  }
  return texts;
}

// The text is copied while the memory is locked, because the pointer is not valid after
// GlobalUnlock. An unavailable clipboard returns a marker text, which a failing comparison then
// prints; a clipboard without text returns an empty string.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr))
    return L"<no clipboard>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The commands of the "Lists..." menu.
constexpr UINT ID_TIRR_LIST_SAVE_AS = 32812;
constexpr UINT ID_TIRR_LIST_LOAD = 32813;
constexpr UINT ID_TIRR_LIST_EXTEND = 32814;
constexpr UINT ID_TIRR_LIST_ADD = 32818;
constexpr UINT ID_TIRR_LIST_RESTRICT = 32827;
constexpr UINT ID_TIRR_LIST_DATABASE = 32828;

// The controls the lock disables.
const int kLockedControls[] = {1351, 1352, 1436, 1437, 1292, 1293, 1439, 1438, 1294, 1295, 1304, 1305, 1434,
                               1435, 1440, 1353, 1354, 1577, 1349, 1357, 1358, 1356, 1296, 1297, 1311, 1298,
                               1513, 1300, 1301, 1302, 1303, 1308, 1309, 1310, 1314, 1313, 1512, 1199};

// ---------------------------------------------------------------------------
// Seas in memory, boxes suppressed and recorded, the clock fixed; a SQLite
// file with the id tables, measurements and their additional infos.

class TirrelCommands : public ::testing::Test {
protected:
  // Everything global that the dialog reads is set before a dialog exists: the statement log, the
  // clock, the fit state and the connection. The three rows in the id tables give the selections
  // something to offer and give names to the id 1 that Measurement writes.
  void SetUp() override {
    db::CStatementLog::Clear();
    Wessamir::SetClock([] { return testsupport::LocalTime(2024, 5, 15, 10, 15, 0); });
    // This is static state of the dialog class, so without the reset it would pass from one test
    // to the next.
    CTirrelQueryDialog::ResetFitState();
    // Remembered because a test may switch the resource language, and TearDown has to put it back
    // for the tests that follow.
    language = AfxGetResourceLanguage();
    settings.ConnectionString(ConnectionString(testsupport::kSqliteProgId, file.Path()));
    for (int id = 1; id <= 3; ++id) {
      const std::wstring n = std::to_wstring(id);
      Run(L"INSERT INTO TypeId (ID, Name) VALUES (" + n + L", 'Type" + n + L"')");
      Run(L"INSERT INTO BaseTypeId (ID, Text) VALUES (" + n + L", 'Base" + n + L"')");
      Run(L"INSERT INTO FactoryID (ID, Text) VALUES (" + n + L", 'Line" + n + L"')");
      Run(L"INSERT INTO ResultID (ID, Text) VALUES (" + n + L", 'Result" + n + L"')");
      Run(L"INSERT INTO TestKindID (ID, Text) VALUES (" + n + L", 'Kind" + n + L"')");
      Run(L"INSERT INTO BenchId (ID, Name) VALUES (" + n + L", 'Bench" + n + L"')");
    }
  }
  // The dialog is destroyed first, while the language and the clock it ran with are still in
  // place. Destroying it also stores state, and the seas in memory must still exist for that.
  void TearDown() override {
    dialog.reset();
    AfxSetResourceLanguage(language);
    Wessamir::SetClock(nullptr);
  }
  // The statement is used as it stands, with the callers joining values into it, so names passed
  // to the helpers below must not contain a single quote.
  void Run(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    accessor.ExecuteSqlCommand(sql.c_str());
  }
  // Returns one number, which the statement must name v, since the column is bound by that name.
  // No row gives -999, a value no id or count in these tests takes.
  long Query(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    CDatabaseColumnLong value(L"v");
    CDatabaseReader reader = accessor.GetDatabaseReader(sql.c_str(), {&value});
    return reader->Empty() ? -999 : value.m_value;
  }
  // The fixed id 1 in each column refers to the first rows that SetUp inserted. The new id is read
  // back as the largest PkIdent, which relies on ids that grow with each insert.
  long Measurement(const wchar_t* time, const wchar_t* serial = L"S") {
    Run(L"INSERT INTO MainData (Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, Ordinal, "
        L"Property, Time) VALUES ('" +
        std::wstring(serial) + L"', 1, 1, 1, 1, 1, 1, 1, 1, 0, '" + time + L"')");
    return Query(L"SELECT MAX(PkIdent) AS v FROM MainData");
  }
  // Measurements on the 10th, 11th, ... of May 2024 with serials S1, S2, ...
  std::vector<long> Measurements(int count) {
    // The day is 10 + i, so count can go up to 22 before the date leaves May. The first entry is
    // 2024-05-10T12:00:00 with serial S1, the third 2024-05-12T12:00:00 with S3.
    std::vector<long> ids;
    for (int i = 0; i < count; ++i) {
      wchar_t time[32];
      swprintf(time, 32, L"2024-05-%02dT12:00:00", 10 + i);
      ids.push_back(Measurement(time, (L"S" + std::to_wstring(i + 1)).c_str()));
    }
    return ids;
  }
  // Ids are given by the caller and not generated, so that Info can refer to keys and values by
  // known numbers.
  void AddKey(int id, const wchar_t* name) {
    Run(L"INSERT INTO AdditionalKeys (ID, Name) VALUES (" + std::to_wstring(id) + L", '" + name + L"')");
  }
  void AddValue(int id, const wchar_t* name) {
    Run(L"INSERT INTO AdditionalValues (ID, Name) VALUES (" + std::to_wstring(id) + L", '" + name + L"')");
  }
  // Links a measurement to a key and a value, both by id. Add them with AddKey and AddValue, or
  // their names cannot be resolved.
  void Info(long ident, int key, int value) {
    Run(L"INSERT INTO AdditionalInfo (FkIdent, KeyId, ValueId) VALUES (" + std::to_wstring(ident) + L", " +
        std::to_wstring(key) + L", " + std::to_wstring(value) + L")");
  }
  // A span that takes every measurement of May 2024.
  void May(CTirrelQueryDialog& d) {
    // The span runs from 1 May, 0:00, to 31 May, 23:59. Dates and times are separate fields, so
    // the 1980 and 1979 dates in the time fields are not part of the span. With a window present,
    // the values are also written into its controls.
    d.m_timespanKind = 0;
    d.m_fromDate = CTime(2024, 5, 1, 0, 0, 0);
    d.m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
    d.m_toDate = CTime(2024, 5, 31, 0, 0, 0);
    d.m_toTime = CTime(1979, 12, 31, 23, 59, 0);
    if (d.GetSafeHwnd())
      d.UpdateData(FALSE);
  }
  CDialogUnderTest& Open(const Options& options = Options()) {
    // The new dialog is built before the assignment destroys the old one. A test that wants the
    // old dialog's stored state in the new one must therefore reset dialog first.
    dialog = std::make_unique<CDialogUnderTest>(settings, options,
                                                options.display ? Display(receiver) : CTirrelQueryDialog::CDisplayCallback());
    EXPECT_TRUE(dialog->CreateHidden());
    dialog->ShowWindow(SW_SHOW);
    // Messages posted while opening are handled here, so the caller finds the controls in their
    // settled state.
    uitest::PumpPending();
    return *dialog;
  }
  // Opened and queried over May.
  CDialogUnderTest& OpenFilled(const Options& options = Options()) {
    // The span must be set before the query: the fixed clock stands on 15 May 2024, and the
    // default span need not cover the measurements. The query is called directly, so the tests do
    // not wait for an automatic one.
    CDialogUnderTest& d = Open(options);
    May(d);
    d.ExecuteQuery();
    return d;
  }
  HWND Window() const { return dialog->GetSafeHwnd(); }
  static std::vector<AFX_MESSAGEBOX_RECORD> Boxes() { return AfxGetMessageBoxRecord(); }
  Ids Table(CTemporaryTable& table) {
    Ids ids;
    table.ReadData(ids);
    return ids;
  }
  // The bitmap has the size of the whole window including its frame, since the window is painted
  // from its outer corner.
  void SavePicture(const wchar_t* name) {
    RECT rect{};
    GetWindowRect(Window(), &rect);
    DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
    PrintWindowWithChildren(Window(), canvas.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
  }
  // The window's pixel at a point of a control's client area.
  COLORREF ControlPixel(int id, int x, int y) {
    uitest::PumpPending();
    // Forces the window and its children to paint now, so that a colour changed just before is
    // already there when the window is copied.
    RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rect{};
    GetWindowRect(Window(), &rect);
    DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
    PrintWindowWithChildren(Window(), canvas.dc.GetSafeHdc());
    POINT at{x, y};
    // Client coordinates become screen coordinates, and the window's corner is then taken off to
    // get bitmap coordinates. With the window at x = 100 and the point at screen x = 120, pixel
    // column 20 is read.
    ClientToScreen(Item(Window(), id), &at);
    return canvas.Pixel(at.x - rect.left, at.y - rect.top);
  }
  // Counts pixels of exactly RGB(240, 0, 0) inside a button. Blended edge pixels do not count, so
  // compare the result with zero and not with a fixed number.
  int RedPixels(int id) {
    uitest::PumpPending();
    RECT rect{};
    GetWindowRect(Window(), &rect);
    DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
    PrintWindowWithChildren(Window(), canvas.dc.GetSafeHdc());
    RECT button{};
    GetWindowRect(Item(Window(), id), &button);
    int red = 0;
    for (int y = button.top; y < button.bottom; ++y)
      for (int x = button.left; x < button.right; ++x)
        red += canvas.Pixel(x - rect.left, y - rect.top) == RGB(240, 0, 0);
    return red;
  }

  // Members are destroyed in reverse order. The seas stand first and the dialog after the
  // database, the settings and the receiver, so whatever the dialog refers to outlives it.
  CMemorySeas seas;
  SuppressedBoxes boxes;
  testsupport::SqliteDb file{L"proddb-sqlite.sql"};
  CDatabaseConnectionData settings;
  CReceiver receiver;
  std::unique_ptr<CDialogUnderTest> dialog;
  LANGID language = 0;
};

// ---------------------------------------------------------------------------
// Opening

TEST_F(TirrelCommands, OpeningSetsTooltipsButtonsAndRapportControls) {
  Options options;
  options.buttons[0] = Action(&receiver, L"Load them", L"Loads the measurements");
  // A caption without a callback: the button must stay hidden all the same, which shows that the
  // callback decides and not the text.
  options.buttons[1] = Action(nullptr, L"unused");
  CDialogUnderTest& d = Open(options);
  const std::map<int, std::wstring> tips = ToolTexts(d.ToolTipWindow());
  const std::map<int, std::wstring> expected = {
      {1306, L"Active Keys: M, X, A, N, <space>, <delete>"},
      {1077, L"Re-query list of measurements"},
      {1346, L"Reduce list to marked measurements"},
      {1285, L"Show measurements using selected macro"},
      {1349, L"Enter serial number complete or partially, use * as wildcard"},
      {1376, L"Load/Save list of measurements"},
      {1377, L"Assistance with some tasks"},
      {1200, L"Loads the measurements"}};
  // Looks up the expected tips only. Further tooltips in the dialog do not make this fail.
  for (const auto& [id, text] : expected) {
    const auto found = tips.find(id);
    ASSERT_NE(found, tips.end()) << id;
    EXPECT_EQ(found->second, text) << id;
  }
  // Only the button with a callback is offered.
  EXPECT_TRUE(Visible(Window(), 1200));
  EXPECT_EQ(Text(Window(), 1200), L"Load them");
  EXPECT_FALSE(Visible(Window(), 1198));
  EXPECT_FALSE(Visible(Window(), 1199));
  // No wizard actions, no rapports, no display.
  EXPECT_FALSE(Visible(Window(), 1377));
  EXPECT_FALSE(Visible(Window(), 1344));
  EXPECT_FALSE(Visible(Window(), 1285));
  EXPECT_EQ(Text(Window(), 1047), L"Rapport sea is empty or was not found.");
  EXPECT_EQ(uitest::WindowText(Window()), L"Work with measurements from database");
  // Before the first result the list has one column, which serves as a message. The real columns
  // come with a query.
  ASSERT_EQ(Header(Window(), 0), L"Creating list of measurements...");
  EXPECT_EQ(static_cast<int>(SendMessageW(reinterpret_cast<HWND>(SendMessageW(List(Window()), LVM_GETHEADER, 0, 0)),
                                          HDM_GETITEMCOUNT, 0, 0)),
            1);
  EXPECT_EQ(ComboText(Window(), 1674), L"---");

  // Rapports with a display: the first name becomes the default.
  dialog.reset();
  Options shown;
  shown.rapports = {L"RapX", L"RapY"};
  shown.display = true;
  // One wizard action is enough to show the wizard button, which was hidden above with an empty
  // list.
  shown.wizards.push_back(Action(&receiver, L"Compare"));
  CDialogUnderTest& again = Open(shown);
  EXPECT_TRUE(Visible(Window(), 1377));
  EXPECT_TRUE(Visible(Window(), 1344));
  EXPECT_TRUE(Visible(Window(), 1285));
  EXPECT_EQ(Text(Window(), 1285), L"");  // English: the icon only
  EXPECT_EQ(W(again.DefaultRapportName()), L"RapX");
  EXPECT_EQ(ComboText(Window(), 1344), L"RapX");
  // Three hidden configurable buttons.
  EXPECT_FALSE(Visible(Window(), 1200));
}

TEST_F(TirrelCommands, TheTimeSpanKindShowsAndEnablesItsControls) {
  CDialogUnderTest& d = Open();
  // The order of these ids is the order of the columns in the table below; change both together.
  const int controls[10] = {1292, 1293, 1294, 1295, 1351, 1352, 1436, 1437, 1438, 1439};
  // S shown, E enabled, per kind 0 to 4.
  const char* table[5][10] = {{"SE", "SE", "SE", "SE", "SE", "SE", "H", "H", "H", "H"},
                              {"SE", "SE", "S", "S", "SE", "SE", "H", "H", "H", "H"},
                              {"SE", "SE", "H", "H", "SE", "H", "SE", "H", "H", "SE"},
                              {"H", "H", "SE", "SE", "H", "SE", "H", "SE", "SE", "H"},
                              {"H", "H", "H", "H", "H", "H", "H", "SE", "SE", "H"}};
  const int radios[5] = {1304, 1305, 1434, 1435, 1440};
  for (int kind = 0; kind < 5; ++kind) {
    // Click does not move the radio mark, so the group is set by hand first, with exactly one
    // button checked, and the dialog then reads a consistent state.
    for (int r = 0; r < 5; ++r)
      SendMessageW(Item(Window(), radios[r]), BM_SETCHECK, r == kind ? BST_CHECKED : BST_UNCHECKED, 0);
    Click(Window(), radios[kind]);
    for (int i = 0; i < 10; ++i) {
      // A cell of "H" expects the control to be disabled as well as hidden. "S" means shown but
      // greyed: in kind 1 the controls 1294 and 1295 stay visible and cannot be edited.
      const std::string cell = table[kind][i];
      EXPECT_EQ(Visible(Window(), controls[i]), cell[0] == 'S') << "kind " << kind << " control " << controls[i];
      EXPECT_EQ(Enabled(Window(), controls[i]), cell == "SE") << "kind " << kind << " control " << controls[i];
    }
  }
  // A single day: the to date follows the from date, the day is whole.
  d.m_timespanKind = 1;
  d.m_fromDate = CTime(2024, 3, 5, 0, 0, 0);
  d.m_toDate = CTime(2024, 7, 1, 0, 0, 0);
  d.m_fromTime = CTime(1980, 1, 1, 9, 30, 0);
  d.m_toTime = CTime(1979, 12, 31, 10, 0, 0);
  d.UpdateData(FALSE);
  // Starting from 5 March, 9:30, to 1 July, 10:00, the result must be 5 March, 0:00, to 5 March,
  // 23:59. The times entered are overwritten, not kept.
  d.NormalizeTimespan();
  EXPECT_EQ(d.m_toDate.GetYear(), 2024);
  EXPECT_EQ(d.m_toDate.GetMonth(), 3);
  EXPECT_EQ(d.m_toDate.GetDay(), 5);
  EXPECT_EQ(d.m_fromTime.GetHour() * 60 + d.m_fromTime.GetMinute(), 0);
  EXPECT_EQ(d.m_fromTime.GetSecond(), 0);
  EXPECT_EQ(d.m_toTime.GetHour() * 60 + d.m_toTime.GetMinute(), 23 * 60 + 59);
  EXPECT_EQ(d.m_toTime.GetSecond(), 0);
}

// ---------------------------------------------------------------------------
// Marks, keys and the lock

TEST_F(TirrelCommands, MarksFollowModesKeysAndDoubleClicks) {
  Measurements(4);
  CDialogUnderTest& d = OpenFilled();
  ASSERT_EQ(ItemCount(Window()), 4);
  // Together the two vectors cover the four combinations: marked and selected, selected only,
  // marked only, and neither. A command that mixes up marks and selection therefore gives a
  // different pattern.
  const std::vector<bool> marks = {true, false, true, false};
  const std::vector<bool> selected = {true, true, false, false};
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<bool> after;
  };
  // SetChecks acts on the whole list: 0 and 1 check, 2 inverts, 3 clears. The keys A and N do the
  // same for check and clear, while M checks, X unchecks and the space bar inverts the selected
  // rows. Inverting rows 0 and 1 turns {1, 0, 1, 0} into {0, 1, 1, 0}.
  const Case cases[] = {
      {"mode 0", [&] { d.SetChecks(0); }, {true, true, true, true}},
      {"mode 1", [&] { d.SetChecks(1); }, {true, true, true, true}},
      {"mode 2", [&] { d.SetChecks(2); }, {false, true, false, true}},
      {"mode 3", [&] { d.SetChecks(3); }, {false, false, false, false}},
      {"selected, mode 2", [&] { d.SetChecksOfSelected(2); }, {false, true, true, false}},
      {"key A", [&] { Key(Window(), 'A'); }, {true, true, true, true}},
      {"key N", [&] { Key(Window(), 'N'); }, {false, false, false, false}},
      {"key M", [&] { Key(Window(), 'M'); }, {true, true, true, false}},
      {"key X", [&] { Key(Window(), 'X'); }, {false, false, true, false}},
      {"space", [&] { Key(Window(), VK_SPACE); }, {false, true, true, false}},
      {"double click", [&] { Notify(Window(), NM_DBLCLK); }, {false, true, true, false}},
      {"another key", [&] { Key(Window(), 'Q'); }, {true, false, true, false}},
      {"uncheck all", [&] { d.UncheckAll(); }, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    // Restores the start pattern for each case, so the cases do not build on each other and can be
    // reordered.
    SetMarks(Window(), marks, selected);
    c.act();
    EXPECT_EQ(Marks(Window()), c.after) << c.name;
  }
  // CheckMeasurement checks the item of that id.
  SetMarks(Window(), {false, false, false, false}, selected);
  d.CheckMeasurement(ItemData(Window(), 2));
  EXPECT_EQ(Marks(Window()), (std::vector<bool>{false, false, true, false}));
  // Marking leaves the result as it is, so the query controls must still be enabled after all
  // these steps.
  EXPECT_TRUE(d.QueryControlsEnabled());
}

TEST_F(TirrelCommands, DeleteLocksTheQueryControlsAndNewQueryUnlocksThem) {
  const std::vector<long> ids = Measurements(4);
  CDialogUnderTest& d = OpenFilled();
  ASSERT_EQ(ItemCount(Window()), 4);
  SetMarks(Window(), {false, false, false, false}, {false, false, false, false});
  // Rows are found by id, since the list may show the measurements in another order than they were
  // inserted.
  Select(Window(), ItemOf(Window(), ids[1]), true);
  Select(Window(), ItemOf(Window(), ids[3]), true);
  Key(Window(), VK_DELETE);
  // The result table and the visible list have to shrink together. Later steps such as the
  // hand-over work on the table, so a difference would deliver rows the user had removed.
  EXPECT_EQ(Table(d.ResultTable()), (Ids{static_cast<int>(ids[0]), static_cast<int>(ids[2])}));
  EXPECT_EQ(ListIds(Window()), (Ids{static_cast<int>(ids[0]), static_cast<int>(ids[2])}));
  EXPECT_EQ(Text(Window(), 1307), L"2");
  EXPECT_FALSE(d.QueryControlsEnabled());
  for (int id : kLockedControls)
    EXPECT_FALSE(Enabled(Window(), id)) << id;
  // The two buttons change places: while the controls are locked, 1459 is offered and 1077 hidden.
  EXPECT_TRUE(Visible(Window(), 1459));
  EXPECT_FALSE(Visible(Window(), 1077));
  SavePicture(L"query-dialog-locked.png");

  // "New Query" unlocks and queries once.
  d.runs = 0;
  Click(Window(), 1459);
  EXPECT_EQ(d.runs, 1);
  EXPECT_TRUE(d.QueryControlsEnabled());
  EXPECT_TRUE(Visible(Window(), 1077));
  EXPECT_FALSE(Visible(Window(), 1459));
  EXPECT_TRUE(Enabled(Window(), 1304));
  // The four rows are back, so the delete key took measurements out of the result and not out of
  // the database.
  EXPECT_EQ(ItemCount(Window()), 4);
}

TEST_F(TirrelCommands, CondenseKeepsTheCheckedItemsAndWithoutMarksChangesNothing) {
  const std::vector<long> ids = Measurements(3);
  CDialogUnderTest& d = OpenFilled();
  // Row 0 is selected but not checked. Condensing goes by the check marks, so the selection alone
  // must not count.
  SetMarks(Window(), {false, false, false}, {true, false, false});
  db::CStatementLog::Clear();
  Click(Window(), 1346);
  // With no marks the command does nothing, and the controls also stay unlocked. Otherwise an
  // accidental click would empty the list.
  EXPECT_EQ(ItemCount(Window()), 3);
  EXPECT_EQ(d.ResultTable().Rows(), 3);
  EXPECT_TRUE(d.QueryControlsEnabled());
  EXPECT_TRUE(Enabled(Window(), 1304));

  Check(Window(), ItemOf(Window(), ids[2]), true);
  Click(Window(), 1346);
  EXPECT_EQ(ListIds(Window()), Ids{static_cast<int>(ids[2])});
  EXPECT_EQ(Table(d.ResultTable()), Ids{static_cast<int>(ids[2])});
  EXPECT_EQ(Text(Window(), 1307), L"1");
  // The result no longer matches the query settings on screen, which is why the lock takes hold
  // once rows have been removed.
  EXPECT_FALSE(d.QueryControlsEnabled());
}

// ---------------------------------------------------------------------------
// Hand-over

TEST_F(TirrelCommands, DeliveryHandsOverTheCheckedOrTheWholeResultAndTheGroup) {
  const std::vector<long> ids = Measurements(3);
  Options options;
  options.buttons[0] = Action(&receiver, L"Load");
  CDialogUnderTest& d = OpenFilled(options);
  // Groups: "---" first, then the collection's names.
  CMessungReferenzSammlung collection;
  AddGroup(collection, L"Alpha");
  AddGroup(collection, L"Beta");
  d.SetGroups(collection);
  // The placeholder "---" and the two names of the collection make three entries.
  EXPECT_EQ(static_cast<int>(SendMessageW(Item(Window(), 1674), CB_GETCOUNT, 0, 0)), 3);

  struct Case {
    const char* name;
    std::vector<bool> marks;
    const wchar_t* group;
    // An empty set here means that the ids are worked out in the loop below from the checked rows,
    // since the row order is not known in advance.
    Ids expected;
    std::wstring directGroup;
  };
  const int a = static_cast<int>(ids[0]), b = static_cast<int>(ids[1]), c = static_cast<int>(ids[2]);
  const Case cases[] = {
      {"nothing checked", {false, false, false}, L"---", {a, b, c}, L""},
      {"two checked, a group", {true, false, true}, L"Beta", {}, L"Beta"},
  };
  // The first case has no marks and must deliver all three ids; the second checks rows 0 and 2 and
  // must deliver just those. Choosing "---" has to leave m_directGroup empty, not set to the
  // placeholder text.
  for (const Case& k : cases) {
    receiver.taken.clear();
    for (int item = 0; item < 3; ++item)
      Check(Window(), item, k.marks[item]);
    ChooseCombo(Window(), 1674, k.group);
    Click(Window(), 1200);
    ASSERT_EQ(receiver.taken.size(), 1u) << k.name;
    Ids expected = k.expected;
    if (expected.empty())
      for (int item = 0; item < 3; ++item)
        if (k.marks[item])
          expected.insert(static_cast<int>(ItemData(Window(), item)));
    EXPECT_EQ(receiver.taken[0], expected) << k.name;
    EXPECT_EQ(W(d.m_directGroup), k.directGroup) << k.name;
  }

  // Over the notice: the whole result, though no row is shown.
  d.Settings().AutoDisplayMax = 1;
  d.ExecuteQuery();
  ASSERT_TRUE(d.NoticeShown());
  ASSERT_EQ(ItemCount(Window()), 0);
  receiver.taken.clear();
  Click(Window(), 1200);
  ASSERT_EQ(receiver.taken.size(), 1u);
  EXPECT_EQ(receiver.taken[0], (Ids{a, b, c}));

  // FillTableFromList counts the ids of one check state.
  d.Settings().AutoDisplayMax = 300;
  d.ExecuteQuery();
  Check(Window(), 0, true);
  CTemporaryTable target(settings, L"Target");
  // One of three rows is checked, so asking for the unchecked ones yields 2 and asking for the
  // checked ones yields 1.
  EXPECT_EQ(d.FillTableFromList(target, false), 2);
  EXPECT_EQ(Table(target).size(), 2u);
  EXPECT_EQ(d.FillTableFromList(target, true), 1);

  // A group that is gone empties the chosen one.
  ChooseCombo(Window(), 1674, L"Alpha");
  d.FillTableFromList(target, true);
  EXPECT_EQ(W(d.m_directGroup), L"Alpha");
  CMessungReferenzSammlung other;
  AddGroup(other, L"Gamma");
  // The new collection has no "Alpha". Keeping the old choice would send measurements to a group
  // that does not exist.
  d.SetGroups(other);
  EXPECT_TRUE(d.m_directGroup.IsEmpty());
  EXPECT_EQ(ComboText(Window(), 1674), L"---");
}

TEST_F(TirrelCommands, ACallbackThatDeletesTheDialogReturnsCleanly) {
  Measurements(2);
  Options options;
  options.buttons[0] = Action(&receiver, L"Reread");
  CDialogUnderTest& d = OpenFilled(options);
  // The dialog is destroyed while DeliverSelection is still running on it. After the callback
  // returns, that method must not touch its members.
  receiver.onTake = [this] { dialog.reset(); };
  // A local copy, so the action itself survives the dialog. From the delivery on, d refers to a
  // destroyed object and must not be used.
  const CQueryDialogAction action = Action(&receiver, L"Reread");
  d.DeliverSelection(action);
  EXPECT_EQ(dialog, nullptr);
  ASSERT_EQ(receiver.taken.size(), 1u);
  EXPECT_EQ(receiver.taken[0].size(), 2u);
  // The program runs on: a new dialog on the same connection works.
  receiver.onTake = nullptr;
  // Opens a second dialog over the same settings to show that the aborted delivery left the
  // connection usable. Two deliveries are recorded in the end, one from each dialog.
  CDialogUnderTest& again = OpenFilled(options);
  EXPECT_EQ(ItemCount(Window()), 2);
  Click(Window(), 1200);
  EXPECT_EQ(receiver.taken.size(), 2u);
  (void)again;
}

// ---------------------------------------------------------------------------
// Menus

TEST_F(TirrelCommands, TheContextMenuCopiesTableColumnValueAndSelectedRows) {
  Measurements(3);
  CDialogUnderTest& d = OpenFilled();
  ASSERT_EQ(ItemCount(Window()), 3);
  // Column 2 is the serial number.
  const std::wstring header = Header(Window(), 2);
  ASSERT_EQ(header, L"Serial Number");
  // Column 0 and a point outside the rows give an empty menu, as there is no column text or no
  // value to offer.
  EXPECT_TRUE(d.BuildContextMenu(0, 0).empty());
  EXPECT_TRUE(d.BuildContextMenu(-1, 2).empty());
  // Built for row 1 while row 2 gets selected below. The value entry must follow the row clicked
  // and the last two entries the selection, so the two cannot be confused.
  CPopupConfig menu = d.BuildContextMenu(1, 2);
  ASSERT_EQ(menu.size(), 5u);
  wchar_t cell[64] = {};
  LVITEMW info{};
  info.iSubItem = 2;
  info.pszText = cell;
  info.cchTextMax = 64;
  SendMessageW(List(Window()), LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&info));
  const std::vector<std::wstring> texts = {L"Copy table to Clipboard", L"Copy column \"Serial Number\" to Clipboard",
                                           std::wstring(L"Copy value \"") + cell + L"\" to Clipboard",
                                           L"Copy selected rows to Clipboard",
                                           L"Copy selected rows of column \"Serial Number\" to Clipboard"};
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(W(menu[i].Text()), texts[i]) << i;

  // What each entry puts on the clipboard.
  auto cellText = [this](int item, int column) {
    wchar_t text[300] = {};
    LVITEMW cellInfo{};
    cellInfo.iSubItem = column;
    cellInfo.pszText = text;
    cellInfo.cchTextMax = 300;
    SendMessageW(List(Window()), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cellInfo));
    return std::wstring(text);
  };
  // Column 0 is left out of the copied rows, so a line holds the columns 1 to 8. This count has to
  // match the number of columns in the default configuration.
  const int columns = 9;
  auto row = [&](int item) {
    std::wstring line;
    // Tabs stand between the cells and not after the last one; the line ends with a carriage
    // return and a line feed.
    for (int column = 1; column < columns; ++column)
      line += cellText(item, column) + (column + 1 < columns ? L"\t" : L"");
    return line + L"\r\n";
  };
  for (int item = 0; item < 3; ++item)
    Select(Window(), item, item == 2);
  menu[0].Callback()();
  EXPECT_EQ(ClipboardText(), row(0) + row(1) + row(2));
  menu[1].Callback()();
  EXPECT_EQ(ClipboardText(), cellText(0, 2) + L"\r\n" + cellText(1, 2) + L"\r\n" + cellText(2, 2) + L"\r\n");
  menu[2].Callback()();
  // A single value is copied without a line end, unlike the column and row entries.
  EXPECT_EQ(ClipboardText(), cell);
  menu[3].Callback()();
  EXPECT_EQ(ClipboardText(), row(2));
  menu[4].Callback()();
  EXPECT_EQ(ClipboardText(), cellText(2, 2) + L"\r\n");
}

TEST_F(TirrelCommands, TheWizardMenuOpensBelowItsButtonAndGreysWhatCannotRun) {
  Measurements(2);
  Options options;
  options.wizards.push_back(Action(&receiver, L"Compare"));
  options.wizards.push_back(Action(&receiver, L"Statistics", L"", 1));
  options.wizards.push_back(Action(nullptr, L"Evaluate"));
  CDialogUnderTest& d = OpenFilled(options);
  // Three different entries: one that can run, one disabled by its flag and one without a
  // callback. The last two stay in the menu but have an empty callback.
  const CPopupConfig menu = d.BuildWizardMenu();
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(W(menu[0].Text()), L"Compare");
  EXPECT_TRUE(static_cast<bool>(menu[0].Callback()));
  EXPECT_EQ(W(menu[1].Text()), L"Statistics");
  EXPECT_FALSE(static_cast<bool>(menu[1].Callback()));
  EXPECT_EQ(W(menu[2].Text()), L"Evaluate");
  EXPECT_FALSE(static_cast<bool>(menu[2].Callback()));

  // Opened by the button at its lower left corner; the first entry runs.
  RECT button{};
  GetWindowRect(Item(Window(), 1377), &button);
  RECT opened{};
  UINT greyed = 0;
  // The menu runs its own message loop inside Click, which does not return until the menu closes.
  // The watcher must therefore exist before the click, and it both inspects and answers the menu
  // from within that loop.
  uitest::WhenShown watch(uitest::kMenuClass, [&](HWND menuWindow) {
    GetWindowRect(menuWindow, &opened);
    HMENU handle = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    // Position 1 is "Statistics", the disabled action. The state is read from the live menu, so
    // this checks what the user sees and not just the configuration.
    if (handle)
      greyed = GetMenuState(handle, 1, MF_BYPOSITION) & MF_GRAYED;
    uitest::ChooseMenuItem(menuWindow, 0);
  });
  Click(Window(), 1377);
  uitest::PumpPending();
  ASSERT_TRUE(watch.Fired());
  EXPECT_EQ(opened.left, button.left);
  EXPECT_EQ(opened.top, button.bottom);
  EXPECT_NE(greyed, 0u);
  // Choosing position 0 ran "Compare". Nothing was checked, so it received the whole result of two
  // measurements.
  ASSERT_EQ(receiver.taken.size(), 1u);
  EXPECT_EQ(receiver.taken[0].size(), 2u);
}

// ---------------------------------------------------------------------------
// Display with a rapport

TEST_F(TirrelCommands, TheDisplayGetsTheStandardRapportWithItsArguments) {
  // The key of this name holds a measurement's preferred rapport. The first measurement gets a
  // name with an argument, the second "-", and the third no entry at all.
  AddKey(1, L"Standard-Rapport");
  AddValue(1, L"RapX p1");
  AddValue(2, L"-");
  AddValue(3, L"RapY");
  const std::vector<long> ids = Measurements(3);
  Info(ids[0], 1, 1);
  Info(ids[1], 1, 2);
  Options options;
  options.rapports = {L"RapX", L"RapY", L"RapZ"};
  options.display = true;
  CDialogUnderTest& d = OpenFilled(options);
  struct Case {
    const char* name;
    long checked;  // the measurement checked, 0 for none
    const wchar_t* chosen;
    std::wstring shown;
  };
  // The arguments are used only when the chosen rapport is the measurement's own: "RapX" becomes
  // "RapX p1" for the first measurement, while choosing "RapY" for it passes the bare name. The
  // order matters, as the last case leaves "RapX" as the default name that the checks after the
  // loop expect.
  const Case cases[] = {
      {"its own arguments", ids[0], L"RapX", L"RapX p1"},
      {"another rapport", ids[0], L"RapY", L"RapY"},
      {"a standard of \"-\"", ids[1], L"RapZ", L"RapZ"},
      {"no standard", ids[2], L"RapX", L"RapX"},
  };
  for (const Case& c : cases) {
    receiver.rapports.clear();
    // Exactly one row ends up checked, and marks from the case before are cleared in the same
    // pass.
    for (int item = 0; item < ItemCount(Window()); ++item)
      Check(Window(), item, ItemData(Window(), item) == c.checked);
    ChooseCombo(Window(), 1344, c.chosen);
    Click(Window(), 1285);
    ASSERT_EQ(receiver.rapports.size(), 1u) << c.name;
    EXPECT_EQ(receiver.rapports[0], c.shown) << c.name;
    EXPECT_EQ(receiver.shown.back(), Ids{static_cast<int>(c.checked)}) << c.name;
    // Whatever was displayed last becomes the default, including its arguments.
    EXPECT_EQ(W(d.DefaultRapportName()), c.shown) << c.name;
  }
  // The standard of "-" or none is the default name.
  EXPECT_EQ(W(d.GetRapportForMeasurement(ids[1])), L"RapX");
  EXPECT_EQ(W(d.GetRapportForMeasurement(ids[0])), L"RapX p1");

  // The preselection cuts before the first blank; without an entry of that
  // name the selection stays.
  ChooseCombo(Window(), 1344, L"RapZ");
  // "RapX p1" is cut to "RapX", which is an entry of the combo box. Starting from "RapZ" makes the
  // change visible.
  d.PreselectRapport(ids[0]);
  EXPECT_EQ(ComboText(Window(), 1344), L"RapX");
  ChooseCombo(Window(), 1344, L"RapZ");
  Run(L"INSERT INTO AdditionalValues (ID, Name) VALUES (4, 'Other x')");
  Run(L"UPDATE AdditionalInfo SET ValueId = 4 WHERE FkIdent = " + std::to_wstring(ids[0]));
  // The standard is now "Other x", and "Other" is not among the rapports, so "RapZ" must remain
  // selected.
  d.PreselectRapport(ids[0]);
  EXPECT_EQ(ComboText(Window(), 1344), L"RapZ");

  // Destroyed: the last name used is kept.
  dialog.reset();
  // Destroying the dialog writes the name, so the sea is read after the reset. The dialog opened
  // next starts from this value, although its own first rapport could have supplied the same name.
  CString stored;
  seas.Application().LookupString(lookup::read_only, L"DefaultRapportName", stored);
  EXPECT_EQ(W(stored), L"RapX");
  CDialogUnderTest& again = Open(options);
  EXPECT_EQ(W(again.DefaultRapportName()), L"RapX");
}

// ---------------------------------------------------------------------------
// Stored state

TEST_F(TirrelCommands, AFirstStartStoresTheDefaults) {
  // The seas start empty for this test, so everything found below was written by opening the
  // dialog.
  Open();
  CResourceSea& sea = seas.Application();
  // The entry is a list of two numbers: the date at index 0 and the time of day at index 1.
  std::int64_t from[2] = {};
  EXPECT_EQ(sea.LookupInt(lookup::read_only, L"Standard_TirrDlg_From", from[0], 0), lookup::found);
  EXPECT_EQ(sea.LookupInt(lookup::read_only, L"Standard_TirrDlg_From", from[1], 1), lookup::found);
  // The default start is yesterday, 86400 seconds back. It is compared with the system time and
  // not with the clock fixed in SetUp.
  EXPECT_EQ(CTime(from[0]).GetDay(), CTime(CTime::GetCurrentTime().GetTime() - 86400).GetDay());
  EXPECT_EQ(CTime(from[1]).GetHour(), 0);
  std::int64_t to = 0;
  EXPECT_EQ(sea.LookupInt(lookup::read_only, L"Standard_TirrDlg_To", to, 1), lookup::found);
  EXPECT_EQ(CTime(to).GetHour() * 60 + CTime(to).GetMinute(), 23 * 60 + 59);
  struct Scalar {
    const wchar_t* key;
    int value;
  };
  for (const Scalar& s : {Scalar{L"Standard_TirrDlg_FromCount", 50}, Scalar{L"Standard_TirrDlg_ToCount", 50},
                          Scalar{L"Standard_TirrDlg_UseSerialnumber", 1}, Scalar{L"Standard_TirrDlg_TimespanType", 0}}) {
    // The start value differs from each expected default, so a lookup that leaves the variable
    // alone cannot pass unnoticed.
    int value = -7;
    EXPECT_EQ(sea.LookupInt(lookup::read_only, s.key, value), lookup::found) << testsupport::Narrow(s.key);
    EXPECT_EQ(value, s.value) << testsupport::Narrow(s.key);
  }
  CString serial = L"x";
  // The key is spelled as the dialog stores it; a corrected spelling would not find the entry.
  // Since the expected text is empty, the variable starts with "x" to show that it was really
  // written.
  EXPECT_EQ(sea.LookupString(lookup::read_only, L"Standard_TirrDlg_Serialumber", serial), lookup::found);
  EXPECT_EQ(W(serial), L"");
  // Each of the six rows stores a pair: the id at index 0, with -1 for none, and the kind of
  // member at index 1.
  for (int row = 0; row < 6; ++row) {
    const std::wstring key = L"Standard_TirrDlg_AddInfo" + std::to_wstring(row);
    long id = 0;
    int member = 0;
    EXPECT_EQ(sea.LookupInt(lookup::read_only, key.c_str(), id, 0), lookup::found) << row;
    EXPECT_EQ(sea.LookupInt(lookup::read_only, key.c_str(), member, 1), lookup::found) << row;
    EXPECT_EQ(id, -1) << row;
    EXPECT_EQ(member, CMember::AdditionalKey().Int()) << row;
  }
  for (const wchar_t* key : {L"Standard_TirrDlg_AddValPattern0", L"Standard_TirrDlg_AddValPattern5"}) {
    CString pattern = L"x";
    EXPECT_EQ(sea.LookupString(lookup::read_only, key, pattern), lookup::found) << testsupport::Narrow(key);
  }
  EXPECT_TRUE(sea.IsListEntry(L"Standard_TirrDlg_Columns"));
  for (const wchar_t* name : {L"AutoQuery", L"AutoQueryTimeout", L"AutoDisplayMax", L"QuickAndDirtyQueries",
                              L"QueryForBaseTypes", L"AutoCloseQueryDialog", L"ProtokollwerteLadenMax"})
    EXPECT_TRUE(sea.HasEntry((std::wstring(L"Standard_TirrDlg-") + name).c_str())) << testsupport::Narrow(name);
  // Every selection whole: no lists.
  for (const wchar_t* key : {L"Standard_TirrDlg_Types", L"Standard_TirrDlg_Benches", L"Standard_TirrDlg_Modes"})
    EXPECT_FALSE(sea.HasEntry(key)) << testsupport::Narrow(key);
}

TEST_F(TirrelCommands, StoreThenRestoreBringsEveryControlBack) {
  AddKey(1, L"Colour");
  AddKey(2, L"Shift");
  AddValue(1, L"red");
  AddValue(2, L"blue");
  const std::vector<long> ids = Measurements(2);
  Info(ids[0], 1, 1);
  Info(ids[1], 1, 2);
  CDialogUnderTest& d = Open();
  // The values differ from the defaults checked in the first-start test, so a control that is not
  // restored shows up as a mismatch.
  d.m_timespanKind = 3;
  d.m_fromDate = CTime(2024, 2, 3, 0, 0, 0);
  d.m_fromTime = CTime(1980, 1, 1, 6, 7, 0);
  d.m_toDate = CTime(2024, 4, 5, 0, 0, 0);
  d.m_toTime = CTime(1979, 12, 31, 18, 19, 0);
  d.m_fromCount = 17;
  d.m_toCount = 23;
  d.m_useSerial = 0;
  d.m_serial = L"AB*";
  // Writes the members into the controls before the combo boxes are used, so that reading the
  // controls back does not bring the old values in.
  d.UpdateData(FALSE);
  ChooseCombo(Window(), 1298, L"Shift");
  SetDlgItemTextW(Window(), 1513, L"late*");
  ChooseCombo(Window(), 1300, L"Colour");
  // The combo box 1300 belongs to row 1, counted from 0. Its available values depend on the key
  // chosen, so they are read after choosing "Colour": "red" and "blue".
  const CIdNamePairList colours = d.RowSelection(1).Available();
  ASSERT_EQ(colours.size(), 2u);
  d.RowSelection(1).SetSelected({colours.back()});
  ChooseCombo(Window(), 1313, L"Colour");
  SetDlgItemTextW(Window(), 1512, L"r?d");
  d.TypeSelection().SetSelected({d.TypeSelection().Available().front()});
  d.BenchSelection().SetSelected({d.BenchSelection().Available().back()});
  // Column 7 is set to show an additional info, with 2 as its value: the id that "Shift" got
  // above.
  d.ColumnConfig().Set(7, CTirrelColumnConfig::ADDITIONAL, 2);
  d.ColumnConfig().SetActive(7, true);
  d.Settings().AutoDisplayMax = 123;
  // The names are copied because the selections belong to the dialog, which is gone by the time
  // they are compared.
  const std::wstring chosenColour = W(colours.back().Name());
  const std::wstring chosenType = W(d.TypeSelection().Available().front().Name());
  const std::wstring chosenBench = W(d.BenchSelection().Available().back().Name());
  // Cancel hides the window but leaves the dialog object alive. The reset then destroys it before
  // the next one opens and reads the stored state.
  Click(Window(), IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(Window()));
  dialog.reset();

  CDialogUnderTest& again = Open();
  EXPECT_EQ(again.m_timespanKind, 3);
  EXPECT_EQ(again.m_fromDate.GetMonth(), 2);
  EXPECT_EQ(again.m_fromDate.GetDay(), 3);
  EXPECT_EQ(again.m_fromTime.GetHour() * 60 + again.m_fromTime.GetMinute(), 6 * 60 + 7);
  EXPECT_EQ(again.m_toDate.GetMonth(), 4);
  EXPECT_EQ(again.m_toDate.GetDay(), 5);
  EXPECT_EQ(again.m_toTime.GetHour() * 60 + again.m_toTime.GetMinute(), 18 * 60 + 19);
  EXPECT_EQ(again.m_fromCount, 17u);
  EXPECT_EQ(again.m_toCount, 23u);
  EXPECT_EQ(again.m_useSerial, 0);
  EXPECT_EQ(W(again.m_serial), L"AB*");
  EXPECT_EQ(Text(Window(), 1349), L"AB*");
  // The text of the serial number is kept although its use is switched off; the field just cannot
  // be edited.
  EXPECT_FALSE(Enabled(Window(), 1349));
  // Kind 3 corresponds to the fourth radio button of the group, 1435.
  EXPECT_TRUE(SendMessageW(Item(Window(), 1435), BM_GETCHECK, 0, 0) == BST_CHECKED);
  EXPECT_EQ(ComboText(Window(), 1298), L"Shift");
  EXPECT_EQ(Text(Window(), 1513), L"late*");
  EXPECT_EQ(ComboText(Window(), 1300), L"Colour");
  ASSERT_EQ(again.RowSelection(1).Selected().size(), 1u);
  EXPECT_EQ(W(again.RowSelection(1).Selected().front().Name()), chosenColour);
  EXPECT_EQ(Text(Window(), 1301), chosenColour);
  // Row 2 was left without a key. It must come back empty and not take over the key of a
  // neighbouring row.
  EXPECT_EQ(ComboText(Window(), 1302), L"---");
  EXPECT_EQ(ComboText(Window(), 1313), L"Colour");
  EXPECT_EQ(Text(Window(), 1512), L"r?d");
  ASSERT_EQ(again.TypeSelection().Selected().size(), 1u);
  EXPECT_EQ(W(again.TypeSelection().Selected().front().Name()), chosenType);
  EXPECT_EQ(Text(Window(), 1296), chosenType);
  EXPECT_EQ(Text(Window(), 1297), chosenBench);
  EXPECT_EQ(again.ColumnConfig().GetType(7), CTirrelColumnConfig::ADDITIONAL);
  EXPECT_EQ(again.ColumnConfig().GetValue(7), 2);
  EXPECT_TRUE(again.ColumnConfig().IsActive(7));
  EXPECT_EQ(static_cast<UINT>(again.Settings().AutoDisplayMax), 123u);
  // The button's tooltip shows its summary too.
  const std::map<int, std::wstring> tips = ToolTexts(again.ToolTipWindow());
  ASSERT_TRUE(tips.count(1296));
  EXPECT_EQ(tips.at(1296), chosenType);
}

TEST_F(TirrelCommands, StoredKeysOfAnyMemberOrOfAVanishedKey) {
  AddKey(1, L"Colour");
  CResourceSea& sea = seas.Application();
  // LookupInt takes its value by reference for reading and writing, so the numbers need variables,
  // which are reused from entry to entry. Row 1 gets the kind "any", row 2 the id 99 that no key
  // has, and row 3 the existing key 1.
  long id = -1;
  int member = CMember::Any().Int();
  sea.LookupInt(lookup::write, L"Standard_TirrDlg_AddInfo1", id, 0);
  sea.LookupInt(lookup::write, L"Standard_TirrDlg_AddInfo1", member, 1);
  id = 99;
  member = CMember::AdditionalKey().Int();
  sea.LookupInt(lookup::write, L"Standard_TirrDlg_AddInfo2", id, 0);
  sea.LookupInt(lookup::write, L"Standard_TirrDlg_AddInfo2", member, 1);
  id = 1;
  sea.LookupInt(lookup::write, L"Standard_TirrDlg_AddInfo3", id, 0);
  sea.LookupInt(lookup::write, L"Standard_TirrDlg_AddInfo3", member, 1);
  Open();
  EXPECT_EQ(ComboText(Window(), 1300), L"---");
  EXPECT_EQ(ComboText(Window(), 1302), L"---");  // the selection before
  // Row 3 is restored although the two rows before it could not be, so a bad entry does not stop
  // the reading of the rest.
  EXPECT_EQ(ComboText(Window(), 1308), L"Colour");
}

// ---------------------------------------------------------------------------
// Lists

class TirrelLists : public TirrelCommands {
protected:
  // A list file of the ids, written as the file format lays it out.
  void WriteList(const std::wstring& path, const std::vector<long>& ids) {
    // The ids are written without a look at the measurements, so a test can put ids into a file
    // that the database does not have.
    CTemporaryTable table(settings, L"ListSource");
    for (long id : ids)
      table.AddNewRow(id);
    ASSERT_TRUE(CMeasurementListFile::Write(path.c_str(), table));
  }
  // Reads the file through a table of its own, independent of the dialog, so the check covers what
  // is on disk and not what the dialog holds.
  Ids FileIds(const std::wstring& path) {
    CTemporaryTable table(settings, L"ListRead");
    CMeasurementListFile::Read(table, path.c_str());
    return Table(table);
  }
  // Sets a result as the page would, without a query. The query controls are locked afterwards,
  // because the rows no longer come from their settings.
  void Show(CTirrelQueryDialog& d, const std::vector<long>& ids) {
    CTemporaryTable table(settings, L"Given");
    for (long id : ids)
      table.AddNewRow(id);
    d.SetResultList(table);
  }
  testsupport::TempFolder folder;
};

TEST_F(TirrelLists, ExtendWritesTheUnionBackAndShowsIt) {
  const std::vector<long> ids = Measurements(3);
  const std::wstring path = folder / L"extend.ml";
  WriteList(path, {ids[0], ids[1]});
  CDialogUnderTest& d = Open();
  Show(d, {ids[1], ids[2]});
  EXPECT_FALSE(d.QueryControlsEnabled());
  orvaneltest::CDialogRunner runner;
  // The answers follow the order of the dialogs: first the file, then yes to the question that
  // comes after it. The runner must exist before the command, which does not return until both are
  // closed.
  runner.ChooseFile(path).Press(IDYES);
  d.ListCommand(ID_TIRR_LIST_EXTEND);
  EXPECT_TRUE(runner.AllAnswered());
  // The file holds the first two ids and the dialog the last two. The union has three, the middle
  // one being in both.
  const Ids all{static_cast<int>(ids[0]), static_cast<int>(ids[1]), static_cast<int>(ids[2])};
  EXPECT_EQ(FileIds(path), all);
  EXPECT_EQ(ListIds(Window()), all);
  // The set comparison above would hide a row shown twice, so the count is checked too.
  EXPECT_EQ(ItemCount(Window()), 3);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TirrelLists, SaveLoadAndAddWithMissingMeasurements) {
  const std::vector<long> ids = Measurements(4);
  CDialogUnderTest& d = OpenFilled();
  const std::wstring saved = folder / L"saved.ml";
  {
    // The block ends this runner before the loop below creates its own.
    orvaneltest::CDialogRunner runner;
    runner.ChooseFile(saved);
    d.ListCommand(ID_TIRR_LIST_SAVE_AS);
    EXPECT_TRUE(runner.AllAnswered());
  }
  EXPECT_EQ(FileIds(saved).size(), 4u);

  const std::wstring two = folder / L"two-gone.ml";
  const std::wstring one = folder / L"one-gone.ml";
  // The ids from 9001 upwards belong to no measurement, so they stand for ones deleted after the
  // list was saved.
  WriteList(two, {ids[0], 9001, 9002});
  WriteList(one, {ids[1], 9003});
  struct Case {
    const char* name;
    UINT command;
    std::wstring path;
    std::wstring message;
    Ids shown;
  };
  const int a = static_cast<int>(ids[0]), b = static_cast<int>(ids[1]);
  // The order matters: the first load leaves {a}, adding the second file makes {a, b}, and the
  // last load replaces both with the four saved ids. The message has a singular and a plural form,
  // and none appears when nothing is missing.
  const Case cases[] = {
      {"load, two gone", ID_TIRR_LIST_LOAD, two,
       L"File \"" + two + L"\" contains 2 measurements that no longer exist. These have been ignored.", {a}},
      {"add, one gone", ID_TIRR_LIST_ADD, one,
       L"File \"" + one + L"\" contains a measurement that no longer exists. It has been ignored.", {a, b}},
      {"load, none gone", ID_TIRR_LIST_LOAD, saved, L"", {a, b, static_cast<int>(ids[2]), static_cast<int>(ids[3])}},
  };
  for (const Case& c : cases) {
    // Set again for each case, as the checks below expect the boxes of this case and not a running
    // total.
    AfxSetMessageBoxSuppressed(true);
    orvaneltest::CDialogRunner runner;
    runner.ChooseFile(c.path);
    d.ListCommand(c.command);
    EXPECT_TRUE(runner.AllAnswered()) << c.name;
    const auto shown = Boxes();
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty()) << c.name;
    } else {
      ASSERT_EQ(shown.size(), 1u) << c.name;
      // The text names the full path, so the user can tell which file had the gaps.
      EXPECT_EQ(W(shown[0].text), c.message) << c.name;
    }
    EXPECT_EQ(ListIds(Window()), c.shown) << c.name;
    EXPECT_EQ(Table(d.ResultTable()), c.shown) << c.name;
    EXPECT_FALSE(d.QueryControlsEnabled()) << c.name;
  }
  // A cancelled dialog changes nothing.
  orvaneltest::CDialogRunner runner;
  runner.Cancel();
  d.ListCommand(ID_TIRR_LIST_LOAD);
  EXPECT_EQ(ItemCount(Window()), 4);
  // Reading and writing lists must leave the number format of the process as it was, or decimal
  // points elsewhere would change.
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(TirrelLists, ListModeRestrictsQueriesAndShowsItself) {
  const std::vector<long> ids = Measurements(4);
  // As the database page makes it.
  Options options;
  options.buttons[0] = Action(&receiver, L"Load measurements", L"Loads the checked measurements");
  options.buttons[1] = Action(&receiver, L"Delete...", L"Deletes the checked measurements");
  options.buttons[2] = Action(&receiver, L"Edit infos...", L"Edits their additional infos");
  options.wizards.push_back(Action(&receiver, L"A/B comparison"));
  options.rapports = {L"Overview", L"Spectra"};
  options.display = true;
  CDialogUnderTest& d = OpenFilled(options);
  CMenu menu;
  ASSERT_TRUE(d.LoadListsMenu(menu));
  // Going back to the database is greyed while the dialog already works on it; restricting to the
  // list is available. In list mode the first of these must become available.
  EXPECT_NE(menu.GetSubMenu(0)->GetMenuState(ID_TIRR_LIST_DATABASE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(menu.GetSubMenu(0)->GetMenuState(ID_TIRR_LIST_RESTRICT, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // Six commands and one separator.
  EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemCount(), 7);
  SavePicture(L"query-dialog.png");
  // The point lies below the last row, in the empty part of the list: with 4 rows y is 4 * 20 + 30
  // = 110. There the background colour shows without text or selection over it.
  EXPECT_EQ(ControlPixel(1306, 3, ItemCount(Window()) * 20 + 30), GetSysColor(COLOR_WINDOW));

  // The list condensed to two, then queries run on it.
  for (int item = 0; item < 4; ++item)
    Check(Window(), item, ItemData(Window(), item) == ids[1] || ItemData(Window(), item) == ids[2]);
  // Condensing locks the query controls. The restriction that follows has to unlock them, since
  // queries on the list are its purpose.
  d.CondenseList();
  d.runs = 0;
  d.ListCommand(ID_TIRR_LIST_RESTRICT);
  EXPECT_TRUE(d.ListMode());
  EXPECT_EQ(d.runs, 1);  // the locked controls were enabled
  EXPECT_TRUE(d.QueryControlsEnabled());
  const Ids two{static_cast<int>(ids[1]), static_cast<int>(ids[2])};
  // The restriction is a table of its own, so later queries can replace the result without losing
  // the list.
  EXPECT_EQ(Table(*d.RestrictionTable()), two);
  EXPECT_EQ(ListIds(Window()), two);
  EXPECT_EQ(uitest::WindowText(Window()), L"Work with measurements from list   \u2014   list consists of 2 measurements");
  CMenu listMenu;
  ASSERT_TRUE(d.LoadListsMenu(listMenu));
  EXPECT_EQ(listMenu.GetSubMenu(0)->GetMenuState(ID_TIRR_LIST_DATABASE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // The coloured background and the red on the lists button tell the user that results are limited
  // to the list. With two rows the point is now at y = 70.
  EXPECT_EQ(ControlPixel(1306, 3, ItemCount(Window()) * 20 + 30), RGB(240, 128, 128));
  EXPECT_GT(RedPixels(1376), 0);
  SavePicture(L"query-dialog-list-mode.png");

  // A result the page sets is cut to the list.
  Show(d, {ids[0], ids[1]});
  // The given ids 0 and 1 meet the list of 1 and 2, and the common one remains.
  EXPECT_EQ(Table(d.ResultTable()), Ids{static_cast<int>(ids[1])});
  EXPECT_FALSE(d.QueryControlsEnabled());

  // Back to the database.
  d.runs = 0;
  d.ListCommand(ID_TIRR_LIST_DATABASE);
  EXPECT_FALSE(d.ListMode());
  EXPECT_EQ(d.runs, 1);
  // All four measurements return, so leaving list mode drops the restriction and queries the
  // database afresh.
  EXPECT_EQ(ItemCount(Window()), 4);
  EXPECT_EQ(uitest::WindowText(Window()), L"Work with measurements from database");
  EXPECT_EQ(ControlPixel(1306, 3, ItemCount(Window()) * 20 + 30), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(RedPixels(1376), 0);
}

TEST_F(TirrelLists, TheListsMenuOpensBelowItsButton) {
  Measurements(2);
  CDialogUnderTest& d = OpenFilled();
  RECT button{};
  GetWindowRect(Item(Window(), 1376), &button);
  RECT opened{};
  // The fifth entry the keys reach (the separator is skipped): "Run queries
  // on current list".
  uitest::WhenShown watch(uitest::kMenuClass, [&](HWND menuWindow) {
    GetWindowRect(menuWindow, &opened);
    uitest::ChooseMenuItem(menuWindow, 4);
  });
  Click(Window(), 1376);
  uitest::PumpPending();
  // Without this check a menu that did not open would show up merely as wrong coordinates.
  ASSERT_TRUE(watch.Fired());
  EXPECT_EQ(opened.left, button.left);
  EXPECT_EQ(opened.top, button.bottom);
  // List mode being on proves that the fifth entry was the one that ran.
  EXPECT_TRUE(d.ListMode());
}

TEST_F(TirrelLists, AListThatCannotBeWrittenIsReportedNotPassedOver) {
  Measurements(2);
  CDialogUnderTest& d = OpenFilled();
  const std::wstring path = folder / L"locked.ml";
  // One id in the file against two in the dialog lets the last check tell the old content from a
  // new one.
  WriteList(path, {1});
  // Held open without sharing, so that it cannot be replaced.
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  AfxSetMessageBoxSuppressed(true);
  orvaneltest::CDialogRunner runner;
  runner.ChooseFile(path).Press(IDYES);
  d.ListCommand(ID_TIRR_LIST_SAVE_AS);
  // Released before the file is read back, as the handle shares the file with nobody.
  CloseHandle(held);
  const auto shown = Boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(W(shown[0].text), L"Error opening " + path);
  // The failed save must leave the earlier list complete, neither emptied nor cut short.
  EXPECT_EQ(FileIds(path).size(), 1u);
}

TEST_F(TirrelLists, AFileThatIsNoListIsNotReplacedByExtend) {
  const std::vector<long> ids = Measurements(2);
  CDialogUnderTest& d = OpenFilled();
  const std::wstring path = folder / L"notes.ml";
  // Plain text under the list extension, so the refusal rests on the content and not on the name.
  const std::string text = "not a list of measurements";
  {
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(out);
  }
  AfxSetMessageBoxSuppressed(true);
  orvaneltest::CDialogRunner runner;
  runner.ChooseFile(path).Press(IDYES);
  d.ListCommand(ID_TIRR_LIST_EXTEND);
  const auto shown = Boxes();
  ASSERT_EQ(shown.size(), 1u);
  // Extending has to read the file before it writes the union. If the failed read counted as an
  // empty list, the user's file would be overwritten with the ids on display.
  EXPECT_EQ(W(shown[0].text), L"Error opening " + path);
  // The file as it was; the list too.
  char back[64] = {};
  DWORD read = 0;
  HANDLE in = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // One byte of the buffer is held back, and the comparison uses the number of bytes read. The 26
  // characters of the text fit into the 63 available, so a longer file would be noticed.
  ReadFile(in, back, sizeof(back) - 1, &read, nullptr);
  CloseHandle(in);
  EXPECT_EQ(std::string(back, read), text);
  EXPECT_EQ(ItemCount(Window()), 2);
  (void)ids;
}

TEST_F(TirrelCommands, TheSettingsMenuOpensTheTwoSettingsDialogs) {
  Measurements(1);
  CDialogUnderTest& d = OpenFilled();
  RECT button{};
  GetWindowRect(Item(Window(), 1487), &button);
  RECT opened{};
  std::vector<std::wstring> entries;
  // Works from inside the menu's loop: it notes the position and the entry texts, then chooses
  // index 1, the column configuration.
  uitest::WhenShown watch(uitest::kMenuClass, [&](HWND menuWindow) {
    GetWindowRect(menuWindow, &opened);
    HMENU handle = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; handle && i < GetMenuItemCount(handle); ++i) {
      wchar_t text[100] = {};
      GetMenuStringW(handle, static_cast<UINT>(i), text, 100, MF_BYPOSITION);
      entries.push_back(text);
    }
    uitest::ChooseMenuItem(menuWindow, 1);
  });
  // The column configuration, confirmed: a query with the columns.
  orvaneltest::CDialogRunner runner;
  // Queued before the click, because the dialog opens from within the menu command and waits for
  // its answer there.
  runner.Press(IDOK);
  d.runs = 0;
  Click(Window(), 1487);
  uitest::PumpPending();
  ASSERT_TRUE(watch.Fired());
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(entries, (std::vector<std::wstring>{L"Query-Settings...", L"Column-Configuration..."}));
  EXPECT_EQ(opened.left, button.left);
  EXPECT_EQ(opened.top, button.bottom);
  // Confirming the columns must query once, as the new columns need their data.
  EXPECT_EQ(d.runs, 1);

  // The query settings, confirmed: applied.
  d.Settings().AutoQuery = false;
  d.ApplyQuerySettings();
  // With the automatic query off, the timeout is 0, which stands for no countdown.
  EXPECT_EQ(d.CountdownTimeout(), 0u);
  orvaneltest::CDialogRunner settingsRunner;
  // Changes the dialog before confirming it, which a plain Press could not do. The check box must
  // be set first, since OK closes the dialog.
  settingsRunner.Then([](HWND settingsDialog) {
    // "Activate automatic database query" on again.
    SendMessageW(GetDlgItem(settingsDialog, 1481), BM_SETCHECK, BST_CHECKED, 0);
    uitest::PressButton(settingsDialog, IDOK);
  });
  d.SettingsCommand(32822);
  EXPECT_TRUE(settingsRunner.AllAnswered());
  EXPECT_TRUE(d.Settings().AutoQuery.Value());
  // Switching the automatic query on through the dialog takes effect at once, without reopening.
  EXPECT_EQ(d.CountdownTimeout(), 1500u);
}

// ---------------------------------------------------------------------------
// Translations

TEST_F(TirrelCommands, TranslationsByLanguageCode) {
  CDialogUnderTest& d = Open();
  struct Case {
    const wchar_t* code;
    int id;
    std::wstring text;
  };
  // The languages differ in what they translate: Czech and Slovak keep the English template text,
  // and the display button stays empty in German and English because it shows an icon.
  const Case cases[] = {
      {L"DE", 1077, L"Abfrage wiederholen"},  {L"DE", 2, L"Schließen"},
      {L"DE", 1285, L""},                     {L"FR", 1459, L"Relire tableaux base données"},
      {L"ES", 1376, L"Listas..."},            {L"IT", 1377, L"Assistenti..."},
      {L"CS", 1077, L"Repeat Query"},         {L"SK", 1346, L"Condense List"},
      {L"EN", 1077, L"Repeat Query"},         {L"EN", 1285, L""},
  };
  for (const Case& c : cases) {
    // A fresh dialog for each case, since a language without a translation leaves the text alone
    // and would otherwise show the one applied before.
    dialog.reset();
    CDialogUnderTest& fresh = Open();
    fresh.ApplyTranslations(c.code);
    EXPECT_EQ(Text(Window(), c.id), c.text) << testsupport::Narrow(c.code) << " " << c.id;
  }
  EXPECT_EQ(std::wstring(CTirrelQueryDialog::Translation(L"DE", 1296)), L"&Basistyp:");
  // An unknown code gives null and no fallback text, so callers can tell "keep the template" from
  // an empty translation.
  EXPECT_EQ(CTirrelQueryDialog::Translation(L"NL", 1077), nullptr);
  // Czech and Slovak keep every template text, the display button's too.
  for (int id : {1077, 1285, 1296, 1353, 2, 1459})
    for (const wchar_t* code : {L"CS", L"SK"})
      EXPECT_EQ(CTirrelQueryDialog::Translation(code, id), nullptr) << id;
  // Compared on the first four characters.
  EXPECT_EQ(std::wstring(CTirrelQueryDialog::Translation(L"DE", 1077)), L"Abfrage wiederholen");
  // "DEUT" and "DE" differ within the first four characters, so a longer name does not pass as its
  // code.
  EXPECT_EQ(CTirrelQueryDialog::Translation(L"DEUTSCH", 1077), nullptr);
  (void)d;
}

TEST_F(TirrelCommands, UnderGermanTheDialogSpeaksGerman) {
  // Set before the dialog opens, because the dialog template, the menus and the texts are loaded
  // under the language in force. TearDown restores the old one.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  Measurements(3);
  CDialogUnderTest& d = OpenFilled();
  EXPECT_EQ(W(CTirrelQueryDialog::UiLanguage()), L"DE");
  EXPECT_EQ(Text(Window(), 1077), L"Abfrage wiederholen");
  EXPECT_EQ(Text(Window(), 1376), L"Listen...");
  EXPECT_EQ(Text(Window(), 1353), L"&Typ:");
  EXPECT_EQ(uitest::WindowText(Window()), L"Mit Messungen aus der Datenbank arbeiten");
  const std::map<int, std::wstring> tips = ToolTexts(d.ToolTipWindow());
  EXPECT_EQ(tips.at(1346), L"Liste auf die markierten Messungen reduzieren");
  // The label follows the setting: the same control reads "Typ" or "Basistyp" depending on what is
  // queried. Switching back shows that the first text is not lost.
  d.Settings().QueryForBaseTypes = true;
  d.ApplyQuerySettings();
  EXPECT_EQ(Text(Window(), 1353), L"&Basistyp:");
  d.Settings().QueryForBaseTypes = false;
  d.ApplyQuerySettings();
  CMenu menu;
  ASSERT_TRUE(d.LoadListsMenu(menu));
  CString entry;
  // Menus come from the resources and not from the translation of the controls, so they are
  // checked separately.
  menu.GetSubMenu(0)->GetMenuString(ID_TIRR_LIST_EXTEND, entry, MF_BYCOMMAND);
  EXPECT_EQ(W(entry), L"Erweitern...");
  const CPopupConfig context = d.BuildContextMenu(0, 1);
  ASSERT_EQ(context.size(), 5u);
  EXPECT_EQ(W(context[0].Text()), L"Tabelle in die Zwischenablage kopieren");
  SavePicture(L"query-dialog-de.png");
}

// ---------------------------------------------------------------------------
// Tier 0: the statements of the list commands and the hand-over.

class TirrelCommandsRecording : public ::testing::Test {
protected:
  void SetUp() override {
    db::CStatementLog::Clear();
    Wessamir::SetClock([] { return testsupport::LocalTime(2024, 5, 15, 10, 15, 0); });
    // The provider MSOLEDBSQL is redirected to a connection that refuses to open, so nothing in
    // these tests can reach a real server. TearDown resets the driver table, which is shared by
    // the whole process.
    failing.Script().FailConnect(L"08001", L"Server not found");
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(failing.ProgId()));
    // Two prepared answers: the search for existing tables finds none, and counts return 0. The
    // dialog can thus open without any data.
    recording.Script().Answer(L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR}}, {}));
    recording.Script().Answer(L"SELECT COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{std::wstring(L"0")}}));
    settings.ConnectionString(ConnectionString(recording.ProgId(), L"ProdDb"));
  }
  void TearDown() override {
    dialog.reset();
    Wessamir::SetClock(nullptr);
    db::CDriverTable::Reset();
  }
  // Table names without their time stamps.
  static std::wstring Prefixed(const std::wstring& text) {
    // Removes 14 digits that follow a letter and keeps the letter: "TirrPop20240515101500" becomes
    // "TirrPop". The expected statements can then be written with fixed names.
    static const std::wregex stamp(L"([A-Za-z])[0-9]{14}");
    return std::regex_replace(text, stamp, L"$1");
  }
  // Returns the matching statements in the order they ran. The search works on the shortened
  // names, so part must not contain a time stamp.
  std::vector<std::wstring> Logged(const std::wstring& part) {
    std::vector<std::wstring> found;
    for (const std::wstring& text : db::CStatementLog::Texts()) {
      const std::wstring plain = Prefixed(text);
      if (plain.find(part) != std::wstring::npos)
        found.push_back(plain);
    }
    return found;
  }
  // The window stays hidden and no query is started; these tests look at statements and not at the
  // display.
  CDialogUnderTest& Open() {
    dialog = std::make_unique<CDialogUnderTest>(settings, Options(), CTirrelQueryDialog::CDisplayCallback());
    EXPECT_TRUE(dialog->CreateHidden());
    uitest::PumpPending();
    return *dialog;
  }
  CMemorySeas seas;
  SuppressedBoxes boxes;
  testsupport::RecordingDb failing;
  testsupport::RecordingDb recording;
  CDatabaseConnectionData settings;
  CReceiver receiver;
  std::unique_ptr<CDialogUnderTest> dialog;
};

TEST_F(TirrelCommandsRecording, ListModeCopiesIntersectsAndHandsOverByStatements) {
  CDialogUnderTest& d = Open();
  db::CStatementLog::Clear();
  d.ListCommand(ID_TIRR_LIST_RESTRICT);
  // Entering list mode copies the current result into a table of its own, so the list survives
  // when the result is replaced.
  EXPECT_FALSE(Logged(L"INSERT INTO TirrPop (Ident)SELECT Ident FROM TirrPreview").empty());

  CTemporaryTable given(settings, L"Given");
  db::CStatementLog::Clear();
  // Takes two statements in list mode: the given ids are copied into the result, then those
  // outside the list are deleted.
  d.SetResultList(given);
  EXPECT_FALSE(Logged(L"INSERT INTO TirrPreview (Ident)SELECT Ident FROM Given").empty());
  EXPECT_FALSE(Logged(L"DELETE FROM TirrPreview WHERE Ident NOT IN(SELECT Ident FROM TirrPop)").empty());

  // Nothing checked: the hand-over table is a copy of the result, dropped after.
  db::CStatementLog::Clear();
  // The recording connection has no ids to return, so the receiver just notes that it was called.
  receiver.read = false;
  d.DeliverSelection(Action(&receiver, L"Load"));
  EXPECT_FALSE(Logged(L"INSERT INTO TirrSelec (Ident)SELECT Ident FROM TirrPreview").empty());
  // The table for the hand-over exists for the time of the call; the receiver must not keep a
  // reference to it.
  EXPECT_FALSE(Logged(L"DROP TABLE TirrSelec").empty());
  EXPECT_EQ(receiver.taken.size(), 1u);

  db::CStatementLog::Clear();
  d.ListCommand(ID_TIRR_LIST_DATABASE);
  // Leaving list mode also drops the table with the restriction, so it does not stay behind on the
  // server.
  EXPECT_FALSE(Logged(L"DROP TABLE TirrPop").empty());
}

TEST_F(TirrelCommandsRecording, RemovalsDeleteTheIdsOfTheRemovedItems) {
  CDialogUnderTest& d = Open();
  // Three items as a filled list has them.
  CListCtrl* list = static_cast<CListCtrl*>(d.GetDlgItem(1306));
  // The recording connection returns no rows, so the items are put in directly. Their data 101,
  // 102 and 103 are the ids the statements must name.
  for (int i = 0; i < 3; ++i) {
    const int item = list->InsertItem(i, L"");
    list->SetItemData(item, static_cast<DWORD_PTR>(101 + i));
  }
  HWND window = d.GetSafeHwnd();
  Select(window, 1, true);
  db::CStatementLog::Clear();
  Key(window, VK_DELETE);
  const std::vector<std::wstring> removed = Logged(L"DELETE FROM TirrPreview WHERE");
  ASSERT_EQ(removed.size(), 1u);
  // Row 1 is the one selected, so its id 102 has to appear. One statement is expected, however
  // many rows are removed.
  EXPECT_NE(removed[0].find(L"102"), std::wstring::npos) << testsupport::Narrow(removed[0]);

  // Rows 101 and 103 are left and the first is checked. Condensing deletes the unchecked 103 from
  // the table and leaves one row.
  Check(window, 0, true);
  db::CStatementLog::Clear();
  d.CondenseList();
  const std::vector<std::wstring> condensed = Logged(L"DELETE FROM TirrPreview WHERE");
  ASSERT_EQ(condensed.size(), 1u);
  EXPECT_NE(condensed[0].find(L"103"), std::wstring::npos) << testsupport::Narrow(condensed[0]);
  EXPECT_EQ(ItemCount(window), 1);
}

}  // namespace tirrelcommandstest
