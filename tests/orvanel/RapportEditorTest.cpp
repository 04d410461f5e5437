// The Rapport editor as the Rapport page opens it, with its command dialog
// and the command assistant as windows: the rows in step with the lines
// after every action, their pictures and cells, the refusals, the
// replacement, type and auxiliary flag, renaming through the page, inserting
// another Rapport, the templates of the assistant in both languages and
// choosing a graphic module for them; pictures of the three windows.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceSea.h>
#include <zandrel/text/GTextBox.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../../resources/orvanel/resource.h"
#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "RapportLaufHelpers.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace rapporteditortest {

using orvaneltest::ArchivLumetraFixture;
using orvaneltest::CDialogRunner;
using orvaneltest::SuppressedBoxes;
using rapporttest::Zeile;

// Texts of the messages, the list entries and the command templates depend on this language. The
// fixture sets English for the tests, and the assistant tests switch to German where they expect
// German texts.
constexpr LANGID kDeutsch = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
constexpr LANGID kEnglisch = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr UINT kBearbeitenSeite = 1133;  // the page's Edit button

// The tone hook is a plain function pointer that carries no state, so the count has to live
// outside the fixture. Tests set it back to 0 before a click whose beeps they count.
int g_toene = 0;
void TonZaehlen() { ++g_toene; }

// Texts of the recorded message boxes, oldest first. The record grows during a test and a new
// answer does not clear it, so later checks look at back() or compare the size before and after a
// click.
std::vector<std::wstring> Boxen() {
  std::vector<std::wstring> texts;
  for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
    texts.emplace_back(box.text.GetString());
  return texts;
}

std::wstring W(const CString& text) { return text.GetString(); }

// Sends the notification straight to the dialog, so the handler runs even for a disabled button.
// The call returns when the handler has finished, including a modal dialog it opens; the answers
// of a CDialogRunner must therefore be queued before the click. A check box is not toggled by
// this, so tests set its state first.
void Klick(HWND dialog, int id) {
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Reads at most 255 characters and cuts longer texts off. An empty field gives an empty string.
std::wstring Text(HWND dialog, int id) {
  wchar_t buffer[256] = {};
  ::GetDlgItemTextW(dialog, id, buffer, 256);
  return buffer;
}

// Draws the window with its children into a bitmap of the window's outer size and saves it under
// the name. With keep the drawing goes into the caller's canvas, which must be as large as the
// window, and the caller can read its pixels afterwards.
void Bild(HWND window, const wchar_t* name, DibCanvas* keep = nullptr) {
  RECT outer;
  ::GetWindowRect(window, &outer);
  DibCanvas own(outer.right - outer.left, outer.bottom - outer.top);
  DibCanvas& picture = keep ? *keep : own;
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
}

// The colours of the line pictures in bitmap 171, by index.
constexpr COLORREF kBildFarben[13] = {
    RGB(128, 128, 128), RGB(40, 90, 200), RGB(40, 160, 60),  RGB(230, 140, 30), RGB(0, 150, 150),
    RGB(150, 90, 40),   RGB(128, 128, 0), RGB(140, 60, 180), RGB(200, 40, 40),  RGB(220, 190, 0),
    RGB(20, 40, 120),   RGB(220, 80, 160), RGB(0, 190, 230),
};

// Seite() comes first in a test that uses the page, because Neu, Oeffnen, Fenster and Tabelle go
// through root and its Rapport page without a check. Then Neu fills the store, and Oeffnen shows
// one of its Rapports. Fenster and Tabelle also need an editor, so they follow Oeffnen.
class RapportEditorTest : public ArchivLumetraFixture {
protected:
  // The language and the tone hook are not part of the module under test and would outlast it, so
  // their old values are kept here and put back in TearDown.
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    sprache = AfxGetUserDefaultLanguage();
    AfxSetUserDefaultLanguage(kEnglisch);
    vorherTon = CRapportEditDialog::FehlerTonSetzen(&TonZaehlen);
    g_toene = 0;
  }
  // The editor is closed while its page still exists, and the messages this leaves are handled
  // before the base class takes the module down. The checks for null are needed because some tests
  // never create a module. The hook and the language go back in any case.
  void TearDown() override {
    if (root && root->RapportSeite())
      root->RapportSeite()->RapportEditorSchliessen();
    Pumpen();
    CRapportEditDialog::FehlerTonSetzen(vorherTon);
    AfxSetUserDefaultLanguage(sprache);
    ArchivLumetraFixture::TearDown();
  }

  // The module with its sheet open on the Rapport page.
  CGtrArLuRapport& Seite() {
    CGtrArchivLumetra& m = Anlegen();
    m.DialogZeigen();
    Pumpen();
    // Oeffnen sends a command to this page and looks up a button on it, so the page's window must
    // exist by then. The messages of showing the sheet are handled before the switch, those of the
    // switch after it.
    m.Sheet()->SetActivePage(m.RapportSeite());
    Pumpen();
    return *m.RapportSeite();
  }
  // Adds a Rapport at the end of the store's list and returns a reference to the object in that
  // list. The order of these calls decides the positions in the editor's Rapport box.
  CRapport& Neu(const wchar_t* name, const std::vector<Zeile>& lines) {
    CRapport* r = root->RapportSeite()->Speicher().m_Liste.NeuerRapport(name);
    r->m_Wurzel = root.get();
    rapporttest::Zeilen(*r, lines);
    // Cleared last, so that a true seen later comes from the editor and not from filling in the
    // lines.
    r->m_Geaendert = false;
    return *r;
  }
  // The page selects the Rapport and its Edit button opens the editor.
  CRapportEditDialog& Oeffnen(CRapport& rapport) {
    // Takes the way of the user: select by name, then the Edit command. Names must therefore be
    // unique within a test, or another Rapport of the same name could be opened.
    CGtrArLuRapport& page = *root->RapportSeite();
    page.RapportAuswaehlen(rapport.m_Name);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(kBearbeitenSeite, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(kBearbeitenSeite)->m_hWnd));
    Pumpen();
    CRapportEditDialog& editor = *page.Editor();
    // An ASSERT cannot stand in a function that returns a value, so a missing window is reported
    // here but does not stop the test.
    EXPECT_NE(editor.GetSafeHwnd(), nullptr);
    return editor;
  }
  // Asked anew at each use, because the handle is null once the window has closed.
  HWND Fenster() { return root->RapportSeite()->Editor()->GetSafeHwnd(); }
  CXListCtrlT<CRapportBefehl>& Tabelle() { return root->RapportSeite()->Editor()->Tabelle(); }
  // The table can hold several selected rows, so the old selection is dropped before the new one
  // is set. A negative row leaves nothing selected.
  void Waehlen(int row) {
    Tabelle().SetNoSelection();
    if (row >= 0)
      Tabelle().SetCurSel(row, true);
  }
  // Gives -1 when no row is selected, as the last case of the insert test expects.
  int Gewaehlt() { return Tabelle().GetSelectedItem(); }
  // The rows show the Rapport's lines in its order, each with its own text.
  void ImGleichschritt(const CRapport& rapport) {
    // The size check stops this helper before a row could index past the end of m_Befehle. It does
    // not stop the test that called it.
    ASSERT_EQ(Tabelle().GetItemCount(), static_cast<int>(rapport.m_Befehle.size()));
    for (int row = 0; row < Tabelle().GetItemCount(); ++row) {
      // Compares pointers, not contents: a row must refer to the very line at its place in the
      // Rapport. A row left on a line that was moved, copied or deleted fails here even if its
      // text happens to be right.
      EXPECT_EQ(Tabelle().GetItemDataPtr(row), rapport.m_Befehle[static_cast<std::size_t>(row)]) << row;
      EXPECT_EQ(W(Tabelle().GetItemText(row, 0)), W(rapport.m_Befehle[static_cast<std::size_t>(row)]->m_Befehl));
    }
  }
  std::vector<std::wstring> Befehle(const CRapport& rapport) {
    std::vector<std::wstring> texts;
    for (const CRapportBefehl* line : rapport.m_Befehle)
      texts.push_back(W(line->m_Befehl));
    return texts;
  }
  // The command dialog answered with these texts by field id, then OK (or
  // the button given).
  void BefehlAntworten(CDialogRunner& runner, std::vector<std::pair<int, const wchar_t*>> texts, int button = IDOK) {
    // The texts are captured by value because the step runs later, when the dialog opens and this
    // call has long returned. The pointers inside are only copied, so they must point to literals
    // or other lasting strings. Fields that are not named keep what the dialog loaded.
    runner.Then([texts, button](HWND dialog) {
      for (const auto& [id, text] : texts)
        ::SetDlgItemTextW(dialog, id, text);
      uitest::PressButton(dialog, button);
    });
  }

  LANGID sprache = 0;
  CRapportEditDialog::FehlerTon vorherTon = nullptr;
};

// ---------------------------------------------------------------------------
// Opening, enabling, the store's reset

TEST_F(RapportEditorTest, EditOpensTheWindowOnTheSelectedRapportAndTheStoreEmptiesIt) {
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(L"Alpha", {{L"Layouts:OnWipe", L"Page1"}, {L"// note"}});
  // Bit 8 is the type at index 3 of the type box and bit 1 is the auxiliary check box, so 1 | 8 =
  // 9 must show as checked with index 3.
  r.m_Flags = 1 | 8;
  CRapportEditDialog& editor = Oeffnen(r);
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_EQ(editor.Rapport(), &r);
  EXPECT_EQ(Text(Fenster(), IDC_EDITOR_NAME), L"Alpha");
  EXPECT_EQ(::IsDlgButtonChecked(Fenster(), IDC_EDITOR_HILFS), BST_CHECKED);
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_EDITOR_TYP, CB_GETCURSEL, 0, 0), 3);
  ImGleichschritt(r);
  // The box lists the Rapport being edited as well; with Alpha alone in the store that makes one
  // entry.
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_EDITOR_RAPPORT, CB_GETCOUNT, 0, 0), 1);
  for (int id : {IDC_EDITOR_VOR, IDC_EDITOR_EINFUEGEN, IDC_EDITOR_ERSETZEN, IDC_EDITOR_TYP})
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Fenster(), id))) << id;

  // A second Edit brings the same window to the top.
  HWND before = Fenster();
  Oeffnen(r);
  EXPECT_EQ(Fenster(), before);

  // Opening the store's sea again lets the window show no Rapport.
  ASSERT_TRUE(page.Speicher().Oeffnen());
  // The window itself stays open and its handle valid; it only loses its Rapport. That is why
  // Fenster() and Tabelle() can still be used below.
  EXPECT_EQ(editor.Rapport(), nullptr);
  EXPECT_EQ(page.EditorRapport(), nullptr);
  EXPECT_EQ(Tabelle().GetItemCount(), 0);
  EXPECT_EQ(Text(Fenster(), IDC_EDITOR_NAME), L"");
  for (int id : {IDC_EDITOR_VOR, IDC_EDITOR_HINTEN, IDC_EDITOR_ANFANG, IDC_EDITOR_ENDE, IDC_EDITOR_BEARBEITEN,
                 IDC_EDITOR_LOESCHEN, IDC_EDITOR_NEU, IDC_EDITOR_DUPLIZIEREN, IDC_EDITOR_HILFS, IDC_EDITOR_PARAMETER,
                 IDC_EDITOR_TYP, IDC_EDITOR_RAPPORT, IDC_EDITOR_EINFUEGEN, IDC_EDITOR_ERSETZUNG, IDC_EDITOR_ERSETZEN})
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Fenster(), id))) << id;
  // The actions need a Rapport: nothing happens, nothing is asked.
  SuppressedBoxes boxes;
  // The command reaches the handler although the button is disabled. Without a Rapport it must
  // return before it asks for a selection, unlike the case of a Rapport with an empty table, which
  // does ask.
  Klick(Fenster(), IDC_EDITOR_LOESCHEN);
  EXPECT_TRUE(Boxen().empty());

  // The sheet closing closes the window; its edits stay.
  root->DialogSchliessen();
  Pumpen();
  // The editor object outlives its window, so the reference may still be used here while the
  // handle is gone.
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_EQ(editor.GetSafeHwnd(), nullptr);
}

// A Rapport that runs or is recorded is shown by no editor.
TEST_F(RapportEditorTest, ARunOrARecordingLetsTheWindowShowNoRapport) {
  CGtrArLuRapport& page = Seite();
  root->Messungen().NeueMessung();
  CRapport& r = Neu(L"R", {{L"Probe:X"}});
  rapporttest::CSkriptSeiten pages(dispatcher);
  Oeffnen(r);
  // A run goes further than a recording: the editor loses its Rapport and is closed as well. In
  // the recording below, the window stays open and empty.
  EXPECT_TRUE(page.StarteRapport(L"R", true, true, 0));
  EXPECT_EQ(page.Editor()->Rapport(), nullptr);
  EXPECT_FALSE(page.Editor()->IsOpen());

  CRapport& leer = Neu(L"Leer", {});
  Oeffnen(leer);
  // The run has left the editor without a Rapport, so this proves that it was set again. Without
  // it the null check after the start of the recording could pass for the wrong reason.
  ASSERT_EQ(page.Editor()->Rapport(), &leer);
  constexpr UINT kAufnehmen = 1127;
  constexpr UINT kStopp = 1129;
  page.SendMessage(WM_COMMAND, MAKEWPARAM(kAufnehmen, BN_CLICKED),
                   reinterpret_cast<LPARAM>(page.GetDlgItem(kAufnehmen)->m_hWnd));
  ASSERT_TRUE(page.NimmtAuf());
  EXPECT_EQ(page.Editor()->Rapport(), nullptr);
  EXPECT_EQ(Tabelle().GetItemCount(), 0);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Fenster(), IDC_EDITOR_NEU)));
  page.SendMessage(WM_COMMAND, MAKEWPARAM(kStopp, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(kStopp)->m_hWnd));
  EXPECT_FALSE(page.NimmtAuf());
}

// ---------------------------------------------------------------------------
// Moves

TEST_F(RapportEditorTest, MovesKeepTheRowsInStepAndBeepWhereTheyCannotGo) {
  Seite();
  CRapport& r = Neu(L"R", {{L"A:1"}, {L"B:2"}, {L"C:3"}, {L"D:4"}});
  Oeffnen(r);
  struct Fall {
    int row;
    int button;
    std::vector<std::wstring> order;
    int selected;
    int beeps;
  };
  // The cases build on each other: each starts from the order the one before it left. The first
  // four are moves past an end, which beep and change nothing. Then row 2 up gives A C B D, row 0
  // down gives C A B D, row 3 to the start gives D C A B, and row 1 to the end gives D A B C. The
  // selection follows the moved line.
  const Fall faelle[] = {
      {0, IDC_EDITOR_VOR, {L"A:1", L"B:2", L"C:3", L"D:4"}, 0, 1},
      {3, IDC_EDITOR_HINTEN, {L"A:1", L"B:2", L"C:3", L"D:4"}, 3, 1},
      {0, IDC_EDITOR_ANFANG, {L"A:1", L"B:2", L"C:3", L"D:4"}, 0, 1},
      {3, IDC_EDITOR_ENDE, {L"A:1", L"B:2", L"C:3", L"D:4"}, 3, 1},
      {2, IDC_EDITOR_VOR, {L"A:1", L"C:3", L"B:2", L"D:4"}, 1, 0},
      {0, IDC_EDITOR_HINTEN, {L"C:3", L"A:1", L"B:2", L"D:4"}, 1, 0},
      {3, IDC_EDITOR_ANFANG, {L"D:4", L"C:3", L"A:1", L"B:2"}, 0, 0},
      {1, IDC_EDITOR_ENDE, {L"D:4", L"A:1", L"B:2", L"C:3"}, 3, 0},
  };
  for (const Fall& f : faelle) {
    Waehlen(f.row);
    g_toene = 0;
    // Reset for each case, so that a change made by an earlier move cannot hide a move that forgot
    // to set the flag.
    r.m_Geaendert = false;
    Klick(Fenster(), f.button);
    EXPECT_EQ(Befehle(r), f.order) << f.button << " on " << f.row;
    EXPECT_EQ(Gewaehlt(), f.selected) << f.button << " on " << f.row;
    EXPECT_EQ(g_toene, f.beeps) << f.button << " on " << f.row;
    // A beep and a change exclude each other: a refused move must not mark the Rapport as
    // modified.
    EXPECT_EQ(r.m_Geaendert, f.beeps == 0);
    ImGleichschritt(r);
  }
  // Without a selected row: string 37 with the error icon, no beep.
  SuppressedBoxes boxes;
  Waehlen(-1);
  g_toene = 0;
  Klick(Fenster(), IDC_EDITOR_VOR);
  // An ASSERT, because the next line reads record 0, which would not exist if no box had come.
  ASSERT_EQ(Boxen(), std::vector<std::wstring>{L"Please select a list item."});
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(g_toene, 0);
}

// ---------------------------------------------------------------------------
// Editing, inserting, deleting and duplicating lines

TEST_F(RapportEditorTest, EditStoresAChangedLineAndCountsAnEmptyFourthOrFifthArgumentAsAChange) {
  Seite();
  CRapport& r = Neu(L"R", {{L"Layouts:OnWipe", L"P", L"", L"", L"4", L"5"}, {L"Daten:X", L"obj"}});
  Oeffnen(r);

  // Unchanged with #4 and #5 set: not modified.
  {
    // Each step has its own runner and its own scope, so an answer left over from one step cannot
    // be used up by the next.
    CDialogRunner runner;
    std::vector<std::wstring> shown;
    runner.Then([&shown](HWND dialog) {
      for (int id : {IDC_BEFEHL_TEXT, IDC_BEFEHL_ARG1, IDC_BEFEHL_ARG4, IDC_BEFEHL_ARG5})
        shown.push_back(Text(dialog, id));
      uitest::PressButton(dialog, IDOK);
    });
    Waehlen(0);
    Klick(Fenster(), IDC_EDITOR_BEARBEITEN);
    EXPECT_TRUE(runner.AllAnswered());
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Layouts:OnWipe", L"P", L"4", L"5"}));
    EXPECT_FALSE(r.m_Geaendert);
  }
  // The empty #4 and #5 show "0"; confirming marks the Rapport modified and
  // rewrites the line with the same content.
  {
    CDialogRunner runner;
    std::wstring fourth;
    runner.Then([&fourth](HWND dialog) {
      fourth = Text(dialog, IDC_BEFEHL_ARG4);
      uitest::PressButton(dialog, IDOK);
    });
    Waehlen(1);
    Klick(Fenster(), IDC_EDITOR_BEARBEITEN);
    EXPECT_EQ(fourth, L"0");
    EXPECT_TRUE(r.m_Geaendert);
    // The way of an empty #4: loading turns it into "0", the exact comparison sees "0" against ""
    // and reports a change, and storing turns "0" back into "". So the flag is set although the
    // content is the same.
    EXPECT_EQ(W(r.m_Befehle[1]->m_EffArgumente.m_Arg4), L"");
    EXPECT_EQ(W(r.m_Befehle[1]->m_Befehl), L"Daten:X");
  }
  // A changed text is stored, classified, and the row shows it in place.
  {
    CDialogRunner runner;
    BefehlAntworten(runner, {{IDC_BEFEHL_TEXT, L"If:Def"}, {IDC_BEFEHL_ARG1, L"Typ"}, {IDC_BEFEHL_MODE, L"Hoch"}});
    Waehlen(1);
    r.m_Geaendert = false;
    Klick(Fenster(), IDC_EDITOR_BEARBEITEN);
    const CRapportBefehl& line = *r.m_Befehle[1];
    EXPECT_EQ(line.m_Art, CRapportBefehl::Bedingung);
    EXPECT_EQ(W(line.m_Argumente.m_Arg1), L"Typ");
    EXPECT_EQ(W(line.m_Clavis.m_Mode), L"Hoch") << "written copies too";
    EXPECT_EQ(W(line.m_EffClavis.m_Mode), L"Hoch");
    EXPECT_TRUE(r.m_Geaendert);
    // The columns count the command as 0, #1 to #5 as 1 to 5 and the keys from Mode as 6 to Sensor
    // as 11. Column 6 is therefore the Mode entered above, and column 4 is #4.
    EXPECT_EQ(W(Tabelle().GetItemText(1, 0)), L"If:Def");
    EXPECT_EQ(W(Tabelle().GetItemText(1, 6)), L"Hoch");
    EXPECT_EQ(W(Tabelle().GetItemText(1, 4)), L"0") << "a key is set";
    ImGleichschritt(r);
  }
  // Cancel changes nothing.
  {
    CDialogRunner runner;
    BefehlAntworten(runner, {{IDC_BEFEHL_TEXT, L"Anders"}}, IDCANCEL);
    Waehlen(0);
    // The step before has modified the Rapport, so the flag is cleared again to make the check
    // after Cancel mean something.
    r.m_Geaendert = false;
    Klick(Fenster(), IDC_EDITOR_BEARBEITEN);
    EXPECT_EQ(W(r.m_Befehle[0]->m_Befehl), L"Layouts:OnWipe");
    EXPECT_FALSE(r.m_Geaendert);
  }
}

// Recorded lines carry only the effective texts; the dialog fills the
// written copies, which the automatic definitions read.
TEST_F(RapportEditorTest, ARecordedLineStoredFromTheDialogGetsItsWrittenCopies) {
  Seite();
  CRapport& r = Neu(L"R", {});
  r.BefehlAnfuegen(L"Daten:OnGraphAuswahl", FernbedienArgumente(L"Speed", L"x"),
                   FernbedienClavis(L"Hoch", L"K1", L"", L"", L"", L"S"));
  Oeffnen(r);
  // The cells are taken from the effective texts, so a recorded line is fully visible although its
  // written copies are still empty.
  EXPECT_EQ(W(Tabelle().GetItemText(0, 1)), L"Speed");
  EXPECT_EQ(W(Tabelle().GetItemText(0, 11)), L"S");
  CDialogRunner runner;
  // OK without new texts still stores the line, because its empty #4 and #5 come back as "0" and
  // count as a change. That is what fills the written copies here.
  BefehlAntworten(runner, {});
  Waehlen(0);
  Klick(Fenster(), IDC_EDITOR_BEARBEITEN);
  const CRapportBefehl& line = *r.m_Befehle[0];
  EXPECT_EQ(W(line.m_Argumente.m_Arg1), L"Speed");
  EXPECT_EQ(W(line.m_Argumente.m_Arg2), L"x");
  EXPECT_EQ(W(line.m_Clavis.m_Channel), L"K1");
  EXPECT_EQ(W(line.m_Clavis.m_Sensor), L"S");
  EXPECT_EQ(W(line.m_Argumente.m_Arg4), L"") << "the \"0\" shown is stored as empty";
}

TEST_F(RapportEditorTest, InsertAppendsWithoutSelectionOrAfterTheLastAndCancelTakesTheLineAway) {
  Seite();
  CRapport& r = Neu(L"R", {{L"A:1"}, {L"B:2"}});
  Oeffnen(r);
  struct Fall {
    int selected;
    int button;
    std::vector<std::wstring> order;
    int newRow;
  };
  // The cases build on each other. Without a selection the new line goes to the end, row 2. After
  // row 2, then the last, it becomes row 3. After row 0 it becomes row 1 and pushes B:2 down. The
  // two Cancel cases must leave the order and the selection, 0 or none, as they were.
  const Fall faelle[] = {
      {-1, IDOK, {L"A:1", L"B:2", L"N:1"}, 2},
      {2, IDOK, {L"A:1", L"B:2", L"N:1", L"N:2"}, 3},
      {0, IDOK, {L"A:1", L"N:3", L"B:2", L"N:1", L"N:2"}, 1},
      {0, IDCANCEL, {L"A:1", L"N:3", L"B:2", L"N:1", L"N:2"}, 0},
      {-1, IDCANCEL, {L"A:1", L"N:3", L"B:2", L"N:1", L"N:2"}, -1},
  };
  int n = 0;
  for (const Fall& f : faelle) {
    Waehlen(f.selected);
    r.m_Geaendert = false;
    CDialogRunner runner;
    std::wstring fourth;
    const std::wstring text = L"N:" + std::to_wstring(++n);
    // Captured by reference, which is sound because the click below returns only after the dialog
    // has been answered, while all three objects are still alive.
    runner.Then([&fourth, &text, &f](HWND dialog) {
      fourth = Text(dialog, IDC_BEFEHL_ARG4);
      ::SetDlgItemTextW(dialog, IDC_BEFEHL_TEXT, text.c_str());
      uitest::PressButton(dialog, f.button);
    });
    Klick(Fenster(), IDC_EDITOR_NEU);
    EXPECT_TRUE(runner.AllAnswered());
    EXPECT_EQ(fourth, L"0") << "a fresh line shows 0 in #4";
    EXPECT_EQ(Befehle(r), f.order) << n;
    EXPECT_EQ(Gewaehlt(), f.newRow) << n;
    EXPECT_EQ(r.m_Geaendert, f.button == IDOK) << "Cancel leaves the Rapport as it was";
    ImGleichschritt(r);
    // A cancelled text is not in the Rapport, so its number is given back: N:4 is cancelled in the
    // fourth case and used again in the fifth.
    if (f.button == IDCANCEL)
      --n;
  }
  // Row 1 is N:3, confirmed while its #4 showed "0". It must have been stored as empty, as for an
  // edited line.
  EXPECT_EQ(W(r.m_Befehle[1]->m_EffArgumente.m_Arg4), L"");
}

TEST_F(RapportEditorTest, DeleteAsksWithTheCommandTextAndTheEmptyTableAsksForASelection) {
  Seite();
  CRapport& r = Neu(L"R", {{L"A:1"}, {L"B:2"}});
  Oeffnen(r);
  // Questions are answered with No until AfxSetMessageBoxAnswers gives another answer.
  SuppressedBoxes boxes(IDNO);
  Waehlen(1);
  Klick(Fenster(), IDC_EDITOR_LOESCHEN);
  EXPECT_EQ(Boxen(), std::vector<std::wstring>{L"Really delete entry\nB:2?"});
  // The masks keep the icon and the set of buttons and drop the remaining bits of the type, such
  // as the default button.
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & (MB_ICONMASK | MB_TYPEMASK),
            static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(r.m_Befehle.size(), 2u) << "No keeps the line";

  // One answer serves both deletions below, so the test relies on the last answer staying in force
  // for further boxes.
  AfxSetMessageBoxAnswers({IDYES});
  // From the bottom up, because the rows move when one is deleted: after deleting row 0 there
  // would be no row 1 left to select.
  for (int row : {1, 0}) {
    Waehlen(row);
    Klick(Fenster(), IDC_EDITOR_LOESCHEN);
    ImGleichschritt(r);
  }
  EXPECT_TRUE(r.m_Befehle.empty());
  EXPECT_EQ(Tabelle().GetItemCount(), 0);
  const std::size_t asked = Boxen().size();
  Klick(Fenster(), IDC_EDITOR_LOESCHEN);
  ASSERT_EQ(Boxen().size(), asked + 1);
  EXPECT_EQ(Boxen().back(), L"Please select a list item.");
}

TEST_F(RapportEditorTest, DuplicateCopiesTheLineBelowItAndSelectsTheCopy) {
  Seite();
  CRapport& r = Neu(L"R", {{L"A:1"}, {L"Call:Sub", L"[a]=1"}, {L"C:3"}});
  Oeffnen(r);
  Waehlen(1);
  Klick(Fenster(), IDC_EDITOR_DUPLIZIEREN);
  EXPECT_EQ(Befehle(r), (std::vector<std::wstring>{L"A:1", L"Call:Sub", L"Call:Sub", L"C:3"}));
  // The copy must be an object of its own. If two rows shared one line, editing one would change
  // both and deleting one would leave the other dangling.
  EXPECT_NE(r.m_Befehle[1], r.m_Befehle[2]);
  EXPECT_EQ(r.m_Befehle[2]->m_Art, CRapportBefehl::Aufruf);
  // The copy carries the call's parameters too, here the single one from [a]=1, and not just the
  // texts.
  EXPECT_EQ(r.m_Befehle[2]->m_AufrufParameter.size(), 1u);
  EXPECT_EQ(Gewaehlt(), 2);
  EXPECT_EQ(Tabelle().GetSelectedCount(), 1u) << "the old row is no longer selected";
  ImGleichschritt(r);
}

// ---------------------------------------------------------------------------
// Inserting another Rapport

TEST_F(RapportEditorTest, InsertingAnotherRapportAsksAndCopiesItsLinesAfterTheSelection) {
  Seite();
  CRapport& r = Neu(L"R", {{L"A:1"}, {L"B:2"}});
  CRapport& other = Neu(L"Other", {{L"X:1"}, {L"Y:2"}});
  Neu(L"Leer", {});
  Oeffnen(r);
  HWND combo = ::GetDlgItem(Fenster(), IDC_EDITOR_RAPPORT);
  // The box keeps the order in which the Rapports were made: R is 0, Other is 1, Leer is 2. The
  // indexes set below rely on this.
  ASSERT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  SuppressedBoxes boxes;

  // Nothing chosen in the box: string 37.
  Klick(Fenster(), IDC_EDITOR_EINFUEGEN);
  EXPECT_EQ(Boxen(), std::vector<std::wstring>{L"Please select a list item."});

  ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
  // Setting the selection by message sends no notification to the dialog, so the editor has to
  // read the box at the moment the button is pressed.
  AfxSetMessageBoxAnswers({IDCANCEL});
  Klick(Fenster(), IDC_EDITOR_EINFUEGEN);
  EXPECT_EQ(Boxen().back(), L"Rapport to be inserted: Other?");
  EXPECT_EQ(AfxGetMessageBoxRecord().back().type & (MB_ICONMASK | MB_TYPEMASK),
            static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(r.m_Befehle.size(), 2u) << "Cancel inserts nothing";

  AfxSetMessageBoxAnswers({IDOK});
  Waehlen(0);
  Klick(Fenster(), IDC_EDITOR_EINFUEGEN);
  EXPECT_EQ(Befehle(r), (std::vector<std::wstring>{L"A:1", L"X:1", L"Y:2", L"B:2"}));
  // The two lines go in behind row 0 and take rows 1 and 2, and the selection lands on row 2.
  EXPECT_EQ(Gewaehlt(), 2) << "the last inserted row";
  EXPECT_NE(r.m_Befehle[1], other.m_Befehle[0]) << "copies";
  ImGleichschritt(r);

  // Without a selected row at the end; into itself it doubles once.
  ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
  Waehlen(-1);
  Klick(Fenster(), IDC_EDITOR_EINFUEGEN);
  // The number of lines to copy has to be settled before the first copy is added: R has 4 lines
  // and ends with 8. A loop that followed the growing list would never finish.
  EXPECT_EQ(Befehle(r), (std::vector<std::wstring>{L"A:1", L"X:1", L"Y:2", L"B:2", L"A:1", L"X:1", L"Y:2", L"B:2"}));
  EXPECT_EQ(Gewaehlt(), 7);
  ImGleichschritt(r);

  // An empty Rapport: its name and " is empty.".
  ::SendMessageW(combo, CB_SETCURSEL, 2, 0);
  Klick(Fenster(), IDC_EDITOR_EINFUEGEN);
  EXPECT_EQ(Boxen().back(), L"Leer is empty.");
  EXPECT_EQ(r.m_Befehle.size(), 8u);
}

// ---------------------------------------------------------------------------
// Replacement

TEST_F(RapportEditorTest, ReplacementChangesEveryFieldAndClassifiesTheLinesAgain) {
  Seite();
  CRapport& r = Neu(L"R", {{L"Wenn:Daten", L"x1", L"", L"", L"", L"", L"mx"}, {L"Call:Sub", L"[x]=1"}});
  Oeffnen(r);
  struct Fall {
    const wchar_t* text;
    std::vector<std::wstring> commands;
    bool modified;
  };
  // The text is read as search=replacement. The first three cases, with no replacement, no equals
  // sign and no search text, are refused: x1 survives the first one, since a later case still
  // turns it into y1. Blanks before the search text are dropped. The cases build on each other, so
  // Wenn:Daten becomes Seite:Daten and then Seite:Werte.
  const Fall faelle[] = {
      {L"x=", {L"Wenn:Daten", L"Call:Sub"}, false},
      {L"x", {L"Wenn:Daten", L"Call:Sub"}, false},
      {L"=y", {L"Wenn:Daten", L"Call:Sub"}, false},
      {L"  Wenn=Seite", {L"Seite:Daten", L"Call:Sub"}, true},
      {L" x=y", {L"Seite:Daten", L"Call:Sub"}, true},
      {L"Daten=Werte", {L"Seite:Werte", L"Call:Sub"}, true},
  };
  for (const Fall& f : faelle) {
    r.m_Geaendert = false;
    ::SetDlgItemTextW(Fenster(), IDC_EDITOR_ERSETZUNG, f.text);
    Klick(Fenster(), IDC_EDITOR_ERSETZEN);
    EXPECT_EQ(Befehle(r), f.commands) << f.text;
    EXPECT_EQ(r.m_Geaendert, f.modified) << f.text;
    ImGleichschritt(r);
  }
  // After the last case the line reads Seite:Werte with y1 and my. The kind and the target must
  // come from the new text, because what the first text, Wenn:Daten, gave no longer holds.
  const CRapportBefehl& first = *r.m_Befehle[0];
  EXPECT_EQ(first.m_Art, CRapportBefehl::Seitenbefehl) << "no longer a condition";
  EXPECT_EQ(W(first.m_Ziel), L"Werte");
  EXPECT_EQ(W(first.m_EffArgumente.m_Arg1), L"y1");
  EXPECT_EQ(W(first.m_EffClavis.m_Mode), L"my");
  EXPECT_EQ(W(first.m_Argumente.m_Arg1), L"y1") << "the written copy follows";
  EXPECT_EQ(W(Tabelle().GetItemText(0, 6)), L"my");
  const CRapportBefehl& call = *r.m_Befehle[1];
  // Stops the test before element 0 is read from an empty parameter list.
  ASSERT_EQ(call.m_AufrufParameter.size(), 1u);
  EXPECT_EQ(W(call.m_EffArgumente.m_Arg1), L"[y]=1");
  EXPECT_EQ(W(call.m_AufrufParameter[0].m_Name), L"y") << "the call's parameters are read again";
}

// ---------------------------------------------------------------------------
// Type, auxiliary flag, name

TEST_F(RapportEditorTest, TypeAndAuxiliaryFlagMakeTheFlagWord) {
  struct Fall {
    int flags;
    int index;
  };
  // Bit 4 gives index 1, bit 2 gives index 2 and bit 8 gives index 3; bit 1 does not count. With
  // several type bits the order is 4, then 2, then 8: 6 = 4 + 2 gives 1, and 10 = 8 + 2 gives 2.
  // No type bit gives 0.
  for (const Fall& f : {Fall{0, 0}, Fall{1, 0}, Fall{4, 1}, Fall{6, 1}, Fall{2, 2}, Fall{10, 2}, Fall{8, 3}, Fall{9, 3}})
    EXPECT_EQ(CRapportEditDialog::TypIndex(f.flags), f.index) << f.flags;

  Seite();
  CRapport& r = Neu(L"R", {{L"A:1"}});
  // Bit 16 belongs to neither control. It is set to see which action keeps it and which drops it.
  r.m_Flags = 16 | 4;
  Oeffnen(r);
  HWND typ = ::GetDlgItem(Fenster(), IDC_EDITOR_TYP);
  ASSERT_EQ(::SendMessageW(typ, CB_GETCOUNT, 0, 0), 4);
  wchar_t text[64] = {};
  ::SendMessageW(typ, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::wstring(text), L"for A/B comparision");

  ::CheckDlgButton(Fenster(), IDC_EDITOR_HILFS, BST_CHECKED);
  // Setting the check by call sends no notification, so the command has to follow by hand. The
  // handler reads the state of the box and changes bit 1 alone: 20 becomes 21.
  Klick(Fenster(), IDC_EDITOR_HILFS);
  EXPECT_EQ(r.m_Flags, 16 | 4 | 1);
  EXPECT_TRUE(r.m_Geaendert);
  ::SendMessageW(typ, CB_SETCURSEL, 3, 0);
  ::SendMessageW(Fenster(), WM_COMMAND, MAKEWPARAM(IDC_EDITOR_TYP, CBN_SELENDOK), reinterpret_cast<LPARAM>(typ));
  // Choosing a type builds the word anew from the type and the check box: 21 becomes 8 + 1 = 9,
  // and bit 16 is gone. Toggling the check box, in contrast, has kept it.
  EXPECT_EQ(r.m_Flags, 9) << "Special with auxiliary";
  ::CheckDlgButton(Fenster(), IDC_EDITOR_HILFS, BST_UNCHECKED);
  Klick(Fenster(), IDC_EDITOR_HILFS);
  EXPECT_EQ(r.m_Flags, 8);
  ::SendMessageW(typ, CB_SETCURSEL, 0, 0);
  ::SendMessageW(Fenster(), WM_COMMAND, MAKEWPARAM(IDC_EDITOR_TYP, CBN_SELENDOK), reinterpret_cast<LPARAM>(typ));
  EXPECT_EQ(r.m_Flags, 0);
}

TEST_F(RapportEditorTest, ARenameThePageRefusesPutsTheOldNameBack) {
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(L"Alpha", {{L"A:1"}});
  Neu(L"Beta", {});
  Oeffnen(r);
  HWND name = ::GetDlgItem(Fenster(), IDC_EDITOR_NAME);
  // Setting the text alone does not rename anything; the editor takes the name when the field
  // loses the focus. That notification is sent by hand, so the test does not depend on which
  // window has the real focus.
  auto verlassen = [&](const wchar_t* text) {
    ::SetWindowTextW(name, text);
    ::SendMessageW(Fenster(), WM_COMMAND, MAKEWPARAM(IDC_EDITOR_NAME, EN_KILLFOCUS), reinterpret_cast<LPARAM>(name));
  };
  SuppressedBoxes boxes;
  verlassen(L"Beta");
  EXPECT_EQ(Boxen(), std::vector<std::wstring>{L"A macro named \"Beta\" exists already."});
  EXPECT_EQ(Text(Fenster(), IDC_EDITOR_NAME), L"Alpha");
  EXPECT_EQ(W(r.m_Name), L"Alpha");

  verlassen(L"Gamma neu");
  EXPECT_EQ(W(r.m_Name), L"Gamma neu") << "blanks are allowed here";
  // The page must still have the same Rapport selected under its new name, and the editor must not
  // have been emptied by the page's update.
  EXPECT_EQ(page.SelektierterRapport(), &r);
  EXPECT_EQ(page.Editor()->Rapport(), &r);
  EXPECT_EQ(Text(Fenster(), IDC_EDITOR_NAME), L"Gamma neu");
  EXPECT_TRUE(page.Speicher().Geaendert());

  // Return in the name field: OK takes the name before the window closes.
  ::SetWindowTextW(name, L"Delta");
  // No loss of focus is reported here, so the OK handler must take the name on its own. The
  // Rapport belongs to the store and can still be read after the window has closed.
  Klick(Fenster(), IDOK);
  EXPECT_EQ(W(r.m_Name), L"Delta");
  EXPECT_FALSE(page.Editor()->IsOpen());
}

// ---------------------------------------------------------------------------
// Row display

TEST_F(RapportEditorTest, RowsShowTheirPictureAndTheEffectiveTextsInTwelveColumns) {
  struct Fall {
    Zeile zeile;
    int bild;
  };
  // The number is the position in the picture list and at the same time the index into
  // kBildFarben. The same table serves twice: first for BildIndex without a window, then as the
  // lines of a Rapport whose row n must show the picture of case n.
  const Fall faelle[] = {
      {{L"Daten:OnDatenAnzeigen"}, 1},
      {{L"Layouts:Drucken", L"Seite"}, 2},
      {{L"GraphMod:OnApply"}, 3},
      {{L"Liste:Sortieren"}, 4},
      {{L"Archive:Laden"}, 5},
      {{L"// comment"}, 6},
      {{L"Stdout:text"}, 6},
      {{L"Label:Oben"}, 6},
      {{L"Show:Speed", L"Page", L"Plot"}, 7},
      {{L"Call:Sub", L"[a]=1"}, 8},
      {{L"Goto:Oben"}, 8},
      {{L"If:Def", L"a"}, 9},
      {{L"Else:"}, 9},
      {{L"Def:Const", L"[x]", L"1"}, 10},
      {{L"Return"}, 11},
      {{L"Calc:Add", L"[x]", L"1"}, 12},
      {{L"Probe:Zeile", L"", L"", L"", L"", L"", L"Hoch", L"Kanal"}, 0},
  };
  for (const Fall& f : faelle) {
    CRapportBefehl line;
    const Zeile& z = f.zeile;
    line.Setzen(z.command, z.a1, z.a2, z.a3, z.a4, z.a5, z.mode, z.channel, z.location, L"", L"", L"");
    EXPECT_EQ(CRapportEditDialog::BildIndex(line), f.bild) << W(line.m_Befehl);
  }
  // An empty #4 or #5 shows "0" only beside a key among the first five.
  struct Zellen {
    const wchar_t* mode;
    const wchar_t* sensor;
    const wchar_t* expected4;
  };
  // Mode M puts "0" into both empty cells. The sensor alone does not, since it is the sixth key,
  // and its own cell in column 11 is filled all the same.
  for (const Zellen& z : {Zellen{L"", L"", L""}, Zellen{L"M", L"", L"0"}, Zellen{L"", L"S", L""}}) {
    CRapportBefehl line;
    line.Setzen(L"X:Y", L"a", L"", L"", L"", L"", z.mode, L"", L"", L"", L"", z.sensor);
    CString cells[CRapportEditDialog::kSpalten];
    CRapportEditDialog::ZeilenTexte(line, cells);
    EXPECT_EQ(W(cells[4]), z.expected4) << z.mode << "/" << z.sensor;
    EXPECT_EQ(W(cells[5]), z.expected4);
    EXPECT_EQ(W(cells[11]), z.sensor);
  }

  // The window: headers, a Rapport of every line kind, each row's picture
  // drawn in its colour.
  Seite();
  std::vector<Zeile> zeilen;
  for (const Fall& f : faelle)
    zeilen.push_back(f.zeile);
  CRapport& r = Neu(L"Every kind", zeilen);
  // Written straight into the effective texts, which the cells show, and before the editor opens,
  // because the rows are filled on opening. Row 1 is Layouts:Drucken, row 16 is Probe:Zeile.
  r.m_Befehle[1]->m_EffArgumente.m_Arg5 = L"5";
  r.m_Befehle[16]->m_EffClavis.m_Sensor = L"Sensor";
  Oeffnen(r);
  ::SetWindowPos(Fenster(), nullptr, 0, 0, 900, 560, SWP_NOMOVE | SWP_NOZORDER);
  // Lets the window finish its new size before it is measured and drawn.
  Pumpen();
  CHeaderCtrl* header = Tabelle().GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->GetItemCount(), 12);
  std::vector<std::wstring> titles;
  for (int i = 0; i < 12; ++i) {
    wchar_t buffer[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 64;
    header->GetItem(i, &item);
    titles.emplace_back(buffer);
  }
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"Command", L"Object", L"Arg2", L"Arg3", L"n1", L"n2", L"State",
                                               L"Channel", L"Location", L"Instrument", L"Parameter", L"Sensor"}));
  EXPECT_EQ(W(Tabelle().GetItemText(16, 7)), L"Kanal");
  EXPECT_EQ(W(Tabelle().GetItemText(16, 11)), L"Sensor");
  EXPECT_EQ(W(Tabelle().GetItemText(1, 4)), L"") << "no key: an empty #4 stays empty";
  EXPECT_EQ(W(Tabelle().GetItemText(1, 5)), L"5");

  RECT outer;
  ::GetWindowRect(Fenster(), &outer);
  // Made to the window's outer size and kept, because its pixels are read again below.
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
  Bild(Fenster(), L"orvanel-rapport-editor.png", &picture);
  // Rows below the visible part are not in the picture, so the check ends with the last row that
  // fits. The ASSERT after it keeps a window that is too small from passing with hardly any row
  // checked.
  const int rows = std::min(Tabelle().GetCountPerPage(), Tabelle().GetItemCount());
  ASSERT_GE(rows, 10);
  for (int row = 0; row < rows; ++row) {
    CRect cell;
    ASSERT_TRUE(Tabelle().GetItemRect(row, &cell, LVIR_BOUNDS));
    // The rectangle is relative to the table, while the picture starts at the outer corner of the
    // window. So it goes to screen coordinates first and then loses the window's origin: with the
    // window at (100, 50), a row at screen (110, 150) lies at (10, 100) in the picture.
    Tabelle().ClientToScreen(&cell);
    cell.OffsetRect(-outer.left, -outer.top);
    const COLORREF colour = kBildFarben[faelle[row].bild];
    // Counts pixels of exactly this colour in the first 24 columns of the row, where the picture
    // stands. A few stray pixels are not enough, 8 are required.
    int found = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.left + 24; ++x)
        found += picture.Pixel(x, y) == colour;
    EXPECT_GE(found, 8) << "row " << row << " picture " << faelle[row].bild;
  }
}

// ---------------------------------------------------------------------------
// The command dialog

TEST_F(RapportEditorTest, TheCommandDialogStoresZeroAsEmptyAndComparesExactly) {
  CRapportBefehl line;
  line.Setzen(L"X:Y", L"a", L"b", L"", L"", L"5", L"M", L"C", L"", L"", L"", L"S");
  // No window is needed: Laden and Speichern work on m_Texte, which has the same order as the
  // columns, 0 for the command, 4 and 5 for #4 and #5, 11 for the sensor.
  CRapportBefehlEditDialog dialog;
  dialog.Laden(line);
  EXPECT_EQ(W(dialog.m_Texte[4]), L"0");
  EXPECT_EQ(W(dialog.m_Texte[5]), L"5");
  EXPECT_EQ(W(dialog.m_Texte[11]), L"S");
  EXPECT_TRUE(dialog.Unterscheidet(line)) << "the 0 shown for an empty #4";
  CRapportBefehl stored;
  dialog.Speichern(stored);
  EXPECT_EQ(W(stored.m_EffArgumente.m_Arg4), L"");
  EXPECT_EQ(W(stored.m_Argumente.m_Arg5), L"5");
  EXPECT_EQ(W(stored.m_Clavis.m_Sensor), L"S");
  dialog.m_Texte[4] = L"00";
  dialog.Speichern(stored);
  EXPECT_EQ(W(stored.m_EffArgumente.m_Arg4), L"00") << "only exactly 0 is empty";
  // With #4 and #5 both filled nothing is replaced by "0" on loading, so an untouched dialog now
  // compares as equal.
  line.m_EffArgumente.m_Arg4 = L"4";
  dialog.Laden(line);
  EXPECT_FALSE(dialog.Unterscheidet(line));
  dialog.m_Texte[6] = L"m";
  EXPECT_TRUE(dialog.Unterscheidet(line)) << "case counts";
}

TEST_F(RapportEditorTest, TheWizardFillsTheCommandDialogFromTheAssistant) {
  Seite();
  CRapport& r = Neu(L"R", {{L"Layouts:SetPlotStyle", L"Seite", L"Plot1", L"Titel", L"1", L"", L"x-min", L"x-max"}});
  Oeffnen(r);
  CDialogRunner runner;
  HWND befehl = nullptr;
  std::wstring fifth;
  // The button is posted, because its handler runs the assistant as a modal dialog. A direct click
  // would not come back to this step before the assistant had closed. The handle is kept for the
  // second step, which has to reach this dialog from inside the assistant.
  runner.Then([&befehl, &fifth](HWND dialog) {
    befehl = dialog;
    fifth = Text(dialog, IDC_BEFEHL_ARG5);
    Bild(dialog, L"orvanel-rapport-command.png");
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BEFEHL_ASSISTENT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_BEFEHL_ASSISTENT)));
  });
  // The assistant's OK, then the command dialog's, which the assistant's
  // fields have reached by then.
  runner.Then([&befehl](HWND assistant) {
    HWND list = ::GetDlgItem(assistant, IDC_ASSISTENT_LISTE);
    ListView_SetItemState(list, 12, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Bild(assistant, L"orvanel-command-assistant.png");
    uitest::PressButton(assistant, IDOK);
    ::PostMessageW(befehl, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(befehl, IDOK)));
  });
  Waehlen(0);
  Klick(Fenster(), IDC_EDITOR_BEARBEITEN);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(fifth, L"0");
  const CRapportBefehl& line = *r.m_Befehle[0];
  EXPECT_EQ(W(line.m_Befehl), L"Data:SetOption");
  EXPECT_EQ(W(line.m_Argumente.m_Arg1), L"ShowLimits");
  EXPECT_EQ(W(line.m_Argumente.m_Arg2), L"0/1/2");
  EXPECT_EQ(W(line.m_Argumente.m_Arg4), L"") << "the 0 filled in comes back empty";
  // The line had x-min and x-max as keys. The empty texts of the template overwrite them as well,
  // so nothing of the old command is mixed into the new one.
  EXPECT_EQ(W(line.m_EffClavis.m_Mode), L"") << "the template has no keys";
  EXPECT_TRUE(r.m_Geaendert);
  EXPECT_EQ(W(Tabelle().GetItemText(0, 0)), L"Data:SetOption");
}

// ---------------------------------------------------------------------------
// The command assistant

struct Vorlage {
  // The number given to VorlageSetzen. It is not always the row in the assistant's list: the last
  // row, 17, carries entry 100.
  int entry;
  bool german;
  std::vector<std::wstring> texts;  // command, #1 to #5, Mode, Channel, Location, Instrument
  int kind;
};

// The ten texts a template can fill, in the order of Vorlage::texts. They are read from the
// effective texts, because the keys of a template are put only there. Parameter and sensor are
// left out and checked apart.
std::vector<std::wstring> Vorbereitet(const CRapportBefehl& c) {
  return {W(c.m_Befehl),          W(c.m_EffArgumente.m_Arg1), W(c.m_EffArgumente.m_Arg2),
          W(c.m_EffArgumente.m_Arg3), W(c.m_EffArgumente.m_Arg4), W(c.m_EffArgumente.m_Arg5),
          W(c.m_EffClavis.m_Mode), W(c.m_EffClavis.m_Channel), W(c.m_EffClavis.m_Location),
          W(c.m_EffClavis.m_Instrument)};
}

TEST(RapportBefehlAssistent, TemplatesInBothLanguages) {
  // The language is passed in, so this needs neither a window nor the user's language. 17 and -1
  // belong to no entry and must give the error text in the command with all other fields empty.
  const Vorlage vorlagen[] = {
      {0, false, {L"Layouts:CloseAll", L"", L"", L"", L"", L"", L"", L"", L"", L""}, CRapportBefehl::Seitenbefehl},
      {1, false, {L"Layouts:OnWipe", L"layout name", L"", L"", L"", L"", L"", L"", L"", L""}, 0},
      {1, true, {L"Layouts:OnWischen", L"Layout-Name", L"", L"", L"", L"", L"", L"", L"", L""}, 0},
      {3, false, {L"Layouts:DisplayText", L"layout name", L"text box name", L"Text", L"", L"", L"", L"", L"", L""}, 0},
      {3, true, {L"Layouts:TextAnzeigen", L"Layout-Name", L"Textbox-Name", L"Text", L"", L"", L"", L"", L"", L""}, 0},
      {4, false, {L"Def:Const", L"[parameter]", L"value", L"(label)", L"", L"", L"", L"", L"", L""},
       CRapportBefehl::Definition},
      {4, true, {L"Def:Const", L"Parameter", L"Wert", L"(Bezeichnung)", L"", L"", L"", L"", L"", L""},
       CRapportBefehl::Definition},
      {5, false, {L"Def:Var", L"parameter", L"info name", L" ", L"3", L"6", L"", L"", L"", L""},
       CRapportBefehl::Definition},
      {5, true, {L"Def:Var", L"Parameter", L"Info-Name", L"", L"3", L"6", L"", L"", L"", L""},
       CRapportBefehl::Definition},
      {6, true, {L"Wenn:Definiert", L"Parameter-Name ohne [ ]", L"", L"", L"", L"", L"", L"", L"", L""},
       CRapportBefehl::Bedingung},
      {7, false, {L"If:IsEqual", L"parameter", L"compare text", L"", L"", L"", L"", L"", L"", L""},
       CRapportBefehl::Bedingung},
      {7, true, {L"Wenn:IstGleich", L"[Parameter]", L"Vergleichstext", L"", L"", L"", L"", L"", L"", L""},
       CRapportBefehl::Bedingung},
      {8, false, {L"If:Data", L"data name", L"", L"", L"", L"", L"", L"", L"", L""}, CRapportBefehl::Bedingung},
      {8, true,
       {L"Wenn:Daten", L"Daten-Name", L"", L"", L"", L"", L"Pr\u00fcfz.", L"Kanal", L"Loc.", L""},
       CRapportBefehl::Bedingung},
      {9, false, {L"Call:(Rapport name)", L"parameter list", L"", L"", L"", L"", L"", L"", L"", L""},
       CRapportBefehl::Aufruf},
      {10, true, {L"Label:(Name)", L"", L"", L"", L"", L"", L"", L"", L"", L""}, CRapportBefehl::Marke},
      {11, false, {L"Goto:(label name)", L"", L"", L"", L"", L"", L"", L"", L"", L""}, CRapportBefehl::Sprung},
      {12, true, {L"Daten:OptionSetzen", L"GrenzenZeigen", L"0/1/2", L"", L"", L"", L"", L"", L"", L""}, 0},
      {13, false, {L"Data:SetOption", L"option name", L"value", L"", L"", L"", L"", L"", L"", L""}, 0},
      {14, false,
       {L"Layouts:SetRectStyle", L"layout name", L"plot name", L"red", L"green", L"blue", L"for frame",
        L"transparent", L"frame width", L"frame padding"},
       0},
      {14, true,
       {L"Layouts:SetRectStyle", L"Layout-Name", L"Plot-Name", L"rot", L"gr\u00fcn", L"blau", L"f\u00fcr Rahmen",
        L"transparent", L"Rahmenbreite", L"Rahmen-Abstand"},
       0},
      {15, false,
       {L"Layouts:SetPlotStyle", L"layout name", L"plot name", L"new title", L"1", L"1", L"x-min", L"x-max", L"", L""},
       0},
      {16, true,
       {L"Layouts:SetBarGraphStyle", L"Layout-Name", L"Plot-Name", L"Methode", L"Min-Wert", L"Max oder Faktor",
        L"Min. Anz. Balken", L"", L"", L""},
       0},
      {100, false, {L"GraphMod:Close", L"", L"", L"", L"", L"", L"", L"", L"", L""}, 0},
      {100, true, {L"GraphMod:Schlie\u00dfen", L"", L"", L"", L"", L"", L"", L"", L"", L""}, 0},
      {17, false, {L"(Something went wrong here...)", L"", L"", L"", L"", L"", L"", L"", L"", L""}, 0},
      {-1, true, {L"(Hier stimmt etwas nicht...)", L"", L"", L"", L"", L"", L"", L"", L"", L""}, 0},
  };
  for (const Vorlage& v : vorlagen) {
    CRapportBefehl command;
    // Goes in empty and comes back with the default name of the language, even for entries such as
    // 0 that do not use a layout. The assistant keeps this name for later.
    CString layout;
    CRapportBefehlAssistent::VorlageSetzen(v.entry, v.german, layout, CString(), command);
    EXPECT_EQ(Vorbereitet(command), v.texts) << v.entry << (v.german ? " de" : " en");
    EXPECT_EQ(command.m_Art, v.kind) << v.entry;
    EXPECT_EQ(W(layout), v.german ? L"Layout-Name" : L"layout name") << "the default is kept";
    EXPECT_EQ(W(command.m_Clavis.m_Mode), L"") << "keys go to the effective block only";
    EXPECT_EQ(W(command.m_EffClavis.m_Parameter), L"");
    EXPECT_EQ(W(command.m_EffClavis.m_Sensor), L"");
  }
  // Chosen names stand in for the defaults.
  CRapportBefehl command;
  // A name that is already set goes into #1 and is not replaced by the default. The module name
  // goes into #2 in the same way.
  CString layout = L"Seite";
  CRapportBefehlAssistent::VorlageSetzen(3, false, layout, L"T1", command);
  EXPECT_EQ(Vorbereitet(command)[1], L"Seite");
  EXPECT_EQ(Vorbereitet(command)[2], L"T1");
  CRapportBefehlAssistent::VorlageSetzen(16, false, layout, L"Bar", command);
  EXPECT_EQ(Vorbereitet(command)[2], L"Bar");

  struct Filter {
    int entry;
    std::uint32_t filter;
    bool asks;
  };
  // The two answers are independent: entry 14 has filter 0 and still needs a module, while entries
  // 0, 4 and 100 have filter 9 and do not.
  for (const Filter& f : {Filter{-1, 9, false}, Filter{0, 9, false}, Filter{1, 9, true}, Filter{2, 9, true},
                          Filter{3, 1, true}, Filter{4, 9, false}, Filter{14, 0, true}, Filter{15, 9, true},
                          Filter{16, 1024, true}, Filter{100, 9, false}}) {
    EXPECT_EQ(CRapportBefehlAssistent::GrafikFilter(f.entry), f.filter) << f.entry;
    EXPECT_EQ(CRapportBefehlAssistent::BrauchtGrafikmodul(f.entry), f.asks) << f.entry;
  }
}

class RapportAssistentTest : public RapportEditorTest {
protected:
  // Static, so that steps without a capture can call it. It hides the Waehlen of the base class,
  // which works on the editor's table. Index -1 addresses all items in the first call and so
  // clears the old selection; a negative item then leaves none.
  static void Waehlen(HWND assistant, int item) {
    HWND list = ::GetDlgItem(assistant, IDC_ASSISTENT_LISTE);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (item >= 0)
      ListView_SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // Sends the list's notification by hand instead of moving the mouse. An item of -1 is what the
  // list reports for a click beside the entries. The handler has finished when the call returns.
  static void Doppelklick(HWND assistant, int item) {
    NMITEMACTIVATE activate{};
    activate.hdr.hwndFrom = ::GetDlgItem(assistant, IDC_ASSISTENT_LISTE);
    activate.hdr.idFrom = IDC_ASSISTENT_LISTE;
    activate.hdr.code = NM_DBLCLK;
    activate.iItem = item;
    ::SendMessageW(assistant, WM_NOTIFY, IDC_ASSISTENT_LISTE, reinterpret_cast<LPARAM>(&activate));
  }
};

TEST_F(RapportAssistentTest, TheCatalogueFollowsTheUsersDefaultLanguage) {
  for (const LANGID language : {kEnglisch, kDeutsch}) {
    // Set before the assistant is made, so that its list is built in this language. TearDown
    // restores the user's own.
    AfxSetUserDefaultLanguage(language);
    CRapportBefehlAssistent assistant;
    CDialogRunner runner;
    std::vector<std::wstring> texts;
    std::vector<int> images, entries;
    runner.Then([&](HWND dialog) {
      HWND list = ::GetDlgItem(dialog, IDC_ASSISTENT_LISTE);
      const int count = ListView_GetItemCount(list);
      for (int i = 0; i < count; ++i) {
        wchar_t buffer[128] = {};
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = i;
        item.pszText = buffer;
        item.cchTextMax = 128;
        ListView_GetItem(list, &item);
        texts.emplace_back(buffer);
        images.push_back(item.iImage);
        entries.push_back(static_cast<int>(item.lParam));
      }
      uitest::PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(assistant.DoModal(), IDCANCEL);
    // The checks below read texts[17], so a shorter list must stop the test here.
    ASSERT_EQ(texts.size(), 18u);
    EXPECT_EQ(entries, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100}));
    // The numbers are those of the line pictures. Entries 14 to 16 have picture 3, although their
    // commands begin with Layouts: like those with picture 2.
    EXPECT_EQ(images, (std::vector<int>{2, 2, 2, 2, 10, 10, 9, 9, 9, 8, 6, 8, 1, 1, 3, 3, 3, 3}));
    if (language == kDeutsch) {
      EXPECT_EQ(texts[0], L"Alle Layouts schlie\u00dfen");
      EXPECT_EQ(texts[17], L"Grafik-Zuordnen-Fenster schlie\u00dfen");
    } else {
      EXPECT_EQ(texts[7], L"Conditional: text comparision");
      EXPECT_EQ(texts[12], L"Set 'show limits' option");
    }
  }
}

TEST_F(RapportAssistentTest, OkAsksForAGraphicModuleOnlyWhereAnEntryNeedsOne) {
  SuppressedBoxes boxes(IDNO);
  CRapportBefehlAssistent assistant;
  CDialogRunner runner;
  // All three start as false, so a step that never ran shows up as a failure.
  bool openAfterNo = false, openAfterEmptyClick = false, openWithoutSelection = false;
  runner.Then([&](HWND dialog) {
    // Pressed at once (not posted), to see the dialog after each.
    Waehlen(dialog, -1);
    Klick(dialog, IDOK);
    // Ending a dialog hides its window at once, although DoModal returns later. Visible therefore
    // means that the click has not ended it.
    openWithoutSelection = ::IsWindowVisible(dialog) != FALSE;
    Waehlen(dialog, 1);
    Klick(dialog, IDOK);
    openAfterNo = ::IsWindowVisible(dialog) != FALSE;
    Doppelklick(dialog, -1);
    openAfterEmptyClick = ::IsWindowVisible(dialog) != FALSE;
    Waehlen(dialog, 0);
    // On an entry a double click counts as OK: it ends the dialog with IDOK, and entry 0 needs no
    // module, so no question comes first.
    Doppelklick(dialog, 0);
  });
  EXPECT_EQ(assistant.DoModal(), IDOK);
  EXPECT_TRUE(openWithoutSelection) << "OK without an entry does nothing";
  EXPECT_TRUE(openAfterNo) << "No keeps the dialog open";
  EXPECT_TRUE(openAfterEmptyClick) << "a double click on empty space does nothing";
  // Four attempts give exactly one question, the one for entry 1. The attempts without an entry
  // must end before it.
  ASSERT_EQ(Boxen(), std::vector<std::wstring>{L"You did not choose a graphics module. Continue anyway?"});
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & (MB_ICONMASK | MB_TYPEMASK), static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(W(assistant.Befehl().m_Befehl), L"Layouts:CloseAll") << "entry 0 never asks";

  // Entry 1 confirmed with Yes: the default layout name, kept by the assistant.
  AfxSetUserDefaultLanguage(kDeutsch);
  AfxSetMessageBoxAnswers({IDYES});
  CRapportBefehlAssistent second;
  CDialogRunner again;
  again.Then([](HWND dialog) {
    Waehlen(dialog, 1);
    uitest::PressButton(dialog, IDOK);
  });
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(Boxen().back(), L"M\u00f6chten Sie auf die Wahl eines Grafikmoduls verzichten?");
  EXPECT_EQ(W(second.Befehl().m_Befehl), L"Layouts:OnWischen");
  EXPECT_EQ(W(second.Befehl().m_EffArgumente.m_Arg1), L"Layout-Name");
  EXPECT_EQ(W(second.LayoutName()), L"Layout-Name");

  const std::size_t asked = Boxen().size();
  CRapportBefehlAssistent third;
  CDialogRunner last;
  last.Then([](HWND dialog) {
    // Row 17 is the last one and carries entry 100.
    Waehlen(dialog, 17);
    uitest::PressButton(dialog, IDOK);
  });
  EXPECT_EQ(third.DoModal(), IDOK);
  EXPECT_EQ(Boxen().size(), asked) << "entry 100 never asks";
  EXPECT_EQ(W(third.Befehl().m_Befehl), L"GraphMod:Schlie\u00dfen");
}

// The module is chosen in the graphic assignment dialog over a real layout
// page; the names stay for the entry chosen afterwards.
TEST_F(RapportAssistentTest, AChosenModuleNamesTheLayoutAndModuleForLaterEntriesToo) {
  Anlegen();
  auto* sea = new CResourceSea;
  sea->LookupSetString(L"LayoutName", L"Eins");
  CLayoutViewContainer* page = root->LayoutSeite()->SeiteAusSeeAnlegen(sea);
  ASSERT_NE(page, nullptr);
  auto* text = new CGTextBox;
  text->SetUserIfName(L"T1");
  text->Create(L"T1", page);
  page->AddModule(text);

  // A question would be answered with No and keep the assistant open, so DoModal can end with IDOK
  // only if none is asked.
  SuppressedBoxes boxes(IDNO);
  CRapportBefehlAssistent assistant;
  // Must be set before the dialog runs, so that the graphic dialog opened from it has the layout
  // pages to offer.
  assistant.LayoutWurzelSetzen(root->LayoutWurzel());
  CDialogRunner runner;
  HWND fenster = nullptr;
  runner.Then([&fenster](HWND dialog) {
    // The second step runs inside the graphic dialog and needs this handle to go on in the
    // assistant beneath it. Entry 3 is selected while the module is chosen and entry 15 at the
    // final OK, which shows that the names belong to the assistant and not to an entry.
    fenster = dialog;
    Waehlen(dialog, 3);
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ASSISTENT_WAEHLEN, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_ASSISTENT_WAEHLEN)));
  });
  std::vector<std::wstring> tree;
  runner.Then([&fenster, &tree](HWND graphik) {
    HWND baum = ::GetDlgItem(graphik, IDC_GZ_BAUM);
    HTREEITEM first = TreeView_GetRoot(baum);
    HTREEITEM child = first ? TreeView_GetChild(baum, first) : nullptr;
    for (HTREEITEM i : {first, child}) {
      wchar_t buffer[64] = {};
      TVITEMW tv{};
      tv.mask = TVIF_TEXT;
      tv.hItem = i;
      tv.pszText = buffer;
      tv.cchTextMax = 64;
      // A missing tree item still adds an empty text, so the comparison below fails with a
      // readable list instead of the step reading from a null item.
      if (i)
        TreeView_GetItem(baum, &tv);
      tree.emplace_back(buffer);
    }
    TreeView_SelectItem(baum, child);
    // The module has to be selected in the tree first; this button then takes the selected one
    // over.
    Klick(graphik, IDC_GZ_HINZU);
    uitest::PressButton(graphik, IDOK);
    // Back in the assistant: another entry, then its OK.
    Waehlen(fenster, 15);
    ::PostMessageW(fenster, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(fenster, IDOK)));
  });
  EXPECT_EQ(assistant.DoModal(), IDOK);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(tree, (std::vector<std::wstring>{L"[1]: Eins", L"T1"}));
  EXPECT_EQ(W(assistant.Auswahl()), L"Eins / T1");
  EXPECT_EQ(W(assistant.LayoutName()), L"Eins");
  EXPECT_EQ(W(assistant.ModulName()), L"T1");
  EXPECT_TRUE(Boxen().empty()) << "a module was chosen";
  // #1 and #2 are the names chosen for entry 3; the rest comes from the template of entry 15. The
  // keys x-min and x-max stand in Mode and Channel.
  const std::vector<std::wstring> expected = {L"Layouts:SetPlotStyle", L"Eins", L"T1", L"new title", L"1", L"1",
                                              L"x-min", L"x-max", L"", L""};
  EXPECT_EQ(Vorbereitet(assistant.Befehl()), expected);
  EXPECT_TRUE(text->GraphModUsers().IsEmpty()) << "the assistant's box is no user of the module";
}

}  // namespace rapporteditortest
