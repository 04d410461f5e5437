// The cursor manager's window: the lists per cursor with their "n/a" rows
// and the "[Max - Min]" row, the row colours, applying typed positions and
// closing without applying, and the window going with the scope's windows.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <undrava/VisDataVector.h>

#include <algorithm>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/UiTestHelpers.h"

namespace {

// Runs the cursor dialog on a live scope and checks both directions of its data flow. Curves
// registered and cursors set on the scope pass through the manager into the dialog's lists, where
// the tests read texts and row colours. Window messages sent to the dialog go the other way and
// change the manager's cursor positions. The window exists only after ShowCursorData, while the
// dialog object outlives it, so one reference serves across closing and reopening.
class DialogProbe : public CnScope {
public:
  CnCursorVerwalter& Verwalter() { return *m_cursorVerwalter; }
  CnCursorVerwalterDialog& Dialog() { return *m_cursorVerwalter->Dialog(); }
};

// Collects one column from top to bottom, so a single vector comparison checks row count, texts
// and order together. An empty list gives an empty vector.
std::vector<CString> DialogSpalte(CXListCtrl& liste, int spalte) {
  std::vector<CString> texte;
  for (int i = 0; i < liste.GetItemCount(); ++i)
    texte.push_back(liste.GetItemText(i, spalte));
  return texte;
}

using OffenerScope = scopetest::OffenerScope<DialogProbe>;

}  // namespace

TEST(CnCursorVerwalterDialog, TheListsFollowTheCursorsAndTheSummaryRowStaysLast) {
  OffenerScope o;
  DialogProbe& s = o.scope;
  CVisDataVector lang = scopetest::Rampe(10);
  CVisDataVector kurz = scopetest::Rampe(3);
  CVisDataVector dritte = scopetest::Rampe(8);
  lang.SetName(L"lang");
  kurz.SetName(L"kurz");
  dritte.SetName(L"dritte");
  s.NeueKurveAnmelden(&lang, false, 4, 0, -1);
  s.NeueKurveAnmelden(&kurz, false, 0, 0, -1);  // black: no row colour
  // At x = 5 the ramps of 10 and 8 samples have a value but the ramp of 3 does not. So "kurz"
  // shows "n/a", and the summary row has to wait for "dritte" to bring the second real value.
  s.SetCursorPos(0, 5.0f, true, -1);
  s.ShowCursorData();
  CnCursorVerwalterDialog& d = s.Dialog();
  ASSERT_TRUE(d.IstOffen());
  ASSERT_TRUE(d.GetSafeHwnd());
  EXPECT_TRUE(s.Verwalter().DialogSichtbar());

  // Only cursor 1: the other lists are empty and disabled; "n/a" does not count.
  EXPECT_EQ(DialogSpalte(d.Liste1(), 0), (std::vector<CString>{L"lang", L"kurz"}));
  EXPECT_EQ(d.Liste1().GetItemText(1, 1), CString(L"n/a"));
  EXPECT_TRUE(d.Liste1().IsWindowEnabled());
  EXPECT_EQ(d.Liste2().GetItemCount(), 0);
  EXPECT_FALSE(d.Liste2().IsWindowEnabled());
  EXPECT_EQ(d.DifferenzListe().GetItemCount(), 0);
  EXPECT_FALSE(d.DifferenzListe().IsWindowEnabled());
  EXPECT_FALSE(d.DifferenzListe().IsWindowVisible());

  // A second value brings the summary row, which stays last.
  s.NeueKurveAnmelden(&dritte, false, 7, 0, -1);
  EXPECT_EQ(DialogSpalte(d.Liste1(), 0), (std::vector<CString>{L"lang", L"kurz", L"dritte", L"[Max - Min]"}));
  COLORREF text = 0;
  COLORREF hinter = 0;
  ASSERT_TRUE(d.Liste1().GetItemColors(3, 0, text, hinter));
  EXPECT_EQ(text, RGB(80, 80, 80));
  EXPECT_EQ(hinter, RGB(220, 220, 220));
  ASSERT_TRUE(d.Liste1().GetItemColors(0, 0, text, hinter));
  EXPECT_EQ(hinter, CnScope::RgbFarbe(4));
  EXPECT_EQ(text, CnCursorVerwalterDialog::TextFarbe(CnScope::RgbFarbe(4)));

  // Cursor 2 on: its list and the difference list with the position row.
  s.SetCursorPos(1, 2.0f, true, -1);
  EXPECT_TRUE(d.Liste2().IsWindowEnabled());
  EXPECT_TRUE(d.DifferenzListe().IsWindowEnabled());
  std::vector<CString> diff = DialogSpalte(d.DifferenzListe(), 0);
  // Stops the test here on an empty list, because the next check indexes element 0.
  ASSERT_FALSE(diff.empty());
  EXPECT_EQ(diff[0], CString(L"Position"));
  EXPECT_EQ(std::count(diff.begin(), diff.end(), CString(L"[Max - Min]")), 0);

  // An unregistered curve's row goes; the others keep theirs.
  s.KurveAbmelden(2);
  // Id 2 is "kurz", the second curve registered. The two curves left both have a value at 5, so
  // the summary row stays.
  EXPECT_EQ(DialogSpalte(d.Liste1(), 0), (std::vector<CString>{L"lang", L"dritte", L"[Max - Min]"}));
}

TEST(CnCursorVerwalterDialog, RowTextIsBlackOrWhiteByBrightness) {
  struct Fall {
    COLORREF hintergrund;
    COLORREF text;
  };
  // The red pair fixes the threshold: 231 gets black text, 230 white. The channels do not count
  // equally, since green 211 alone already gets black while full blue 255 still gets white.
  const Fall faelle[] = {
      {RGB(0, 0, 0), RGB(255, 255, 255)},     {RGB(255, 255, 255), RGB(0, 0, 0)},
      {RGB(231, 0, 0), RGB(0, 0, 0)},         {RGB(230, 0, 0), RGB(255, 255, 255)},
      {RGB(0, 211, 0), RGB(0, 0, 0)},         {RGB(0, 0, 255), RGB(255, 255, 255)},
      {RGB(100, 160, 100), RGB(0, 0, 0)},     {RGB(100, 120, 100), RGB(255, 255, 255)},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(CnCursorVerwalterDialog::TextFarbe(f.hintergrund), f.text) << std::hex << f.hintergrund;
}

TEST(CnCursorVerwalterDialog, LeavingThePositionAppliesItEscAppliesNothing) {
  OffenerScope o;
  DialogProbe& s = o.scope;
  CVisDataVector v = scopetest::Rampe(10);
  s.NeueKurveAnmelden(&v, false, 4, 0, -1);
  s.SetCursorPos(0, 1.0f, true, -1);
  s.ShowCursorData();
  CnCursorVerwalterDialog& d = s.Dialog();
  HWND edit = ::GetDlgItem(d.GetSafeHwnd(), 1019);
  ASSERT_TRUE(edit);
  // Sends the notification an edit control gives its parent on losing focus. SendMessage returns
  // only after the handler has run, so the checks that follow see the applied position.
  auto verlassen = [&] {
    d.SendMessage(WM_COMMAND, MAKEWPARAM(1019, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
  };

  ::SetWindowTextW(edit, L"3.5");
  verlassen();
  EXPECT_FLOAT_EQ(s.Verwalter().CursorX(0), 3.5f);
  // Row 0 is the first cursor and entry 1 the only curve, so the move must also have renewed the
  // reading.
  EXPECT_FLOAT_EQ(s.GetCursorData()->werte[0][1], v.GetValue(3.5f));

  // Not a number: the framework's message, and the position stays.
  bool gemeldet = false;
  {
    // The message box is modal and holds up verlassen() until it closes, so whatever answers it
    // must be in place before the text is sent.
    uitest::WhenShown schliessen(uitest::kDialogClass, [&](HWND box) {
      gemeldet = true;
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    ::SetWindowTextW(edit, L"abc");
    verlassen();
  }
  EXPECT_TRUE(gemeldet);
  EXPECT_FLOAT_EQ(s.Verwalter().CursorX(0), 3.5f);

  ::SetWindowTextW(edit, L"6");
  // IDCANCEL is the command Esc produces in a dialog. The typed 6 is still in the field at this
  // moment and must be dropped, leaving 3.5.
  d.SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(d.IstOffen());
  EXPECT_FALSE(d.GetSafeHwnd());
  EXPECT_FLOAT_EQ(s.Verwalter().CursorX(0), 3.5f);

  // OK applies.
  s.ShowCursorData();
  // Reopening creates a new window, so the edit control is looked up again; the handle in edit
  // belonged to the destroyed one.
  ASSERT_TRUE(d.GetSafeHwnd());
  ::SetWindowTextW(::GetDlgItem(d.GetSafeHwnd(), 1019), L"7");
  d.SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(d.IstOffen());
  EXPECT_FLOAT_EQ(s.Verwalter().CursorX(0), 7.0f);
}

TEST(CnCursorVerwalterDialog, TheScopesWindowsTakeTheDialogWithThem) {
  OffenerScope o;
  DialogProbe& s = o.scope;
  s.ShowCursorData();
  ASSERT_TRUE(s.Dialog().GetSafeHwnd());
  s.DestroyWindows();
  EXPECT_FALSE(s.Dialog().GetSafeHwnd());
  EXPECT_FALSE(s.Verwalter().DialogSichtbar());
  s.ShowCursorData();
  EXPECT_TRUE(s.Dialog().GetSafeHwnd());
  EXPECT_TRUE(s.Dialog().IstOffen());
  s.Dialog().FensterZerstoeren();
}

TEST(CnCursorVerwalterDialog, TheTemplateAndTheNameColumnInEnglishAndGerman) {
  HMODULE scope = ::GetModuleHandleW(L"scope.dll");
  ASSERT_TRUE(scope);
  for (LANGID sprache : {MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)}) {
    EXPECT_TRUE(::FindResourceExW(scope, RT_DIALOG, MAKEINTRESOURCEW(194), sprache)) << sprache;
    // String resources are stored in blocks of 16, numbered from 1. Id 49 gives 49 / 16 + 1 = 4,
    // the block for ids 48 to 63.
    EXPECT_TRUE(::FindResourceExW(scope, RT_STRING, MAKEINTRESOURCEW(49 / 16 + 1), sprache)) << sprache;
  }
}

// Rows keep their colour until "Update curve colors"; a black curve's new
// row stays uncoloured until then as well.
TEST(CnCursorVerwalterDialog, UpdateCurveColorsRecoloursTheRows) {
  OffenerScope o;
  DialogProbe& s = o.scope;
  CVisDataVector a = scopetest::Rampe(10);
  CVisDataVector b = scopetest::Rampe(10);
  const int idA = s.NeueKurveAnmelden(&a, false, 4, 0, -1);
  s.NeueKurveAnmelden(&b, false, 0, 0, -1);
  s.SetCursorPos(0, 2.0f, true, -1);
  s.ShowCursorData();
  CnCursorVerwalterDialog& d = s.Dialog();
  CXListCtrl& liste = d.Liste1();
  COLORREF text = 0;
  COLORREF hinter = 0;
  ASSERT_TRUE(liste.GetItemColors(1, 0, text, hinter));
  // Row 1 belongs to the black curve. Its present background is only required to differ from
  // black, which tells an uncoloured row from one painted black.
  const COLORREF ungefaerbt = hinter;
  EXPECT_NE(ungefaerbt, RGB(0, 0, 0));

  s.KurvenFarbeSetzen(static_cast<std::uint64_t>(idA), 9u);
  // Evaluating the readings again must not recolour: the curve now has colour 9, but its row still
  // shows 4.
  s.Verwalter().CursorAuswerten(-1);
  ASSERT_TRUE(liste.GetItemColors(0, 0, text, hinter));
  EXPECT_EQ(hinter, CnScope::RgbFarbe(4));

  d.SendMessage(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(d.GetSafeHwnd(), 1003)));
  ASSERT_TRUE(liste.GetItemColors(0, 0, text, hinter));
  EXPECT_EQ(hinter, CnScope::RgbFarbe(9));
  EXPECT_EQ(text, CnCursorVerwalterDialog::TextFarbe(CnScope::RgbFarbe(9)));
  ASSERT_TRUE(liste.GetItemColors(1, 0, text, hinter));
  // After the button, black counts as a colour like the others, and the row gets white text to
  // stay readable.
  EXPECT_EQ(hinter, RGB(0, 0, 0));
  EXPECT_EQ(text, RGB(255, 255, 255));
}
