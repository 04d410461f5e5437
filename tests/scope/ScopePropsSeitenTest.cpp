// The display, scaling, spectrogram, print output and help pages of the
// settings sheet: controls filled from the scope, the division spins'
// ranges, Apply writing back exactly what changed, Cancel refilling the
// controls, and the help rows in the user's language.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <sivrane/Farbtabellen.h>

#include <string>
#include <vector>

#include "ScopePropsTestSupport.h"

namespace {

using scopeprops::Klick;
using scopeprops::OffenerScope;
using scopeprops::SpinMitMeldung;
using scopeprops::Text;
using scopeprops::TextSetzen;

// The one refusal text for all three spins, although it speaks of y only. It is the English
// string, so these tests need the English resources.
const std::wstring kTeilungMeldung = L"Division of y axis has to be in range 6 ... 12";

// Hidden or covered windows keep no update region: the scope's frame is
// shown, large enough for the whole scope.
void Sichtbar(OffenerScope& o) {
  // SWP_NOACTIVATE leaves the activation where it is, so showing the frame does not start the fade
  // of the sheet. The pumping then works off the first paints.
  o.owner.frame->SetWindowPos(nullptr, 0, 0, 1000, 800, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  uitest::PumpPending();
}

// Tells whether a repaint is pending. GetUpdateRect neither validates the region nor, with FALSE,
// erases the background, so asking changes nothing.
bool HatUpdate(CWnd& fenster) {
  RECT r{};
  return ::GetUpdateRect(fenster.GetSafeHwnd(), &r, FALSE) != FALSE;
}

// Reads the state from the button itself: 1 is checked, 0 is not.
int Geprueft(HWND page, int id) { return static_cast<int>(::SendMessageW(::GetDlgItem(page, id), BM_GETCHECK, 0, 0)); }

bool Frei(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }

// Returns the column in row order, so its size is also the number of rows.
std::vector<std::wstring> SeitenSpalte(CXListCtrl& liste, int spalte) {
  std::vector<std::wstring> texte;
  for (int i = 0; i < liste.GetItemCount(); ++i)
    texte.emplace_back(liste.GetItemText(i, spalte).GetString());
  return texte;
}

}  // namespace

// ---- display page

TEST(CnScopePropsDarstellung, ControlsCarryTheScopesValues) {
  OffenerScope o;
  // Set before the page is shown for the first time, so the values have to arrive with the first
  // filling.
  o.scope.TreppenDarstellung(true);
  o.scope.HatStatischeKurven(true);
  HWND page = o.Zeigen(o.Blatt().DarstellungSeite());
  ASSERT_TRUE(page);
  EXPECT_EQ(Geprueft(page, 1102), 1);
  EXPECT_EQ(Geprueft(page, 1134), 1);
  EXPECT_EQ(Geprueft(page, 1147), 0);
  EXPECT_EQ(Geprueft(page, 1146), 1);
  EXPECT_EQ(Geprueft(page, 1031), 1);
  // The edits do not follow the order of their ids: 1020 is x, 1019 is y and 1021 is z.
  EXPECT_EQ(Text(page, 1020), L"10");
  EXPECT_EQ(Text(page, 1019), L"6");
  EXPECT_EQ(Text(page, 1021), L"20");
  auto* hintergrund = static_cast<CMFCColorButton*>(CWnd::FromHandlePermanent(::GetDlgItem(page, 1003)));
  auto* gitter = static_cast<CMFCColorButton*>(CWnd::FromHandlePermanent(::GetDlgItem(page, 1004)));
  ASSERT_TRUE(hintergrund && gitter);
  EXPECT_EQ(hintergrund->GetColor(), Farbtabellen::ScopeFarbe(24));
  EXPECT_EQ(gitter->GetColor(), Farbtabellen::ScopeFarbe(25));
  // In a COLORREF blue is the highest byte: 0x501E00 is red 0, green 30, blue 80.
  EXPECT_EQ(hintergrund->GetAutomaticColor(), COLORREF{0x501E00});
  EXPECT_EQ(gitter->GetAutomaticColor(), COLORREF{0x646464});
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, 1099)));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, 1148)));

  // The engine combo selects the scope's engine, or nothing.
  struct Fall {
    int engine;
    std::wstring auswahl;
  };
  // Engine 1 has no entry in the combo. CB_GETCURSEL then returns a negative index and the text
  // stays empty, which is what the last case expects.
  for (const Fall& f : {Fall{0, L"GDI"}, Fall{2, L"DirectX 9"}, Fall{1, L""}}) {
    o.scope.Engine() = f.engine;
    // Writing the engine does not touch the controls; the page takes the value over when it is
    // refreshed.
    o.Blatt().UpdatePages();
    HWND combo = ::GetDlgItem(page, 1099);
    const int index = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    std::wstring text;
    if (index >= 0) {
      wchar_t puffer[32] = {};
      ::SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(puffer));
      text = puffer;
    }
    EXPECT_EQ(text, f.auswahl) << f.engine;
  }
  // Engine 0 again, so the picture below does not show the state of the last case.
  o.scope.Engine() = 0;
  o.Blatt().UpdatePages();
  EXPECT_TRUE(scopeprops::BlattBild(o.Blatt(), L"scope-settings-display.png"));
}

// Each spin against its own range: x 4 … 20, y 6 … 12, z 5 … 40; a refused
// step shows string 24 and keeps the value.
TEST(CnScopePropsDarstellung, DivisionSpinsKeepTheirRanges) {
  OffenerScope o;
  // Each division starts at its upper limit, in the order x, y, z, so one step up is enough to be
  // refused.
  o.scope.GitterTeilungAendern(20, 12, 40);
  HWND page = o.Zeigen(o.Blatt().DarstellungSeite());
  ASSERT_TRUE(page);
  struct Fall {
    int spin;
    int edit;
    bool oben;
    const wchar_t* danach;
    bool meldung;
  };
  // The order of the rows matters, as each step starts from what the one before left: y is refused
  // at 12 and then goes down to 11.
  const Fall faelle[] = {
      {1028, 1019, true, L"12", true},  {1032, 1020, true, L"20", true},  {1033, 1021, true, L"40", true},
      {1028, 1019, false, L"11", false}, {1033, 1021, false, L"39", false},
  };
  for (const Fall& f : faelle) {
    // The helper hands back the text of the message the step brought up, or an empty string if
    // there was none.
    const std::wstring meldung = SpinMitMeldung(::GetDlgItem(page, f.spin), f.oben);
    EXPECT_EQ(meldung, f.meldung ? kTeilungMeldung : std::wstring()) << f.spin << " " << f.oben;
    EXPECT_EQ(Text(page, f.edit), f.danach) << f.spin << " " << f.oben;
  }

  // From the defaults: z 20 → 21 quietly; x down to 4 and no further; y
  // down to 6 and no further.
  o.scope.GitterTeilungAendern(10, 6, 20);
  // The page keeps its own values in the edits, so the new divisions show only after this refresh.
  o.Blatt().UpdatePages();
  EXPECT_EQ(SpinMitMeldung(::GetDlgItem(page, 1033), true), L"");
  EXPECT_EQ(Text(page, 1021), L"21");
  EXPECT_EQ(SpinMitMeldung(::GetDlgItem(page, 1028), false), kTeilungMeldung);
  EXPECT_EQ(Text(page, 1019), L"6");
  // Six quiet steps lead from 10 to 4; the seventh, below, is refused.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(SpinMitMeldung(::GetDlgItem(page, 1032), false), L"") << i;
  EXPECT_EQ(Text(page, 1020), L"4");
  EXPECT_EQ(SpinMitMeldung(::GetDlgItem(page, 1032), false), kTeilungMeldung);
  EXPECT_EQ(Text(page, 1020), L"4");

  // Apply takes the edits' values.
  o.Anwenden();
  // The values left by the steps above arrive together: x stopped at 4, y never left 6 and z went
  // up once to 21.
  EXPECT_EQ(o.scope.TeilungX(), 4);
  EXPECT_EQ(o.scope.TeilungY(), 6);
  EXPECT_EQ(o.scope.TeilungZ(), 21);
}

// A step changes only the edit and makes Apply available; the scope keeps 10 until Apply is
// pressed and then has 11.
TEST(CnScopePropsDarstellung, AStepMarksThePageModified) {
  OffenerScope o;
  HWND page = o.Zeigen(o.Blatt().DarstellungSeite());
  ASSERT_TRUE(page);
  EXPECT_FALSE(o.AnwendenMoeglich()) << "filling the controls changes nothing";
  EXPECT_EQ(SpinMitMeldung(::GetDlgItem(page, 1032), true), L"");
  EXPECT_EQ(Text(page, 1020), L"11");
  EXPECT_TRUE(o.AnwendenMoeglich());
  EXPECT_EQ(o.scope.TeilungX(), 10) << "only Apply changes the scope";
  o.Anwenden();
  EXPECT_EQ(o.scope.TeilungX(), 11);
}

// Unchanged colours leave the scope's colours alone (no repaint of the
// legends); a picked colour is applied with the grid colour.
TEST(CnScopePropsDarstellung, ApplySetsTheColoursOnlyWhenChanged) {
  OffenerScope o;
  HWND page = o.Zeigen(o.Blatt().DarstellungSeite());
  ASSERT_TRUE(page);
  // The check reads the update region of the legend, and that needs a visible window.
  Sichtbar(o);
  CnLegende& legende = o.scope.SeitenLegende();
  ASSERT_TRUE(legende.GetSafeHwnd());
  ASSERT_TRUE(legende.IsWindowVisible());
  uitest::PumpPending();
  // Clears what is still waiting to be painted, so an update region found later can only come from
  // Apply.
  legende.ValidateRect(nullptr);
  o.Anwenden();
  EXPECT_FALSE(HatUpdate(legende));

  auto* hintergrund = static_cast<CMFCColorButton*>(CWnd::FromHandlePermanent(::GetDlgItem(page, 1003)));
  hintergrund->SendMessage(BM_CLICK);
  CMFCColorPopupMenu* raster = hintergrund->GetPopup();
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->GetColorCount(), 33);
  EXPECT_EQ(raster->GetColumns(), 8);
  // Besides its cells the grid offers the automatic colour and the choice of another one, both
  // with an area to click.
  EXPECT_FALSE(raster->GetAutomaticRect().IsRectEmpty());
  EXPECT_FALSE(raster->GetOtherRect().IsRectEmpty());
  const CPoint automatik = raster->GetAutomaticRect().CenterPoint();
  raster->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(automatik.x, automatik.y));
  raster->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(automatik.x, automatik.y));
  // The button stands for the automatic choice with −1, so the page has to turn it into the real
  // colour before it compares with the scope.
  EXPECT_EQ(hintergrund->GetColor(), static_cast<COLORREF>(-1));
  EXPECT_TRUE(o.AnwendenMoeglich());
  o.Anwenden();
  EXPECT_FALSE(HatUpdate(legende)) << "the automatic colour is the scope's own";

  // Sets the colour without the popup; Apply compares the button with the scope and finds a
  // difference this time.
  hintergrund->SetColor(RGB(255, 255, 255));
  o.Anwenden();
  EXPECT_EQ(o.scope.Hintergrundfarbe(), RGB(255, 255, 255));
  // The grid colour goes along with the new background and must come through unchanged.
  EXPECT_EQ(o.scope.Gitterfarbe(), Farbtabellen::ScopeFarbe(25));
  EXPECT_TRUE(HatUpdate(legende));
}

TEST(CnScopePropsDarstellung, CancelPutsTheScopesValuesBack) {
  OffenerScope o;
  HWND page = o.Zeigen(o.Blatt().DarstellungSeite());
  ASSERT_TRUE(page);
  // One edit and one check box are changed without Apply, so both have something to be put back.
  TextSetzen(page, 1020, L"15");
  Klick(page, 1102);
  EXPECT_EQ(Geprueft(page, 1102), 1);
  o.Blatt().SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  // Cancel has been handled by now, but the sheet is still there and its controls can be read. It
  // closes only while messages are pumped, as at the end of this test.
  ASSERT_TRUE(::IsWindow(page)) << "the sheet goes after the page has refilled";
  EXPECT_EQ(Text(page, 1020), L"10");
  EXPECT_EQ(Geprueft(page, 1102), 0);
  EXPECT_EQ(o.scope.TeilungX(), 10);
  EXPECT_EQ(o.scope.Treppe(), 0);
  EXPECT_TRUE(uitest::PumpUntil([&] { return !o.Blatt().IsOpen(); }));
}

// ---- scaling page

TEST(CnScopePropsScaling, TimeConstantInSecondsAndTheContinuousEdits) {
  OffenerScope o;
  HWND page = o.Zeigen(o.Blatt().ScalingSeite());
  ASSERT_TRUE(page);
  // The page shows seconds and the scope keeps milliseconds.
  EXPECT_EQ(Text(page, 1063), L"1");
  // The two edits are usable only while box 1060 is ticked; the click below ticks it and a second
  // click locks them again.
  EXPECT_FALSE(Frei(page, 1062));
  EXPECT_FALSE(Frei(page, 1063));
  EXPECT_TRUE(Frei(page, 1026));
  EXPECT_EQ(Geprueft(page, 1084), 1);
  EXPECT_EQ(Geprueft(page, 1133), 1);

  Klick(page, 1060);
  EXPECT_TRUE(Frei(page, 1062));
  EXPECT_TRUE(Frei(page, 1063));
  struct Fall {
    const wchar_t* sekunden;
    unsigned ms;
    std::wstring danach;
  };
  // 2.5 s becomes 2500 ms. 0.0004 s is less than half a millisecond, so it is stored as 0 and
  // comes back as 0.
  for (const Fall& f : {Fall{L"2.5", 2500, L"2.5"}, Fall{L"0.7", 700, L"0.7"}, Fall{L"0.0004", 0, L"0"}, Fall{L"12", 12000, L"12"}}) {
    TextSetzen(page, 1063, f.sekunden);
    TextSetzen(page, 1062, L"0.25");
    o.Anwenden();
    EXPECT_EQ(o.scope.ZeitMs(), f.ms) << f.sekunden;
    EXPECT_TRUE(o.scope.KontinuierlichY());
    EXPECT_DOUBLE_EQ(o.scope.MinSpanne(), 0.25);
    // Fills the edits from the scope again, so the text compared next has gone through
    // milliseconds and back and is not simply what was typed.
    o.Blatt().UpdatePages();
    EXPECT_EQ(Text(page, 1063), f.danach) << f.sekunden;
  }

  Klick(page, 1060);
  EXPECT_FALSE(Frei(page, 1062));
  EXPECT_FALSE(Frei(page, 1063));
  // Box 1084 was set at the start and 1083 now takes over, while the click on 1133 clears a ticked
  // box. Apply brings both to the scope.
  Klick(page, 1083);
  Klick(page, 1133);
  o.Anwenden();
  EXPECT_FALSE(o.scope.KontinuierlichY());
  EXPECT_TRUE(o.scope.YAutoscaleImmerMitNull());
  EXPECT_FALSE(o.scope.GlobaleYAchse());
}

// The permission is read at the first filling and again at each refresh, so it can change while
// the page is open.
TEST(CnScopePropsScaling, AbsoluteXOnlyWhenTheOwnerAllowsIt) {
  OffenerScope o;
  o.scope.BesitzerAbsXAchseMoeglich(false);
  HWND page = o.Zeigen(o.Blatt().ScalingSeite());
  ASSERT_TRUE(page);
  EXPECT_FALSE(Frei(page, 1026));
  o.scope.BesitzerAbsXAchseMoeglich(true);
  o.Blatt().UpdatePages();
  EXPECT_TRUE(Frei(page, 1026));
  EXPECT_TRUE(scopeprops::BlattBild(o.Blatt(), L"scope-settings-scaling.png"));
}

// ---- spectrogram page

TEST(CnScopePropsSpektrogramm, PixelsAtLeastOneAndTheDirectionRebuildsLabelsOnce) {
  OffenerScope o;
  HWND page = o.Zeigen(o.Blatt().SpektrogrammSeite());
  ASSERT_TRUE(page);
  // Engine 0: the general group needs engine 2, the running spectrogram
  // engine 1, which cannot be chosen.
  EXPECT_FALSE(Frei(page, 1101));
  EXPECT_FALSE(Frei(page, 1100));
  EXPECT_FALSE(Frei(page, 1048));
  EXPECT_TRUE(Frei(page, 1064));
  EXPECT_EQ(Geprueft(page, 1049), 1) << "vertical by default";
  EXPECT_EQ(Text(page, 1064), L"1");

  // 0 is raised to 1 when applied, while 7 below is taken as it is.
  TextSetzen(page, 1064, L"0");
  o.Anwenden();
  EXPECT_EQ(o.scope.PixelProSpektrum(), 1);
  TextSetzen(page, 1064, L"7");
  o.Anwenden();
  EXPECT_EQ(o.scope.PixelProSpektrum(), 7);

  Sichtbar(o);
  CnScaleArea& y = o.scope.Y();
  ASSERT_TRUE(y.IsWindowVisible());
  // Tells whether applying the given direction leaves a repaint pending. Pumping and validating
  // come before Apply, so older paints do not count.
  auto waehlen = [&](int id) {
    ::CheckRadioButton(page, 1048, 1049, id);
    uitest::PumpPending();
    y.ValidateRect(nullptr);
    o.Anwenden();
    return HatUpdate(y);
  };
  // Button 1048 is stored as direction 1 and 1049 as 2.
  EXPECT_TRUE(waehlen(1048));
  EXPECT_EQ(o.scope.Richtung(), 1);
  EXPECT_TRUE(waehlen(1049)) << "vertical rebuilds the y labels";
  EXPECT_EQ(o.scope.Richtung(), 2);
  // The direction is already 2, so applying it again must not cause another rebuild.
  EXPECT_FALSE(waehlen(1049)) << "vertical again does not";

  // With engine 2 the two groups change places: 1101 becomes usable and 1064 is locked.
  o.scope.Engine() = 2;
  o.Blatt().UpdatePages();
  EXPECT_TRUE(Frei(page, 1101));
  EXPECT_FALSE(Frei(page, 1064));
  o.scope.Engine() = 0;
  o.Blatt().UpdatePages();
  EXPECT_TRUE(scopeprops::BlattBild(o.Blatt(), L"scope-settings-spectrogram.png"));
}

// ---- print output page

TEST(CnScopePropsPrinting, ValuesInAndOut) {
  OffenerScope o;
  // Set before the page exists, so its edits have to be filled from these texts.
  o.scope.DruckTexteSetzen(L"Gearbox 7", L"Line 2", L"");
  HWND page = o.Zeigen(o.Blatt().PrintingSeite());
  ASSERT_TRUE(page);
  EXPECT_EQ(Text(page, 1042), L"Gearbox 7");
  EXPECT_EQ(Text(page, 1043), L"Line 2");
  EXPECT_EQ(Geprueft(page, 1123), 1);
  EXPECT_EQ(Geprueft(page, 1136), 1) << "PNG";
  EXPECT_EQ(Text(page, 1068), L"2");
  EXPECT_EQ(Geprueft(page, 1126), 1);
  EXPECT_EQ(Geprueft(page, 1046), 0);
  EXPECT_EQ(::SendMessageW(::GetDlgItem(page, 1066), TBM_GETPOS, 0, 0), 33);
  // Filling the edits, buttons and slider must not count as a change by the user.
  EXPECT_FALSE(o.AnwendenMoeglich());

  TextSetzen(page, 1043, L"Shift B");
  EXPECT_TRUE(o.AnwendenMoeglich());
  ::CheckRadioButton(page, 1123, 1125, 1125);
  ::CheckRadioButton(page, 1135, 1137, 1137);
  TextSetzen(page, 1068, L"4");
  Klick(page, 1046);
  ::SendMessageW(::GetDlgItem(page, 1066), TBM_SETPOS, TRUE, 50);
  EXPECT_TRUE(scopeprops::BlattBild(o.Blatt(), L"scope-settings-print.png"));
  o.Anwenden();
  EXPECT_EQ(std::wstring(o.scope.Untertitel1().GetString()), L"Shift B");
  // The formats are the place of the chosen button in its group, counted from 0: 1125 is the third
  // from 1123 on and 1137 the third from 1135 on, so both give 2.
  EXPECT_EQ(o.scope.PapierFormat(), 2);
  EXPECT_EQ(o.scope.GrafikExportFormat(), 2);
  EXPECT_EQ(o.scope.DruckLinie(), 4);
  EXPECT_TRUE(o.scope.Graustufen());
  EXPECT_EQ(o.scope.SchriftGroesse(), 50);
}

// ---- help page

TEST(CnScopePropsHilfe, RowsInTheUsersLanguageEndWithTheTouchRows) {
  struct Fall {
    const wchar_t* sprache;
    const wchar_t* erste;
    const wchar_t* ueberschrift;
  };
  for (const Fall& f : {Fall{L"de-DE", L"Pos1, NUM 5", L"Deutsche"}, Fall{L"en-US", L"Home, NUM 5", L"English"},
                        Fall{L"fr-FR", L"Home, NUM 5", L"English"}}) {
    // Replaces the language lookup before the page is created, as the rows are chosen from it. The
    // lambda refers to f, which outlives the inner block that uses it.
    CnScopePropsHilfe::SprachAbfrageSetzen([&] { return CString(f.sprache); });
    {
      // The block closes the sheet before the next language is set, so each case builds its own
      // rows.
      OffenerScope o;
      HWND page = o.Zeigen(o.Blatt().HilfeSeite());
      ASSERT_TRUE(page);
      CXListCtrl& liste = o.Blatt().HilfeSeite().Liste();
      const std::vector<std::wstring> tasten = SeitenSpalte(liste, 0);
      ASSERT_EQ(tasten.size(), 31u) << f.sprache;
      EXPECT_EQ(tasten[0], f.erste);
      // Row 12 is a heading that names the language of the rows. French has none of its own and
      // gets the English ones.
      EXPECT_EQ(tasten[12], f.ueberschrift);
      // The touch rows stay in English in every case, the German list included.
      EXPECT_EQ(std::vector<std::wstring>(tasten.end() - 3, tasten.end()),
                (std::vector<std::wstring>{L"Touch", L"Double tap", L"3 finger tap"}));
      EXPECT_EQ(std::wstring(liste.GetItemText(30, 1).GetString()), L"Open functions");
      COLORREF text = 0;
      COLORREF hinter = 0;
      ASSERT_TRUE(liste.GetItemColors(12, 1, text, hinter));
      // Grey marks a heading; the last colour check makes sure that an ordinary row does not have
      // it.
      EXPECT_EQ(hinter, COLORREF{0xDDDDDD});
      ASSERT_TRUE(liste.GetItemColors(17, 0, text, hinter));
      // 0xFFDDDD has its full byte in blue, so this row is light blue.
      EXPECT_EQ(hinter, COLORREF{0xFFDDDD}) << "the z axis row";
      ASSERT_TRUE(liste.GetItemColors(0, 0, text, hinter));
      EXPECT_NE(hinter, COLORREF{0xDDDDDD});
      // French shows the same rows as English, so only the other two cases are kept as pictures.
      if (std::wstring(f.sprache) == L"de-DE") {
        EXPECT_TRUE(scopeprops::BlattBild(o.Blatt(), L"scope-settings-help-de.png"));
      } else if (std::wstring(f.sprache) == L"en-US") {
        EXPECT_TRUE(scopeprops::BlattBild(o.Blatt(), L"scope-settings-help.png"));
      }
    }
  }
  // Removes the last lambda, whose reference to the loop variable no longer holds, and brings back
  // the system's own answer for the check below and for later tests.
  CnScopePropsHilfe::SprachAbfrageSetzen(nullptr);
  EXPECT_FALSE(CnScopePropsHilfe::BevorzugteSprache().IsEmpty()) << "the system names a language";
}
