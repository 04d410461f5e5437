// The measurement information pane, the filter-and-mark dialog and the list
// export over a small collection made in the test: the pane and the dialog
// as real windows, the export's texts and files.
#include <gtest/gtest.h>

#include <ambrosk/results/RdbFehlerBerichtEintrag.h>
#include <elsket/AtomicFile.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LumetraTestSupport.h"
#include "lumetra/MesslisteFilternDlg.h"
#include "lumetra/MesslistenExport.h"
#include "lumetra/MessungsInfoPane.h"
#include "resource.h"
#include "support/TestPicture.h"

namespace lumetratest {

namespace {

// One line of test data. Add takes it as an aggregate, so the values go by position: {L"G", L"T",
// L"T", L"Bench 1", 1} sets result 1 and leaves kind and props at their defaults. A new field
// belongs at the end, or the existing lists shift.
struct SMessung {
  const wchar_t* serial;
  const wchar_t* type = L"T";
  const wchar_t* baseType = L"T";
  const wchar_t* bench = L"Bench 1";
  int result = 1;
  int kind = 1;
  int props = 0;
};

// The window drawn as on the screen into a bitmap of its size.
struct CWindowPicture {
  explicit CWindowPicture(HWND window) {
    ::GetWindowRect(window, &rect);
    // The bitmap is made for the screen DC and not for the new memory DC. A fresh memory DC holds
    // a one-pixel monochrome bitmap, and a bitmap compatible with that would lose the colours At
    // reads.
    HDC screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    bitmap = ::CreateCompatibleBitmap(screen, rect.right - rect.left, rect.bottom - rect.top);
    ::ReleaseDC(nullptr, screen);
    // The DC's first bitmap is kept, because GDI does not delete a bitmap that is still selected;
    // the destructor puts this one back before it deletes ours.
    old = ::SelectObject(dc, bitmap);
    RECT all{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    // A child window is drawn by the helper that takes the window's screen origin, a top-level
    // window by the one that prints it with its children. Both draw on the button-face ground
    // filled above, so places left unpainted have a defined colour.
    if (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
      DrawWindowInto(window, dc, POINT{rect.left, rect.top});
    else
      PrintWindowWithChildren(window, dc);
  }
  ~CWindowPicture() {
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
  }
  // A point given in screen co-ordinates.
  COLORREF At(POINT screen) const { return ::GetPixel(dc, screen.x - rect.left, screen.y - rect.top); }
  // The bitmap leaves the DC while the helper reads it, since GDI allows a bitmap in only one DC
  // at a time. It is selected again afterwards, so At still works after a save.
  bool Save(const wchar_t* name) {
    ::SelectObject(dc, old);
    const bool saved = SaveTestPicture(bitmap, name);
    old = ::SelectObject(dc, bitmap);
    return saved;
  }
  RECT rect{};
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};

}  // namespace

// Runs the application object without its InitInstance: the fixture makes the frame, hands it to
// the app and announces a collection that the tests fill through Add. The filter dialog and the
// information pane under test are the frame's own.
class LumetraMessInfoTest : public testing::Test {
protected:
  void SetUp() override {
    AfxSetMessageBoxSuppressed(true);
    frame = new CMainFrame;
    // A failure here ends SetUp, and gtest then skips the test body but still runs TearDown.
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    app.m_pMainWnd = frame;
    frame->SetWindowPos(nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOW);
    uitest::PumpPending();
    // The collection is announced while still empty. The pane tests later call FokusMessungZeigen
    // without passing a collection, so the way to the measurements must be laid here.
    app.OnMeasurementsLoaded(0, &sammlung);
  }
  // Everything that refers to the collection lets go of it while the frame still exists: the pane
  // drops its reports and measurement, the dialog closes, the app gets a null collection. Only
  // then is the window destroyed, and the last pump handles what that queued, so the next test
  // does not meet it.
  void TearDown() override {
    frame->MessungsInfo().FehlerberichteUebernehmen({});
    frame->MessungsInfo().MessungSetzen(nullptr);
    frame->FilterDialog().Schliessen();
    app.OnMeasurementsLoaded(0, nullptr);
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    uitest::PumpPending();
    AfxSetMessageBoxSuppressed(false);
  }

  CMessungReferenz* Add(const SMessung& s) {
    CMessungReferenz* m = sammlung.NeueMessung();
    // The count already includes the new measurement, so the first one gets 1767000060 and the
    // second 1767000120. Times thus differ and rise in the order of adding.
    m->EigenschaftenSetzen(1767000000 + 60 * static_cast<std::int64_t>(sammlung.Anzahl()), s.serial, s.type,
                           s.baseType, s.bench, L"Line 2");
    m->ErgebnisSetzen(s.result, s.kind, s.props);
    return m;
  }
  // The frame's list actions posted so far, as (wParam, lParam).
  std::vector<std::pair<WPARAM, LPARAM>> Posts() {
    std::vector<std::pair<WPARAM, LPARAM>> posts;
    MSG msg;
    // Message minimum and maximum are the same, so other messages stay queued. What is taken out
    // is not dispatched, and a second call returns only newer posts. Call this before PumpPending,
    // which would hand the posts to the frame.
    while (::PeekMessageW(&msg, frame->GetSafeHwnd(), CMainFrame::kListenAktion, CMainFrame::kListenAktion,
                          PM_REMOVE))
      posts.emplace_back(msg.wParam, msg.lParam);
    return posts;
  }
  // Goes by index over the whole collection, hidden measurements included, so position i in the
  // result is the i-th Add.
  std::vector<bool> Marks() const {
    std::vector<bool> marks;
    for (std::uint64_t i = 0; i < sammlung.Anzahl(); ++i)
      marks.push_back(sammlung.Messung(i)->IstMarkiert());
    return marks;
  }

  CLumetraApp app;
  // Members are destroyed in reverse order, so the collection goes before app. That is why
  // TearDown must have taken it away from the app by then.
  CMessungReferenzSammlung sammlung;
  CMainFrame* frame = nullptr;
};

// ---- the export

TEST_F(LumetraMessInfoTest, ExportHeaderLinesAndTableStartFollowIdOrder) {
  CMessungReferenz* a = Add({L"S1"});
  Add({L"S2"});
  sammlung.FokusMessungSetzen(a);
  CMesslistenExport exporter;
  // Shown as 1, 0: exported as 0, 1.
  exporter.SpalteHinzufuegen(1);
  exporter.SpalteHinzufuegen(0);
  exporter.TabelleErstellen(sammlung, L"; ", true);
  const std::wstring& text = exporter.Text();
  const std::wstring first = text.substr(0, text.find(L"\r\n") + 2);
  // Both columns are padded to 23 characters: "Time" is 4 + 19, "Serial number" is 13 + 10. The
  // separator stands between columns and not after the last.
  EXPECT_EQ(first, L"Time" + std::wstring(19, L' ') + L"; " + L"Serial number" + std::wstring(10, L' ') + L"\r\n");
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  EXPECT_EQ(exporter.Html().rfind(L"<table x:str border=0 cellpadding=5 cellspacing=5 "
                                  L"style='border-collapse:collapse'>\n<thead><tr bgcolor=\"#c0c0c0\"><th>Time</th>  "
                                  L"<th>Serial number</th>  </tr></thead>\n<tbody>\n",
                                  0),
            0u);
  // The focus colours the serial cell, not the time cell.
  const std::wstring focusRow = L"<tr><td>" + std::wstring(a->ZeitText().GetString()) +
                                L"</td>  <td bgcolor=\"#8080ff\">S1</td>  </tr>\n";
  EXPECT_NE(exporter.Html().find(focusRow), std::wstring::npos) << exporter.Html();
  // 17 is the length of the closing text: 8 for each of the two tags and 1 for the line feed.
  EXPECT_EQ(exporter.Html().substr(exporter.Html().size() - 17), L"</tbody></table>\n");
  // Three lines: header and two rows.
  EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 3);
}

TEST_F(LumetraMessInfoTest, ExportCellColoursHiddenRowsAndUnescapedTexts) {
  // Result 0 and marked, with a serial number that looks like a tag: this one row checks the mark
  // colour, the result colour and that the text goes into the HTML unescaped.
  CMessungReferenz* marked = Add({L"<b>", L"T", L"T", L"Bench 1", 0});
  marked->Markieren(true);
  // Result 1 like the next row, but with props 16, which turns its result cell from green to
  // yellow.
  Add({L"Y", L"T", L"T", L"Bench 1", 1, 1, 16});
  Add({L"G", L"T", L"T", L"Bench 1", 1});
  Add({L"E", L"T", L"T", L"Bench 1", 3});
  Add({L"N", L"T", L"T", L"Bench 1", 2});
  // The hidden one is added last, so the rows before it keep the indices 0 to 4 used below.
  Add({L"HIDDEN"})->Verbergen(true);
  CMesslistenExport exporter;
  exporter.SpalteHinzufuegen(1);
  exporter.SpalteHinzufuegen(6);
  exporter.TabelleErstellen(sammlung, L"; ", false);
  const std::wstring& html = exporter.Html();
  // The expected wording is asked from the measurement itself, so the test fixes the colours and
  // the cell order but not the result texts.
  const std::wstring result0 = sammlung.Messung(0)->InfoWert(6).GetString();
  EXPECT_NE(html.find(L"<tr><td bgcolor=\"#c0ffc0\"><b></td>  <td bgcolor=\"#ff4040\">" + result0), std::wstring::npos);
  const struct {
    int row;
    const wchar_t* start;
  } cases[] = {{1, L"<td bgcolor=\"#ffff40\">"}, {2, L"<td bgcolor=\"#40ff40\">"}, {3, L"<td bgcolor=\"#ff40ff\">"},
               {4, L"<td>"}};
  for (const auto& c : cases) {
    const CMessungReferenz* m = sammlung.Messung(c.row);
    const std::wstring cell = std::wstring(c.start) + m->InfoWert(6).GetString() + L"</td>  </tr>";
    EXPECT_NE(html.find(L"<td>" + std::wstring(m->Seriennummer().GetString()) + L"</td>  " + cell), std::wstring::npos)
        << c.row;
  }
  EXPECT_EQ(html.find(L"HIDDEN"), std::wstring::npos);
  EXPECT_EQ(exporter.Text().find(L"HIDDEN"), std::wstring::npos);
  // Without a header the text starts with the first row, written unchanged.
  EXPECT_EQ(exporter.Text().rfind(L"<b>", 0), 0u);

  // All hidden: the header only.
  for (std::uint64_t i = 0; i < sammlung.Anzahl(); ++i)
    sammlung.Messung(i)->Verbergen(true);
  // The same exporter is used again. A count of one line feed shows that a new table replaces the
  // earlier text and is not appended to it.
  exporter.TabelleErstellen(sammlung, L" ", true);
  EXPECT_EQ(std::count(exporter.Text().begin(), exporter.Text().end(), L'\n'), 1);
  // The header row opens with "<tr bgcolor", so a bare "<tr>" could come only from a measurement.
  EXPECT_EQ(exporter.Html().find(L"<tr>"), std::wstring::npos);
}

TEST_F(LumetraMessInfoTest, ExportGroupColoursAndSeparatorLimit) {
  CMesslistenExport exporter;
  // Twenty more colours than the exporter's table of 100 holds, to check that the surplus is
  // dropped.
  COLORREF colours[120];
  for (int i = 0; i < 120; ++i)
    colours[i] = RGB(i, 0, 0);
  // Three different bytes show the order: a COLORREF keeps red in its lowest byte, here
  // 0x00CDAB12, while HTML wants red first, "#12ABCD".
  colours[0] = RGB(0x12, 0xAB, 0xCD);
  exporter.GruppenfarbenSetzen(colours, 120);
  EXPECT_STREQ(exporter.FarbeAlsHtml(0), L"\"#12ABCD\"");
  // Index 99 is the last one in the table; its red value 99 is 63 in hexadecimal.
  EXPECT_STREQ(exporter.FarbeAlsHtml(99), L"\"#630000\"");
  // Outside the table of 100: black, never beyond it.
  EXPECT_STREQ(exporter.FarbeAlsHtml(100), L"\"#000000\"");
  EXPECT_STREQ(exporter.FarbeAlsHtml(-1), L"\"#000000\"");

  CMessungReferenz* m = Add({L"S1"});
  CMessungGruppenInfo* group = sammlung.GruppeAnlegen();
  ASSERT_NE(group, nullptr);
  m->GruppeSetzen(group->Id());
  exporter.SpalteHinzufuegen(9);
  exporter.SpalteHinzufuegen(2);
  exporter.TabelleErstellen(sammlung, L"abcdef", true);
  // The colour goes by the group's index in the collection, not by the id that GruppeSetzen takes.
  const std::wstring cell = std::wstring(L"<td bgcolor=") + exporter.FarbeAlsHtml(sammlung.GruppenIndex(group)) + L">";
  EXPECT_NE(exporter.Html().find(cell + m->GruppenName().GetString() + L"</td>"), std::wstring::npos)
      << exporter.Html();
  // The separator gives at most three characters.
  EXPECT_NE(exporter.Text().find(L"abc"), std::wstring::npos);
  EXPECT_EQ(exporter.Text().find(L"abcd"), std::wstring::npos);
}

// A row of 18 columns far beyond 1023 characters stays whole in both texts.
TEST_F(LumetraMessInfoTest, ExportLongRowsAreWhole) {
  const std::wstring l(150, L'x');
  CMessungReferenz* m = sammlung.NeueMessung();
  // Five texts of 151 characters here and three extras of the same length below make 1208, past
  // 1023 even without padding.
  m->EigenschaftenSetzen(1767000000, (l + L"S").c_str(), (l + L"T").c_str(), (l + L"B").c_str(),
                         (l + L"P").c_str(), (l + L"L").c_str());
  for (unsigned i = 0; i < 3; ++i) {
    sammlung.ExtraInfoTitelSetzen(i, L"{Extra}");
    m->ExtraInfoSetzen(i, CString((l + L"E").c_str()));
  }
  CMesslistenExport exporter;
  for (int id = 0; id < 18; ++id)
    exporter.SpalteHinzufuegen(id);
  exporter.TabelleErstellen(sammlung, L"; ", false);
  const std::wstring& text = exporter.Text();
  EXPECT_GT(text.size(), 1023u);
  EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 1);
  const std::wstring& html = exporter.Html();
  // The last letter marks the end of its text, so finding it directly before the closing tag
  // proves that the value was not cut.
  EXPECT_NE(html.find(l + L"L</td>"), std::wstring::npos);
  EXPECT_EQ(std::count(html.begin(), html.end(), L'\n'), 5);  // table, thead, tbody, the row, the end
  std::size_t cells = 0;
  for (std::size_t at = html.find(L"</td>"); at != std::wstring::npos; at = html.find(L"</td>", at + 1))
    ++cells;
  EXPECT_EQ(cells, 18u);
  EXPECT_NE(html.find(L"</td>  </tr>\n</tbody></table>\n"), std::wstring::npos);
}

namespace {
// Lets every other step succeed and fails just the replace, the point where the new content would
// take the old file's place.
struct CFailingReplace : FileIO::CAtomicFile::IFaultSeam {
  bool Fails(FileIO::CAtomicFile::Step step) override { return step == FileIO::CAtomicFile::Step::Replace; }
};
}  // namespace

TEST_F(LumetraMessInfoTest, ExportFilesAreUtf8WithoutMarkAndFailuresAreReported) {
  testsupport::TempFolder folder;
  Add({L"Ä1"});
  CMesslistenExport exporter;
  exporter.SpalteHinzufuegen(1);
  exporter.TabelleErstellen(sammlung, L" ", false);
  const std::wstring text = folder / L"list.txt";
  ASSERT_TRUE(exporter.DateiSchreiben(text.c_str(), 1));
  HANDLE file = ::CreateFileW(text.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  char bytes[8] = {};
  DWORD read = 0;
  ::ReadFile(file, bytes, 4, &read, nullptr);
  ::CloseHandle(file);
  ASSERT_EQ(read, 4u);
  // "Ä" is the two bytes C3 84; the fourth byte read is padding. The literal is split because
  // "\x841" would be read as one hexadecimal escape.
  EXPECT_EQ(std::string(bytes, 3), "\xC3\x84" "1");  // no byte-order mark, the first row at once

  const std::wstring htm = folder / L"list.htm";
  ASSERT_TRUE(exporter.DateiSchreiben(htm.c_str(), 0));
  const std::wstring written = ReadText(htm);
  EXPECT_NE(written.find(L"List of Measurements"), std::wstring::npos);
  EXPECT_NE(written.find(exporter.Html()), std::wstring::npos);

  // A failed replace leaves the old file and says so.
  CFailingReplace seam;
  FileIO::CAtomicFile::SetFaultSeam(&seam);
  // This table has a header, the file on disk does not. Had the replace gone through, the file
  // would start with "Serial number" and the comparison below would fail.
  exporter.TabelleErstellen(sammlung, L" ", true);
  const bool failed = !exporter.DateiSchreiben(text.c_str(), 1);
  // The seam is a local object, so it is withdrawn before any check; an ASSERT that left the test
  // earlier would leave the class with a dangling pointer.
  FileIO::CAtomicFile::SetFaultSeam(nullptr);
  EXPECT_TRUE(failed);
  EXPECT_EQ(ReadText(text), L"Ä1" + std::wstring(21, L' ') + L"\r\n");
  const auto boxes = AfxGetMessageBoxRecord();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(std::wstring(boxes.back().text.GetString()), L"Failed to create file " + text);
}

// ---- the filter and mark dialog

TEST_F(LumetraMessInfoTest, FilterMarksPartsOfSerialNumbersHiddenOnesToo) {
  Add({L"A1234"});
  Add({L"123"})->Verbergen(true);
  Add({L"12-3"});
  CMesslisteFilternDlg& dlg = frame->FilterDialog();
  dlg.SammlungSetzen(&sammlung);
  dlg.Kriterien().seriennummer = L"123";
  dlg.Ausfuehren();
  // "A1234" contains "123" and is marked, the hidden "123" as well; "12-3" has the digits but not
  // in one piece.
  EXPECT_EQ(Marks(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Posts(), (std::vector<std::pair<WPARAM, LPARAM>>{{10, 0}}));
  dlg.Zuruecksetzen();
  EXPECT_TRUE(dlg.Kriterien().seriennummer.IsEmpty());
  EXPECT_FALSE(dlg.FilterAktiv());
}

TEST_F(LumetraMessInfoTest, FilterResultSwitchesGroupsAndKinds) {
  Add({L"A", L"T", L"T", L"Bench 1", 0, 1});
  Add({L"B", L"T", L"T", L"Bench 2", 1, 2});
  Add({L"C", L"U", L"U", L"Bench 1", 2, 7});
  Add({L"D", L"U", L"U", L"Bench 1", 3, 1});
  CMessungGruppenInfo* group = sammlung.GruppeAnlegen();
  sammlung.Messung(2)->GruppeSetzen(group->Id());
  CMesslisteFilternDlg& dlg = frame->FilterDialog();
  dlg.SammlungSetzen(&sammlung);
  auto& k = dlg.Kriterien();
  // Each case sets its criteria on a reset dialog and expects marks for A, B, C, D. For "kind
  // excluded, inverse", leaving out kind 1 selects B and C, and the inversion turns that into A
  // and D.
  const struct {
    const char* name;
    std::function<void()> set;
    std::vector<bool> marks;
  } cases[] = {
      {"all switches off: active, every result", [&] { k.ok = k.nichtOk = k.nichtBewertet = k.systemfehler = FALSE; },
       {true, true, true, true}},
      {"only n.OK and sys.err", [&] { k.ok = k.nichtBewertet = FALSE; }, {true, false, false, true}},
      {"type", [&] { k.typName = L"U"; }, {false, false, true, true}},
      {"bench", [&] { k.pruefstand = L"2"; }, {false, true, false, false}},
      {"group", [&] { k.gruppe = group->Id(); }, {false, false, true, false}},
      {"group excluded", [&] { k.gruppe = group->Id(); k.gruppeAusser = TRUE; }, {true, true, false, true}},
      {"kind", [&] { k.messArt = 7; }, {false, false, true, false}},
      {"kind excluded, inverse", [&] { k.messArt = 1; k.messArtAusser = TRUE; k.invers = TRUE; },
       {true, false, false, true}},
      {"column text", [&] { k.spalte = 3; k.spaltenText = L"T"; }, {true, true, false, false}},
  };
  for (const auto& c : cases) {
    dlg.Zuruecksetzen();
    // The column and its text are cleared by hand, so the cases do not depend on whether the reset
    // touches them.
    k.spalte = -1;
    k.spaltenText.Empty();
    c.set();
    EXPECT_TRUE(dlg.FilterAktiv()) << c.name;
    dlg.Ausfuehren();
    EXPECT_EQ(Marks(), c.marks) << c.name;
  }
  EXPECT_EQ(Posts().size(), std::size(cases));
}

TEST_F(LumetraMessInfoTest, FilterModesInverseAndFocusWithoutCriteria) {
  for (const wchar_t* serial : {L"A1", L"A2", L"B1", L"B2"})
    Add({serial});
  CMesslisteFilternDlg& dlg = frame->FilterDialog();
  dlg.SammlungSetzen(&sammlung);
  auto& k = dlg.Kriterien();
  auto markOnly = [&](std::vector<bool> marks) {
    for (std::size_t i = 0; i < marks.size(); ++i)
      sammlung.Messung(i)->Markieren(marks[i]);
  };

  // Keep and add: existing marks stay.
  markOnly({false, false, true, false});
  k.seriennummer = L"A";
  k.markierModus = 1;
  dlg.Ausfuehren();
  // "A" hits A1 and A2; B1 was marked before and stays, so the result is the union.
  EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true, false}));
  // Reduce: only the ones marked before can stay.
  markOnly({true, false, true, false});
  k.markierModus = 2;
  dlg.Ausfuehren();
  // The hits are A1 and A2, the earlier marks A1 and B1; only A1 is in both.
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false}));
  // Discards the posts of the two runs above, so the next comparison sees just its own.
  Posts();

  // No criterion, inverse on: every mark toggles, whatever the mode.
  dlg.Zuruecksetzen();
  // The reset keeps the mark mode, so the toggle below runs in reduce mode. {true, false, false,
  // false} still becomes its full opposite, which reducing could not give.
  EXPECT_EQ(k.markierModus, 2);
  k.invers = TRUE;
  dlg.Ausfuehren();
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(Posts(), (std::vector<std::pair<WPARAM, LPARAM>>{{10, 0}}));

  // No criterion, inverse off, remove focus on: the focus goes, nothing else.
  k.invers = FALSE;
  sammlung.FokusMessungSetzen(sammlung.Messung(1));
  dlg.Ausfuehren();
  EXPECT_EQ(sammlung.EchteFokusMessung(), nullptr);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(Posts(), (std::vector<std::pair<WPARAM, LPARAM>>{{3, 0}}));
  k.fokusEntfernen = FALSE;
  dlg.Ausfuehren();
  EXPECT_TRUE(Posts().empty());

  // Without a collection nothing is marked or posted.
  dlg.SammlungSetzen(nullptr);
  k.seriennummer = L"B";
  dlg.Ausfuehren();
  EXPECT_TRUE(Posts().empty());
}

TEST_F(LumetraMessInfoTest, FilterDialogWindowFillsItsBoxesAndExecutes) {
  Add({L"A1"});
  Add({L"B1"});
  CMessungGruppenInfo* group = sammlung.GruppeAnlegen();
  CMesslisteFilternDlg& dlg = frame->FilterDialog();
  dlg.SammlungSetzen(&sammlung);
  // The boxes are filled from the criteria on opening, so the defaults must be in place first; the
  // three checked buttons below come from them.
  dlg.Kriterien() = {};
  dlg.Zeigen(frame);
  uitest::PumpPending();
  ASSERT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
  EXPECT_TRUE(dlg.Gezeigt());
  EXPECT_EQ(uitest::WindowText(dlg.GetSafeHwnd()), L"List of Measurements - Filter and Mark");
  // "—", the columns 3, 5, 0, 12, 14; the kinds; the groups.
  EXPECT_EQ(dlg.SpaltenBox().GetCount(), 6);
  EXPECT_EQ(dlg.SpaltenBox().GetItemData(1), 3u);
  EXPECT_EQ(dlg.SpaltenBox().GetItemData(3), 0u);
  EXPECT_EQ(dlg.MessArtBox().GetCount(), 7);
  // The last of seven entries carries kind 7 at index 6: the kind must be read from the item data,
  // not from the position.
  EXPECT_EQ(dlg.MessArtBox().GetItemData(6), 7u);
  ASSERT_EQ(dlg.GruppenBox().GetCount(), 2);
  EXPECT_EQ(static_cast<int>(dlg.GruppenBox().GetItemData(1)), group->Id());
  EXPECT_EQ(dlg.GruppenBox().GetSelectedItemData(-2), -1);
  EXPECT_EQ(::IsDlgButtonChecked(dlg.GetSafeHwnd(), IDC_FILTER_OK), BST_CHECKED);
  EXPECT_EQ(::IsDlgButtonChecked(dlg.GetSafeHwnd(), IDC_FILTER_ERSETZEN), BST_CHECKED);
  EXPECT_EQ(::IsDlgButtonChecked(dlg.GetSafeHwnd(), IDC_FILTER_FOKUS_ENTFERNEN), BST_CHECKED);

  ::SetDlgItemTextW(dlg.GetSafeHwnd(), IDC_FILTER_SERIENNUMMER, L"B");
  CWindowPicture picture(dlg.GetSafeHwnd());
  EXPECT_TRUE(picture.Save(L"lumetra-filter-and-mark.png"));

  // Execute takes the text from the window into the criteria and leaves the dialog open; OK
  // further down does the same and closes it.
  uitest::PressButton(dlg.GetSafeHwnd(), IDC_FILTER_AUSFUEHREN);
  uitest::PumpPending();
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
  uitest::PressButton(dlg.GetSafeHwnd(), IDC_FILTER_ZURUECKSETZEN);
  uitest::PumpPending();
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(dlg.GetSafeHwnd(), IDC_FILTER_SERIENNUMMER)), L"");
  ::SetDlgItemTextW(dlg.GetSafeHwnd(), IDC_FILTER_SERIENNUMMER, L"A");
  uitest::PressButton(dlg.GetSafeHwnd(), IDOK);
  uitest::PumpPending();
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(::IsWindow(dlg.GetSafeHwnd()));
  EXPECT_FALSE(dlg.Gezeigt());
  // The criteria stay for the next opening.
  EXPECT_EQ(dlg.Kriterien().seriennummer, CString(L"A"));
}

// ---- the information pane

TEST_F(LumetraMessInfoTest, InfoPaneShowsTheOnlyMeasurementOrTheFocusedOne) {
  CMessungsInfoPane& pane = frame->MessungsInfo();
  CMessungReferenz* a = Add({L"S1", L"T", L"B", L"Bench 1", 0});
  pane.FokusMessungZeigen();
  EXPECT_EQ(pane.Messung(), a);
  ASSERT_GE(pane.InfoListe().GetItemCount(), 3);
  EXPECT_EQ(std::wstring(pane.InfoListe().GetItemText(0, 1).GetString()), L"S1");
  // The base type is added in brackets when it differs from the type; the next test, with both
  // "T", expects a plain "T".
  EXPECT_EQ(std::wstring(pane.InfoListe().GetItemText(0, 2).GetString()), L"T [B]");
  EXPECT_EQ(std::wstring(pane.InfoListe().GetItemText(0, 0).GetString()),
            std::wstring(a->InfoTitel(0).GetString()) + L": " + a->ZeitText().GetString());
  // A file measurement without ordinal.
  EXPECT_EQ(std::wstring(pane.InfoListe().GetItemText(1, 1).GetString()), L"");
  EXPECT_EQ(std::wstring(pane.InfoListe().GetItemText(2, 0).GetString()),
            std::wstring(a->InfoTitel(11).GetString()) + L": Archive file");
  EXPECT_EQ(pane.FehlerListe().GetItemCount(), 0);
  EXPECT_EQ(pane.FehlerListe().GetEmptyListText(), CString(L"No defect reports for this measurement"));

  Add({L"S2"});
  pane.FokusMessungZeigen();
  // With two measurements and no focus there is no single candidate left, so the pane empties
  // itself.
  EXPECT_EQ(pane.Messung(), nullptr);
  EXPECT_EQ(pane.InfoListe().GetItemCount(), 0);
  EXPECT_EQ(pane.InfoListe().GetEmptyListText(), CString(L"No measurement has focus."));
  sammlung.FokusMessungSetzen(a);
  pane.FokusMessungZeigen();
  EXPECT_EQ(pane.Messung(), a);
}

TEST_F(LumetraMessInfoTest, InfoPaneRowsOrdinalOriginExtrasAndDefectReports) {
  CMessungsInfoPane& pane = frame->MessungsInfo();
  CMessungReferenz* m = Add({L"S1", L"T", L"T", L"Bench 1", 0, 1});
  m->OrdinalSetzen(3, true);
  m->HerkunftSetzen(0, 1, -1, 0);
  // Two titles but a value only for the second: the pane drops the braces and shows a dash for the
  // missing value.
  sammlung.ExtraInfoTitelSetzen(0, L"{Batch}");
  sammlung.ExtraInfoTitelSetzen(1, L"{Operator}");
  m->ExtraInfoSetzen(1, CString(L"Kim"));
  sammlung.FokusMessungSetzen(m);
  Add({L"S2"});

  // Owns the entries; the list handed to the pane holds plain pointers to them, so this vector has
  // to outlive its use.
  std::vector<std::unique_ptr<CRdbFehlerBerichtEintrag>> reports;
  CMessungsInfoPane::Berichtsliste list;
  for (int i = 0; i < 2; ++i) {
    auto r = std::make_unique<CRdbFehlerBerichtEintrag>();
    r->SetClavis(L"Run-up", L"Vib", i == 0 ? CString(L"L1") : CString(std::wstring(150, L'l').c_str()), L"C2",
                 L"Order 2", L"Acc 1");
    r->SetData(4711 + i, 0, L"Limit exceeded", 2.5f, 2.0f, 1200.0f, 0.0f, false, L"m/s²");
    list.AddTail(r.get());
    reports.push_back(std::move(r));
  }
  pane.FehlerberichteUebernehmen(list);
  pane.MessungSetzen(m);

  CXListCtrl& info = pane.InfoListe();
  EXPECT_EQ(std::wstring(info.GetItemText(0, 2).GetString()), L"T");
  EXPECT_EQ(std::wstring(info.GetItemText(1, 1).GetString()),
            std::wstring(m->InfoTitel(12).GetString()) + L": 3 \x25CA");
  EXPECT_EQ(std::wstring(info.GetItemText(2, 0).GetString()),
            std::wstring(m->InfoTitel(11).GetString()) + L": Database");
  ASSERT_EQ(info.GetItemCount(), 4);
  EXPECT_EQ(std::wstring(info.GetItemText(3, 0).GetString()), L"Batch: \x2014");
  EXPECT_EQ(std::wstring(info.GetItemText(3, 1).GetString()), L"Operator: Kim");

  CXListCtrl& defects = pane.FehlerListe();
  ASSERT_EQ(defects.GetItemCount(), 2);
  EXPECT_EQ(std::wstring(defects.GetItemText(0, 0).GetString()), L"4711");
  EXPECT_EQ(std::wstring(defects.GetItemText(0, 1).GetString()), L"Run-up");
  EXPECT_EQ(std::wstring(defects.GetItemText(0, 7).GetString()), L"L1 C2");
  // A location longer than its field is cut, never overrun.
  EXPECT_EQ(defects.GetItemText(1, 7).GetLength(), 99);
  EXPECT_EQ(::GetDlgCtrlID(info.GetSafeHwnd()), 5);
  EXPECT_EQ(::GetDlgCtrlID(defects.GetSafeHwnd()), 4);

  // A double click chooses the report and tells the frame.
  MSG msg;
  // Empties the queue of earlier info posts, so the one found below must come from
  // FehlerberichtGewaehlt.
  while (::PeekMessageW(&msg, frame->GetSafeHwnd(), CMainFrame::kInfoAktion, CMainFrame::kInfoAktion, PM_REMOVE)) {
  }
  pane.FehlerberichtGewaehlt(1);
  EXPECT_EQ(pane.GewaehlterBericht().ErrorCode, 4712);
  EXPECT_TRUE(::PeekMessageW(&msg, frame->GetSafeHwnd(), CMainFrame::kInfoAktion, CMainFrame::kInfoAktion, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);

  // The picture, with the result cell on its red.
  ::ShowWindow(pane.GetSafeHwnd(), SW_SHOW);
  pane.SetWindowPos(nullptr, 0, 0, 900, 260, SWP_NOMOVE | SWP_NOZORDER);
  pane.AdjustLayout();
  uitest::PumpPending();
  CWindowPicture picture(pane.GetSafeHwnd());
  EXPECT_TRUE(picture.Save(L"lumetra-information-pane.png"));
  CRect cell;
  ASSERT_TRUE(info.GetSubItemRect(0, 3, LVIR_BOUNDS, cell));
  // The rectangle is in the list's client co-ordinates, while At expects screen points.
  info.ClientToScreen(cell);
  // Result 0 gives the red. The point lies close to the cell's top right corner, to meet the
  // background and not a letter.
  EXPECT_EQ(picture.At(POINT{cell.right - 3, cell.top + 2}), RGB(255, 0, 0));
}

}  // namespace lumetratest
