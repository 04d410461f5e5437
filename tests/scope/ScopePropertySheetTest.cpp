// The scope's settings sheet: its caption, pages and list look, opening on
// the curves page, the fade while another window is active, and the curves
// page moving, recolouring, showing and hiding curves.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/VisDataVector.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ScopePropsTestSupport.h"

namespace {

using scopeprops::Gepostet;
using scopeprops::OffenerScope;

// Named ramps registered into the panes given.
struct Kurven {
  // Registers one ramp for each entry of panes, counted from 0, between the begin and end of one
  // batch. Names go on from daten.size(), so a second call on the same object after k0 and k1
  // starts at k2.
  void Anmelden(CnScope& scope, const std::vector<unsigned>& panes, unsigned farbe = 4) {
    scope.KurvenStapelBeginnen();
    for (unsigned pane : panes) {
      auto v = std::make_unique<CVisDataVector>(scopetest::Rampe(8));
      v->SetName((L"k" + std::to_wstring(daten.size())).c_str());
      // The scope gets the raw pointer while ownership stays here; moving the unique_ptr into
      // daten afterwards leaves the vector at the same address.
      ids.push_back(scope.NeueKurveAnmelden(v.get(), false, farbe, pane, -1));
      daten.push_back(std::move(v));
    }
    scope.KurvenStapelAbschliessen();
  }
  // Owns the registered vectors. A test can still change one after its registration, as the
  // display mode of the background curves.
  std::vector<std::unique_ptr<CVisDataVector>> daten;
  // Runs parallel to daten: ids[i] is what the scope returned for the curve named k followed by i.
  std::vector<int> ids;
};

// Reads one column from top to bottom, so a single comparison checks the row count, the texts and
// their order. An empty list gives an empty vector.
std::vector<std::wstring> Spalte(CXListCtrl& liste, int spalte) {
  std::vector<std::wstring> texte;
  for (int i = 0; i < liste.GetItemCount(); ++i)
    texte.emplace_back(liste.GetItemText(i, spalte).GetString());
  return texte;
}

// Follows the scope's own curve list from its head, not the rows of the page. GetNext returns the
// current entry and moves pos on; a null pos ends the loop.
std::vector<int> ListenIds(CnScope& scope) {
  std::vector<int> ids;
  CnScopeCurveList& liste = scope.DieKurvenListe();
  for (POSITION pos = liste.GetHeadPosition(); pos;)
    ids.push_back(static_cast<CnScopeCurve*>(liste.GetNext(pos))->m_id);
  return ids;
}

// Selects the row and tells the page of the click, as the list does.
void Waehlen(CnScopePropsKurven& seite, int zeile) {
  CXListCtrlT<CnScopeCurve>& liste = seite.Liste();
  liste.SetCurSel(zeile, true);
  // The page gets the click as a sent WM_NOTIFY, so it has dealt with it by the time this helper
  // returns and the caller can read the controls at once.
  NMHDR klick{liste.GetSafeHwnd(), 1103, static_cast<UINT>(NM_CLICK)};
  seite.SendMessage(WM_NOTIFY, 1103, reinterpret_cast<LPARAM>(&klick));
}

// Gives only the background colour of a cell. A failed lookup is reported here but does not end
// the calling test.
COLORREF Hintergrund(CXListCtrl& liste, int zeile, int spalte) {
  COLORREF text = 0;
  COLORREF hinter = 0;
  EXPECT_TRUE(liste.GetItemColors(zeile, spalte, text, hinter));
  return hinter;
}

}  // namespace

TEST(CnScopePropertySheet, CaptionPagesAndListLook) {
  for (const wchar_t* titel : {L"Scope", L"Motor"}) {
    OffenerScope o;
    o.scope.TitelSetzen(titel);
    o.scope.EinstellDialogZeigen();
    CnScopePropertySheet& blatt = o.Blatt();
    ASSERT_TRUE(blatt.IsOpen());
    // The title Scope adds nothing to the caption, any other is appended: Motor gives "Scope
    // options Motor".
    EXPECT_EQ(uitest::WindowText(blatt.GetSafeHwnd()),
              std::wstring(titel) == L"Scope" ? L"Scope options" : L"Scope options Motor");
    ASSERT_EQ(blatt.GetPageCount(), 6);
    // The pages are compared by address, so each accessor has to return the very object that sits
    // at that index of the sheet.
    CPropertyPage* reihe[] = {&blatt.KurvenSeite(),       &blatt.ScalingSeite(),  &blatt.DarstellungSeite(),
                              &blatt.SpektrogrammSeite(), &blatt.PrintingSeite(), &blatt.HilfeSeite()};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(blatt.GetPage(i), reihe[i]) << i;
    EXPECT_EQ(blatt.GetLook(), CMFCPropertySheet::PropSheetLook_List);
    CListBox* namen = blatt.GetNavigationList();
    ASSERT_NE(namen, nullptr);
    CRect rechteck;
    namen->GetWindowRect(&rechteck);
    // GetWindowRect gives screen coordinates, so only the width is compared, not the position.
    EXPECT_EQ(rechteck.Width(), 120);
    std::vector<std::wstring> seiten;
    for (int i = 0; i < namen->GetCount(); ++i) {
      CString text;
      namen->GetText(i, text);
      seiten.emplace_back(text.GetString());
    }
    EXPECT_EQ(seiten, (std::vector<std::wstring>{L"Curve Colors", L"Scaling", L"Display", L"Spectrogram",
                                                 L"Print Output", L"Help"}));
    // Opened on the curves page, the scaling page shown on the way.
    EXPECT_EQ(blatt.GetActiveIndex(), 0);
    EXPECT_TRUE(blatt.ScalingSeite().GetSafeHwnd());
    EXPECT_FALSE(blatt.DarstellungSeite().GetSafeHwnd()) << "pages come when first shown";
  }
}

// The two entry points differ on an open sheet: EinstellDialogZeigen closes it,
// OptionenDialogZeigen keeps it and goes to the scaling page when it opens one.
TEST(CnScopePropertySheet, SettingsButtonTogglesOptionsOpenOnScaling) {
  OffenerScope o;
  o.scope.EinstellDialogZeigen();
  ASSERT_TRUE(o.Blatt().IsOpen());
  o.scope.EinstellDialogZeigen();
  // The sheet is not expected to be gone when the call returns, so messages are pumped until it
  // reports closed.
  EXPECT_TRUE(uitest::PumpUntil([&] { return !o.Blatt().IsOpen(); }));
  o.scope.OptionenDialogZeigen();
  ASSERT_TRUE(o.Blatt().IsOpen());
  EXPECT_EQ(o.Blatt().GetActivePage(), &o.Blatt().ScalingSeite());
  // The same window handle after the second call shows that the sheet was kept and not closed and
  // built anew.
  HWND fenster = o.Blatt().GetSafeHwnd();
  o.scope.OptionenDialogZeigen();
  EXPECT_EQ(o.Blatt().GetSafeHwnd(), fenster) << "an open sheet only comes to the top";
}

// Closed with OK and opened again, the pages come back with their controls
// once, and what the curves page shows follows the scope.
TEST(CnScopePropertySheet, OpensAgainAfterOk) {
  OffenerScope o;
  Kurven k;
  k.Anmelden(o.scope, {0, 2});
  o.scope.EinstellDialogZeigen();
  // Activating the display page creates its window and fills its controls in the first round; a
  // second filling on top of the first would show below.
  o.Blatt().SetActivePage(&o.Blatt().DarstellungSeite());
  o.Blatt().SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(uitest::PumpUntil([&] { return !o.Blatt().IsOpen(); }));
  o.Blatt().UpdatePages();  // closed: nothing to refresh
  // Unregistered while the sheet is closed, so k0 can only vanish from the rows if opening reads
  // the scope again.
  o.scope.KurveAbmelden(k.ids[0]);
  o.scope.EinstellDialogZeigen();
  ASSERT_TRUE(o.Blatt().IsOpen());
  CXListCtrlT<CnScopeCurve>& liste = o.Blatt().KurvenSeite().Liste();
  // Four columns as at the first opening; columns added a second time would make eight.
  EXPECT_EQ(liste.GetHeaderCtrl()->GetItemCount(), 4);
  EXPECT_EQ(Spalte(liste, 0), (std::vector<std::wstring>{L"k1"}));
  HWND page = o.Zeigen(o.Blatt().DarstellungSeite());
  ASSERT_TRUE(page);
  // The combo must hold its two entries, not four, after the page was created twice.
  EXPECT_EQ(::SendMessageW(::GetDlgItem(page, 1099), CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(scopeprops::Text(page, 1020), L"10");
}

TEST(CnScopePropertySheet, GermanTemplatesAndTexts) {
  // The resource language holds for the whole module state, so the earlier one is kept and set
  // again at the end.
  const LANGID vorher = AfxGetResourceLanguage();
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  {
    // The inner block destroys the scope and its sheet while German is still set, before the
    // earlier language comes back.
    OffenerScope o;
    Kurven k;
    k.Anmelden(o.scope, {0});
    o.scope.EinstellDialogZeigen();
    CnScopePropertySheet& blatt = o.Blatt();
    ASSERT_TRUE(blatt.IsOpen());
    EXPECT_EQ(uitest::WindowText(blatt.GetSafeHwnd()), L"Scope-Optionen");
    std::vector<std::wstring> seiten;
    for (int i = 0; i < blatt.GetNavigationList()->GetCount(); ++i) {
      CString text;
      blatt.GetNavigationList()->GetText(i, text);
      seiten.emplace_back(text.GetString());
    }
    EXPECT_EQ(seiten, (std::vector<std::wstring>{L"Kurvenfarben", L"Skalierung", L"Darstellung", L"Spektrogramm",
                                                 L"Druckausgabe", L"Hilfe"}));
    CHeaderCtrl* kopf = blatt.KurvenSeite().Liste().GetHeaderCtrl();
    ASSERT_NE(kopf, nullptr);
    std::vector<std::wstring> spalten;
    for (int i = 0; i < kopf->GetItemCount(); ++i) {
      wchar_t text[64] = {};
      HDITEMW item{};
      // HDI_TEXT asks the header for the text alone; it copies at most cchTextMax characters, the
      // terminator included, into the buffer.
      item.mask = HDI_TEXT;
      item.pszText = text;
      item.cchTextMax = 64;
      kopf->GetItem(i, &item);
      spalten.emplace_back(text);
    }
    EXPECT_EQ(spalten, (std::vector<std::wstring>{L"Kurve", L"Farbe", L"Pane", L"Zeigen"}));
    EXPECT_TRUE(scopeprops::BlattBild(blatt, L"scope-settings-curves-de.png"));
  }
  AfxSetResourceLanguage(vorher);
  // GetModuleHandle finds a DLL that is already loaded and adds no reference, so there is nothing
  // to free.
  HMODULE scope = ::GetModuleHandleW(L"scope.dll");
  for (LANGID sprache : {MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)}) {
    // Every dialog template is looked up in both languages, twelve lookups in all; the output
    // names the id and the language that failed.
    for (int id : {1730, 190, 192, 193, 1729, 1731})
      EXPECT_TRUE(::FindResourceExW(scope, RT_DIALOG, MAKEINTRESOURCEW(id), sprache)) << id << " " << sprache;
  }
  // Read after the language was put back, so both strings are expected in English again.
  EXPECT_EQ(std::wstring(ScopeStringLaden(24).GetString()), L"Division of y axis has to be in range 6 ... 12");
  EXPECT_EQ(std::wstring(ScopeStringLaden(88).GetString()), L"Other colors...");
}

// Nine ticks of −4 from 255 end on 220 (the last one clamped); activating
// the sheet makes it opaque at once, also in the middle of a fade.
TEST(CnScopePropertySheet, FadesWhileInactiveAndIsOpaqueWhenActivated) {
  OffenerScope o;
  o.scope.EinstellDialogZeigen();
  CnScopePropertySheet& blatt = o.Blatt();
  HWND fenster = blatt.GetSafeHwnd();
  ASSERT_TRUE(fenster);
  // Activation is sent as a message here, so this part does not depend on which window the desktop
  // has active.
  blatt.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(blatt.Opacity(), 255);
  // An opaque sheet carries no layered style; the style is there only while the sheet is
  // translucent.
  EXPECT_FALSE(::GetWindowLongW(fenster, GWL_EXSTYLE) & WS_EX_LAYERED);

  blatt.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(blatt.FadeStep(), -4);
  std::vector<int> folge;
  for (int i = 0; i < 9; ++i) {
    // The ticks are sent by hand and handled at once. The sheet's real timer cannot add one in
    // between, since its messages need a message loop and none runs here.
    blatt.SendMessage(WM_TIMER, CnScopePropertySheet::kFadeTimer, 0);
    folge.push_back(blatt.Opacity());
  }
  EXPECT_EQ(folge, (std::vector<int>{251, 247, 243, 239, 235, 231, 227, 223, 220}));
  // Reaching the target sets the step back to 0, which is how a finished fade can be told from a
  // running one.
  EXPECT_EQ(blatt.FadeStep(), 0);
  EXPECT_TRUE(::GetWindowLongW(fenster, GWL_EXSTYLE) & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD art = 0;
  // Asks the window itself, so the value kept by the sheet and the alpha used for drawing are both
  // checked.
  ASSERT_TRUE(::GetLayeredWindowAttributes(fenster, nullptr, &alpha, &art));
  EXPECT_EQ(alpha, 220);
  EXPECT_EQ(art & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));

  // Again, and activated after three ticks.
  blatt.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(blatt.Opacity(), 255);
  blatt.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  for (int i = 0; i < 3; ++i)
    blatt.SendMessage(WM_TIMER, CnScopePropertySheet::kFadeTimer, 0);
  // Three ticks of 4 take 255 to 243, well short of 220, so the activation below meets a running
  // fade.
  EXPECT_EQ(blatt.Opacity(), 243);
  blatt.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(blatt.Opacity(), 255);
  EXPECT_EQ(blatt.FadeStep(), 0);
  EXPECT_FALSE(::GetWindowLongW(fenster, GWL_EXSTYLE) & WS_EX_LAYERED);
  // A tick that arrives after the stop must find a step of 0 and leave the opacity at 255.
  blatt.SendMessage(WM_TIMER, CnScopePropertySheet::kFadeTimer, 0);
  EXPECT_EQ(blatt.Opacity(), 255) << "the stopped fade does not go on";

  // Another window activated: the sheet's own timer runs the fade to its
  // end; activated again, the sheet is opaque.
  ::SetActiveWindow(fenster);
  uitest::PumpPending();
  // The last part rests on real activation, so the test ends here if the sheet could not become
  // the active window.
  ASSERT_EQ(::GetActiveWindow(), fenster);
  o.owner.frame->ShowWindow(SW_SHOW);
  ::SetActiveWindow(o.owner.frame->GetSafeHwnd());
  // SetActiveWindow sends the activation messages before it returns, so the fade has begun without
  // any pumping.
  EXPECT_EQ(blatt.FadeStep(), -4);
  // From here the sheet's own timer has to deliver the nine ticks, and those messages arrive only
  // while the loop is pumped.
  EXPECT_TRUE(uitest::PumpUntil([&] { return blatt.Opacity() == 220; }, 3000));
  ::SetActiveWindow(fenster);
  EXPECT_EQ(blatt.Opacity(), 255);
}

// No tick is sent until the last case, so every step is worked out from an opacity of 255,
// whatever targets were set before.
TEST(CnScopePropertySheet, FadeToClampsAndAlwaysMoves) {
  OffenerScope o;
  o.scope.EinstellDialogZeigen();
  CnScopePropertySheet& blatt = o.Blatt();
  blatt.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  blatt.FadeTo(255, 200);
  EXPECT_EQ(blatt.FadeStep(), 0) << "already there";
  blatt.FadeTo(-40, 100);  // clamped to 0: −255 over four ticks
  // −255 / 4 is −63.75 and is cut towards zero to −63.
  EXPECT_EQ(blatt.FadeStep(), -63);
  blatt.FadeTo(250, 200);  // −5 over eight ticks would truncate to nothing
  // A step of 0 would never reach 250, so the smallest step is 1 in the direction of the target.
  EXPECT_EQ(blatt.FadeStep(), -1);
  blatt.FadeTo(100, 0);  // shorter than a tick: one step
  // The whole way from 255 to 100 in one step, and the single tick below arrives there.
  EXPECT_EQ(blatt.FadeStep(), -155);
  blatt.SendMessage(WM_TIMER, CnScopePropertySheet::kFadeTimer, 0);
  EXPECT_EQ(blatt.Opacity(), 100);
  // Makes the sheet opaque again before the scope and the sheet are destroyed.
  blatt.SetTransparency(255);
}

// ---- curves page

TEST(CnScopePropsKurven, RowsOrderedByPaneOnTheirShades) {
  OffenerScope o;
  Kurven k;
  // Panes 2, 0, 1, 0, 2 sort into k1 and k3, then k2, then k0 and k4: curves of the same pane keep
  // the order of their registration. The pane column shows the index plus one.
  k.Anmelden(o.scope, {2, 0, 1, 0, 2});
  // Colour and visibility are changed before the sheet opens, so the first filling of the list has
  // to pick them up.
  o.scope.KurvenFarbeSetzen(k.ids[1], 5);
  o.scope.KurveAusblenden(k.ids[3], true);
  o.scope.EinstellDialogZeigen();
  CnScopePropsKurven& seite = o.Blatt().KurvenSeite();
  CXListCtrlT<CnScopeCurve>& liste = seite.Liste();
  ASSERT_TRUE(liste.GetSafeHwnd());
  EXPECT_EQ(Spalte(liste, 0), (std::vector<std::wstring>{L"k1", L"k3", L"k2", L"k0", L"k4"}));
  EXPECT_EQ(Spalte(liste, 2), (std::vector<std::wstring>{L"1", L"1", L"2", L"3", L"3"}));
  // Each row carries a pointer to its curve, which is how rows and curves are matched after the
  // list was reordered.
  EXPECT_EQ(liste.GetItemDataPtr(0), o.scope.FindeKurve(k.ids[1]));
  // The shade changes with the pane, not with the row: rows 0 and 3 belong to panes 0 and 2 and
  // share one, row 2 belongs to pane 1 and has the other.
  const COLORREF gerade = Farbtabellen::ScopeFarbe(32);
  const COLORREF ungerade = Farbtabellen::ScopeFarbe(27);
  // Column 1 is left out because its background is the colour of the curve.
  for (int spalte : {0, 2, 3}) {
    EXPECT_EQ(Hintergrund(liste, 0, spalte), gerade) << spalte;
    EXPECT_EQ(Hintergrund(liste, 2, spalte), ungerade) << spalte;
    EXPECT_EQ(Hintergrund(liste, 3, spalte), gerade) << spalte;
  }
  EXPECT_EQ(Hintergrund(liste, 0, 1), Farbtabellen::ScopeFarbe(5)) << "the colour swatch";
  EXPECT_EQ(Hintergrund(liste, 1, 1), Farbtabellen::ScopeFarbe(4));
  EXPECT_EQ(liste.GetCheckbox(0, 3), 1);
  EXPECT_EQ(liste.GetCheckbox(1, 3), 0) << "hidden curve";
  // The pane cell can be edited in place, the name cell cannot.
  EXPECT_TRUE(liste.GetItemProperty(0, 2, XLCD_EDIT));
  EXPECT_FALSE(liste.GetItemProperty(0, 0, XLCD_EDIT));

  // A click takes the row's curve into the controls.
  Waehlen(seite, 2);
  HWND page = seite.GetSafeHwnd();
  // Row 2 holds k2, the only curve of pane index 1, so the pane edit shows 2.
  EXPECT_EQ(seite.GemerkteKurve(), o.scope.FindeKurve(k.ids[2]));
  EXPECT_EQ(scopeprops::Text(page, 1019), L"k2");
  EXPECT_EQ(scopeprops::Text(page, 1104), L"2");
  EXPECT_TRUE(scopeprops::BlattBild(o.Blatt(), L"scope-settings-curves.png"));
}

// The cell takes a number from 1 to 12 and the curve stores it less one. Smaller numbers count as
// 1, larger ones as 12, and text that is no number ends as 1.
TEST(CnScopePropsKurven, PaneCellMovesTheCurveWithinOneToTwelve) {
  OffenerScope o;
  Kurven k;
  k.Anmelden(o.scope, {1, 3});
  o.scope.EinstellDialogZeigen();
  CnScopePropsKurven& seite = o.Blatt().KurvenSeite();
  CXListCtrlT<CnScopeCurve>& liste = seite.Liste();
  // Takes out the messages posted so far, so each case below counts only its own.
  Gepostet(o.View(), WM_SCOPE_KURVE_PANE);
  struct Fall {
    const wchar_t* eingabe;
    unsigned pane;
  };
  const Fall faelle[] = {{L"0", 0}, {L"-3", 0}, {L"13", 11}, {L"99", 11}, {L"abc", 0}, {L"5", 4}};
  CnScopeCurve* kurve = o.scope.FindeKurve(k.ids[0]);
  for (const Fall& f : faelle) {
    // Looked up anew for each case, since the case before may have moved the curve to another row.
    const int zeile = liste.FindDataItemPtr(kurve);
    ASSERT_GE(zeile, 0);
    liste.SetItemText(zeile, 2, f.eingabe);
    // SetItemText only puts the typed text into the cell; this call makes the page read it and
    // move the curve.
    seite.OnCellChanged(zeile, 2);
    EXPECT_EQ(kurve->m_pane, f.pane) << f.eingabe;
    const auto gepostet = Gepostet(o.View(), WM_SCOPE_KURVE_PANE);
    ASSERT_EQ(gepostet.size(), 1u) << f.eingabe;
    // The view is told the id of the curve and the corrected pane, counted from 0: an entry of 99
    // is posted as 11.
    EXPECT_EQ(gepostet[0].first, static_cast<WPARAM>(k.ids[0]));
    EXPECT_EQ(gepostet[0].second, static_cast<LPARAM>(f.pane));
    // The list is filled again, ordered by the new pane.
    const int neu = liste.FindDataItemPtr(kurve);
    // The other curve stays in pane 3, so this one comes after it for panes 4 and 11 and before it
    // for pane 0.
    EXPECT_EQ(neu, f.pane > 3 ? 1 : 0) << f.eingabe;
    // The cell shows the pane that was really set: 99 turns into 12 and abc into 1.
    EXPECT_EQ(std::wstring(liste.GetItemText(neu, 2).GetString()), std::to_wstring(f.pane + 1));
  }
  // The last case left the curves in panes 3 and 4; the count reaches up to the highest one, with
  // the empty panes below it included.
  EXPECT_EQ(o.scope.AktivePanes(), 5u);
}

// The up arrow of the backwards range moves a curve to an upper pane; the
// spin stops at panes 1 and 12.
TEST(CnScopePropsKurven, PaneSpinStepsAndStopsAtTheEnds) {
  OffenerScope o;
  Kurven k;
  k.Anmelden(o.scope, {1});
  o.scope.EinstellDialogZeigen();
  CnScopePropsKurven& seite = o.Blatt().KurvenSeite();
  HWND page = seite.GetSafeHwnd();
  HWND spin = ::GetDlgItem(page, 1023);
  ASSERT_TRUE(spin);
  int lo = 0;
  int hi = 0;
  ::SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  // The lower limit is the larger number, so an up step makes the pane number smaller.
  EXPECT_EQ(lo, 12);
  EXPECT_EQ(hi, 1);
  CnScopeCurve* kurve = o.scope.FindeKurve(k.ids[0]);
  scopeprops::SpinKlick(spin, true);
  EXPECT_EQ(kurve->m_pane, 1u) << "nothing without a chosen curve";

  Waehlen(seite, 0);
  Gepostet(o.View(), WM_SCOPE_KURVE_PANE);
  std::vector<unsigned> panes;
  // From pane 1 the steps give 0, 0 again at the end of the range, then 1 and 2.
  for (bool oben : {true, true, false, false}) {
    scopeprops::SpinKlick(spin, oben);
    panes.push_back(kurve->m_pane);
  }
  EXPECT_EQ(panes, (std::vector<unsigned>{0, 0, 1, 2}));
  EXPECT_EQ(scopeprops::Text(page, 1104), L"3");
  const auto gepostet = Gepostet(o.View(), WM_SCOPE_KURVE_PANE);
  // Four steps give four messages: the one that was stopped at the end is posted too, with the
  // unchanged pane.
  ASSERT_EQ(gepostet.size(), 4u);
  EXPECT_EQ(gepostet[1].second, 0) << "at pane 1 the curve stays there";
  EXPECT_EQ(gepostet[3].second, 2);
  o.scope.KurvenPaneSetzen(kurve, 11);
  // The pane was set behind the page's back, so the page has to be refreshed before the spin
  // counts from 12.
  o.Blatt().UpdatePages();
  scopeprops::SpinKlick(spin, false);
  EXPECT_EQ(kurve->m_pane, 11u);
  EXPECT_EQ(scopeprops::Text(page, 1104), L"12");
}

TEST(CnScopePropsKurven, ShowTickBringsTheCurveToTheFrontOfItsPane) {
  OffenerScope o;
  Kurven k;
  // All three share one pane, so only their order in the scope's list can change; the end of that
  // list is the front.
  k.Anmelden(o.scope, {0, 0, 0});
  o.scope.EinstellDialogZeigen();
  CnScopePropsKurven& seite = o.Blatt().KurvenSeite();
  CXListCtrlT<CnScopeCurve>& liste = seite.Liste();
  CnScopeCurve* mitte = o.scope.FindeKurve(k.ids[1]);
  // A real click into the check box of the middle row.
  auto klicken = [&](int zeile) {
    // The assertion leaves only this lambda when it fails; the test itself goes on.
    CRect zelle;
    ASSERT_TRUE(liste.GetSubItemRect(zeile, 3, LVIR_BOUNDS, zelle));
    // Eight pixels from the left edge of the cell lies on the check box, and the mouse messages
    // take client coordinates.
    const LPARAM punkt = MAKELPARAM(zelle.left + 8, zelle.CenterPoint().y);
    liste.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, punkt);
    liste.SendMessage(WM_LBUTTONUP, 0, punkt);
  };
  klicken(1);
  EXPECT_FALSE(mitte->m_sichtbar);
  EXPECT_EQ(ListenIds(o.scope), (std::vector<int>{k.ids[0], k.ids[1], k.ids[2]})) << "hiding moves nothing";
  // The click on the check box also chooses the curve, as a click anywhere else in the row would
  // be expected to.
  EXPECT_EQ(seite.GemerkteKurve(), mitte);
  klicken(1);
  EXPECT_TRUE(mitte->m_sichtbar);
  // Showing the curve again moves k1 behind k2, to the end of the list.
  EXPECT_EQ(ListenIds(o.scope), (std::vector<int>{k.ids[0], k.ids[2], k.ids[1]}));
  EXPECT_EQ(liste.GetCheckbox(1, 3), 1);
}

TEST(CnScopePropsKurven, PickedColourGoesToTheCurveItsCellAndTheOwner) {
  OffenerScope o;
  Kurven k;
  k.Anmelden(o.scope, {0, 0});
  o.scope.EinstellDialogZeigen();
  CnScopePropsKurven& seite = o.Blatt().KurvenSeite();
  HWND page = seite.GetSafeHwnd();
  // FromHandlePermanent returns only an object already attached to the window, never a temporary
  // wrapper. The cast relies on that, and a button without its object gives null.
  auto* knopf = static_cast<CMFCColorButton*>(CWnd::FromHandlePermanent(::GetDlgItem(page, 1003)));
  ASSERT_NE(knopf, nullptr);
  EXPECT_EQ(knopf->GetColor(), Farbtabellen::ScopeFarbe(26)) << "before a curve is chosen";
  CXListCtrlT<CnScopeCurve>& liste = seite.Liste();
  Waehlen(seite, 1);
  EXPECT_EQ(knopf->GetColor(), Farbtabellen::ScopeFarbe(4));
  Gepostet(o.View(), WM_SCOPE_KURVE_FARBE);

  knopf->SendMessage(BM_CLICK);
  CMFCColorPopupMenu* raster = knopf->GetPopup();
  ASSERT_NE(raster, nullptr);
  // 33 cells in 8 columns make four full rows and a fifth with one cell.
  EXPECT_EQ(raster->GetColorCount(), 33);
  EXPECT_EQ(raster->GetColumns(), 8);
  // Cells count from 0, so this is the sixth one and stands for colour index 5.
  const CPoint mitte = raster->GetCellRect(5).CenterPoint();
  raster->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mitte.x, mitte.y));
  raster->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(mitte.x, mitte.y));
  CnScopeCurve* kurve = o.scope.FindeKurve(k.ids[1]);
  // A COLORREF keeps red in its lowest byte: 0x0096FF is red 255, green 150, blue 0.
  EXPECT_EQ(kurve->m_farbe, COLORREF{0x0096FF});
  EXPECT_EQ(kurve->m_farbIndex, 5);
  EXPECT_EQ(Hintergrund(liste, 1, 1), COLORREF{0x0096FF});
  EXPECT_EQ(o.scope.FindeKurve(k.ids[0])->m_farbIndex, 4);
  const auto gepostet = Gepostet(o.View(), WM_SCOPE_KURVE_FARBE);
  ASSERT_EQ(gepostet.size(), 1u);
  EXPECT_EQ(gepostet[0].first, static_cast<WPARAM>(k.ids[1]));
  // The message carries the index in the colour table, not the colour value.
  EXPECT_EQ(gepostet[0].second, 5);
}

// Beyond 144 curves the list leaves background curves out and lists at
// most 61 curves of pane 1 and 25 of every other pane.
TEST(CnScopePropsKurven, ManyCurvesAreListedInPart) {
  OffenerScope o;
  // 70, 25 and 50 curves make 145, one more than the list takes in full.
  std::vector<unsigned> panes(70, 0);
  panes.insert(panes.end(), 25, 1);
  panes.insert(panes.end(), 50, 2);
  Kurven k;
  k.Anmelden(o.scope, panes);
  for (int i = 0; i < 5; ++i)  // five background curves in pane 2
    k.daten[static_cast<std::size_t>(70 + i)]->SetDisplayMode(CVisDataItem::dmBackground);
  ASSERT_EQ(o.scope.DieKurvenListe().GetCount(), 145);
  o.scope.EinstellDialogZeigen();
  CXListCtrlT<CnScopeCurve>& liste = o.Blatt().KurvenSeite().Liste();
  auto zaehlen = [&] {
    // Indexed by the pane of each row, which works because this test uses panes 0 to 2 only.
    std::array<int, 3> n{};
    for (int i = 0; i < liste.GetItemCount(); ++i)
      ++n[liste.GetItemDataPtr(i)->m_pane];
    return n;
  };
  // Pane 0 is cut from 70 to 61, pane 1 loses its five background curves and keeps 20, and pane 2
  // is cut from 50 to 25.
  EXPECT_EQ(zaehlen(), (std::array<int, 3>{61, 20, 25}));
  EXPECT_EQ(liste.FindDataItemPtr(o.scope.FindeKurve(k.ids[70])), -1);

  // Takes the last curve of pane 2 away, which leaves 144. The list has to refill by itself, as
  // nothing here refreshes the pages.
  o.scope.KurveAbmelden(k.ids.back());
  EXPECT_EQ(zaehlen(), (std::array<int, 3>{70, 25, 49})) << "144 curves: every one";
  EXPECT_GE(liste.FindDataItemPtr(o.scope.FindeKurve(k.ids[70])), 0);
}

// A remembered curve that was unregistered is forgotten, also when its
// record went to a new curve.
TEST(CnScopePropsKurven, ForgetsAnUnregisteredCurve) {
  OffenerScope o;
  Kurven k;
  k.Anmelden(o.scope, {0, 1});
  o.scope.EinstellDialogZeigen();
  CnScopePropsKurven& seite = o.Blatt().KurvenSeite();
  Waehlen(seite, 1);
  ASSERT_EQ(seite.GemerkteKurve(), o.scope.FindeKurve(k.ids[1]));
  o.scope.KurveAbmelden(k.ids[1]);
  // Registered right after the removal, so this curve can get the record the page still had
  // remembered.
  Kurven neu;
  neu.Anmelden(o.scope, {3});
  EXPECT_EQ(seite.GemerkteKurve(), nullptr);
  Gepostet(o.View(), WM_SCOPE_KURVE_PANE);
  scopeprops::SpinKlick(::GetDlgItem(seite.GetSafeHwnd(), 1023), true);
  // The spin must not move the new curve, which would happen if the page went by the old pointer
  // alone.
  EXPECT_EQ(o.scope.FindeKurve(neu.ids[0])->m_pane, 3u);
  EXPECT_TRUE(Gepostet(o.View(), WM_SCOPE_KURVE_PANE).empty());
}
