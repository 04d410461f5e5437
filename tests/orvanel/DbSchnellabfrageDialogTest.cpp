// The quick query of the newest measurements as a real modal window: on the
// result database (SQLite standing in for SQL Server, the recording
// connection for the statements and their failures) and through the
// measurement data server's fake client transport.
#include <gtest/gtest.h>

#include <ambrosk/ambrosk.h>
#include <dovrane/DateTimeFormat.h>
#include <orvanel/db/DbSchnellabfrageDialog.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "support/AmbroskTestSupport.h"
#include "support/DibCanvas.h"
#include "support/QevraFake.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace schnellabfragetest {

using orvaneltest::SuppressedBoxes;
using testsupport::FakeQevraInstalled;
using testsupport::FakeQevraMeasurement;
using testsupport::FakeQevraStore;
using testsupport::LocalTime;

// The buttons' ids run on from this one: button i has id kKnopfI + i, so index 4 is 1637. Knopf,
// GedrueckterKnopf and the tooltip check all count on that.
constexpr int kKnopfI = 1633;
constexpr int kTyp = 1071;
constexpr int kPruefstand = 1072;
constexpr int kSeriennummer = 1082;
constexpr int kInfo1 = 1004;
constexpr int kInfo2 = 1005;

// Two em dashes, the separator between the time and the serial number in the first info line.
const std::wstring kDash2 = L"\x2014\x2014";

std::wstring W(const CString& text) { return text.GetString(); }
std::wstring Text(HWND dialog, int id) { return uitest::WindowText(GetDlgItem(dialog, id)); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// A button pressed and its handler run before the call returns.
void Druecken(HWND dialog, int id) {
  // Sent to the dialog itself, not to the button, and sent rather than posted. The handler has
  // finished when this returns, so a test can read at once what it wrote into a dialog that stayed
  // open.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The entries in the order the list shows them, so a comparison checks the sorting too.
// CB_GETLBTEXT takes no buffer length, so an entry must fit the 256 characters here with its
// terminator.
std::vector<std::wstring> Eintraege(HWND dialog, int id) {
  HWND liste = GetDlgItem(dialog, id);
  std::vector<std::wstring> texte;
  const int n = static_cast<int>(SendMessageW(liste, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    wchar_t text[256] = {};
    SendMessageW(liste, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    texte.push_back(text);
  }
  return texte;
}
// The number stored with each entry, in list order. The cast back to int keeps the negative codes
// of the special entries.
std::vector<int> Daten(HWND dialog, int id) {
  HWND liste = GetDlgItem(dialog, id);
  std::vector<int> daten;
  const int n = static_cast<int>(SendMessageW(liste, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    daten.push_back(static_cast<int>(SendMessageW(liste, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  return daten;
}
std::wstring Gewaehlt(HWND dialog, int id) {
  HWND liste = GetDlgItem(dialog, id);
  const LRESULT i = SendMessageW(liste, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers -1 when nothing is selected. The marker text then makes a comparison fail
  // readably instead of asking for the text of entry -1.
  if (i < 0)
    return L"<none>";
  wchar_t text[256] = {};
  SendMessageW(liste, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
  return text;
}
// Chooses by the whole text, not by a prefix; the start index -1 searches from the first entry.
// CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so the choice takes effect when the dialog reads
// its lists. The assertion leaves this helper alone: the calling step still goes on.
void Waehlen(HWND dialog, int id, const std::wstring& text) {
  HWND liste = GetDlgItem(dialog, id);
  const LRESULT i =
      SendMessageW(liste, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  ASSERT_GE(i, 0) << testsupport::Narrow(text);
  SendMessageW(liste, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}
// The N button of that index clicked (the group's other buttons let go).
void Knopf(HWND dialog, int index) { SendMessageW(GetDlgItem(dialog, kKnopfI + index), BM_CLICK, 0, 0); }
// The index of the first checked button, or -1 when none is checked.
int GedrueckterKnopf(HWND dialog) {
  for (int i = 0; i < CDbSchnellabfrageDialog::kNButtons; ++i)
    if (IsDlgButtonChecked(dialog, kKnopfI + i) == BST_CHECKED)
      return i;
  return -1;
}

std::vector<AFX_MESSAGEBOX_RECORD> Boxes() { return AfxGetMessageBoxRecord(); }

// The statements that filled the quick query's ident table.
std::vector<std::wstring> Sammlungen() {
  // In the order of sending, since the statement log was last cleared. In the tests that count
  // them, entry 0 comes from the display made on opening and entry 1 from the query made on OK.
  std::vector<std::wstring> found;
  for (const std::wstring& text : db::CStatementLog::Texts())
    if (text.rfind(L"INSERT INTO FastQuerySelection", 0) == 0)
      found.push_back(text);
  return found;
}

// Each step runs inside the modal loop of one opening, in order.
INT_PTR Oeffnen(CDbSchnellabfrageDialog& dialog, const std::function<void(HWND)>& action) {
  // The watcher has to exist before DoModal, which does not return until the dialog closes. The
  // action must therefore end with a button that closes the window. Checking Fired afterwards
  // catches an action that never ran, whose expectations would otherwise be skipped silently.
  uitest::WhenShown watcher(uitest::kDialogClass, action, 20000);
  const INT_PTR result = dialog.DoModal();
  EXPECT_TRUE(watcher.Fired());
  return result;
}

// Takes the whole window with its frame, so it has to run inside the action while the window still
// exists.
void SavePicture(HWND dialog, const wchar_t* name) {
  RECT rect{};
  GetWindowRect(dialog, &rect);
  DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
  PrintWindowWithChildren(dialog, canvas.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
}

// Indexes outside the five buttons, here 5 and -1, fall back to N = 1. A new dialog starts on the
// server source with the type as latest (-2), the bench on all (-1), the first button and no known
// ident (-1).
TEST(DbSchnellabfrage, NOfEachButton) {
  const std::pair<int, unsigned> cases[] = {{0, 1}, {1, 5}, {2, 20}, {3, 50}, {4, 100}, {5, 1}, {-1, 1}};
  for (const auto& [index, n] : cases)
    EXPECT_EQ(CDbSchnellabfrageDialog::NFuerKnopf(index), n) << index;
  const CDbSchnellabfrageDialog dialog;
  EXPECT_TRUE(dialog.ServerQuelle());
  EXPECT_EQ(dialog.TypAuswahl(), -2);
  EXPECT_EQ(dialog.PruefstandAuswahl(), -1);
  EXPECT_EQ(dialog.KnopfIndex(), 0);
  EXPECT_EQ(dialog.LetzteIdent(), -1);
}

// ---------------------------------------------------------------------------
// The result database on SQLite: the fixture's twelve measurements of type 1
// on bench 1, and beside them a newer one of type 2 (base type 2) on bench
// 2, five older ones on bench 2, and a newest one of another test kind,
// which the quick query never finds.

class DbSchnellabfrageSql : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    // The log outlives a single test, so it is emptied here for Sammlungen to count this test's
    // statements alone.
    db::CStatementLog::Clear();
    testsupport::RouteSqlServerProviders(testsupport::kSqliteProgId, L"", L"");
    // Row 113 is a day newer than 112 but of another test kind. A query that forgot the test kind
    // would show 113, and the tests would notice.
    Run({L"INSERT INTO TypeID VALUES (0, 'none');", L"INSERT INTO TypeID VALUES (2, 'Gearbox B');",
         L"INSERT INTO BaseTypeID VALUES (1, 'Base A');", L"INSERT INTO BaseTypeID VALUES (2, 'Base B');",
         L"INSERT INTO BenchID VALUES (2, 'Bench 2');",
         L"INSERT INTO MainData VALUES (112, 'SN0112', '2024-05-13T09:00:00', 1, 2, 2, 2, 1, 1, 1, 0, 1);",
         L"INSERT INTO MainData VALUES (113, 'SN0113', '2024-05-14T09:00:00', 1, 1, 1, 1, 1, 1, 2, 0, 1);"});
    // Idents 120 to 124 with serials SB0 to SB4, dated 1 to 5 April. They are higher than 112 but
    // older, so a query that took the highest ident for the newest measurement would answer 124
    // instead of 112.
    for (int i = 0; i < 5; ++i)
      Run({L"INSERT INTO MainData VALUES (" + std::to_wstring(120 + i) + L", 'SB" + std::to_wstring(i) +
           L"', '2024-04-0" + std::to_wstring(i + 1) + L"T07:00:00', 1, 1, 1, 2, 1, 1, 1, 0, 1);"});
    m_info.Set(L"SRV", m_db.Path().c_str(), L"sa", L"pw", 0, false);
    m_info.SetAllowedProviders(4);
  }

  // Works through a connection of its own, so a test can change the rows between two openings of a
  // dialog. It needs the raw database open and the script run in full; a failure is fatal for this
  // function but not for its caller.
  void Run(const std::vector<std::wstring>& statements) {
    db::CDataSource raw;
    db::CSession session;
    ASSERT_EQ(S_OK, m_db.OpenRaw(raw));
    ASSERT_EQ(S_OK, session.Open(raw));
    ASSERT_TRUE(testsupport::RunScript(session, statements));
  }
  // The names of the database's tables that begin so.
  std::set<std::wstring> Tabellen(const std::wstring& prefix) {
    // Asks the database itself over a separate connection, so the tests see whether a table really
    // exists and not what the dialog believes about it.
    db::CDataSource raw;
    db::CSession session;
    std::set<std::wstring> names;
    EXPECT_EQ(S_OK, m_db.OpenRaw(raw));
    EXPECT_EQ(S_OK, session.Open(raw));
    db::CCommand<db::CDynamicStringAccessor> listing;
    EXPECT_EQ(S_OK, listing.Open(session, L"SELECT name FROM sqlite_master WHERE type = 'table'"));
    // Ends at the first result other than S_OK, which covers both the end of the rows and an
    // error.
    for (HRESULT hr = listing.MoveFirst(); hr == S_OK; hr = listing.MoveNext()) {
      const std::wstring name = listing.GetString(1);
      if (name.rfind(prefix, 0) == 0)
        names.insert(name);
    }
    return names;
  }
  // What the ident table holds now.
  std::set<int> Idents(CDbSchnellabfrageDialog& dialog) {
    // Reads the table again through the dialog's own connection. It is therefore called after
    // IDOK, which leaves that connection open, and before CloseConnection; a cancelled dialog has
    // none left.
    EXPECT_TRUE(dialog.IdentTabelle().ReadData());
    return dialog.IdentTabelle().DieIdents();
  }
  // For ident 112 this gives "[112] ", the time, the two dashes and "SN0112". The time goes
  // through the user's default format, so the expectation holds under any regional setting.
  static std::wstring Zeile1(int ident, CTime time, const wchar_t* serial) {
    return L"[" + std::to_wstring(ident) + L"] " +
           W(DateTimeFormat_Imp::UserDefaultFormat(time, DateTimeFormat_Imp::dtf_DateTime)) + L" " + kDash2 + L" " +
           serial;
  }
  // The statement the result database's query sends for these filters.
  static std::wstring Erwartet(const CDbSchnellabfrageDialog& dialog, unsigned n, int type, int baseType, int bench) {
    // The same builder makes the expected statement, so the tests pin the four values and the
    // table name, not the wording of the SQL. A filter set to all is passed as -1. The table name
    // is read from the dialog at the time of the call.
    CResultDbQueryInfo query;
    query.SetToLastNOfType(n, type, baseType, bench);
    return query.BuildSqlExpression(dialog.IdentTabellenName());
  }

  // The stopped clock makes the ident table's name predictable: 10:15:00 on 15 May 2024 gives the
  // suffix 20240515101500.
  testsupport::ScopedAmbroskClock m_clock{LocalTime(2024, 5, 15, 10, 15, 0)};
  testsupport::SqliteDb m_db{L"result-sqlite.sql"};
  CResultDbConnectionInfo m_info;
  SuppressedBoxes m_boxes;
};

TEST_F(DbSchnellabfrageSql, OpeningShowsTheNewestAndTheLatestAloneNeedsNoSecondQuery) {
  CDbSchnellabfrageDialog dialog;
  dialog.SetResultDbConnection(m_info);
  EXPECT_FALSE(dialog.ServerQuelle());
  EXPECT_TRUE(dialog.VerbindungOffen());
  EXPECT_TRUE(dialog.TabellenGeladen());
  // The table is made when the connection is set, before the window opens.
  EXPECT_EQ(Tabellen(L"FastQuerySelection_"), std::set<std::wstring>{L"FastQuerySelection_20240515101500"});
  const INT_PTR result = Oeffnen(dialog, [&](HWND window) {
    // Sorted lists, special entries first; type id 0 is no type.
    EXPECT_EQ(Eintraege(window, kTyp),
              (std::vector<std::wstring>{L"(all)", L"(as latest msmt.)", L"Gearbox A", L"Gearbox B"}));
    // The special entries carry -1 for all and -2 for as latest, the same codes TypAuswahl and
    // PruefstandAuswahl return. The other entries carry their database ids.
    EXPECT_EQ(Daten(window, kTyp), (std::vector<int>{-1, -2, 1, 2}));
    EXPECT_EQ(Eintraege(window, kPruefstand),
              (std::vector<std::wstring>{L"(all)", L"(as latest msmt.)", L"Bench 1", L"Bench 2"}));
    EXPECT_EQ(Gewaehlt(window, kTyp), L"(as latest msmt.)");
    EXPECT_EQ(Gewaehlt(window, kPruefstand), L"(all)");
    EXPECT_EQ(GedrueckterKnopf(window), 0);
    // 112 and not 113: the display query keeps to the quick query's test kind as well.
    EXPECT_EQ(Text(window, kInfo1), Zeile1(112, CTime(2024, 5, 13, 9, 0, 0), L"SN0112"));
    EXPECT_EQ(Text(window, kInfo2), L"Gearbox B  @  Bench 2");
    EXPECT_TRUE(Enabled(window, IDOK));
    // The tooltips name the same N that NFuerKnopf gives for each index.
    const std::wstring tips[] = {L"1", L"5", L"20", L"50", L"100"};
    for (int i = 0; i < 5; ++i) {
      CString tip;
      dialog.Tooltips().GetText(tip, CWnd::FromHandle(GetDlgItem(window, kKnopfI + i)));
      EXPECT_EQ(W(tip), tips[i]);
    }
    SavePicture(window, L"quick-query.png");
    uitest::PressButton(window, IDOK);
  });
  // N is 1, the type is as latest, the bench is all and there is no serial-number text, so the
  // measurement already on display is the answer. The ident table that the display filled is kept
  // as the result.
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.Gefunden(), 1u);
  EXPECT_EQ(Sammlungen().size(), 1u);  // the display's, none of its own
  // The display remembers type, base type and bench of row 112, all 2 here. The as latest entries
  // are resolved from these values.
  EXPECT_EQ(dialog.LetzterTyp(), 2);
  EXPECT_EQ(dialog.LetzterBasistyp(), 2);
  EXPECT_EQ(dialog.LetzterPruefstand(), 2);
  // Read before CloseConnection, which drops the table.
  EXPECT_EQ(Idents(dialog), std::set<int>{112});

  // The page takes the result over, then the dialog lets go of its table.
  dialog.CloseConnection();
  EXPECT_FALSE(dialog.VerbindungOffen());
  EXPECT_FALSE(dialog.TabellenGeladen());
  EXPECT_TRUE(Tabellen(L"FastQuerySelection_").empty());
}

TEST_F(DbSchnellabfrageSql, AsLatestBenchTakesTheNewestMeasurementsBench) {
  CDbSchnellabfrageDialog dialog;
  dialog.SetResultDbConnection(m_info);
  // Sammlungen counts from here, so index 0 is the display's statement and index 1 the one sent on
  // OK.
  db::CStatementLog::Clear();
  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      Knopf(window, 2);
                      Waehlen(window, kTyp, L"(all)");
                      Waehlen(window, kPruefstand, L"(as latest msmt.)");
                      uitest::PressButton(window, IDOK);
                    }),
            IDOK);
  // Button index 2 stands for 20.
  EXPECT_EQ(dialog.N(), 20u);
  EXPECT_EQ(dialog.TypAuswahl(), -1);
  EXPECT_EQ(dialog.PruefstandAuswahl(), -2);
  const std::vector<std::wstring> sent = Sammlungen();
  ASSERT_EQ(sent.size(), 2u);  // the display's and the query's
  // The code -2 never reaches the query: it was replaced by 2, the bench of the newest measurement
  // 112.
  EXPECT_EQ(sent[1], Erwartet(dialog, 20, -1, -1, 2));
  // Bench 2 holds 112 and the five older rows, so fewer than the 20 asked for is a normal result
  // and still closes with IDOK.
  EXPECT_EQ(dialog.Gefunden(), 6u);
  EXPECT_EQ(Idents(dialog), (std::set<int>{112, 120, 121, 122, 123, 124}));

  // The choices stay for the next opening, the serial-number text does not.
  dialog.SetResultDbConnection(m_info);
  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      EXPECT_EQ(GedrueckterKnopf(window), 2);
                      EXPECT_EQ(Gewaehlt(window, kTyp), L"(all)");
                      EXPECT_EQ(Gewaehlt(window, kPruefstand), L"(as latest msmt.)");
                      // The newest measurement has serial SN0112, which does not contain this
                      // text. Even with N = 1 the displayed measurement cannot be the answer, and
                      // the query has to go out and find 109.
                      SetDlgItemTextW(window, kSeriennummer, L"SN000");
                      Knopf(window, 0);
                      Waehlen(window, kPruefstand, L"(all)");
                      uitest::PressButton(window, IDOK);
                    }),
            IDOK);
  // A serial-number text always queries: the newest "SN000…" of test kind 1.
  // The text goes out as a bound value, never inside the statement.
  EXPECT_EQ(Idents(dialog), std::set<int>{109});
  const std::vector<db::StatementLogEntry> entries = db::CStatementLog::Entries();
  // Searched from the end, because the log also holds the statements of the first opening and of
  // this opening's display. The last one is the query with the serial number.
  const auto query = std::find_if(entries.rbegin(), entries.rend(), [](const db::StatementLogEntry& entry) {
    return entry.text.rfind(L"INSERT INTO FastQuerySelection", 0) == 0;
  });
  ASSERT_NE(query, entries.rend());
  // The text is wrapped in percent signs, so it matches anywhere in a serial number and not just
  // at its start.
  EXPECT_EQ(query->parameters, std::vector<std::wstring>{L"text '%SN000%'"});
  EXPECT_EQ(query->text.find(L"SN000"), std::wstring::npos);
  dialog.SetResultDbConnection(m_info);
  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      EXPECT_EQ(Text(window, kSeriennummer), L"");
                      uitest::PressButton(window, IDCANCEL);
                    }),
            IDCANCEL);
}

TEST_F(DbSchnellabfrageSql, BaseTypesFillTheTypeListAndFilter) {
  CDbSchnellabfrageDialog dialog;
  // With this set, the type list is filled from the base types and a choice there filters by base
  // type.
  dialog.m_basisTypen = true;
  dialog.SetResultDbConnection(m_info);
  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      EXPECT_EQ(Eintraege(window, kTyp),
                                (std::vector<std::wstring>{L"(all)", L"(as latest msmt.)", L"Base A", L"Base B"}));
                      // The second info line changes with the list: it names the base type of 112,
                      // not its type Gearbox B.
                      EXPECT_EQ(Text(window, kInfo2), L"Base B  @  Bench 2");
                      Knopf(window, 4);
                      Waehlen(window, kTyp, L"Base A");
                      uitest::PressButton(window, IDOK);
                    }),
            IDOK);
  const std::vector<std::wstring> sent = Sammlungen();
  ASSERT_EQ(sent.size(), 2u);
  // Base A has id 1, which lands in the base type's place while the type stays -1.
  EXPECT_EQ(sent[1], Erwartet(dialog, 100, -1, 1, -1));
  // Row 112 has base type 2 and drops out. Row 113 has base type 1 but the other test kind, so it
  // is not counted either.
  EXPECT_EQ(dialog.Gefunden(), 17u);  // the fixture's twelve and the five on bench 2

  // "(as latest msmt.)" on base types takes the latest one's base type.
  dialog.SetResultDbConnection(m_info);
  // Cleared so that the two statements expected below are those of the second opening alone. N is
  // still 100 from the button pressed in the first.
  db::CStatementLog::Clear();
  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      Waehlen(window, kTyp, L"(as latest msmt.)");
                      uitest::PressButton(window, IDOK);
                    }),
            IDOK);
  ASSERT_EQ(Sammlungen().size(), 2u);
  // The latest measurement is 112 with base type 2, and it is the one row of that base type, hence
  // the single ident below.
  EXPECT_EQ(Sammlungen()[1], Erwartet(dialog, 100, -1, 2, -1));
  EXPECT_EQ(Idents(dialog), std::set<int>{112});
}

// Nothing found keeps the dialog open. An ident of an earlier opening is not
// taken for the newest measurement once the display finds none.
TEST_F(DbSchnellabfrageSql, NothingFoundStaysOpen) {
  CDbSchnellabfrageDialog dialog;
  dialog.SetResultDbConnection(m_info);
  EXPECT_EQ(Oeffnen(dialog, [&](HWND window) { uitest::PressButton(window, IDCANCEL); }), IDCANCEL);
  // Cancel closes the connection but leaves the last ident remembered. That gives the second half
  // of the test an old value that must not be reused.
  EXPECT_EQ(dialog.LetzteIdent(), 112);

  // The rows go while the dialog object lives on, so its next opening meets an empty table with
  // 112 still in memory.
  Run({L"DELETE FROM MainData;"});
  dialog.SetResultDbConnection(m_info);
  bool offen = false;
  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      EXPECT_EQ(Text(window, kInfo1), L"Failed to retrieve last measurement Id from MainData.");
                      EXPECT_EQ(Text(window, kInfo2), L"");
                      // Druecken instead of uitest::PressButton, because the window is expected to
                      // survive the click and its state is read directly afterwards.
                      Druecken(window, IDOK);
                      offen = IsWindowVisible(window) != FALSE;
                      // A different text from the one on opening, which shows that OK really ran
                      // its own query and failed there.
                      EXPECT_EQ(Text(window, kInfo1), L"Failed to retrieve measurement Ids from MainData.");
                      uitest::PressButton(window, IDCANCEL);
                    }),
            IDCANCEL);
  EXPECT_TRUE(offen);
  EXPECT_EQ(dialog.Gefunden(), 0u);
  // The failed display reset the ident to -1 instead of keeping 112.
  EXPECT_EQ(dialog.LetzteIdent(), -1);
}

TEST_F(DbSchnellabfrageSql, CancelDropsTheIdentTableAndTheNextConnectionMakesANewOne) {
  CDbSchnellabfrageDialog dialog;
  dialog.SetResultDbConnection(m_info);
  EXPECT_EQ(Oeffnen(dialog, [&](HWND window) { uitest::PressButton(window, IDCANCEL); }), IDCANCEL);
  // Unlike OK, Cancel leaves no result to fetch, so connection, loaded tables and ident table all
  // go at once.
  EXPECT_FALSE(dialog.VerbindungOffen());
  EXPECT_FALSE(dialog.TabellenGeladen());
  EXPECT_FALSE(dialog.IdentTabelle().TableReady());
  EXPECT_TRUE(Tabellen(L"FastQuerySelection_").empty());

  // Five minutes on, the new table gets another name, so the check below can tell it from the one
  // that was dropped.
  m_clock.Set(LocalTime(2024, 5, 15, 10, 20, 0));
  dialog.SetResultDbConnection(m_info);
  EXPECT_TRUE(dialog.IdentTabelle().TableReady());
  EXPECT_EQ(Tabellen(L"FastQuerySelection_"), std::set<std::wstring>{L"FastQuerySelection_20240515102000"});
  EXPECT_EQ(Oeffnen(dialog, [&](HWND window) { uitest::PressButton(window, IDOK); }), IDOK);
  EXPECT_EQ(Idents(dialog), std::set<int>{112});

  // A changed connection drops the table of the one before.
  testsupport::SqliteDb other{L"result-sqlite.sql"};
  // A second database from the same script but without the rows SetUp adds. Its newest measurement
  // is 111, not 112, which shows below which database answered.
  CResultDbConnectionInfo second = m_info;
  second.Set(L"SRV", other.Path().c_str(), L"sa", L"pw", 0, false);
  m_clock.Set(LocalTime(2024, 5, 15, 10, 25, 0));
  dialog.SetResultDbConnection(second);
  // Tabellen looks into the first database. Its table has to be gone although no dialog was closed
  // in between; the new one belongs to the other database.
  EXPECT_TRUE(Tabellen(L"FastQuerySelection_").empty());
  EXPECT_EQ(Oeffnen(dialog, [&](HWND window) { uitest::PressButton(window, IDOK); }), IDOK);
  EXPECT_EQ(Idents(dialog), std::set<int>{111});
}

TEST_F(DbSchnellabfrageSql, AConnectionThatDoesNotOpenLeavesOnlyTheSpecialEntries) {
  CDbSchnellabfrageDialog dialog;
  CResultDbConnectionInfo missing = m_info;
  // A path with no database behind it, so opening the connection fails.
  missing.Set(L"SRV", (m_db.Folder() / L"missing.db").c_str(), L"sa", L"pw", 0, false);
  dialog.SetResultDbConnection(missing);
  EXPECT_FALSE(dialog.VerbindungOffen());
  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      // The two special entries do not come from the database, so they are there
                      // without a connection.
                      EXPECT_EQ(Eintraege(window, kTyp), (std::vector<std::wstring>{L"(all)", L"(as latest msmt.)"}));
                      EXPECT_EQ(Eintraege(window, kPruefstand),
                                (std::vector<std::wstring>{L"(all)", L"(as latest msmt.)"}));
                      EXPECT_EQ(Text(window, kInfo1), L"Failed to retrieve last measurement Id from MainData.");
                      // On this source OK stays enabled without a connection, and pressing it
                      // reports the failure in the info line. The server source disables the
                      // button when its tables are not loaded.
                      EXPECT_TRUE(Enabled(window, IDOK));
                      Druecken(window, IDOK);
                      EXPECT_EQ(Text(window, kInfo1), L"Failed to retrieve measurement Ids from MainData.");
                      uitest::PressButton(window, IDCANCEL);
                    }),
            IDCANCEL);
  // Without a connection not even the display's statement was sent.
  EXPECT_TRUE(Sammlungen().empty());
}

TEST_F(DbSchnellabfrageSql, GermanTemplateAndSpecialEntries) {
  // The resource language is global. It is kept here and put back at the end, or the tests that
  // follow would meet German texts.
  const LANGID before = AfxGetResourceLanguage();
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  CDbSchnellabfrageDialog dialog;
  dialog.SetResultDbConnection(m_info);
  Oeffnen(dialog, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Datenbank-Schnellabfrage");
    EXPECT_EQ(Text(window, IDOK), L"\x2192 Los!");
    // The template and the special entries follow the language, while the names read from the
    // database stay as stored.
    EXPECT_EQ(Eintraege(window, kPruefstand),
              (std::vector<std::wstring>{L"(alle)", L"(wie letzte Messung)", L"Bench 1", L"Bench 2"}));
    uitest::PressButton(window, IDCANCEL);
  });
  AfxSetResourceLanguage(before);
}

// ---------------------------------------------------------------------------
// The recording connection: the ident table that cannot be made.

TEST(DbSchnellabfrageRecording, AnIdentTableThatCannotBeMadeIsReported) {
  // This test has no fixture, so it starts COM itself. The inner block makes sure the dialog and
  // the recording connection are destroyed before CoUninitialize.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    testsupport::ScopedAmbroskClock clock{LocalTime(2024, 5, 15, 10, 15, 0)};
    testsupport::RecordingDb recording;
    // Creating the ident table is the one statement set to fail, so the connection itself still
    // opens.
    recording.Script().Fail(L"CREATE TABLE FastQuerySelection", L"42000", L"no room");
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(recording.ProgId()));
    SuppressedBoxes boxes;
    CResultDbConnectionInfo info;
    info.Set(L"srv", L"ResultDb", L"sa", L"pw", 0, false);
    info.SetAllowedProviders(4);
    CDbSchnellabfrageDialog dialog;
    dialog.SetResultDbConnection(info);
    // A missing ident table does not close the connection: the two states are separate and are
    // checked separately.
    EXPECT_TRUE(dialog.VerbindungOffen());
    EXPECT_FALSE(dialog.IdentTabelle().TableReady());
    ASSERT_FALSE(Boxes().empty());
    // The table's name as the last attempt gave it.
    EXPECT_EQ(W(Boxes().back().text), L"Error creating temporary table \x201C" + W(dialog.IdentTabellenName()) + L"\x201D!");
    // Just the date part is pinned, as the rest of the name belongs to whichever attempt came
    // last.
    EXPECT_EQ(W(dialog.IdentTabellenName()).rfind(L"FastQuerySelection_20240515", 0), 0u);
    EXPECT_EQ(Boxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    // It still opens.
    EXPECT_EQ(Oeffnen(dialog,
                      [&](HWND window) {
                        EXPECT_EQ(Text(window, kInfo1), L"Failed to retrieve last measurement Id from MainData.");
                        uitest::PressButton(window, IDCANCEL);
                      }),
              IDCANCEL);
  }
  // The driver table is global too, so the routing to the recording provider is undone for later
  // tests.
  db::CDriverTable::Reset();
  CoUninitialize();
}

// ---------------------------------------------------------------------------
// The measurement data server through the fake transport.

class DbSchnellabfrageServer : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    m_store.topology.factories = {{L"F1", {{L"L1"}}}};
    // Two tables whose names differ in case alone. The entry "lower case" would turn up in the
    // type list if the name were compared without regard to case.
    m_store.tables = {{L"TypeId", {{5, L"T0"}, {6, L"T1"}, {7, L"T2"}}},
                      {L"typeid", {{99, L"lower case"}}},
                      {L"BaseTypeId", {{1, L"B0"}, {2, L"B1"}}},
                      {L"BenchId", {{3, L"P0"}, {4, L"P1"}}}};
    // The last round makes the newest measurement: ident 12, time 102, serial S2, type 7 (T2),
    // base type 1 (B0) and bench 3 (P0). Base types and benches alternate, so idents 10 and 12
    // share theirs.
    for (int i = 0; i < 3; ++i) {
      FakeQevraMeasurement m;
      m.ident = 10 + i;
      m.time = 100 + i;
      m.factory = L"F1";
      m.line = L"L1";
      m.serial = L"S" + std::to_wstring(i);
      m.typeId = 5 + i;
      m.type = L"T" + std::to_wstring(i);
      m.baseTypeId = 1 + i % 2;
      m.baseType = L"B" + std::to_wstring(i % 2);
      m.benchId = 3 + i % 2;
      m.bench = L"P" + std::to_wstring(i % 2);
      m_store.measurements.push_back(m);
    }
    m_connection.Set(L"srv", L"F1", L"L1");
  }
  // The queries of measurements the fake received.
  std::vector<std::wstring> Abfragen() const {
    // The prefix has 24 characters with its space. What is left are the arguments, in the form
    // Gesendet builds.
    std::vector<std::wstring> found;
    for (const std::wstring& line : m_store.Log())
      if (line.rfind(L"QueryGeneralInformation ", 0) == 0)
        found.push_back(line.substr(24));
    return found;
  }
  static std::wstring Gesendet(unsigned count, const std::wstring& types, const std::wstring& baseTypes,
                               const std::wstring& benches) {
    // Both ends of the time range are open, so the count and the id filters alone narrow a query.
    // An empty list in brackets means that filter is not set.
    const std::wstring open = std::to_wstring(QevraClient::kOpen);
    return L"F1 L1 from=" + open + L" to=" + open + L" count=" + std::to_wstring(count) +
           L" repetition=0 baseTypes=" + baseTypes + L" types=" + types + L" benches=" + benches +
           L" names=[] testKinds=[] moreNames=[] referenceUnit=0 infoKeys=[] infoValues=[]";
  }

  FakeQevraStore m_store;
  // Takes the store declared above it, so the order of these two members matters: the store is
  // built first and destroyed last.
  FakeQevraInstalled m_fake{m_store};
  COstrelConnectionInfo m_connection;
};

TEST_F(DbSchnellabfrageServer, OpeningShowsTheServersNewestAndItsTables) {
  CDbSchnellabfrageDialog dialog;
  dialog.SetYmbraConnection(m_connection);
  EXPECT_TRUE(dialog.ServerQuelle());
  EXPECT_TRUE(dialog.ServerGetestet());
  EXPECT_TRUE(dialog.TabellenGeladen());
  // One client for the tables, with the connection's address and no second text.
  const std::wstring tables = L"QueryResultDbIdNameTables F1 L1";
  const std::vector<std::wstring> log = m_store.Log();
  const auto at = std::find(log.begin(), log.end(), tables);
  ASSERT_NE(at, log.end());
  // The entries right before and after the call are the client's construction and destruction, so
  // the client lived for this one call.
  EXPECT_EQ(*(at - 1), L"construct " + W(m_connection.ServerUrl) + L" ''");
  EXPECT_EQ(*(at + 1), L"destroy");
  // Emptied so that the queries counted below belong to the opening.
  m_store.ClearLog();

  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      // Exactly "TypeId": the lower-case table is another one.
                      EXPECT_EQ(Eintraege(window, kTyp),
                                (std::vector<std::wstring>{L"(all)", L"(as latest msmt.)", L"T0", L"T1", L"T2"}));
                      // The same codes for the special entries as on the result database, followed
                      // by the server's own bench ids.
                      EXPECT_EQ(Daten(window, kPruefstand), (std::vector<int>{-1, -2, 3, 4}));
                      // The server sends no time.
                      EXPECT_EQ(Text(window, kInfo1), L"[12]  " + kDash2 + L" S2");
                      EXPECT_EQ(Text(window, kInfo2), L"T2  @  P0");
                      uitest::PressButton(window, IDOK);
                    }),
            IDOK);
  // The newest alone: the display's query is the answer.
  EXPECT_EQ(Abfragen(), std::vector<std::wstring>{Gesendet(1, L"[]", L"[]", L"[]")});
  // On this source the result is a container of measurements, not a table of idents.
  ASSERT_EQ(dialog.Messungen().Count(), 1u);
  EXPECT_EQ(dialog.Messungen()[0]->Ident, 12);

  // The tables were read: an opening reads them no more.
  m_store.ClearLog();
  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      Knopf(window, 1);
                      Waehlen(window, kTyp, L"T0");
                      Waehlen(window, kPruefstand, L"P0");
                      uitest::PressButton(window, IDOK);
                    }),
            IDOK);
  // The first entry is the display, unfiltered as before. The second carries ids and not names: T0
  // went out as 5 and P0 as 3.
  EXPECT_EQ(Abfragen(), (std::vector<std::wstring>{Gesendet(1, L"[]", L"[]", L"[]"),
                                                    Gesendet(5, L"[5]", L"[]", L"[3]")}));
  for (const std::wstring& line : m_store.Log())
    EXPECT_EQ(line.find(L"QueryResultDbIdNameTables"), std::wstring::npos);
  // Five were asked for, but ident 10 is the one measurement with both type 5 and bench 3.
  ASSERT_EQ(dialog.Messungen().Count(), 1u);
  EXPECT_EQ(dialog.Messungen()[0]->Ident, 10);
}

// The server names the latest measurement's type and bench but gives no ids:
// "(as latest msmt.)" takes those of the same object's last display on the
// result database, else none.
TEST_F(DbSchnellabfrageServer, AsLatestTakesTheIdsOfTheLastSqlDisplay) {
  CDbSchnellabfrageDialog dialog;
  // Shared by both server openings, so the two differ in what the dialog remembers and not in what
  // was chosen.
  const auto twentyOfTheLatest = [&](HWND window) {
    Knopf(window, 2);
    Waehlen(window, kTyp, L"(all)");
    Waehlen(window, kPruefstand, L"(as latest msmt.)");
    uitest::PressButton(window, IDOK);
  };
  dialog.SetYmbraConnection(m_connection);
  m_store.ClearLog();
  EXPECT_EQ(Oeffnen(dialog, twentyOfTheLatest), IDOK);
  ASSERT_EQ(Abfragen().size(), 2u);
  // No bench id is known yet, so as latest sends no bench filter and all three measurements come
  // back.
  EXPECT_EQ(Abfragen()[1], Gesendet(20, L"[]", L"[]", L"[]"));
  EXPECT_EQ(dialog.Messungen().Count(), 3u);

  testsupport::SqliteDb sqlite{L"result-sqlite.sql"};
  testsupport::RouteSqlServerProviders(testsupport::kSqliteProgId, L"", L"");
  CResultDbConnectionInfo info;
  info.Set(L"SRV", sqlite.Path().c_str(), L"sa", L"pw", 0, false);
  info.SetAllowedProviders(4);
  {
    SuppressedBoxes boxes;
    dialog.SetResultDbConnection(info);
    EXPECT_EQ(Oeffnen(dialog, [&](HWND window) { uitest::PressButton(window, IDCANCEL); }), IDCANCEL);
  }
  // Opening alone was enough to set this, even though the dialog was cancelled. The script's
  // database has its newest measurement on bench 1.
  EXPECT_EQ(dialog.LetzterPruefstand(), 1);

  dialog.SetYmbraConnection(m_connection);
  m_store.ClearLog();
  EXPECT_EQ(Oeffnen(dialog, twentyOfTheLatest), IDOK);
  ASSERT_EQ(Abfragen().size(), 2u);
  // The same choices as before now send bench 1, the id remembered from the result database. The
  // source was changed in between, and the remembered id outlived that.
  EXPECT_EQ(Abfragen()[1], Gesendet(20, L"[]", L"[]", L"[1]"));
}

TEST_F(DbSchnellabfrageServer, BaseTypesAndTheStoresTables) {
  struct Case {
    const char* name;
    std::vector<QevraClient::IdNameTable> tables;
    bool baseTypes;
    std::vector<std::wstring> types;
    std::wstring second;
  };
  // The cases copy their tables before the loop overwrites the store's. Indexes 2 and 3 are
  // BaseTypeId and BenchId, so the second case lacks both spellings of the type table.
  const std::vector<Case> cases = {
      {"base types", m_store.tables, true, {L"(all)", L"(as latest msmt.)", L"B0", L"B1"}, L"B0  @  P0"},
      {"no TypeId", {m_store.tables[2], m_store.tables[3]}, false, {L"(all)", L"(as latest msmt.)"}, L"T2  @  P0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_store.tables = c.tables;
    CDbSchnellabfrageDialog dialog;
    dialog.m_basisTypen = c.baseTypes;
    dialog.SetYmbraConnection(m_connection);
    EXPECT_EQ(Oeffnen(dialog,
                      [&](HWND window) {
                        EXPECT_EQ(Eintraege(window, kTyp), c.types);
                        EXPECT_EQ(Eintraege(window, kPruefstand),
                                  (std::vector<std::wstring>{L"(all)", L"(as latest msmt.)", L"P0", L"P1"}));
                        // In the second case the type list is empty but T2 is still shown: the
                        // name comes with the measurement, not from the table.
                        EXPECT_EQ(Text(window, kInfo2), c.second);
                        uitest::PressButton(window, IDCANCEL);
                      }),
              IDCANCEL);
  }
}

// Nothing found on the server is no failure: the dialog closes and the
// caller receives an empty container.
TEST_F(DbSchnellabfrageServer, NothingOnTheServerClosesWithNoItems) {
  // The measurements go but the name tables stay, so the connection counts as working and OK
  // remains enabled.
  m_store.measurements.clear();
  CDbSchnellabfrageDialog dialog;
  dialog.SetYmbraConnection(m_connection);
  ASSERT_TRUE(dialog.ServerGetestet());
  m_store.ClearLog();
  EXPECT_EQ(Oeffnen(dialog,
                    [&](HWND window) {
                      EXPECT_EQ(Text(window, kInfo1), L"Failed to retrieve last measurement Id from YMBRA server.");
                      EXPECT_EQ(Text(window, kInfo2), L"");
                      EXPECT_TRUE(Enabled(window, IDOK));
                      uitest::PressButton(window, IDOK);
                    }),
            IDOK);
  EXPECT_EQ(Abfragen().size(), 2u);  // no newest one to answer with
  EXPECT_EQ(dialog.Messungen().Count(), 0u);
}

TEST_F(DbSchnellabfrageServer, AFailingOrEmptyServerDisablesGo) {
  // The expected box texts are those of setting the connection and of the opening together.
  struct Case {
    const char* name;
    bool fail;
    std::vector<std::wstring> boxes;
  };
  // An exception is reported by a box in both places, while an empty store is accepted without
  // one. Either way the tables count as not loaded.
  const Case cases[] = {{"exception", true, {L"boom", L"boom"}}, {"empty store", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SuppressedBoxes boxes;
    if (c.fail)
      m_store.FailOperation(L"QueryResultDbIdNameTables", L"boom");
    else
      m_store.tables.clear();
    // The record may already hold boxes from before, so each case looks only at those added after
    // this point.
    const std::size_t before = Boxes().size();
    CDbSchnellabfrageDialog dialog;
    dialog.SetYmbraConnection(m_connection);
    // Tested means that the attempt was made, not that it succeeded; success shows in
    // TabellenGeladen.
    EXPECT_TRUE(dialog.ServerGetestet());
    EXPECT_FALSE(dialog.TabellenGeladen());
    EXPECT_EQ(Oeffnen(dialog,
                      [&](HWND window) {
                        EXPECT_EQ(Text(window, kInfo1), L"Database connection failure.");
                        EXPECT_FALSE(Enabled(window, IDOK));
                        // Not even the special entries are listed here, unlike on a result
                        // database that does not open.
                        EXPECT_TRUE(Eintraege(window, kTyp).empty());
                        EXPECT_TRUE(Eintraege(window, kPruefstand).empty());
                        uitest::PressButton(window, IDCANCEL);
                      }),
              IDCANCEL);
    std::vector<std::wstring> texts;
    const std::vector<AFX_MESSAGEBOX_RECORD> all = Boxes();
    for (std::size_t i = before; i < all.size(); ++i) {
      const AFX_MESSAGEBOX_RECORD& box = all[i];
      texts.push_back(W(box.text));
      EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
    EXPECT_EQ(texts, c.boxes);
    // An empty message takes the failure back, so the next case starts with a server that answers.
    m_store.FailOperation(L"QueryResultDbIdNameTables", L"");
  }
}

}  // namespace schnellabfragetest
