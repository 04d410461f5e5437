// The graphics file dialog (its preparation, its accept step and a cancelled
// run) and the scope's button row under the y scale area.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <undrava/VisDataVector.h>

#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"

namespace {

// Opens the scope's button row and print texts to the tests. The accessors return references to
// the live members, so each read shows the current state.
class KnopfProbe : public scopetest::ScaleProbe {
public:
  using CnScope::LegendeZeigen;
  CnScaleButtonArea& Knoepfe() { return *m_buttons; }
  const CString& Untertitel1() const { return m_untertitel1; }
  const CString& Untertitel2() const { return m_untertitel2; }
  const CString& ZeitText() const { return m_zeitText; }
};

// Makes a standard string, which GoogleTest can compare by content with a wide literal and print
// on failure.
std::wstring Text(const CString& s) { return std::wstring(s.GetString()); }

// Cancels every dialog window the thread opens while it lives, and counts them.
class DialogAbbrecher {
public:
  // The hook covers the current thread alone, so dialogs of other threads and programs are left as
  // they are. The count starts at 0 for each object, but it is shared, so two of them must not
  // live at once.
  DialogAbbrecher() {
    s_anzahl = 0;
    m_hook = ::SetWindowsHookExW(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
  }
  ~DialogAbbrecher() { ::UnhookWindowsHookEx(m_hook); }
  // A copy would hold the same hook handle and remove it a second time.
  DialogAbbrecher(const DialogAbbrecher&) = delete;
  DialogAbbrecher& operator=(const DialogAbbrecher&) = delete;
  int Anzahl() const { return s_anzahl; }

private:
  // Windows calls the hook without an object pointer, which is why it is static and counts in a
  // static member.
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    // This code arrives when a window is about to be activated, with its handle in wParam.
    if (code == HCBT_ACTIVATE) {
      HWND fenster = reinterpret_cast<HWND>(wParam);
      wchar_t name[16] = {};
      ::GetClassNameW(fenster, name, 16);
      // #32770 is the system's class for dialog windows, the common file dialog among them. The
      // cancel is posted, not sent, so the dialog first finishes activating and then finds the
      // command in its own message loop.
      if (wcscmp(name, L"#32770") == 0) {
        ++s_anzahl;
        ::PostMessageW(fenster, WM_COMMAND, IDCANCEL, 0);
      }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline int s_anzahl = 0;
  HHOOK m_hook;
};

class ScopeKnoepfe : public ::testing::Test {
protected:
  // Leaves each test with a scope of 800 by 600 that holds one curve and has been laid out once by
  // OnSize.
  void SetUp() override {
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
    scope.NeueKurveAnmelden(&kurve, false, 2, 0, -1);
    scope.OnSize(CRect(0, 0, 800, 600));
  }
  // The scope's windows go while the host and the curve are still alive. Members are destroyed in
  // reverse order, so kurve would otherwise end before scope.
  void TearDown() override { scope.DestroyWindows(); }

  // Reads the style bit of each button, not IsWindowVisible, which would also be false when a
  // parent window is hidden. The loop relies on the ids being consecutive.
  std::set<UINT> Gezeigt() {
    std::set<UINT> ids;
    for (UINT id = CnScaleButtonArea::kEinstellungen; id <= CnScaleButtonArea::kAutoscale; ++id)
      if (scope.Knoepfe().Button(id).GetStyle() & WS_VISIBLE)
        ids.insert(id);
    return ids;
  }
  // Gives the button's rectangle in the client coordinates of the row, the same system that
  // Plaetze calculates in.
  CRect Platz(UINT id) {
    CRect r;
    scope.Knoepfe().Button(id).GetWindowRect(&r);
    scope.Knoepfe().ScreenToClient(&r);
    return r;
  }
  // Sends the row the command a button sends when clicked. The button itself is not pressed, so a
  // check mark seen afterwards was set by the scope's own handling.
  void Klicken(UINT id) {
    scope.Knoepfe().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                reinterpret_cast<LPARAM>(scope.Knoepfe().Button(id).GetSafeHwnd()));
  }

  scopetest::HostWnd host;
  KnopfProbe scope;
  CVisDataVector kurve = scopetest::Rampe(10);
};

// Makes a dialog filter readable: its parts are separated by nulls and it ends with two. The loop
// stops at a null followed by another, so "a", null, "b", null, null becomes "a|b||". The filter
// must have that double end, or the loop would read past it.
std::wstring MitNullen(const wchar_t* filter) {
  std::wstring t;
  for (const wchar_t* p = filter; *p || p[1]; ++p)
    t += *p ? *p : L'|';
  return t + L"||";
}

}  // namespace

TEST_F(ScopeKnoepfe, FileDialogOffersNameExtensionAndFilterOfTheFormat) {
  // Format 1 gives PNG and format 0 gives the metafile. It is set before the dialog is made,
  // because the constructor already prepares name and filter.
  scope.GrafikExportFormatSetzen(1);
  {
    CnScopeGraphicsFileDialog dialog(&scope, 0);
    EXPECT_EQ(std::wstring(dialog.DateiName()), L"Scope.png");
    EXPECT_EQ(MitNullen(dialog.Filter()), L"PNG pictures (*.png)|*.png|All files (*.*)|*.*||");
    // Compares pointers, not text: the structure points into the dialog's own buffers, so it is
    // valid only as long as the dialog lives.
    EXPECT_EQ(dialog.GetOFN().lpstrFilter, dialog.Filter());
    EXPECT_EQ(dialog.GetOFN().lpstrFile, dialog.DateiName());
    // The size counts characters including the closing null, so a name can have at most 259.
    EXPECT_EQ(dialog.GetOFN().nMaxFile, 260u);
    EXPECT_EQ(std::wstring(dialog.GetOFN().lpstrTitle), L"Save curve graphics as");
    EXPECT_EQ(std::wstring(dialog.GetOFN().lpstrInitialDir), std::wstring(scope.ExportOrdner()));
    EXPECT_TRUE(dialog.GetOFN().Flags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(dialog.GetOFN().Flags & OFN_HIDEREADONLY);
    EXPECT_TRUE(dialog.Felder().empty());
  }
  scope.GrafikExportFormatSetzen(0);
  CnScopeGraphicsFileDialog wmf(&scope, 0);
  EXPECT_EQ(std::wstring(wmf.DateiName()), L"Scope.wmf");
  EXPECT_EQ(MitNullen(wmf.Filter()), L"Windows Metafile graphics (*.wmf*)|*.wmf|All files (*.*)|*.*||");
  EXPECT_NE(std::wstring(wmf.GetOFN().lpstrDefExt).find(L"wmf"), std::wstring::npos);
}

TEST_F(ScopeKnoepfe, FileDialogFieldsByMode) {
  scope.DruckTexteSetzen(L"Getriebe", L"Prüfstand 3", L"Lauf 12");
  scope.DruckZeitstempelSetzen(L"heute");
  CnScopeGraphicsFileDialog eins(&scope, 1);
  // Asserted before the loop, which indexes four entries. Mode 1 has four fields, mode 2 has one
  // and mode 0 none.
  ASSERT_EQ(eins.Felder().size(), 4u);
  // Each pair is the id of the label and then of its edit field, in the order title, two
  // subtitles, time stamp.
  const DWORD ids[4][2] = {{1002, 1003}, {1004, 1005}, {1006, 1007}, {1008, 1009}};
  const wchar_t* beschriftungen[4] = {L"Main title of graphics", L"Subtitle 1", L"Subtitle 2", L"Time stamp text"};
  const wchar_t* werte[4] = {L"Getriebe", L"Prüfstand 3", L"Lauf 12", L"heute"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(eins.Felder()[i].textId, ids[i][0]);
    EXPECT_EQ(eins.Felder()[i].editId, ids[i][1]);
    EXPECT_EQ(Text(eins.Felder()[i].beschriftung), beschriftungen[i]);
    EXPECT_EQ(Text(eins.Felder()[i].wert), werte[i]);
  }
  // In mode 2 the title comes from the caller's text and not from the scope. It fills the single
  // field and also forms the file name.
  const CString paneTitel = L"Pane 3";
  CnScopeGraphicsFileDialog zwei(&scope, 2, &paneTitel);
  ASSERT_EQ(zwei.Felder().size(), 1u);
  EXPECT_EQ(Text(zwei.Felder()[0].wert), L"Pane 3");
  EXPECT_EQ(std::wstring(zwei.DateiName()), L"Pane 3.png");
}

TEST_F(ScopeKnoepfe, FileDialogNameIsCutToItsBuffer) {
  // 300 characters against a buffer of 260: 259 remain beside the closing null, and the extension
  // is cut off as well.
  scope.DruckTexteSetzen(CString(L'N', 300), L"", L"");
  CnScopeGraphicsFileDialog dialog(&scope, 0);
  EXPECT_EQ(std::wstring(dialog.DateiName()), std::wstring(259, L'N'));
}

TEST_F(ScopeKnoepfe, AcceptingModeOneKeepsTheTitleWhenEmptiedAndEmptiesClearedSubtitles) {
  scope.DruckTexteSetzen(L"Getriebe", L"Alt 1", L"Alt 2");
  CnScopeGraphicsFileDialog dialog(&scope, 1);
  // The texts come in the order of the fields. An empty title is ignored, so "Getriebe" stays,
  // while an empty subtitle is a real value and clears "Alt 1".
  dialog.FelderUebernehmen({L"", L"", L"Neu 2", L"Zeit"});
  EXPECT_EQ(Text(scope.Titel()), L"Getriebe");
  EXPECT_EQ(Text(scope.Untertitel1()), L"");
  EXPECT_EQ(Text(scope.Untertitel2()), L"Neu 2");
  EXPECT_EQ(Text(scope.ZeitText()), L"Zeit");
  dialog.FelderUebernehmen({L"Neuer Titel", L"", L"", L""});
  EXPECT_EQ(Text(scope.Titel()), L"Neuer Titel");

  // Mode 2 edits only its own title text.
  const CString paneTitel = L"Pane";
  CnScopeGraphicsFileDialog zwei(&scope, 2, &paneTitel);
  // The list has one entry, to match the one field. The new text stays in the dialog, and the
  // scope keeps its own title.
  zwei.FelderUebernehmen({L"Anders"});
  EXPECT_EQ(Text(zwei.TitelText()), L"Anders");
  EXPECT_EQ(Text(scope.Titel()), L"Neuer Titel");
}

TEST_F(ScopeKnoepfe, CancelledDialogChangesNothingAndLeavesTheCLocale) {
  scope.DruckTexteSetzen(L"Getriebe", L"Alt 1", L"Alt 2");
  CString pfad = L"vorher";
  CString titel = L"Pane";
  // Starts from a locale other than "C", so that the check below shows the dialog calls changed
  // it. With a null pointer setlocale just reports the current one.
  setlocale(LC_NUMERIC, "German_Germany.1252");
  {
    // Without it the modal dialogs would wait for a user. The inner block removes the hook as soon
    // as both have been cancelled, one count each.
    DialogAbbrecher abbrecher;
    EXPECT_FALSE(scope.GrafikDateiDialog(pfad, titel));
    EXPECT_FALSE(scope.GrafikDateiDialogMitTexten(pfad));
    EXPECT_EQ(abbrecher.Anzahl(), 2);
  }
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(Text(pfad), L"vorher");
  EXPECT_EQ(Text(titel), L"Pane");
  EXPECT_EQ(Text(scope.Titel()), L"Getriebe");
  EXPECT_EQ(Text(scope.Untertitel1()), L"Alt 1");
}

TEST_F(ScopeKnoepfe, ButtonRowLayouts) {
  using B = CnScaleButtonArea;
  // Legend beside the panes: the places at creation, every button shown.
  EXPECT_EQ(Gezeigt().size(), 8u);
  // The lower right corner of the settings button serves as the anchor from which Plaetze works
  // out all the other places.
  const CPoint ecke(Platz(B::kEinstellungen).right, Platz(B::kEinstellungen).bottom);
  // The flags are, in order, the reduced layout, the legend beside the panes and the curve data
  // button. The result is indexed by button id minus the first id.
  const auto plaetze = B::Plaetze(ecke, false, true, false);
  for (UINT id = B::kEinstellungen; id <= B::kAutoscale; ++id)
    EXPECT_EQ(Platz(id), plaetze[id - B::kEinstellungen].rect) << id;
  // Neighbours in a row are one pixel apart, whereas autoscale stands directly on top of the
  // button below it without a gap.
  EXPECT_EQ(Platz(B::kOptionen).right, Platz(B::kEinstellungen).left - 1);
  EXPECT_EQ(Platz(B::kAutoscale).left, Platz(B::kSkalaMerken).left);
  EXPECT_EQ(Platz(B::kAutoscale).bottom, Platz(B::kSkalaMerken).top);
  EXPECT_EQ(Platz(B::kLegende).left, Platz(B::kEinstellungen).left);
  EXPECT_EQ(Platz(B::kEinstellungen).Width(), 20);
  EXPECT_EQ(Platz(B::kEinstellungen).Height(), 17);

  // Legend inside the panes.
  scope.LegendeZeigen(false);
  // With the legend inside, four of the eight buttons remain, and the legend and autoscale buttons
  // move to a second row above the other two.
  EXPECT_EQ(Gezeigt(), (std::set<UINT>{B::kEinstellungen, B::kOptionen, B::kLegende, B::kAutoscale}));
  EXPECT_EQ(Platz(B::kAutoscale).left, Platz(B::kOptionen).left);
  EXPECT_EQ(Platz(B::kLegende).left, Platz(B::kEinstellungen).left);
  EXPECT_EQ(Platz(B::kLegende).bottom, Platz(B::kEinstellungen).top);

  // Reduced: only autoscale, at the lower right.
  scope.ReduzierteFormLayout(true);
  // OnSize runs the layout again after the switch, and the visible buttons are checked after that.
  scope.OnSize(CRect(0, 0, 800, 600));
  EXPECT_EQ(Gezeigt(), std::set<UINT>{B::kAutoscale});

  // The picture is saved for people to look at and nothing is checked on it. The full layout is
  // restored first, so that it shows the whole row.
  DibCanvas bild(200, 60);
  scope.ReduzierteFormLayout(false);
  scope.LegendeZeigen(true);
  CRect zeile;
  scope.Knoepfe().GetWindowRect(&zeile);
  DrawWindowInto(scope.Knoepfe().GetSafeHwnd(), bild.dc.m_hDC, zeile.TopLeft());
  SaveTestPicture(bild.Bitmap(), L"scope_knopfzeile.png");
}

TEST(CnScaleButtonArea, CursorButtonPlaces) {
  using B = CnScaleButtonArea;
  // Plaetze needs no window, so the places can be checked as plain numbers. A button is 20 wide
  // and 17 high, so the corner (100, 40) gives 80 = 100 - 20 and 23 = 40 - 17.
  const CPoint ecke(100, 40);
  const auto beiseite = B::Plaetze(ecke, false, true, true);
  const auto normal = B::Plaetze(ecke, false, true, false);
  EXPECT_EQ(beiseite[B::kKurvendaten - B::kEinstellungen].rect, CRect(80, 23, 100, 40));
  EXPECT_TRUE(beiseite[B::kKurvendaten - B::kEinstellungen].gezeigt);
  // When the curve data button takes the corner, settings moves to the place that button has in
  // the normal layout. With the legend inside, settings is hidden instead.
  EXPECT_EQ(beiseite[B::kEinstellungen - B::kEinstellungen].rect, normal[B::kKurvendaten - B::kEinstellungen].rect);
  const auto innen = B::Plaetze(ecke, false, false, true);
  EXPECT_TRUE(innen[B::kKurvendaten - B::kEinstellungen].gezeigt);
  EXPECT_FALSE(innen[B::kEinstellungen - B::kEinstellungen].gezeigt);
  const auto reduziert = B::Plaetze(ecke, true, true, true);
  // The loop stops before kAutoscale, the last id and the one button the reduced layout keeps.
  // That button then takes the corner.
  for (UINT id = B::kEinstellungen; id < B::kAutoscale; ++id)
    EXPECT_FALSE(reduziert[id - B::kEinstellungen].gezeigt) << id;
  EXPECT_EQ(reduziert[B::kAutoscale - B::kEinstellungen].rect, CRect(80, 23, 100, 40));
}

TEST_F(ScopeKnoepfe, RecallIsDisabledUntilAScalingWasRemembered) {
  CButton& setzen = scope.Knoepfe().Button(CnScaleButtonArea::kSkalaSetzen);
  EXPECT_FALSE(setzen.IsWindowEnabled());
  scope.SkalierungSetzen(1, 2.0, 8.0);
  // Read back from the scope instead of assuming exactly 2 and 8, so the test compares with the
  // range that was really in force when it was remembered.
  const auto gemerkt = scope.Skalenbereich(1);
  Klicken(CnScaleButtonArea::kSkalaMerken);
  EXPECT_TRUE(setzen.IsWindowEnabled());
  // Moves the range away first; otherwise the recall could do nothing and still pass.
  scope.SkalierungSetzen(1, 0.0, 100.0);
  Klicken(CnScaleButtonArea::kSkalaSetzen);
  EXPECT_EQ(scope.Skalenbereich(1), gemerkt);
}

TEST_F(ScopeKnoepfe, StillPictureFreezesOrSavesStaticCurves) {
  // The button has two jobs. With live curves it freezes the picture and a second click releases
  // it; with static curves it opens the save dialog.
  Klicken(CnScaleButtonArea::kStandbild);
  EXPECT_TRUE(scope.IstEingefroren());
  EXPECT_EQ(scope.Knoepfe().Button(CnScaleButtonArea::kStandbild).GetCheck(), BST_CHECKED);
  Klicken(CnScaleButtonArea::kStandbild);
  EXPECT_FALSE(scope.IstEingefroren());

  scope.HatStatischeKurven(true);
  DialogAbbrecher abbrecher;
  Klicken(CnScaleButtonArea::kStandbild);
  EXPECT_EQ(abbrecher.Anzahl(), 1);  // the save dialog
  // After the save dialog the button must not stay pressed, since nothing was frozen.
  EXPECT_FALSE(scope.IstEingefroren());
  EXPECT_EQ(scope.Knoepfe().Button(CnScaleButtonArea::kStandbild).GetCheck(), BST_UNCHECKED);
}

TEST_F(ScopeKnoepfe, OwnerMenuFunctionTakesOverTheOptionsButton) {
  // The function captures this local by reference, while the scope is a fixture member that lives
  // longer. The button must not be clicked after the test body has ended.
  int aufrufe = 0;
  scope.BesitzerMenuepunktSetzen([&] { ++aufrufe; }, L"Eigene Optionen");
  CString tipp;
  scope.Knoepfe().Tooltip().GetText(tipp, &scope.Knoepfe().Button(CnScaleButtonArea::kOptionen));
  EXPECT_EQ(Text(tipp), L"Eigene Optionen");
  Klicken(CnScaleButtonArea::kOptionen);
  EXPECT_EQ(aufrufe, 1);
  // With the owner's function in place the button acts as a plain push button and does not stay
  // pressed.
  EXPECT_EQ(scope.Knoepfe().Button(CnScaleButtonArea::kOptionen).GetCheck(), BST_UNCHECKED);
}

TEST_F(ScopeKnoepfe, LegendButtonTogglesTheSideLegendAndAutoscaleScalesAllAxes) {
  Klicken(CnScaleButtonArea::kLegende);
  EXPECT_FALSE(scope.LegendeBeiseite());
  EXPECT_EQ(scope.Knoepfe().Button(CnScaleButtonArea::kLegende).GetCheck(), BST_UNCHECKED);
  Klicken(CnScaleButtonArea::kLegende);
  EXPECT_TRUE(scope.LegendeBeiseite());
  EXPECT_EQ(scope.Knoepfe().Button(CnScaleButtonArea::kLegende).GetCheck(), BST_CHECKED);

  // The range 50 to 60 lies outside the curve from SetUp. After autoscaling it must cover 0 to 10,
  // and the loose comparisons leave room for a margin.
  scope.SkalierungSetzen(1, 50.0, 60.0);
  Klicken(CnScaleButtonArea::kAutoscale);
  EXPECT_LE(scope.Skalenbereich(1).first, 0.0);
  EXPECT_GE(scope.Skalenbereich(1).second, 10.0);
}
