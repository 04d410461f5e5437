// The database page's direct queries, measurement deletion and
// additional-information editor: the list builders alone, the statements as
// text and the scripted failures on the recording connection, the dialogs
// and the page's actions on the SQLite stand-in, and what SQLite cannot show
// (a text too long for its column, an empty IN list) on PostgreSQL.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <db/core/RecordingConnection.h>
#include <db/core/TestChannels.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/WessamirClock.h>
#include <wessamir/access/DatabaseConnectionData.h>
#include <wessamir/access/DatabaseReader.h>
#include <wessamir/tables/TemporaryTable.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "SqliteSeiteFixture.h"
#include "DialogRunner.h"
#include "MemorySeas.h"
#include "orvanel/db/AddInfoEditorDialog.h"
#include "orvanel/db/DirectQueryDialogs.h"
#include "orvanel/db/DirectQueryLists.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/db/MeasurementDeletionDialog.h"
#include "../../resources/orvanel/resource.h"
#include "support/DbTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace direktabfragentest {

using namespace DirectQueryLists;
using orvaneltest::CDialogRunner;
using orvaneltest::CMemorySeas;
using orvaneltest::SuppressedBoxes;

// The expected box texts are compared whole, so a changed word, blank or full stop in the
// program's message fails the tests that use them.
const wchar_t kApostroph[] = L"This function cannot work with serial numbers containing 'single quotes'.";
const wchar_t kZuLang[] = L"The string entered is too long.";
const wchar_t kLoeschenFehler[] = L"Something went wrong with deletion.";

// Copies the text into a std::wstring, so that the checks compare contents with wide literals and
// the copy outlives the CString it came from.
std::wstring W(const CString& text) { return text.GetString(); }
std::vector<std::wstring> Ws(const std::vector<CString>& texts) {
  std::vector<std::wstring> out;
  for (const CString& t : texts)
    out.push_back(W(t));
  return out;
}
std::wstring Repeat(wchar_t c, int n) { return std::wstring(static_cast<std::size_t>(n), c); }

// Data Source and Initial Catalog both get the same database name. The provider decides which
// backend is reached: the recording connection, the SQLite file or PostgreSQL, each by its own
// program id.
CString ConnectionString(const std::wstring& provider, const std::wstring& database) {
  return (L"Provider=" + provider + L";Data Source=" + database + L";Initial Catalog=" + database + L";").c_str();
}

// The statements of the log that contain the part, in their logged order. The match is
// case-sensitive and covers whatever was logged since the last CStatementLog::Clear, so tests
// clear the log just before the step they want to look at.
std::vector<std::wstring> Logged(const std::wstring& part) {
  std::vector<std::wstring> found;
  for (const std::wstring& text : db::CStatementLog::Texts())
    if (text.find(part) != std::wstring::npos)
      found.push_back(text);
  return found;
}

// One statement per line, for the messages of failed checks.
std::wstring Joined(const std::vector<std::wstring>& texts) {
  std::wstring all;
  for (const std::wstring& t : texts)
    all += t + L"\n";
  return all;
}

// A temporary table's name without its time stamp.
std::wstring Prefix(std::wstring name) {
  while (!name.empty() && (iswdigit(name.back()) || name.back() == L'_'))
    name.pop_back();
  return name;
}

// A single-line edit answers a text set this way with its own EN_CHANGE, so the password checks
// need no notification sent by hand. The key box and the multi-line value edit have TypeKey and
// TypeValue for that.
void Type(HWND dialog, int id, const std::wstring& text) { SetDlgItemTextW(dialog, id, text.c_str()); }
std::wstring Text(HWND dialog, int id) { return uitest::WindowText(GetDlgItem(dialog, id)); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// Reads the control's own style bit. IsWindowVisible would also ask the parent windows and so
// could call a control hidden just because its dialog is not on screen yet. A missing control
// gives style 0 and counts as hidden.
bool Visible(HWND dialog, int id) { return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }
// Sends the click's notification straight to the dialog and returns when its handler is done, so
// the next line can check the outcome. The button itself takes no part: a disabled one does not
// stop the message, and a radio button's check mark does not move.
void Press(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// Selects by exact text, searching from the top of the list (-1). CB_SETCURSEL sends no
// CBN_SELCHANGE, so the dialog is told by hand; without that its columns and value list would not
// follow the choice.
void Choose(HWND dialog, int comboId, const wchar_t* text) {
  HWND combo = GetDlgItem(dialog, comboId);
  const LRESULT item = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  // A fatal check may stand only in a function that returns void. It leaves Choose alone: the
  // caller runs on, with the selection unchanged and the failure recorded.
  ASSERT_GE(item, 0) << testsupport::Narrow(text);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
// Typed into the key box's edit: the box tells the dialog.
void TypeKey(HWND dialog, const std::wstring& text) {
  HWND combo = GetDlgItem(dialog, IDC_AIE_KEY);
  SetWindowTextW(combo, text.c_str());
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_AIE_KEY, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(combo));
}
// Typed into the value edit: a multi-line edit tells no change of a text
// set from outside, the user's typing does.
void TypeValue(HWND dialog, const std::wstring& text) {
  HWND edit = GetDlgItem(dialog, IDC_AIE_VALUE_EDIT);
  SetWindowTextW(edit, text.c_str());
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_AIE_VALUE_EDIT, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
}
// The entries from top to bottom, so a comparison also checks their order. CB_GETLBTEXT is given
// no buffer size: entries must stay shorter than 300 characters.
std::vector<std::wstring> ComboItems(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  std::vector<std::wstring> items;
  const int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    wchar_t text[300] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_PW_LIST); }
int ItemCount(HWND dialog) { return static_cast<int>(SendMessageW(List(dialog), LVM_GETITEMCOUNT, 0, 0)); }
// A list view has no message for its number of columns, so its header control is asked for its
// item count.
int ColumnCount(HWND dialog) {
  return static_cast<int>(SendMessageW(reinterpret_cast<HWND>(SendMessageW(List(dialog), LVM_GETHEADER, 0, 0)),
                                       HDM_GETITEMCOUNT, 0, 0));
}
// The buffer starts zeroed: for a column that does not exist the list writes nothing and the
// result is an empty text.
std::wstring Header(HWND dialog, int column) {
  wchar_t text[300] = {};
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = text;
  info.cchTextMax = 300;
  SendMessageW(List(dialog), LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
  return text;
}
std::vector<std::wstring> Headers(HWND dialog) {
  std::vector<std::wstring> headers;
  for (int c = 0; c < ColumnCount(dialog); ++c)
    headers.push_back(Header(dialog, c));
  return headers;
}
// LVM_GETITEMTEXTW takes the row as its parameter and the column from iSubItem. Column 0 is the
// item's own text, so the three fixed columns are 0 to 2 and the editor's key column is 3.
std::wstring Cell(HWND dialog, int item, int column) {
  wchar_t text[300] = {};
  LVITEMW info{};
  info.iSubItem = column;
  info.pszText = text;
  info.cchTextMax = 300;
  SendMessageW(List(dialog), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
  return text;
}
std::vector<std::wstring> Column(HWND dialog, int column) {
  std::vector<std::wstring> cells;
  for (int i = 0; i < ItemCount(dialog); ++i)
    cells.push_back(Cell(dialog, i, column));
  return cells;
}

// The canvas has the window's outer size, frame and caption included. The call must come while the
// dialog is still open, which is why the tests make it inside the runner's action.
void SavePicture(HWND window, const wchar_t* name) {
  RECT rect{};
  GetWindowRect(window, &rect);
  DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
  PrintWindowWithChildren(window, canvas.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
}

// A text of the global Application sea; "?" when missing.
CString Gelesen(const wchar_t* key) {
  CString value = L"?";
  CSeaBase::ApplicationSea()->LookupString(lookup::read_only, key, value);
  return value;
}

// Returned as a set: the order of the rows plays no part in the comparisons, and a number stored
// twice would look the same as one stored once.
std::set<int> Inhalt(CTemporaryTable& table) {
  std::set<int> ids;
  table.ReadData(ids);
  return ids;
}

// ---------------------------------------------------------------------------
// The list builders alone.

TEST(DirectQueryLists, SerialNumbersSplitAtTheirSeparators) {
  struct Case {
    const wchar_t* text;
    bool wide;
    std::vector<std::wstring> items;
  };
  // Wide splitting also takes plus signs and blanks as separators, narrow splitting does not:
  // "A1+A2 A3" gives three items or a single one. Both modes split at commas, semicolons and line
  // breaks, trim the items and drop empty ones, so ",;" with a line break gives an empty list, not
  // a list of empty texts.
  const Case cases[] = {
      {L"A1, A2;A3", true, {L"A1", L"A2", L"A3"}},
      {L"A1, A2;A3", false, {L"A1", L"A2", L"A3"}},
      {L"A1+A2 A3", true, {L"A1", L"A2", L"A3"}},
      {L"A1+A2 A3", false, {L"A1+A2 A3"}},
      {L",;\r\n", true, {}},
      {L",;\r\n", false, {}},
      {L"\tB1\r\n\r\n  B2 ;;", false, {L"B1", L"B2"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ws(SplitSerials(c.text, c.wide)), c.items) << testsupport::Narrow(c.text) << " " << c.wide;
}

TEST(DirectQueryLists, AnApostropheIsRefusedBeforeAnythingIsBuiltInBothModes) {
  // The apostrophe inside an item, at the end of a list that also holds a good item, and alone.
  // "12, 3'" must not even yield the 12: the whole text is refused and the lists stay empty.
  for (const wchar_t* text : {L"O'Neil", L"12, 3'", L"'"}) {
    for (bool wide : {true, false}) {
      const CStatement serials = BuildSerialStatement(text, wide, L"DSQD1", L"Base1");
      EXPECT_EQ(serials.outcome, Outcome::Apostrophe);
      EXPECT_TRUE(serials.serials.empty() && serials.sql.IsEmpty());
    }
    const CStatement codes = BuildDefectStatement(text, Combination::Any, L"DSQD1", L"Base1");
    EXPECT_EQ(codes.outcome, Outcome::Apostrophe);
    EXPECT_TRUE(codes.codes.empty() && codes.sql.IsEmpty());
  }
}

// The counts at the limit: what is accepted runs with every item, what
// reaches 8,191 is refused.
TEST(DirectQueryLists, ListsAreCountedAndRefusedFrom8191On) {
  // n serials of the same length joined by commas: serials(742, 8) is 742 times eight S, with 741
  // commas between them.
  auto serials = [](int n, int length) {
    std::wstring text;
    for (int i = 0; i < n; ++i)
      text += (i ? L"," : L"") + Repeat(L'S', length);
    return CString(text.c_str());
  };
  // The codes count up from 100 and wrap after 999, so each has three digits and adds the same
  // amount to the length counted.
  auto codes = [](int n) {
    std::wstring text;
    for (int i = 0; i < n; ++i)
      text += (i ? L";" : L"") + std::to_wstring(100 + i % 900);
    return CString(text.c_str());
  };
  struct Case {
    const char* name;
    CString text;
    bool defects;
    long long count;
    Outcome outcome;
    std::size_t items;
  };
  // The counts fit a fixed part plus an amount per item. Serials: 19, plus length and 3 for each,
  // so 742 of 8 give 19 + 742 * 11 = 8181 and one more gives 8192. Codes of three digits: 109 plus
  // 38 for each, so 212 give 8165 and 213 give 8203. The single serials of 8,168 and 8,169
  // characters hit the limit from both sides, 8190 and 8191.
  const Case cases[] = {
      {"one serial of 8,168", serials(1, 8168), false, 8190, Outcome::Built, 1},
      {"one serial of 8,169", serials(1, 8169), false, 8191, Outcome::TooManySerials, 1},
      {"742 serials of 8", serials(742, 8), false, 8181, Outcome::Built, 742},
      {"743 serials of 8", serials(743, 8), false, 8192, Outcome::TooManySerials, 743},
      {"212 codes of 3 digits", codes(212), true, 8165, Outcome::Built, 212},
      {"213 codes of 3 digits", codes(213), true, 8203, Outcome::TooManyCodes, 213},
  };
  for (const Case& c : cases) {
    const CStatement s = c.defects ? BuildDefectStatement(c.text, Combination::Any, L"DSQD1", L"Base1")
                                   : BuildSerialStatement(c.text, true, L"DSQD1", L"Base1");
    EXPECT_EQ(s.count, c.count) << c.name;
    EXPECT_EQ(s.outcome, c.outcome) << c.name;
    // The items are kept even when the list is refused; only the statement stays empty then.
    EXPECT_EQ(c.defects ? s.codes.size() : s.serials.size(), c.items) << c.name;
    if (c.outcome != Outcome::Built) {
      EXPECT_TRUE(s.sql.IsEmpty()) << c.name;
      continue;
    }
    // Never cut: the statement is longer than any fixed buffer of 8,192.
    EXPECT_GT(s.sql.GetLength(), 8192) << c.name;
    // Each search starts behind the previous hit, so the items must stand in the statement in
    // their order. One that is missing or out of place ends the loop, and found stays below the
    // number of items.
    int at = 0;
    std::size_t found = 0;
    const std::wstring sql = W(s.sql);
    for (std::size_t i = 0; i < c.items; ++i) {
      const std::wstring item = c.defects ? L"= '" + std::to_wstring(s.codes[i]) + L"'" : L"N'" + W(s.serials[i]) + L"'";
      const std::size_t p = sql.find(item, static_cast<std::size_t>(at));
      if (p == std::wstring::npos)
        break;
      at = static_cast<int>(p + item.size());
      ++found;
    }
    EXPECT_EQ(found, c.items) << c.name;
  }
}

TEST(DirectQueryLists, DefectCodesReadTheirLeadingDecimalSaturating) {
  // An item counts when its leading number is above zero: 12 and the 7 of "7b" stay, while "x",
  // which reads as 0, and -3 are dropped. A plus sign and leading zeros are read over, so "+5" is
  // 5 and "0042" is 42.
  EXPECT_EQ(ParseDefectCodes(L"12, x, -3, 7b"), (std::vector<long>{12, 7}));
  EXPECT_EQ(ParseDefectCodes(L"+5\t0\r\n0042"), (std::vector<long>{5, 42}));
  EXPECT_EQ(ParseDefectCodes(L"99999999999"), std::vector<long>{2147483647});
  // ReadDecimal alone, before zero and negative codes are dropped. Values beyond 32 bits stop at
  // the limit instead of wrapping round. The lowest value is written as -2147483647 - 1 because
  // 2147483648 does not fit a 32-bit long as a literal.
  const struct {
    const wchar_t* item;
    long value;
  } reads[] = {{L"99999999999", 2147483647}, {L"2147483647", 2147483647}, {L"2147483648", 2147483647},
               {L"-99999999999", -2147483647 - 1}, {L"x", 0}, {L"-", 0}, {L"7b", 7}, {L"", 0}};
  for (const auto& r : reads)
    EXPECT_EQ(ReadDecimal(r.item), r.value) << testsupport::Narrow(r.item);
  // A defect list without one usable code has an outcome of its own and builds no statement. A
  // serial list of separators only is different: it is built, with an empty IN list.
  EXPECT_EQ(BuildDefectStatement(L"x", Combination::Any, L"DSQD1", L"Base1").outcome, Outcome::NoCodes);
  EXPECT_EQ(BuildDefectStatement(L",; \r\n", Combination::Any, L"DSQD1", L"Base1").outcome, Outcome::NoCodes);
}

TEST(DirectQueryLists, TheStatementsCarryTheirItemsAsLiteralsWithinTheBase) {
  EXPECT_EQ(W(BuildSerialStatement(L"A1, A2;A3", true, L"DSQD1", L"TirrSelec1").sql),
            L"INSERT INTO DSQD1 (Ident) SELECT [PkIdent] FROM [MainData] WHERE [Serial] IN (N'A1',N'A2',N'A3') AND "
            L"[PkIdent] IN (SELECT Ident FROM TirrSelec1)");
  EXPECT_EQ(W(BuildSerialStatement(L",;\r\n", true, L"DSQD1", L"TirrSelec1").sql),
            L"INSERT INTO DSQD1 (Ident) SELECT [PkIdent] FROM [MainData] WHERE [Serial] IN () AND "
            L"[PkIdent] IN (SELECT Ident FROM TirrSelec1)");
  // The codes are looked up through the join with ErrorData. A measurement may have several
  // matching error rows, so DISTINCT names it once. The closing part then keeps the result within
  // the base table.
  const std::wstring opening =
      L"INSERT INTO DSQD1 (Ident) SELECT [PkIdent] FROM [MainData] WHERE [PkIdent] IN (SELECT DISTINCT "
      L"[MainData].[PkIdent] FROM [MainData] INNER JOIN [ErrorData] ON [MainData].[PkIdent] = [ErrorData].[FkIdent] "
      L"WHERE ";
  const std::wstring closing = L") AND [PkIdent] IN (SELECT Ident FROM TirrSelec1)";
  const struct {
    Combination combination;
    std::wstring comparisons;
  } forms[] = {
      {Combination::Any, L"[ErrorData].[FkInternCode] = '12' OR [ErrorData].[FkInternCode] = '7'"},
      {Combination::All, L"[ErrorData].[FkInternCode] = '12' AND [ErrorData].[FkInternCode] = '7'"},
      {Combination::None, L"NOT ([ErrorData].[FkInternCode] = '12' OR [ErrorData].[FkInternCode] = '7')"},
      {Combination::Only, L"[ErrorData].[FkInternCode] = '12' OR [ErrorData].[FkInternCode] = '7'"},
  };
  // The list is the one with unusable items, so this also shows that "x" and "-3" leave no
  // comparison behind and that "7b" goes in as '7'.
  for (const auto& f : forms)
    EXPECT_EQ(W(BuildDefectStatement(L"12, x, -3, 7b", f.combination, L"DSQD1", L"TirrSelec1").sql),
              opening + f.comparisons + closing)
        << static_cast<int>(f.combination);
}

TEST(DirectQueryLists, ConditionsKeepTheirLinesAsEuroSignsInTheSea) {
  // In the sea a line feed is stored as one euro sign, which keeps the condition on a single line.
  // ShownCondition turns it back, also when it is the last character.
  EXPECT_EQ(W(CDirectQueryDialog::StoredCondition(L"[Serial] = N'1'\nOR [Serial] = N'2'")),
            L"[Serial] = N'1'\x20AC" L"OR [Serial] = N'2'");
  // The literals are split behind the euro sign because a hexadecimal escape takes in every hex
  // digit that follows: unsplit, the "b" would become part of the character's number.
  EXPECT_EQ(W(CDirectQueryDialog::ShownCondition(L"a\x20AC" L"b\x20AC")), L"a\nb\n");
}

// ---------------------------------------------------------------------------
// The dialogs over a base table: seas in memory, boxes suppressed.

class DirektDialogFixture : public ::testing::Test {
protected:
  // Derived fixtures call this first and set their connection afterwards. The clock stands still
  // at 15 May 2024, 10:15, so results do not depend on the day of the run. The resource language
  // is set to English because the tests compare the English texts; TearDown puts the former one
  // back.
  void SetUp() override {
    db::CStatementLog::Clear();
    Wessamir::SetClock([] { return testsupport::LocalTime(2024, 5, 15, 10, 15, 0); });
    language = AfxGetResourceLanguage();
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  }
  void TearDown() override {
    AfxSetResourceLanguage(language);
    Wessamir::SetClock(nullptr);
    db::CDriverTable::Reset();
  }
  static std::vector<AFX_MESSAGEBOX_RECORD> Boxes() { return AfxGetMessageBoxRecord(); }
  // Suppresses again with the given answer and starts a new record, so a test counts the boxes
  // from here on. Within one dialog the record grows: a box shown by Test is still in it when
  // Start shows the next.
  static void FreshBoxes(int answer = IDOK) { AfxSetMessageBoxSuppressed(true, answer); }
  // Each statement runs on an accessor of its own, built from the settings; the connection string
  // must therefore be set before the first call.
  void Run(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    accessor.ExecuteSqlCommand(sql.c_str());
  }

  CMemorySeas seas;
  SuppressedBoxes boxes;
  CDatabaseConnectionData settings;
  LANGID language = 0;
};

// Tier 0: the texts sent and the scripted failures.

class DirektRecording : public DirektDialogFixture {
protected:
  void SetUp() override {
    DirektDialogFixture::SetUp();
    // A look into sysobjects is answered with no rows: as far as the dialogs can tell, no such
    // table exists yet. The answer is scripted before the connection string is set, so it is there
    // for the first statement.
    recording.Script().Answer(L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR}}, {}));
    settings.ConnectionString(ConnectionString(recording.ProgId(), L"ProdDb"));
  }
  testsupport::RecordingDb recording;
};

TEST_F(DirektRecording, TheSpecialQueryTestsItsSelectAndStartEmptiesAndFillsItsTable) {
  // An empty result is enough for Test: the select has to run, not to find anything.
  recording.Script().Answer(L"SELECT PkIdent FROM MainData WHERE", db::MakeResult({{L"PkIdent", DBTYPE_I4}}, {}));
  CTemporaryTable base(settings, L"TirrSelec");
  CDirectQueryDialog dialog(base);
  const std::wstring result = W(dialog.ResultTable().TableName());
  CDialogRunner runner;
  // The answer must be queued before DoModal, which does not return until the dialog is closed.
  // The action runs inside the dialog's own message loop, so it has to end by closing it.
  runner.Then([](HWND d) {
    Type(d, IDC_DQ_CONDITION, L"[Serial] = N'A'\r\nOR [Type] = 3");
    Press(d, IDC_DQ_TEST);
    Press(d, IDC_DQ_REFINE);
    // The Press above only notified the dialog; the marks are set here. BM_SETCHECK touches the
    // one button it is sent to, so the other has to be cleared by its own message.
    SendMessageW(GetDlgItem(d, IDC_DQ_NEW), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(GetDlgItem(d, IDC_DQ_REFINE), BM_SETCHECK, BST_CHECKED, 0);
    // Drops what opening the dialog and Test have logged, so that the two statements counted below
    // are those of Start.
    db::CStatementLog::Clear();
    uitest::PressButton(d, IDOK);
  });
  FreshBoxes();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(runner.AllAnswered());
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  ASSERT_EQ(texts.size(), 2u) << testsupport::Narrow(Joined(texts));
  EXPECT_EQ(texts[0], L"DELETE FROM " + result);
  // The edit's line break arrives in the statement as a bare line feed. The condition stands in
  // brackets: without them the AND that keeps to the base table would bind to the last part of an
  // OR alone.
  EXPECT_EQ(texts[1], L"INSERT INTO " + result + L" (Ident) SELECT PkIdent FROM MainData WHERE ([Serial] = N'A'\nOR "
                                                  L"[Type] = 3) AND [MainData].[PkIdent] IN (SELECT Ident FROM " +
                          W(base.TableName()) + L")");
  const auto shown = Boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(W(shown[0].text), L"The query text ist valid");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
}

TEST_F(DirektRecording, AnInvalidConditionShowsTheDatabasesTextAndAFailingStartStaysOpen) {
  recording.Script().Fail(L"NOSUCH", L"42000", L"Invalid column name 'NoSuch'.");
  CTemporaryTable base(settings, L"TirrSelec");
  CDirectQueryDialog dialog(base);
  std::vector<AFX_MESSAGEBOX_RECORD> afterTest;
  bool openAfterStart = false;
  CDialogRunner runner;
  runner.Then([&](HWND d) {
    Type(d, IDC_DQ_CONDITION, L"NOSUCH = 1");
    Press(d, IDC_DQ_TEST);
    // A copy taken between the two clicks: it holds the box of Test alone, while the record read
    // after the dialog holds that of Start as well.
    afterTest = Boxes();
    // Sent directly rather than through the button helper, as the dialog is expected to stay: the
    // failure has been handled when the call returns, and the next line can look at the window.
    Press(d, IDOK);
    openAfterStart = IsWindow(d) && IsWindowVisible(d);
    uitest::PressButton(d, IDCANCEL);
  });
  FreshBoxes();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(openAfterStart) << "a failing Start keeps the dialog open";
  ASSERT_EQ(afterTest.size(), 1u);
  EXPECT_NE(W(afterTest[0].text).find(L"Invalid column name"), std::wstring::npos) << testsupport::Narrow(W(afterTest[0].text));
  EXPECT_EQ(afterTest[0].type, static_cast<UINT>(MB_OK));
  const auto shown = Boxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(W(shown[1].text).find(L"Invalid column name"), std::wstring::npos);
}

// A list of separators only runs an empty IN list, which the database
// refuses: its text is shown and the dialog closes with OK, its table empty.
TEST_F(DirektRecording, ASerialListOfSeparatorsOnlyShowsTheFailureAndClosesWithOk) {
  recording.Script().Fail(L"IN ()", L"42000", L"Incorrect syntax near ')'.");
  CTemporaryTable base(settings, L"TirrSelec");
  CDirectQuerySerErrDialog dialog(CDirectQuerySerErrDialog::kSerials, base);
  // Set before DoModal, the text becomes the content of the list box; the runner just presses OK.
  dialog.m_text = L",;\r\n";
  CDialogRunner runner;
  runner.Then([](HWND d) { uitest::PressButton(d, IDOK); });
  FreshBoxes();
  db::CStatementLog::Clear();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const auto shown = Boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(W(shown[0].text).find(L"Incorrect syntax"), std::wstring::npos) << testsupport::Narrow(W(shown[0].text));
  EXPECT_EQ(shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  const std::vector<std::wstring> inserts = Logged(L"INSERT INTO DSQD");
  ASSERT_EQ(inserts.size(), 1u);
  // The statement was really sent with its empty list; the dialog did not hold it back.
  EXPECT_NE(inserts[0].find(L"WHERE [Serial] IN () AND [PkIdent] IN (SELECT Ident FROM " + W(base.TableName()) + L")"),
            std::wstring::npos)
      << testsupport::Narrow(inserts[0]);
}

TEST_F(DirektRecording, ListsGoInAsLiteralsAndAnApostropheSendsNothingInEitherMode) {
  CTemporaryTable base(settings, L"TirrSelec");
  // Both modes get the same two texts. The first is refused for its apostrophe although 12 is a
  // good item; the second is typed into the same, still open dialog.
  for (int mode : {CDirectQuerySerErrDialog::kSerials, CDirectQuerySerErrDialog::kDefects}) {
    CDirectQuerySerErrDialog dialog(mode, base);
    dialog.m_text = L"O'Neil, 12";
    bool stayed = false;
    CDialogRunner runner;
    runner.Then([&](HWND d) {
      db::CStatementLog::Clear();
      Press(d, IDOK);
      stayed = IsWindowVisible(d) != FALSE;
      EXPECT_TRUE(db::CStatementLog::Texts().empty()) << "nothing logged";
      // As serial numbers these are four items: A1, A2, 12 and 7b. As defect codes A1 and A2 read
      // as 0 and drop out, which leaves 12 and 7.
      Type(d, IDC_DQ_LIST, L"A1, A2;12\r\n7b");
      db::CStatementLog::Clear();
      uitest::PressButton(d, IDOK);
    });
    FreshBoxes();
    EXPECT_EQ(dialog.DoModal(), IDOK) << mode;
    EXPECT_TRUE(stayed) << mode;
    const auto shown = Boxes();
    // The record was not renewed between the two clicks, so a single box also means that the
    // second, accepted list showed none.
    ASSERT_EQ(shown.size(), 1u) << mode;
    EXPECT_EQ(W(shown[0].text), kApostroph);
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    const std::vector<std::wstring> texts = db::CStatementLog::Texts();
    ASSERT_EQ(texts.size(), 1u) << testsupport::Narrow(Joined(texts));
    const std::wstring result = W(dialog.ResultTable().TableName());
    const std::wstring within = L" AND [PkIdent] IN (SELECT Ident FROM " + W(base.TableName()) + L")";
    if (mode == CDirectQuerySerErrDialog::kSerials)
      EXPECT_EQ(texts[0], L"INSERT INTO " + result +
                              L" (Ident) SELECT [PkIdent] FROM [MainData] WHERE [Serial] IN (N'A1',N'A2',N'12',N'7b')" +
                              within);
    else
      EXPECT_EQ(texts[0], L"INSERT INTO " + result +
                              L" (Ident) SELECT [PkIdent] FROM [MainData] WHERE [PkIdent] IN (SELECT DISTINCT "
                              L"[MainData].[PkIdent] FROM [MainData] INNER JOIN [ErrorData] ON [MainData].[PkIdent] = "
                              L"[ErrorData].[FkIdent] WHERE [ErrorData].[FkInternCode] = '12' OR "
                              L"[ErrorData].[FkInternCode] = '7')" +
                              within);
  }
}

TEST_F(DirektRecording, InputErrorsKeepTheListDialogsOpenAndAnEmptyTextClosesAtOnce) {
  CTemporaryTable base(settings, L"TirrSelec");
  struct Case {
    int mode;
    std::wstring text;
    const wchar_t* message;
  };
  std::wstring many;
  // 743 serials of eight characters count 19 + 743 * 11 = 8192, the shortest list of this kind
  // that is refused.
  for (int i = 0; i < 743; ++i)
    many += (i ? L"," : L"") + Repeat(L'S', 8);
  const Case cases[] = {
      {CDirectQuerySerErrDialog::kSerials, many, L"Too many serial numbers! (Max. text length = 8192.)"},
      {CDirectQuerySerErrDialog::kDefects, L"x", L"Text could not be converted into list of errorcodes."},
  };
  for (const Case& c : cases) {
    CDirectQuerySerErrDialog dialog(c.mode, base);
    dialog.m_text = c.text.c_str();
    bool stayed = false;
    CDialogRunner runner;
    runner.Then([&](HWND d) {
      db::CStatementLog::Clear();
      Press(d, IDOK);
      stayed = IsWindowVisible(d) != FALSE;
      uitest::PressButton(d, IDCANCEL);
    });
    FreshBoxes();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(db::CStatementLog::Texts().empty());
    const auto shown = Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(W(shown[0].text), c.message);
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  }
  // m_text is left empty. An empty text is no input error, unlike the "x" above: OK closes the
  // dialog without a box and without a statement.
  CDirectQuerySerErrDialog empty(CDirectQuerySerErrDialog::kDefects, base);
  CDialogRunner runner;
  runner.Then([](HWND d) {
    db::CStatementLog::Clear();
    uitest::PressButton(d, IDOK);
  });
  FreshBoxes();
  EXPECT_EQ(empty.DoModal(), IDOK);
  EXPECT_TRUE(db::CStatementLog::Texts().empty());
  EXPECT_TRUE(Boxes().empty());
}

// SQLite cannot show a text too long for its column: the database's
// SQLSTATE 22001 is scripted.
TEST_F(DirektRecording, AKeyTooLongForItsColumnShowsTheMessageAndCreatesNothing) {
  // The INSERT is scripted in both spellings of the table name, with and without brackets, so the
  // failure comes whichever one the key's creation uses.
  recording.Script().Fail(L"INSERT INTO [AdditionalKeys]", L"22001", L"String or binary data would be truncated.");
  recording.Script().Fail(L"INSERT INTO AdditionalKeys", L"22001", L"String or binary data would be truncated.");
  // No rows for the list of keys and none for the search by name: the box starts empty and the
  // typed key counts as new, so its creation goes on to the INSERT that fails.
  recording.Script().Answer(L"SELECT [ID],[Name] FROM [AdditionalKeys]",
                            db::MakeResult({{L"ID", DBTYPE_I4}, {L"Name", DBTYPE_WSTR}}, {}));
  recording.Script().Answer(L"SELECT [ID] FROM [AdditionalKeys] WHERE", db::MakeResult({{L"ID", DBTYPE_I4}}, {}));
  std::vector<db::ScriptColumn> measurement;
  // The columns of the query that fills the measurement list. All are declared as text; as the
  // result has no rows, the names are what counts.
  for (const wchar_t* name : {L"Ident", L"Time", L"Result", L"Serial", L"TimeText", L"ThisLastText", L"OrdinalText",
                              L"OrdinalVal", L"TypeName", L"BaseTypeName", L"BenchName", L"FactoryId", L"FactoryName",
                              L"ResultName", L"TestKind", L"TestKindName", L"Property"})
    measurement.push_back({name, DBTYPE_WSTR});
  recording.Script().Answer(L"SELECT PkIdent AS Ident", db::MakeResult(measurement, {}));
  CTemporaryTable table(settings, L"TirrSelec");
  CAddInfoEditorDialog dialog(table, L"Geheim");
  std::vector<std::wstring> keys;
  CDialogRunner runner;
  runner.Then([&](HWND d) {
    TypeKey(d, L"ElevenChars");
    Press(d, IDC_AIE_NEW_KEY);
    // Read while the dialog is open, right after the failed creation: a key the database refused
    // must not show up in the box.
    keys = ComboItems(d, IDC_AIE_KEY);
    uitest::PressButton(d, IDOK);
  });
  FreshBoxes();
  dialog.DoModal();
  const auto shown = Boxes();
  std::wstring all;
  for (const auto& box : shown)
    all += W(box.text) + L"\n--\n";
  ASSERT_EQ(shown.size(), 1u) << testsupport::Narrow(all);
  EXPECT_EQ(W(shown[0].text), kZuLang);
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
  EXPECT_TRUE(keys.empty());
  EXPECT_FALSE(Logged(L"AdditionalKeys").empty()) << "the database was asked";
}

// ---------------------------------------------------------------------------
// Tier 1: the dialogs on the SQLite stand-in.

class DirektSqlite : public DirektDialogFixture {
protected:
  // The lookup rows for the ids that Zeile writes: type, base type, factory, result and test kind
  // 1, and benches 4 and 5. They must exist for the lists to show names such as "Bench Four".
  void SetUp() override {
    DirektDialogFixture::SetUp();
    settings.ConnectionString(ConnectionString(testsupport::kSqliteProgId, file.Path()));
    Run(L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')");
    Run(L"INSERT INTO BenchId (ID, Name) VALUES (4, 'Bench Four')");
    Run(L"INSERT INTO BenchId (ID, Name) VALUES (5, 'Bench Five')");
    Run(L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')");
    Run(L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Plant')");
    Run(L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')");
    Run(L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind')");
  }
  // One measurement with the lookup ids above; its number also serves as Ordinal. The values are
  // pasted into the statement as they are, so a serial must not contain an apostrophe.
  void Zeile(int ident, const wchar_t* serial, int bench = 4, const wchar_t* time = L"2024-05-10T12:00:00") {
    Run(L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
        L"Ordinal, Property, Time) VALUES (" + std::to_wstring(ident) + L", '" + serial + L"', 1, 1, " +
        std::to_wstring(bench) + L", 1, 1, 1, 1, " + std::to_wstring(ident) + L", 0, '" + time + L"')");
  }
  // Nr is always 1, so a measurement gets one error row from here, with the given code.
  void Fehler(int ident, int code) {
    Run(L"INSERT INTO ErrorData (FkIdent, Nr, FkInternCode) VALUES (" + std::to_wstring(ident) + L", 1, " +
        std::to_wstring(code) + L")");
  }
  void Schluessel(int id, const wchar_t* name) {
    Run(L"INSERT INTO AdditionalKeys (ID, Name) VALUES (" + std::to_wstring(id) + L", '" + name + L"')");
  }
  void Wert(int id, const wchar_t* name) {
    Run(L"INSERT INTO AdditionalValues (ID, Name) VALUES (" + std::to_wstring(id) + L", '" + name + L"')");
  }
  // Ties a key and a value to a measurement by their ids: after Schluessel(1, "Colour") and
  // Wert(2, "blue"), Info(7, 1, 2) gives measurement 7 the colour blue.
  void Info(int ident, int key, int value) {
    Run(L"INSERT INTO AdditionalInfo (FkIdent, KeyId, ValueId) VALUES (" + std::to_wstring(ident) + L", " +
        std::to_wstring(key) + L", " + std::to_wstring(value) + L")");
  }
  // The result is bound to the column named v, so the query must give its count that alias.
  int Count(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    CDatabaseColumnLong value(L"v");
    CDatabaseReader reader = accessor.GetDatabaseReader(sql.c_str(), {&value});
    return static_cast<int>(value.m_value);
  }
  // Built with the fixture and thus before SetUp, which needs its path for the connection string.
  // Each test starts with a new database from this script.
  testsupport::SqliteDb file{L"proddb-sqlite.sql"};
};

// The first opening stores mode 0 and the example; a condition of two
// lines is stored with the euro sign and comes back with its line feed;
// mode 1 keeps to the base.
TEST_F(DirektSqlite, TheSpecialQueryStoresItsSettingsAndRunsInBothModes) {
  Zeile(1, L"A");
  Zeile(2, L"B");
  Zeile(3, L"A");
  CTemporaryTable base(settings, L"TirrSelec");
  // Measurement 3 has serial A like measurement 1 but is not in the base. This tells the two modes
  // apart: a new query finds 1 and 3, a refining one just 1.
  base.WriteData({1, 2});
  {
    CDirectQueryDialog dialog(base);
    std::wstring head, condition, tail;
    CDialogRunner runner;
    runner.Then([&](HWND d) {
      head = Text(d, IDC_DQ_HEAD);
      condition = Text(d, IDC_DQ_CONDITION);
      tail = Text(d, IDC_DQ_TAIL);
      SavePicture(d, L"direct-query.png");
      uitest::PressButton(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(head, L"SELECT PkIdent FROM MainData WHERE (");
    EXPECT_EQ(condition, L"[Serial] = N'1234567'");
    EXPECT_EQ(tail, L")");
    // The example and mode 0 are in the sea although the dialog was cancelled: the opening itself
    // stored them. The mode starts at -1 so that a missing entry would not pass for 0.
    EXPECT_EQ(W(Gelesen(L"Special Query_SQL")), L"[Serial] = N'1234567'");
    int mode = -1;
    seas.Application().LookupInt(lookup::read_only, L"Special Query_Mode", mode);
    EXPECT_EQ(mode, 0);
  }
  struct Case {
    int mode;
    std::set<int> found;
  };
  for (const Case& c : {Case{0, {1, 3}}, Case{1, {1}}}) {
    CDirectQueryDialog dialog(base);
    CDialogRunner runner;
    runner.Then([&](HWND d) {
      // The OR also tests the brackets around the condition. Without them mode 1 would read as
      // 'A', or 'none' within the base, and would find measurement 3 too.
      Type(d, IDC_DQ_CONDITION, L"[Serial] = 'A' OR [Serial] = 'none'");
      SendMessageW(GetDlgItem(d, IDC_DQ_NEW), BM_SETCHECK, c.mode == 0 ? BST_CHECKED : BST_UNCHECKED, 0);
      SendMessageW(GetDlgItem(d, IDC_DQ_REFINE), BM_SETCHECK, c.mode == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
      uitest::PressButton(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.mode;
    EXPECT_EQ(Inhalt(dialog.ResultTable()), c.found) << c.mode;
    EXPECT_EQ(W(Gelesen(L"Special Query_SQL")), L"[Serial] = 'A' OR [Serial] = 'none'");
  }
  // Start stores first; the stand-in splits a statement at its line feeds
  // and refuses it, so the dialog stays and is cancelled.
  {
    CDirectQueryDialog twoLines(base);
    CDialogRunner runner;
    runner.Then([&](HWND d) {
      Type(d, IDC_DQ_CONDITION, L"[Serial] = 'A'\r\nOR [Serial] = 'none'");
      Press(d, IDOK);
      uitest::PressButton(d, IDCANCEL);
    });
    FreshBoxes();
    EXPECT_EQ(twoLines.DoModal(), IDCANCEL);
    EXPECT_EQ(W(Gelesen(L"Special Query_SQL")), L"[Serial] = 'A'\x20AC" L"OR [Serial] = 'none'");
  }
  // The mode was last set to 1 in the loop above, and the cancelled two-line dialog did not touch
  // the buttons; a new dialog therefore opens with refining on and with the two lines restored as
  // the edit needs them.
  CDirectQueryDialog again(base);
  std::wstring shown;
  bool refine = false;
  CDialogRunner runner;
  runner.Then([&](HWND d) {
    shown = Text(d, IDC_DQ_CONDITION);
    refine = IsDlgButtonChecked(d, IDC_DQ_REFINE) == BST_CHECKED;
    uitest::PressButton(d, IDCANCEL);
  });
  again.DoModal();
  EXPECT_EQ(shown, L"[Serial] = 'A'\r\nOR [Serial] = 'none'");
  EXPECT_TRUE(refine);
}

TEST_F(DirektSqlite, SerialAndDefectListsFindTheirMeasurementsWithinTheBase) {
  Zeile(1, L"A1");
  Zeile(2, L"A2");
  Zeile(3, L"A3");
  Zeile(4, L"A1+A2 A3");
  Fehler(1, 12);
  Fehler(2, 7);
  Fehler(3, 12);
  Fehler(4, 99);
  CTemporaryTable base(settings, L"TirrSelec");
  // Measurement 3 is left out of the base, so A3 and its code 12 match a row that must not appear.
  // Measurement 4 carries the separators in its serial and can be found only if the list is not
  // split at plus signs and blanks.
  base.WriteData({1, 2, 4});
  struct Case {
    int mode;
    const wchar_t* text;
    bool wide;
    std::set<int> found;
    const wchar_t* picture;
  };
  // "A1+A2 A3" is read in two ways: split it finds 1 and 2, whole it finds 4. Code 99999999999 is
  // cut to 2147483647, which no error row has: the query runs, finds nothing and still closes with
  // OK.
  const Case cases[] = {
      {CDirectQuerySerErrDialog::kSerials, L"A1, A2;A3", true, {1, 2}, L"serial-query.png"},
      {CDirectQuerySerErrDialog::kSerials, L"A1+A2 A3", true, {1, 2}, nullptr},
      {CDirectQuerySerErrDialog::kSerials, L"A1+A2 A3", false, {4}, nullptr},
      {CDirectQuerySerErrDialog::kDefects, L"12, x, -3, 7b", true, {1, 2}, L"defect-query.png"},
      {CDirectQuerySerErrDialog::kDefects, L"99999999999", true, {}, nullptr},
  };
  for (const Case& c : cases) {
    CDirectQuerySerErrDialog dialog(c.mode, base);
    dialog.m_text = c.text;
    // listVisible starts with the value that would fail, so the check below cannot pass if the
    // runner's action never ran.
    bool checkVisible = false, listVisible = true;
    CDialogRunner runner;
    runner.Then([&](HWND d) {
      checkVisible = Visible(d, IDC_DQ_SEPARATORS);
      listVisible = GetDlgItem(d, IDC_DQ_COMBINATION) && Visible(d, IDC_DQ_COMBINATION);
      CheckDlgButton(d, IDC_DQ_SEPARATORS, c.wide ? BST_CHECKED : BST_UNCHECKED);
      if (c.picture)
        SavePicture(d, c.picture);
      uitest::PressButton(d, IDOK);
    });
    FreshBoxes();
    ASSERT_EQ(dialog.DoModal(), IDOK) << testsupport::Narrow(c.text);
    EXPECT_EQ(checkVisible, c.mode == CDirectQuerySerErrDialog::kSerials);
    EXPECT_FALSE(listVisible) << "the condition list stays hidden";
    EXPECT_EQ(Inhalt(dialog.ResultTable()), c.found) << testsupport::Narrow(c.text);
    EXPECT_TRUE(Boxes().empty());
    // OK writes the box's content back into m_text, unchanged; the page takes it from there for
    // the next list dialog.
    EXPECT_EQ(W(dialog.m_text), c.text);
  }
}

// The password is compared whole, case-sensitive and untrimmed; an empty
// expected password enables nothing.
TEST_F(DirektSqlite, TheDeleteButtonFollowsThePasswordExactly) {
  Zeile(5, L"S5", 4, L"2024-05-10T12:00:00");
  Zeile(6, L"S6", 5, L"2024-05-11T12:00:00");
  CTemporaryTable table(settings, L"TirrSelec");
  table.WriteData({5, 6});
  struct Step {
    const wchar_t* typed;
    bool enabled;
  };
  // Wrong case, a character too many and a leading blank each disable the button. The right
  // password stands in the middle and at the end, which shows that the button goes on and off with
  // each change and does not latch.
  const Step steps[] = {{L"", false},         {L"geheim", false}, {L"Geheim", true},
                        {L"Geheim1", false},  {L" Geheim", false}, {L"Geheim", true}};
  CMeasurementDeletionDialog dialog(table, L"Geheim");
  std::vector<bool> states;
  std::vector<std::wstring> headers;
  std::vector<std::wstring> benches;
  CDialogRunner runner;
  runner.Then([&](HWND d) {
    // The state before anything is typed; it is the additional false at the front of the expected
    // list.
    states.push_back(Enabled(d, IDOK));
    headers = Headers(d);
    benches = Column(d, 1);
    for (const Step& s : steps) {
      Type(d, IDC_PW_PASSWORD, s.typed);
      states.push_back(Enabled(d, IDOK));
    }
    SavePicture(d, L"measurement-deletion.png");
    uitest::PressButton(d, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  std::vector<bool> expected{false};
  for (const Step& s : steps)
    expected.push_back(s.enabled);
  EXPECT_EQ(states, expected);
  EXPECT_EQ(headers, (std::vector<std::wstring>{L"Time", L"TB", L"Type"}));
  EXPECT_EQ(benches, (std::vector<std::wstring>{L"Bench Four", L"Bench Five"}));

  CTemporaryTable empty(settings, L"TirrSelec");
  // The expected password is empty here, so the first text typed, also empty, would be equal to
  // it. The button must stay disabled all the same.
  CMeasurementDeletionDialog none(empty, L"");
  std::vector<bool> noneStates;
  CDialogRunner second;
  second.Then([&](HWND d) {
    headers = Headers(d);
    for (const wchar_t* typed : {L"", L"Geheim", L" "}) {
      Type(d, IDC_PW_PASSWORD, typed);
      noneStates.push_back(Enabled(d, IDOK));
    }
    EXPECT_EQ(ItemCount(d), 0);
    // Press reaches the dialog in spite of the disabled button, as the Enter key can. The dialog
    // has to refuse on its own account.
    Press(d, IDOK);
    EXPECT_TRUE(IsWindowVisible(d)) << "Enter does not pass a disabled Delete";
    uitest::PressButton(d, IDCANCEL);
  });
  EXPECT_EQ(none.DoModal(), IDCANCEL);
  EXPECT_EQ(noneStates, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(headers, (std::vector<std::wstring>{L"Time", L"TB", L"Type"}));
}

// The editor's choreography: the key column, existing keys reused, a new
// value written to every listed measurement, the empty-value question, the
// value edit's lock of Write, a key without values, two values of one key.
TEST_F(DirektSqlite, TheEditorShowsCreatesAndWritesKeysAndValues) {
  Zeile(5, L"S5", 4, L"2024-05-10T12:00:00");
  Zeile(6, L"S6", 4, L"2024-05-11T12:00:00");
  Zeile(7, L"S7", 4, L"2024-05-12T12:00:00");
  Schluessel(1, L"Colour");
  Schluessel(2, L"Empty");
  Wert(1, L"red");
  Wert(2, L"blue");
  Info(5, 1, 1);
  // Measurement 5 is both red and blue, 6 has no colour and 7 is blue. The rows are listed by
  // time, so they are 5, 6 and 7 from the top.
  Info(5, 1, 2);  // two values of one key for one measurement
  Info(7, 1, 2);
  CTemporaryTable table(settings, L"TirrSelec");
  table.WriteData({5, 6, 7});
  {
    CAddInfoEditorDialog dialog(table, L"Geheim");
    CDialogRunner runner;
    runner.Then([&](HWND d) {
      // The checks run in an inner function called at once. A fatal check leaves just that
      // function, and the button press behind it still closes the dialog; otherwise a failure
      // would leave the modal loop running with nobody to end it.
      [&] {
      EXPECT_FALSE(Enabled(d, IDC_AIE_WRITE));
      EXPECT_FALSE(Enabled(d, IDC_AIE_NEW_KEY));
      EXPECT_FALSE(Enabled(d, IDC_AIE_NEW_VALUE));
      EXPECT_EQ(ComboItems(d, IDC_AIE_KEY), (std::vector<std::wstring>{L"Colour", L"Empty"}));
      EXPECT_EQ(ColumnCount(d), 3);
      Choose(d, IDC_AIE_KEY, L"Colour");
      EXPECT_EQ(Headers(d), (std::vector<std::wstring>{L"Time", L"TB", L"Type", L"Colour"}));
      const std::vector<std::wstring> colours = Column(d, 3);
      ASSERT_EQ(colours.size(), 3u);
      // Which of its two values measurement 5 shows is not fixed here; the cell must merely not be
      // empty.
      EXPECT_FALSE(colours[0].empty());
      EXPECT_EQ(colours[1], L"");
      EXPECT_EQ(colours[2], L"blue") << "the later row is filled after a key with two values";
      Choose(d, IDC_AIE_KEY, L"Empty");
      EXPECT_TRUE(ComboItems(d, IDC_AIE_VALUE).empty());
      EXPECT_EQ(Column(d, 3), (std::vector<std::wstring>{L"", L"", L""}));
      // Choosing another key replaces the fourth column; a fifth is not added.
      EXPECT_EQ(Headers(d).size(), 4u);

      // An existing key's text selects it, without an INSERT.
      db::CStatementLog::Clear();
      TypeKey(d, L"Colour");
      EXPECT_TRUE(Enabled(d, IDC_AIE_NEW_KEY));
      Press(d, IDC_AIE_NEW_KEY);
      EXPECT_TRUE(Logged(L"INSERT").empty()) << testsupport::Narrow(Joined(Logged(L"INSERT")));
      EXPECT_EQ(ComboItems(d, IDC_AIE_KEY).size(), 2u);
      EXPECT_EQ(Text(d, IDC_AIE_KEY), L"Colour");
      EXPECT_FALSE(Enabled(d, IDC_AIE_NEW_KEY));

      Type(d, IDC_PW_PASSWORD, L"Geheim");
      // No value is chosen at this point, and the button is enabled nevertheless.
      EXPECT_TRUE(Enabled(d, IDC_AIE_WRITE)) << "the password alone rules the button";
      Type(d, IDC_PW_PASSWORD, L"geheim");
      EXPECT_FALSE(Enabled(d, IDC_AIE_WRITE));
      Type(d, IDC_PW_PASSWORD, L"Geheim");
      Choose(d, IDC_AIE_VALUE, L"red");
      EXPECT_TRUE(Enabled(d, IDC_AIE_WRITE));
      EXPECT_EQ(Text(d, IDC_AIE_VALUE_EDIT), L"red");
      TypeValue(d, L"green");
      EXPECT_FALSE(Enabled(d, IDC_AIE_WRITE)) << "a typed value is created first";
      EXPECT_TRUE(Enabled(d, IDC_AIE_NEW_VALUE));
      Press(d, IDC_AIE_NEW_VALUE);
      // The new value is now in the value box and selected, so nothing typed is left uncreated and
      // Write is free again; the button that creates values goes back to disabled.
      EXPECT_TRUE(Enabled(d, IDC_AIE_WRITE));
      EXPECT_FALSE(Enabled(d, IDC_AIE_NEW_VALUE));
      EXPECT_EQ(Text(d, IDC_AIE_VALUE), L"green");
      Press(d, IDC_AIE_WRITE);
      // Write covers the whole list: the two values of 5, the missing one of 6 and the blue of 7
      // have all become green.
      EXPECT_EQ(Column(d, 3), (std::vector<std::wstring>{L"green", L"green", L"green"}));

      // Blanks only: the question, and No writes nothing.
      TypeValue(d, L"   ");
      Press(d, IDC_AIE_NEW_VALUE);
      // From here on the boxes are answered with No, and the record is new, so the question is the
      // one box counted.
      FreshBoxes(IDNO);
      db::CStatementLog::Clear();
      Press(d, IDC_AIE_WRITE);
      const auto asked = Boxes();
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(W(asked[0].text), L"Do you really want to insert\nan empty value for 'Colour'?");
      EXPECT_EQ(asked[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
      EXPECT_TRUE(Logged(L"AdditionalInfo").empty() || Logged(L"DELETE").empty()) << "nothing written";
      EXPECT_EQ(Column(d, 3), (std::vector<std::wstring>{L"green", L"green", L"green"}));
      SavePicture(d, L"addinfo-editor.png");
      }();
      uitest::PressButton(d, IDOK);
    });
    FreshBoxes();
    dialog.DoModal();
    EXPECT_TRUE(runner.AllAnswered());
  }
  // Three rows for three measurements. The old rows, two for 5 and one for 7, are gone: had they
  // stayed beside the new ones there would be six.
  EXPECT_EQ(Count(L"SELECT COUNT(*) AS v FROM AdditionalInfo WHERE KeyId = 1"), 3);
  EXPECT_EQ(Count(L"SELECT COUNT(*) AS v FROM AdditionalValues WHERE Name = 'green'"), 1);
  EXPECT_EQ(Count(L"SELECT COUNT(*) AS v FROM AdditionalValues WHERE Name = '   '"), 1) << "created at once, kept";
  EXPECT_EQ(W(Gelesen(CAddInfoEditorDialog::kKeySetting)), L"Colour");

  // The second opening preselects the key and shows its column.
  CAddInfoEditorDialog again(table, L"Geheim");
  std::vector<std::wstring> headers, cells, values;
  CDialogRunner runner;
  runner.Then([&](HWND d) {
    headers = Headers(d);
    cells = Column(d, 3);
    values = ComboItems(d, IDC_AIE_VALUE);
    uitest::PressButton(d, IDOK);
  });
  again.DoModal();
  EXPECT_EQ(headers, (std::vector<std::wstring>{L"Time", L"TB", L"Type", L"Colour"}));
  EXPECT_EQ(cells, (std::vector<std::wstring>{L"green", L"green", L"green"}));
  // The box offers the values in use with the key. Red, blue and the blanks still exist as values,
  // but no measurement carries them under Colour any more.
  EXPECT_EQ(values, (std::vector<std::wstring>{L"green"}));
}

// ---------------------------------------------------------------------------
// The page's actions on SQLite.

class DirektSeite : public orvaneltest::SqliteSeiteFixture {
protected:
  void SetUp() override {
    SqliteSeiteFixture::SetUp();
    // The password is preset with its quotation marks, the way texts are written in the sea; what
    // the tests type is the bare Geheim.
    seas.Preset(Application(), L"AddInfoEditPassword", L"\"Geheim\"");
    Skript({L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')", L"INSERT INTO BenchId (ID, Name) VALUES (4, 'B4')",
            L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')", L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'P')",
            L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')", L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'K')",
            L"CREATE TABLE MarathonId (Id INT PRIMARY KEY NOT NULL, Name NVARCHAR(100))",
            L"CREATE TABLE MarathonModeCounter (MarathonId INT NOT NULL, FkIdent INT NOT NULL, ModeId INT NOT NULL)"});
    // Each measurement's number runs through its row: 5 has serial S5, defect code 5 and the time
    // 15 May, and one marathon row. The day is built by appending the number to a digit, so the
    // numbers must have one digit.
    for (int ident : {5, 6, 7}) {
      const std::wstring id = std::to_wstring(ident);
      Skript({L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
              L"Ordinal, Property, Time) VALUES (" + id + L", 'S" + id + L"', 1, 1, 4, 1, 1, 1, 1, " + id +
                  L", 0, '2024-05-1" + id + L"T12:00:00')",
              L"INSERT INTO ErrorData (FkIdent, Nr, FkInternCode) VALUES (" + id + L", 1, " + id + L")",
              L"INSERT INTO MarathonModeCounter (MarathonId, FkIdent, ModeId) VALUES (1, " + id + L", 1)"});
    }
  }
  // Counts through a connection of its own and not through the page, so it sees what has reached
  // the database file. A query that fails or has no row gives -1, which no count can be.
  int Zahl(const std::wstring& sql) {
    db::CDataSource source;
    EXPECT_EQ(S_OK, produktion.OpenRaw(source));
    db::CSession session;
    EXPECT_EQ(S_OK, session.Open(source));
    db::CCommand<db::CDynamicStringAccessor> command;
    if (FAILED(command.Open(session, sql.c_str())) || command.MoveFirst() != S_OK)
      return -1;
    return _wtoi(command.GetString(1));
  }
  // The steps have to come in this order: the connection is filled in, its provider allowed, the
  // settings taken over, and then the query dialog opened on them. The tests need that dialog
  // open, since list results go into it and the query is run again from it.
  CGtrArLuSQL& Seite() {
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    active->Set(L"SQL01", produktion.Path().c_str(), L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    EXPECT_TRUE(page.VerbindungInOrdnung());
    EXPECT_EQ(page.AbfrageDialogZeigen(), 1);
    return page;
  }
  // Puts a measurement into the collection by hand, with the given number as its origin, so that a
  // test can see whether an action leaves it there or removes it.
  CMessungReferenz* Geladen(int pkIdent) {
    CMessungReferenz* m = root->Messungen().NeueMessung();
    m->HerkunftSetzen(pkIdent, 0, -1, 0);
    return m;
  }
  // Sorted, so that the comparisons do not depend on the order of the collection.
  std::vector<int> Idents() const {
    std::vector<int> idents;
    for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
      idents.push_back(root->Messungen().Messung(i)->PkIdent());
    std::sort(idents.begin(), idents.end());
    return idents;
  }
  static void Passwort(HWND d) {
    Type(d, IDC_PW_PASSWORD, L"Geheim");
    uitest::PressButton(d, IDOK);
  }
  // Index of the first logged statement that begins so, from a position on.
  static std::size_t Stelle(const std::vector<std::wstring>& texts, const std::wstring& begin, std::size_t from = 0) {
    for (std::size_t i = from; i < texts.size(); ++i)
      if (texts[i].rfind(begin, 0) == 0)
        return i;
    return texts.size();
  }

  // Made with the fixture, before SetUp runs, so boxes shown while the page is being set up are
  // suppressed too.
  orvaneltest::SuppressedBoxes boxes{IDOK};
};

TEST_F(DirektSeite, TheFiveEntriesAndTheDeleteButtonAreEnabled) {
  CGtrArLuSQL& page = Seite();
  CTirrelQueryDialog* dialog = page.AbfrageDialog();
  ASSERT_NE(dialog, nullptr);
  const CPopupConfig menu = dialog->BuildWizardMenu();
  ASSERT_EQ(menu.size(), 9u);
  const wchar_t* captions[] = {L"Query serial numbers...", L"Query by defect codes...", L"Direct Database Query...",
                               L"Edit additional Infos...", L"Load with name extension..."};
  // The five entries stand at positions 3 to 7 of the nine. An entry without a callback would be
  // shown but do nothing, so the callback is checked beside the caption.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(W(menu[3 + i].Text()), captions[i]);
    EXPECT_TRUE(static_cast<bool>(menu[3 + i].Callback())) << i;
  }
  const HWND remove = ::GetDlgItem(dialog->GetSafeHwnd(), IDC_TIRR_CONF2);
  ASSERT_NE(remove, nullptr);
  EXPECT_TRUE(::IsWindowVisible(remove));
  EXPECT_TRUE(::IsWindowEnabled(remove));
  EXPECT_EQ(uitest::WindowText(remove), L"Delete...");
}

// Deletion of T = {5, 6}: the marathon rows and the measurements, 5 before
// 6, then the query's re-run; the collection keeps what it had.
TEST_F(DirektSeite, DeletionRemovesTheMeasurementsInOrderThenRunsTheQueryAgain) {
  CGtrArLuSQL& page = Seite();
  // Measurement 5 is both loaded and about to be deleted: the last check shows that the collection
  // is left alone.
  Geladen(5);
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  table.WriteData({5, 6});
  {
    // Cancel comes first, on the same table. Had it deleted anything, the counts at the end of the
    // second run would not prove much.
    CDialogRunner cancel;
    cancel.Cancel();
    db::CStatementLog::Clear();
    page.MessungenLoeschen(table);
    EXPECT_TRUE(cancel.AllAnswered());
    EXPECT_TRUE(Logged(L"DELETE").empty()) << "Cancel deletes nothing";
    EXPECT_TRUE(Logged(L"INSERT INTO TTB").empty()) << "and runs no query";
  }
  CDialogRunner runner;
  runner.Then(Passwort);
  db::CStatementLog::Clear();
  AfxSetMessageBoxSuppressed(true);
  page.MessungenLoeschen(table);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  const std::size_t marathon5 = Stelle(texts, L"DELETE FROM dbo.MarathonModeCounter WHERE FkIdent = 5");
  const std::size_t marathon6 = Stelle(texts, L"DELETE FROM dbo.MarathonModeCounter WHERE FkIdent = 6");
  const std::size_t first5 = Stelle(texts, L"DELETE FROM ProtocolData WHERE [FkIdent] = 5");
  const std::size_t main5 = Stelle(texts, L"DELETE FROM MainData WHERE [PkIdent] = 5");
  const std::size_t first6 = Stelle(texts, L"DELETE FROM ProtocolData WHERE [FkIdent] = 6");
  const std::size_t main6 = Stelle(texts, L"DELETE FROM MainData WHERE [PkIdent] = 6");
  // Searched from the last deletion on, so an earlier run of the query cannot be taken for the one
  // after it.
  const std::size_t rerun = Stelle(texts, L"INSERT INTO TTB", main6);
  // A chain in which each index is compared with the next: a missing statement has the index
  // behind the list and fails against its successor. All marathon rows go first, then each
  // measurement whole, from its ProtocolData to its MainData row.
  EXPECT_LT(marathon5, marathon6);
  EXPECT_LT(marathon6, first5);
  EXPECT_LT(first5, main5);
  EXPECT_LT(main5, first6);
  EXPECT_LT(first6, main6);
  EXPECT_LT(rerun, texts.size()) << testsupport::Narrow(Joined(texts));
  EXPECT_EQ(Zahl(L"SELECT COUNT(*) FROM MainData"), 1);
  EXPECT_EQ(Zahl(L"SELECT COUNT(*) FROM ErrorData"), 1);
  EXPECT_EQ(Zahl(L"SELECT COUNT(*) FROM MarathonModeCounter"), 1);
  EXPECT_EQ(Idents(), std::vector<int>{5}) << "loaded measurements stay loaded";
}

// A cancel in the progress: the message, nothing more deleted, and the
// query still runs again.
TEST_F(DirektSeite, ACancelInTheProgressShowsItsMessageAndTheQueryStillRunsAgain) {
  CGtrArLuSQL& page = Seite();
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  table.WriteData({5, 6});
  // The progress window lives in a thread of its own. A watcher holds the
  // database's write lock, so that the first delete waits; it presses the
  // progress's Cancel once it is shown, then lets the delete go on.
  std::atomic<int> phase{0};  // 1 locked, -1 failed to lock
  // Written by the watcher and read by the test's thread, hence atomic like the phase.
  std::atomic<bool> clicked{false};
  std::thread watcher([&] {
    // COM is set up for each thread separately. The inner block ends before CoUninitialize, so the
    // source, the session and the commands are released while COM is still there.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
      db::CDataSource source;
      db::CSession session;
      db::CCommand<db::CNoAccessor> begin;
      if (produktion.OpenRaw(source) == S_OK && session.Open(source) == S_OK &&
          SUCCEEDED(begin.Open(session, L"BEGIN EXCLUSIVE")))
        phase = 1;
      else
        phase = -1;
      // Gives up after four seconds. Without that limit, a progress window that never appears
      // would leave the lock in place, and the page's first delete would wait on it.
      const ULONGLONG start = GetTickCount64();
      while (phase == 1 && !clicked && GetTickCount64() - start < 4000) {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
              // Other programs' windows are passed over, as are hidden ones: the progress window
              // exists before it can be seen.
              DWORD owner = 0;
              GetWindowThreadProcessId(window, &owner);
              if (owner != GetCurrentProcessId() || !IsWindowVisible(window))
                return TRUE;
              // The window is recognised by having both of these controls, not by its caption.
              HWND cancel = GetDlgItem(window, 1059);
              if (!cancel || !GetDlgItem(window, 1066))
                return TRUE;
              // The window belongs to another thread, and SendMessage waits until that thread has
              // handled the click. The cancel has thus been taken before clicked is set and the
              // lock released.
              SendMessageW(window, WM_COMMAND, MAKEWPARAM(1059, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
              *reinterpret_cast<std::atomic<bool>*>(data) = true;
              return FALSE;
            },
            reinterpret_cast<LPARAM>(&clicked));
        Sleep(2);
      }
      // Only now can the waiting delete go on, and it meets a progress that is already cancelled.
      // A rollback before the click would let the deletion run through.
      if (phase == 1) {
        db::CCommand<db::CNoAccessor> rollback;
        rollback.Open(session, L"ROLLBACK");
      }
    }
    CoUninitialize();
  });
  // The page must not begin before the lock is held, or the first delete would not have to wait
  // for the click.
  while (phase == 0)
    Sleep(1);
  ASSERT_EQ(phase, 1) << "the watcher could not lock the database";
  CDialogRunner runner;
  runner.Then([&](HWND d) {
    Type(d, IDC_PW_PASSWORD, L"Geheim");
    uitest::PressButton(d, IDOK);
  });
  db::CStatementLog::Clear();
  AfxSetMessageBoxSuppressed(true);
  page.MessungenLoeschen(table);
  // Joined before the result is looked at, so the lock is released and clicked has its final
  // value.
  watcher.join();
  ASSERT_TRUE(clicked);
  const auto shown = AfxGetMessageBoxRecord();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(W(shown[0].text), kLoeschenFehler);
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  EXPECT_LT(Stelle(texts, L"INSERT INTO TTB"), texts.size()) << "the query runs again";
  EXPECT_EQ(Zahl(L"SELECT COUNT(*) FROM MainData"), 3) << "cancelled before the measurements";
}

// The serial dialog's OK: its text becomes the page's, the defect dialog
// opens with it, and its result reaches the query dialog, whose controls
// lock.
TEST_F(DirektSeite, ListQueriesShareTheirTextAndHandTheirResultToTheQueryDialog) {
  CGtrArLuSQL& page = Seite();
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  table.WriteData({5, 6, 7});
  CDialogRunner runner;
  runner.Then([](HWND d) {
    // The query finds measurements 5 and 7. The text itself is kept by the page and is what the
    // defect dialog shows next, although serial numbers are no defect codes.
    Type(d, IDC_DQ_LIST, L"S5; S7");
    uitest::PressButton(d, IDOK);
  });
  page.SeriennummernAbfrage(table);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(W(page.DirektabfrageText()), L"S5; S7");
  CTirrelQueryDialog* query = page.AbfrageDialog();
  CTemporaryTable shown(page.Verbindungsdaten(), L"Check");
  // Copies the query dialog's list into a table, the same way for both results. The second call
  // has to replace the first content: it gives 6 alone, not 5, 6 and 7.
  query->FillTableFromList(shown, false);
  EXPECT_EQ(Inhalt(shown), (std::set<int>{5, 7}));

  std::wstring preset;
  CDialogRunner defects;
  defects.Then([&](HWND d) {
    preset = Text(d, IDC_DQ_LIST);
    // Measurement 6 was not in the first result. It is found because the page searches within the
    // table handed over and not within the previous result.
    Type(d, IDC_DQ_LIST, L"6");
    uitest::PressButton(d, IDOK);
  });
  page.FehlercodeAbfrage(table);
  EXPECT_EQ(preset, L"S5; S7");
  EXPECT_EQ(W(page.DirektabfrageText()), L"6");
  query->FillTableFromList(shown, false);
  EXPECT_EQ(Inhalt(shown), (std::set<int>{6}));

  CDialogRunner cancel;
  cancel.Cancel();
  page.SeriennummernAbfrage(table);
  EXPECT_EQ(W(page.DirektabfrageText()), L"6") << "Cancel keeps the text";
}

TEST_F(DirektSeite, EditingAdditionalInformationRemovesTheMeasurementsAndRunsTheQueryAgain) {
  CGtrArLuSQL& page = Seite();
  Geladen(5);
  Geladen(6);
  std::vector<int> codes;
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  table.WriteData({5});
  CDialogRunner runner;
  // OK without an edit is enough: the listed measurement 5 leaves the collection, 6, which is not
  // in the table, stays, and the callback comes once, with code 2.
  runner.Then([](HWND d) { uitest::PressButton(d, IDOK); });
  db::CStatementLog::Clear();
  page.ZusatzinfosEditieren(table);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(Idents(), std::vector<int>{6});
  EXPECT_EQ(codes, std::vector<int>{2});
  EXPECT_FALSE(Logged(L"INSERT INTO TTB").empty()) << "the query runs again";
}

// ---------------------------------------------------------------------------
// Tier 2: what SQLite cannot show, on PostgreSQL.

class DirektPostgres : public DirektDialogFixture {};

TEST_F(DirektPostgres, ATooLongValueAndAnEmptyListAreRefusedByTheServer) {
  testsupport::PostgresDb database;
  // Without a PostgreSQL cluster the test counts as skipped, not as failed. The check comes before
  // the settings are filled, as there is no database to name otherwise.
  if (!database.Create(L"lumetra_proddb"))
    GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the orvanel_postgres entry through CTest";
  settings.ConnectionString(ConnectionString(testsupport::PostgresDb::kProgId, database.Name()));
  // Narrowed to 10 characters, one less than the 11 of the value typed below, so the server itself
  // refuses the text.
  Run(L"ALTER TABLE AdditionalValues ALTER COLUMN Name TYPE VARCHAR(10)");
  Run(L"INSERT INTO AdditionalKeys (ID, Name) VALUES (1, 'K')");
  CTemporaryTable table(settings, L"TirrSelec");
  {
    CAddInfoEditorDialog dialog(table, L"Geheim");
    std::vector<std::wstring> values;
    CDialogRunner runner;
    runner.Then([&](HWND d) {
      Choose(d, IDC_AIE_KEY, L"K");
      TypeValue(d, L"01234567890");
      Press(d, IDC_AIE_NEW_VALUE);
      values = ComboItems(d, IDC_AIE_VALUE);
      uitest::PressButton(d, IDOK);
    });
    FreshBoxes();
    dialog.DoModal();
    const auto shown = Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(W(shown[0].text), kZuLang);
    EXPECT_TRUE(values.empty());
    CDatabaseAccessor accessor(settings);
    CDatabaseColumnLong count(L"v");
    // Asked of the database and not of the dialog: the refused value has left no row behind.
    accessor.GetDatabaseReader(L"SELECT COUNT(*) AS v FROM AdditionalValues", {&count});
    EXPECT_EQ(count.m_value, 0) << "nothing created";
  }
  CDirectQuerySerErrDialog dialog(CDirectQuerySerErrDialog::kSerials, table);
  dialog.m_text = L",;\r\n";
  CDialogRunner runner;
  runner.Then([](HWND d) { uitest::PressButton(d, IDOK); });
  FreshBoxes();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const auto shown = Boxes();
  ASSERT_EQ(shown.size(), 1u);
  // The wording is the server's own, so the test asks just for some text and for the error icon.
  EXPECT_FALSE(shown[0].text.IsEmpty());
  EXPECT_EQ(shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(Inhalt(dialog.ResultTable()).size(), 0u);
}

}  // namespace direktabfragentest
