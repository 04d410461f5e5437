// One gauge: values (rpm to Hz), the thresholds its displays get when the
// range changes, colour schemes and simulation, copies, the smallest size
// it draws, its settings entries in a sea, and its settings dialog in a
// real window (opening by right-click, the combo boxes, applying at once,
// the direct-graphics key, previews, the German template).
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <scope/scope.h>

#include <cstdlib>
#include <string>

#include "support/DibCanvas.h"
#include "support/UiTestHelpers.h"

namespace {

using Pane = CAnalogAnzeigePane;

// The pane's drawing, reachable from the test.
class ZeichenPane : public CAnalogAnzeigePane {
public:
  using CAnalogAnzeigePane::CAnalogAnzeigePane;
  // Calls the owner-draw entry point directly with a hand-filled structure, so a gauge can be
  // painted without having a window. The fields not set here stay zero.
  void Zeichnen(DibCanvas& canvas, const CRect& rect) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.hDC = canvas.dc.m_hDC;
    dis.rcItem = rect;
    DrawItem(&dis);
  }
};

// The display pads its number to a fixed width with leading blanks. For a text of blanks alone
// find_first_not_of returns npos, and erase then empties the string.
std::wstring Getrimmt(const wchar_t* text) {
  std::wstring s(text);
  s.erase(0, s.find_first_not_of(L' '));
  return s;
}

// An in-memory project: the Application and Preference seas exist.
class GaugeSeaTest : public testing::Test {
protected:
  // A failed assertion here keeps the test body from running, so the tests can use the seas
  // without checking them again.
  void SetUp() override { ASSERT_TRUE(CSeaBase::InitMemoryOnly()); }
  // The queue is emptied last, so that messages still posted by a test's windows are not delivered
  // during the next test.
  void TearDown() override {
    CSeaBase::Cleanup();
    uitest::PumpPending();
  }
  static CResourceSea* Sea() { return CSeaBase::PreferenceSea(); }
  // Returns the stored line as raw text, so a test can compare the exact fields, including those
  // that loading has written back.
  static CString Zeile(const wchar_t* name) {
    CString text;
    Sea()->GetLine(name, text);
    return text;
  }
};

TEST_F(GaugeSeaTest, RpmBecomesHzWithTheStoredFactor) {
  ZeichenPane pane;
  // The line holds the name, four switches, the display behaviour and the flag word. With all four
  // switches at 1 the conversion from rpm to Hz is on before the unit arrives.
  Sea()->SetLine(L"G-Anzeigen", L"Speed 1 1 1 1 0 7");
  pane.EinstellungenLaden(Sea(), L"G");
  pane.EinheitSetzen(CMeasuringUnit(cuRpm));
  EXPECT_EQ(pane.Einheit().unit(), static_cast<std::uint32_t>(cuHertz)) << "an rpm unit is shown as Hz";
  pane.NeuerWert(3000.0f);
  // Exact comparison works because the expected value comes from the same float multiplication.
  EXPECT_EQ(pane.Wert(), 3000.0f * 0.0166667f);
  EXPECT_TRUE(pane.WertOK());
  DibCanvas canvas(200, 100);
  // The gauge is drawn once before its display is asked for text. 3000 * 0.0166667 is about
  // 50.0001, which two decimals show as 50.00.
  pane.Zeichnen(canvas, CRect(0, 0, 200, 100));
  EXPECT_EQ(Getrimmt(pane.AktuellerAnzeiger().WertText()), L"50.00");
  EXPECT_EQ(pane.AktuellerAnzeiger().Einheit(), CString(L"Hz"));

  // Without the flag the value stays as it came.
  Pane roh(Pane::dtDigital, true, true, true);
  roh.EinheitSetzen(CMeasuringUnit(cuRpm));
  roh.NeuerWert(3000.0f);
  EXPECT_EQ(roh.Wert(), 3000.0f);
  EXPECT_EQ(roh.Einheit().unit(), static_cast<std::uint32_t>(cuRpm));
  // No value also resets the number to 0, so WertOK is what tells a missing value from a measured
  // zero.
  roh.KeinWert();
  EXPECT_FALSE(roh.WertOK());
  EXPECT_EQ(roh.Wert(), 0.0f);
}

// The pane keeps limits and marks in the unit of the value, while the displays hold them as
// fractions of the range: (value - minimum) * scale. A change of range must therefore recompute
// every display, not just the current one.
TEST(AnalogAnzeigePane, ThresholdsFollowTheRangeInEveryDisplay) {
  Pane pane;
  // The default range is 0 to 100, so 90 becomes 0.9 and the mark at 70 becomes 0.7.
  pane.GrenzeSetzen(90.0f, true);
  pane.MarkeSetzen(70.0f, true);
  for (int s = 0; s < Pane::kAnzahlStile; ++s) {
    EXPECT_FLOAT_EQ(pane.Anzeiger(s).ObereGrenze(), 0.9f) << s;
    EXPECT_FLOAT_EQ(pane.Anzeiger(s).ObereMarke(), 0.7f) << s;
  }
  pane.WertebereichSetzen(0.0f, 200.0f);
  for (int s = 0; s < Pane::kAnzahlStile; ++s) {
    // The limit itself is still 90; over the new range it is 90 / 200 = 0.45.
    EXPECT_FLOAT_EQ(pane.Anzeiger(s).ObereGrenze(), 0.45f) << s;
    // The lower limit was not set in this test. Its default of 10 gives 10 / 200 = 0.05.
    EXPECT_FLOAT_EQ(pane.Anzeiger(s).UntereGrenze(), 0.05f) << s;
    EXPECT_TRUE(pane.Anzeiger(s).m_dwFlags & Pane::aeGrenze) << s;
  }
  // An empty range has the scale 1.
  pane.WertebereichSetzen(50.0f, 50.0f);
  EXPECT_FLOAT_EQ(pane.AktuellerAnzeiger().m_fSkala, 1.0f);
  // With the scale 1 there is no division by zero, but the fraction is no longer within 0 to 1:
  // (90 - 50) * 1 = 40.
  EXPECT_FLOAT_EQ(pane.AktuellerAnzeiger().ObereGrenze(), 40.0f);
  // Switching the limit off has to clear the flag in the displays too, here checked on one that is
  // not current.
  pane.GrenzeSetzen(90.0f, false);
  EXPECT_FALSE(pane.Anzeiger(Pane::dtBalken).m_dwFlags & Pane::aeGrenze);
}

TEST(AnalogAnzeigePane, SchemeAndSimulationReachEveryDisplay) {
  Pane pane(Pane::dtZeiger);
  // This is the scheme that must come back at the end, after simulation has covered it with scheme
  // 7.
  pane.FarbschemaSetzen(2);
  for (int s = 0; s < Pane::kAnzahlStile; ++s)
    EXPECT_EQ(pane.Anzeiger(s).Farbschema(), 2) << s;

  pane.NamenSetzen(L"X");
  pane.SimulationSetzen(true);
  EXPECT_EQ(pane.Name(), CString(L"X Simulation"));
  EXPECT_EQ(pane.AktuellerAnzeiger().Name(), CString(L"X Simulation"));
  EXPECT_EQ(pane.Farbschema(), 7);
  EXPECT_EQ(pane.Anzeiger(Pane::dtSaeule).Farbschema(), 7);
  // A repeated call must not save the state again: it would append a second mark to the name and
  // store 7 as the scheme to restore, losing 2.
  pane.SimulationSetzen(true);  // unchanged: nothing happens
  EXPECT_EQ(pane.Name(), CString(L"X Simulation"));
  // A name set while simulating replaces the saved one and is shown with the mark, so ending the
  // simulation gives Y and not the older X.
  pane.NamenSetzen(L"Y");
  EXPECT_EQ(pane.Name(), CString(L"Y Simulation"));
  pane.SimulationSetzen(false);
  EXPECT_EQ(pane.Name(), CString(L"Y"));
  EXPECT_EQ(pane.Farbschema(), 2);
  EXPECT_EQ(pane.AktuellerAnzeiger().Farbschema(), 2);
}

TEST(AnalogAnzeigePane, NameAndUnitShowOnlyWhenAsked) {
  // The three booleans after the style are the switches for name, unit and value, in that order.
  Pane pane(Pane::dtDigital, true, false, false);
  pane.NamenSetzen(L"Torque");
  pane.EinheitSetzen(CString(L"Nm"));
  EXPECT_EQ(pane.AktuellerAnzeiger().Name(), CString(L"Torque"));
  // The pane has stored the unit, but its display gets an empty text as long as the switch is off.
  EXPECT_TRUE(pane.AktuellerAnzeiger().Einheit().IsEmpty());
  // Turning the switch on hands over the stored unit; it need not be set again.
  pane.EinheitZeigen(true);
  pane.NamenZeigen(false);
  EXPECT_EQ(pane.AktuellerAnzeiger().Einheit(), CString(L"Nm"));
  EXPECT_TRUE(pane.AktuellerAnzeiger().Name().IsEmpty());
  pane.WertZahlZeigen(true);
  // The value flag also reaches a display that is not current, so it is right after a later change
  // of style.
  EXPECT_TRUE(pane.Anzeiger(Pane::dtAuge).m_dwFlags & Pane::aeWert);
  // ZeigeAn only records the bits.
  pane.ZeigeAn(Pane::aeName, true);
  EXPECT_TRUE(pane.Zeige(Pane::aeName));
  // The bit is set in the pane while the display still has no name. Code that wants a visible
  // effect has to use NamenZeigen instead.
  EXPECT_TRUE(pane.AktuellerAnzeiger().Name().IsEmpty());
}

TEST(AnalogAnzeigePane, CopiesTakeWhatEachFormOfCopyingTakes) {
  Pane model(Pane::dtBalken, true, true, true);
  model.NamenSetzen(L"Oil");
  model.WertebereichSetzen(0.0f, 150.0f);
  model.GrenzeSetzen(120.0f, true);
  model.FarbschemaSetzen(4);
  model.WertFormatSetzen(3, 1);
  model.Belegen(true);
  model.SetDraggable(true);
  model.NeuerWert(42.0f);
  // Simulation comes last, so the model is copied while it carries the marked name and scheme 7
  // instead of 4.
  model.SimulationSetzen(true);

  const Pane kopie(model);
  EXPECT_EQ(kopie.AnzeigeTyp(), Pane::dtBalken);
  EXPECT_TRUE(kopie.Belegt());
  EXPECT_TRUE(kopie.IsDraggable());
  // The copy takes the name and scheme as they are shown at that moment, but not the simulating
  // state. It therefore keeps the mark in its name and scheme 7.
  EXPECT_FALSE(kopie.Simulation()) << "a copy does not simulate";
  EXPECT_EQ(kopie.Name(), CString(L"Oil Simulation"));
  EXPECT_EQ(kopie.Farbschema(), 7);
  EXPECT_EQ(kopie.Wert(), 42.0f);
  // 120 in a range of 0 to 150 is 0.8.
  EXPECT_FLOAT_EQ(kopie.AktuellerAnzeiger().ObereGrenze(), 0.8f);
  // The current display must be one of the copy's own. A reference taken over from the model would
  // point into another object and dangle once the model is gone.
  EXPECT_EQ(&kopie.AktuellerAnzeiger(), &kopie.Anzeiger(Pane::dtBalken));

  Pane ziel(Pane::dtZeiger);
  // The target starts with another style, so assignment also has to move its current display from
  // its own hand to its own bar.
  ziel = model;
  EXPECT_EQ(ziel.AnzeigeTyp(), Pane::dtBalken);
  EXPECT_EQ(&ziel.AktuellerAnzeiger(), &ziel.Anzeiger(Pane::dtBalken));
  EXPECT_FALSE(ziel.Belegt()) << "assignment keeps the target's place in its manager";
  EXPECT_FALSE(ziel.IsDraggable());
  EXPECT_FALSE(ziel.Simulation());
  EXPECT_EQ(ziel.Wert(), 42.0f);
  // The scheme is taken over for the styles that are not showing as well.
  EXPECT_EQ(ziel.Anzeiger(Pane::dtDigital).Farbschema(), 7);
}

TEST(AnalogAnzeigePane, BelowThreeByThreePixelsNothingIsDrawn) {
  ZeichenPane pane;
  pane.NeuerWert(12.0f);
  // Magenta serves as the untouched ground: CountOther counts the pixels that differ from it, so 0
  // means nothing was drawn.
  const COLORREF leer = RGB(255, 0, 255);
  // One rectangle is too narrow, one too low and one empty; a single side below 3 is enough to
  // suppress the drawing.
  for (const CRect& r : {CRect(0, 0, 2, 50), CRect(0, 0, 50, 2), CRect()}) {
    DibCanvas canvas(60, 60, leer);
    pane.Zeichnen(canvas, r);
    EXPECT_EQ(canvas.CountOther(0, 0, 60, 60, leer), 0) << r.Width() << " x " << r.Height();
  }
  DibCanvas canvas(60, 60, leer);
  // Right and bottom edges are exclusive, so this rectangle covers pixels 10 to 12 each way, which
  // makes the 9 counted below.
  pane.Zeichnen(canvas, CRect(10, 10, 13, 13));
  EXPECT_EQ(canvas.CountOther(10, 10, 13, 13, leer), 9) << "3 x 3 is drawn, in its place";
  EXPECT_EQ(canvas.CountOther(0, 0, 60, 10, leer), 0);
}

// Every setting gets a value other than its default, so a field that is not written or not read
// shows up in a comparison.
TEST_F(GaugeSeaTest, SettingsRoundTripThroughTheEntries) {
  Pane pane(Pane::dtZeiger, true, true, false);
  pane.NamenSetzen(L"Output shaft");
  pane.WertebereichSetzen(-10.0f, 250.0f);
  pane.GrenzeSetzen(200.0f, true);
  pane.MarkeSetzen(150.0f, false);
  pane.GrenzeUntenSetzen(5.0f, true);
  pane.FarbschemaSetzen(3);
  pane.WertFormatSetzen(6, 3);
  pane.EinstellungenSpeichern(Sea(), L"Bench-4");
  // The first four fields are style, scheme, digits and decimals: the hand is style 1, and 3, 6
  // and 3 are the values set above.
  EXPECT_EQ(Zeile(L"Bench-4-Aussehen"), CString(L"1 3 6 3 2"));
  CResourceEntry* simulation = Sea()->FindEntry(L"Bench-4-Simulation");
  ASSERT_NE(simulation, nullptr);
  EXPECT_FALSE(simulation->GetBool(0));
  EXPECT_EQ(simulation->GetInt(2), 0);
  CResourceEntry* anzeigen = Sea()->FindEntry(L"Bench-4-Anzeigen");
  ASSERT_NE(anzeigen, nullptr);
  EXPECT_EQ(anzeigen->GetString(0), CString(L"Output shaft"));
  // 0x53 is 0x01 + 0x02 + 0x10 + 0x40. The mark was given a value but switched off, so its bit
  // 0x08 is missing.
  EXPECT_EQ(anzeigen->GetInt(6), 0x53) << "name, unit, limit and lower limit";
  CResourceEntry* marken = Sea()->FindEntry(L"Bench-4-Marken");
  ASSERT_NE(marken, nullptr);
  // The values have fixed places that loading depends on: the minimum is at index 0 and the upper
  // limit at index 5.
  EXPECT_EQ(marken->NValues(), 8u);
  EXPECT_FLOAT_EQ(marken->GetFloat(0), -10.0f);
  EXPECT_FLOAT_EQ(marken->GetFloat(5), 200.0f);

  // The reader starts with another style and with name, unit and value off, so what matches
  // afterwards must come from the entries.
  Pane wieder(Pane::dtDigital, false, false, false);
  wieder.EinstellungenLaden(Sea(), L"Bench-4");
  EXPECT_EQ(wieder.AnzeigeTyp(), Pane::dtZeiger);
  // Loading a style must also switch the current display; otherwise the pane would report a hand
  // and still draw digits.
  EXPECT_EQ(&wieder.AktuellerAnzeiger(), &wieder.Anzeiger(Pane::dtZeiger));
  EXPECT_EQ(wieder.Name(), CString(L"Output shaft"));
  EXPECT_EQ(wieder.Flags(), pane.Flags());
  EXPECT_EQ(wieder.Farbschema(), 3);
  EXPECT_EQ(wieder.AktuellerAnzeiger().Farbschema(), 3);
  // The range from -10 to 250 spans 260, and the limit lies 200 + 10 = 210 above its minimum. The
  // lower limit lies 5 + 10 = 15 above it.
  EXPECT_FLOAT_EQ(wieder.AktuellerAnzeiger().ObereGrenze(), 210.0f / 260.0f);
  EXPECT_FLOAT_EQ(wieder.AktuellerAnzeiger().UntereGrenze(), 15.0f / 260.0f);
  // The width is digits + decimals + 1 for the point: 6 + 3 + 1 = 10.
  EXPECT_STREQ(wieder.AktuellerAnzeiger().Format(), L"%10.3f");
}

TEST_F(GaugeSeaTest, LoadingKeepsWhatIsMissingAndCompletesShortLines) {
  struct Fall {
    const wchar_t* aussehen;
    const wchar_t* erwartet;  // the line after loading
    Pane::displaytype_e stil;
    int schema;
  } faelle[] = {
      {L"4 1", L"4 1 4 2", Pane::dtVerlauf, 1},  // digits, then decimals are written into it
      {L"2 5 7", L"2 5 7 2", Pane::dtBalken, 5},
      {L"5 0 3 1 0", L"5 0 3 1 0", Pane::dtSaeule, 0},
      {L"9 0", L"9 0 4 2", Pane::dtDigital, 0},  // an unknown style is the digital one
  };
  // A new pane in each round supplies the defaults of 4 digits and 2 decimals, so \"4 1\" is
  // completed to \"4 1 4 2\".
  for (const Fall& f : faelle) {
    Sea()->SetLine(L"K-Aussehen", f.aussehen);
    Pane pane;
    pane.EinstellungenLaden(Sea(), L"K");
    // Loading changes the sea: missing digits and decimals are stored at once. A missing fifth
    // field is not added.
    EXPECT_EQ(Zeile(L"K-Aussehen"), CString(f.erwartet)) << f.aussehen;
    EXPECT_EQ(pane.AnzeigeTyp(), f.stil) << f.aussehen;
    EXPECT_EQ(pane.Farbschema(), f.schema) << f.aussehen;
  }
  // Without entries only the name is lost; the flag word's upper bits come
  // from the stored word, bits 0..4 from the booleans.
  Pane pane(Pane::dtAuge, true, true, true);
  pane.NamenSetzen(L"Gone");
  pane.EinstellungenLaden(Sea(), L"Nothing");
  EXPECT_TRUE(pane.Name().IsEmpty());
  EXPECT_EQ(pane.AnzeigeTyp(), Pane::dtAuge);
  // 7 is 0x01 + 0x02 + 0x04, the name, unit and value switches given to the constructor.
  EXPECT_EQ(pane.Flags(), DWORD{7});
  // 383 is 0x17F. Its low five bits are discarded, which leaves 0x160, and 0x02 comes from the
  // second switch.
  Sea()->SetLine(L"F-Anzeigen", L"N 0 1 0 0 2 383");
  // The mark is on and the limit off in this line, so 0x08 is added to the flags and 0x10 is not.
  Sea()->SetLine(L"F-Marken", L"0 100 1 70 0 90 30 10");
  Pane flags;
  flags.EinstellungenLaden(Sea(), L"F");
  EXPECT_EQ(flags.Flags(), DWORD{0x160 | 0x02 | 0x08}) << std::hex << flags.Flags();
  EXPECT_EQ(flags.AnzeigeVerhalten(), 2);

  // Numbers beyond float keep the value they would replace.
  Sea()->SetLine(L"U-Marken", L"nan 1e39 1 -1e40 1 95");
  // Both range ends are unusable (1e39 exceeds the float maximum of about 3.4e38), so the default
  // range of 0 to 100 stays, with the scale 0.01.
  Pane grenzen;
  grenzen.EinstellungenLaden(Sea(), L"U");
  EXPECT_FLOAT_EQ(grenzen.AktuellerAnzeiger().m_fMinimum, 0.0f);
  EXPECT_FLOAT_EQ(grenzen.AktuellerAnzeiger().m_fSkala, 0.01f);
  EXPECT_FLOAT_EQ(grenzen.AktuellerAnzeiger().ObereMarke(), 0.7f);
  // The 95 after the rejected numbers is still taken: each number is judged by itself and does not
  // end the reading of the line.
  EXPECT_FLOAT_EQ(grenzen.AktuellerAnzeiger().ObereGrenze(), 0.95f);
}

// ---------------------------------------------------------------- dialog

class GaugeDialogTest : public GaugeSeaTest {
protected:
  void SetUp() override {
    GaugeSeaTest::SetUp();
    // The host has to be a visible window, because IsWindowVisible is false for a child whose
    // parent is hidden.
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"GaugeHost", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                              nullptr, nullptr));
  }
  // A test may already have closed the host, hence the check. The window goes before the seas are
  // cleaned up.
  void TearDown() override {
    if (host.GetSafeHwnd())
      host.DestroyWindow();
    GaugeSeaTest::TearDown();
  }
  // The pane is a local of the test, so it is destroyed before TearDown destroys the host it was
  // created in.
  void Anlegen(Pane& pane) {
    ASSERT_TRUE(pane.Create(CRect(10, 20, 210, 120), &host));
    pane.AufDenSchirm(true);
    uitest::PumpPending();
  }
  // This works while the dialog is open; closing destroys its window and the controls with it.
  static HWND Control(Pane& pane, int id) { return ::GetDlgItem(pane.EinstellDialog().m_hWnd, id); }
  static void Klicken(Pane& pane, int id) {
    ::SendMessageW(Control(pane, id), BM_CLICK, 0, 0);
    uitest::PumpPending();
  }
  // CB_SETCURSEL does not notify the parent as a user's choice would, so CBN_SELCHANGE is sent by
  // hand. Without it the dialog would not notice the new selection.
  static void Waehlen(Pane& pane, int id, int index) {
    const HWND combo = Control(pane, id);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(pane.EinstellDialog().m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    uitest::PumpPending();
  }
  CWnd host;
};

TEST_F(GaugeDialogTest, TwoRightClicksOpenAndCloseItAtTheGauge) {
  Pane pane;
  Anlegen(pane);
  // The dialog is toggled when the right button is released; no press has to come before.
  pane.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  uitest::PumpPending();
  ASSERT_TRUE(pane.EinstellDialogOffen());
  CRect gauge, dialog;
  pane.GetWindowRect(&gauge);
  pane.EinstellDialog().GetWindowRect(&dialog);
  EXPECT_EQ(dialog.TopLeft(), gauge.TopLeft());
  pane.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  uitest::PumpPending();
  EXPECT_FALSE(pane.EinstellDialogOffen());
  // Closing destroys the dialog window and does not merely hide it, so the next opening builds the
  // controls anew.
  EXPECT_EQ(pane.EinstellDialog().m_hWnd, nullptr);
}

TEST_F(GaugeDialogTest, TheControlsShowTheGaugeAndApplyAtOnce) {
  Pane pane(Pane::dtDigital, true, false, false);
  pane.NamenSetzen(L"Speed");
  Anlegen(pane);
  pane.EinstellDialogZeigen(true);
  ASSERT_TRUE(pane.EinstellDialogOffen());

  // The controls are found by their ids: 1086 is the style list, 1087 the scheme list and 1096 the
  // name.
  const HWND stil = Control(pane, 1086);
  std::vector<std::wstring> texte;
  for (int i = 0; i < static_cast<int>(::SendMessageW(stil, CB_GETCOUNT, 0, 0)); ++i) {
    wchar_t text[64] = {};
    ::SendMessageW(stil, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    texte.push_back(text);
  }
  // The order of the items is not that of the style values, so the dialog must translate an index
  // into a style and may not cast it.
  EXPECT_EQ(texte, (std::vector<std::wstring>{L"Digital", L"Hand", L"Bar", L"Column", L"Trend", L"Eye"}));
  // Schemes 0 to 6 can be chosen; scheme 7, shown while simulating, is not offered.
  EXPECT_EQ(::SendMessageW(Control(pane, 1087), CB_GETCOUNT, 0, 0), 7);
  EXPECT_EQ(::SendMessageW(Control(pane, 1122), CB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(::SendMessageW(Control(pane, 1122), CB_GETCURSEL, 0, 0), 2);
  wchar_t name[64] = {};
  ::GetWindowTextW(Control(pane, 1096), name, 64);
  EXPECT_STREQ(name, L"Speed");
  // Digital: no "Value" box, no scale; the number format is open.
  EXPECT_FALSE(::IsWindowEnabled(Control(pane, 1090)));
  EXPECT_FALSE(::IsWindowEnabled(Control(pane, 1019)));
  EXPECT_TRUE(::IsWindowEnabled(Control(pane, 1094)));
  EXPECT_FALSE(::IsWindowVisible(Control(pane, 1097))) << "not an rpm unit";
  EXPECT_FALSE(::IsWindowVisible(Control(pane, 1003))) << "a pane may not close its container";

  // "Column" is item 3 and style 5; the edit's name goes with it.
  ::SetWindowTextW(Control(pane, 1096), L"Level");
  // Setting the edit's text alone applies nothing. The style change makes the dialog read its
  // edits, and so the name arrives together with the style.
  Waehlen(pane, 1086, 3);
  EXPECT_EQ(pane.AnzeigeTyp(), Pane::dtSaeule);
  EXPECT_EQ(pane.Name(), CString(L"Level"));
  // The scale edit was locked for the digital style and opens at once with the new style, without
  // reopening the dialog.
  EXPECT_TRUE(::IsWindowEnabled(Control(pane, 1019)));
  Waehlen(pane, 1087, 4);
  EXPECT_EQ(pane.Farbschema(), 4);
  EXPECT_EQ(pane.Anzeiger(Pane::dtDigital).Farbschema(), 4);
  // The limit's edit stays locked until its check box 1092 is set.
  EXPECT_FALSE(::IsWindowEnabled(Control(pane, 1021)));
  Klicken(pane, 1092);
  EXPECT_TRUE(pane.Zeige(Pane::aeGrenze));
  EXPECT_TRUE(::IsWindowEnabled(Control(pane, 1021)));
  Klicken(pane, 1119);
  EXPECT_EQ(pane.AnzeigeVerhalten(), 2);

  // Cancel undoes nothing that was applied.
  pane.EinstellDialog().SendMessage(WM_COMMAND, IDCANCEL);
  uitest::PumpPending();
  EXPECT_FALSE(pane.EinstellDialogOffen());
  EXPECT_EQ(pane.AnzeigeTyp(), Pane::dtSaeule);
  EXPECT_EQ(pane.AnzeigeVerhalten(), 2);
}

TEST_F(GaugeDialogTest, HzFromRpmShowsOnlyForAnRpmUnit) {
  Pane pane;
  pane.EinheitSetzen(CMeasuringUnit(cuRpm));
  Anlegen(pane);
  pane.EinstellDialogZeigen(true);
  ASSERT_TRUE(pane.EinstellDialogOffen());
  EXPECT_TRUE(::IsWindowVisible(Control(pane, 1097)));
  Klicken(pane, 1097);
  // The click converts the unit already set; no new EinheitSetzen is needed.
  EXPECT_EQ(pane.Einheit().unit(), static_cast<std::uint32_t>(cuHertz));
  pane.NeuerWert(60.0f);
  EXPECT_FLOAT_EQ(pane.Wert(), 60.0f * 0.0166667f);
  Klicken(pane, 1097);
  // Clearing the box brings rpm back, so the pane must remember the unit it was given and not just
  // the one it shows.
  EXPECT_EQ(pane.Einheit().unit(), static_cast<std::uint32_t>(cuRpm));
  pane.EinstellDialogZeigen(false);
}

TEST_F(GaugeDialogTest, DirectGraphicsIsOneKeyForDraggableGaugesAndOneForTheOthers) {
  struct Fall {
    bool ziehbar;
    const wchar_t* schluessel;
    const wchar_t* anderer;
  } faelle[] = {
      {false, L"Instruments-UseDirectDraw", L"Instruments(draggable)-UseDirectDraw"},
      {true, L"Instruments(draggable)-UseDirectDraw", L"Instruments-UseDirectDraw"},
  };
  // The key is kept in the Application sea and carries no name of a single gauge, so the setting
  // is shared by all gauges of its kind.
  CResourceSea* anwendung = CSeaBase::ApplicationSea();
  for (const Fall& f : faelle) {
    // Both keys are deleted in each round. Otherwise the entry from the round before would make
    // the check on the other key fail.
    anwendung->Delete(L"Instruments-UseDirectDraw");
    anwendung->Delete(L"Instruments(draggable)-UseDirectDraw");
    Pane pane;
    // Whether the gauge is draggable decides which key the dialog reads and writes, so it is set
    // before the dialog opens.
    pane.SetDraggable(f.ziehbar);
    Anlegen(pane);
    pane.EinstellDialogZeigen(true);
    ASSERT_TRUE(pane.EinstellDialogOffen());
    EXPECT_EQ(::SendMessageW(Control(pane, 1120), BM_GETCHECK, 0, 0), BST_UNCHECKED) << "default off";
    Klicken(pane, 1120);
    EXPECT_TRUE(anwendung->LookupGetBool(f.schluessel, 0, false)) << f.schluessel;
    EXPECT_FALSE(anwendung->HasEntry(f.anderer)) << f.schluessel;
    pane.EinstellDialogZeigen(false);
    // The next opening shows the stored setting.
    pane.EinstellDialogZeigen(true);
    EXPECT_EQ(::SendMessageW(Control(pane, 1120), BM_GETCHECK, 0, 0), BST_CHECKED) << f.schluessel;
    wchar_t text[64] = {};
    ::GetWindowTextW(Control(pane, 1120), text, 64);
    EXPECT_STREQ(text, L"Use DirectX graphics (gloabl)");
    pane.EinstellDialogZeigen(false);
  }
}

TEST_F(GaugeDialogTest, ARestrictedDialogLocksRangeMarkAndLimit) {
  CAnalogAnzeigeCtrl ctrl;
  // The restriction is set before the dialog is opened, and the range is set by the program, which
  // stays free to change it.
  ctrl.ExternerEinstellDialog(true);
  ctrl.WertebereichSetzen(0.0f, 50.0f);
  ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 60), &host));
  ctrl.EinstellDialogZeigen(true);
  ASSERT_TRUE(ctrl.EinstellDialogOffen());
  for (int id : {1019, 1020, 1093, 1022, 1150, 1092, 1021})
    EXPECT_FALSE(::IsWindowEnabled(Control(ctrl, id))) << id;
  EXPECT_TRUE(::IsWindowVisible(Control(ctrl, 1003))) << "a control may close its container";
  ::SetWindowTextW(Control(ctrl, 1020), L"999");
  // This click makes the dialog apply its contents. The text 999 was put into the locked edit by
  // force and must be ignored.
  Klicken(ctrl, 1089);
  EXPECT_FLOAT_EQ(ctrl.AktuellerAnzeiger().m_fSkala, 1.0f / 50.0f) << "the range stays";
  // "Close Instrument" closes the dialog and asks the container to close.
  const HWND container = host.m_hWnd;
  // The pump inside Klicken delivers the posted WM_CLOSE, so the host is already gone when the
  // call returns. Its handle was taken before, because MFC clears m_hWnd when a window is
  // destroyed.
  Klicken(ctrl, 1003);
  EXPECT_FALSE(ctrl.EinstellDialogOffen());
  EXPECT_FALSE(::IsWindow(container)) << "the posted WM_CLOSE closed the container";
}

TEST_F(GaugeDialogTest, OkTakesTheEditsAndSimulationKeepsTheSavedNameAndScheme) {
  Pane pane(Pane::dtZeiger, true, true, true);
  pane.NamenSetzen(L"Shaft");
  pane.FarbschemaSetzen(1);
  // Starting the simulation saves the name Shaft and scheme 1, and these are what the dialog shows
  // and edits.
  pane.SimulationSetzen(true);
  Anlegen(pane);
  pane.EinstellDialogZeigen(true);
  ASSERT_TRUE(pane.EinstellDialogOffen());
  wchar_t name[64] = {};
  ::GetWindowTextW(Control(pane, 1096), name, 64);
  EXPECT_STREQ(name, L"Shaft") << "the name without the simulation mark";
  // The list selects the saved scheme 1; the active scheme 7 has no item in it.
  EXPECT_EQ(::SendMessageW(Control(pane, 1087), CB_GETCURSEL, 0, 0), 1);
  // Edits wait for the next change or OK.
  ::SetWindowTextW(Control(pane, 1096), L"Input shaft");
  ::SetWindowTextW(Control(pane, 1020), L"400");
  ::SetWindowTextW(Control(pane, 1094), L"3");
  EXPECT_EQ(pane.Name(), CString(L"Shaft Simulation"));
  pane.EinstellDialog().SendMessage(WM_COMMAND, IDOK);
  uitest::PumpPending();
  EXPECT_FALSE(pane.EinstellDialogOffen());
  // The edited name replaces the saved one and gets the mark again, since the simulation is still
  // running.
  EXPECT_EQ(pane.Name(), CString(L"Input shaft Simulation"));
  EXPECT_EQ(pane.Farbschema(), 7) << "the scheme chosen is the one restored after simulating";
  // Edit 1020 is the upper end of the range: with the minimum 0 the scale is 1 / 400.
  EXPECT_FLOAT_EQ(pane.AktuellerAnzeiger().m_fSkala, 1.0f / 400.0f);
  // The decimals keep their default of 2, so the width is 3 + 2 + 1 = 6.
  EXPECT_STREQ(pane.AktuellerAnzeiger().Format(), L"%6.2f") << "3 digits and 2 decimals";
  pane.SimulationSetzen(false);
  EXPECT_EQ(pane.Name(), CString(L"Input shaft"));
  EXPECT_EQ(pane.Farbschema(), 1);
}

TEST_F(GaugeDialogTest, TheControlHandsItsMouseToItsOwner) {
  CAnalogAnzeigeCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 60), &host));
  MSG msg;
  // Mouse messages already waiting for the host are removed first, or they would be taken for
  // forwarded ones below.
  while (::PeekMessageW(&msg, host.m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(7, 9));
  ctrl.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 9));
  ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 10));
  struct Erwartet {
    UINT message;
    WPARAM flags;
    LPARAM punkt;
  } erwartet[] = {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(7, 9)},
                  {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 9)},
                  {WM_LBUTTONUP, 0, MAKELPARAM(8, 10)}};
  // The messages must arrive in the order they were sent, with unchanged flags. The control lies
  // at (0, 0) of a borderless host, so its coordinates and the host's are the same here.
  for (const Erwartet& e : erwartet) {
    ASSERT_TRUE(::PeekMessageW(&msg, host.m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) << e.message;
    EXPECT_EQ(msg.message, e.message);
    EXPECT_EQ(msg.wParam, e.flags);
    EXPECT_EQ(msg.lParam, e.punkt);
  }

  // A double click runs the handler (told of Ctrl), else opens the dialog.
  ctrl.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 4));
  uitest::PumpPending();
  EXPECT_TRUE(ctrl.EinstellDialogOffen());
  ctrl.EinstellDialogZeigen(false);
  int aufrufe = 0;
  bool mitCtrl = false;
  CPoint punkt;
  // The handler holds references to locals of this test, so it may not be called after they are
  // gone.
  ctrl.DoppelklickHandlerSetzen([&](bool ctrlTaste, CAnalogAnzeigeCtrl* c, CPoint p) {
    ++aufrufe;
    mitCtrl = ctrlTaste;
    punkt = p;
    EXPECT_EQ(c, &ctrl);
  });
  ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_CONTROL, MAKELPARAM(3, 4));
  EXPECT_EQ(aufrufe, 1);
  EXPECT_TRUE(mitCtrl);
  EXPECT_EQ(punkt, CPoint(3, 4));
  // With a handler set, the double click no longer opens the dialog.
  EXPECT_FALSE(ctrl.EinstellDialogOffen());
  // With Shift it closes its container.
  ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_SHIFT, MAKELPARAM(3, 4));
  // Shift takes precedence over the handler, whose count stays at 1.
  EXPECT_EQ(aufrufe, 1);
  // WM_CLOSE is posted, not sent. Taking it off the queue here keeps the host alive for the rest
  // of the test.
  EXPECT_TRUE(::PeekMessageW(&msg, host.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  // The dialog follows the control when it moves.
  ctrl.EinstellDialogZeigen(true);
  ctrl.MoveWindow(30, 40, 100, 60);
  // The control learns of its new place through this call, and it is here that the open dialog is
  // moved along.
  ctrl.AfterWindowMove(30, 40);
  CRect c, d;
  ctrl.GetWindowRect(&c);
  ctrl.EinstellDialog().GetWindowRect(&d);
  EXPECT_EQ(d.TopLeft(), c.TopLeft());
  ctrl.DestroyWindow();
  EXPECT_FALSE(ctrl.EinstellDialogOffen()) << "the dialog goes with the control's window";
}

TEST(AnalogAnzeigePane, ARangeBandReachesTheDisplayWhenDrawnAndAPlainValueEndsIt) {
  ZeichenPane pane(Pane::dtBalken);
  pane.WertebereichSetzen(0.0f, 200.0f);
  // The arguments are the value and the two ends of the band. Over a range of 200, 50 and 150
  // become the fractions 0.25 and 0.75.
  pane.NeueWerte(100.0f, 50.0f, 150.0f);
  DibCanvas canvas(120, 80);
  pane.Zeichnen(canvas, CRect(0, 0, 120, 80));
  EXPECT_TRUE(pane.AktuellerAnzeiger().HatBereich());
  EXPECT_FLOAT_EQ(pane.AktuellerAnzeiger().BereichA(), 0.25f);
  EXPECT_FLOAT_EQ(pane.AktuellerAnzeiger().BereichB(), 0.75f);
  pane.NeuerWert(10.0f);
  // The band ends as soon as the plain value arrives, without another drawing.
  EXPECT_FALSE(pane.AktuellerAnzeiger().HatBereich());
  pane.NeueWerte(100.0f, 0.0f, 20.0f);
  pane.KeinWert();
  // The band was set but not yet drawn when the value was withdrawn; drawing now must not bring it
  // back.
  pane.Zeichnen(canvas, CRect(0, 0, 120, 80));
  EXPECT_FALSE(pane.AktuellerAnzeiger().HatBereich());
  EXPECT_FALSE(pane.WertOK());
}

TEST(FarbschemaVorschau, EachSchemeDrawsItsNumberOnItsGround) {
  CFont schrift;
  LOGFONTW lf{};
  // A negative height asks for the height of the characters without the internal leading, so the
  // text fits well into an item 14 pixels high.
  lf.lfHeight = -7;
  wcscpy(lf.lfFaceName, L"Fixedsys");
  ASSERT_TRUE(schrift.CreateFontIndirect(&lf));
  // Scheme 6 uses system colours, so its expected values are asked for at run time and follow the
  // desktop's settings.
  struct Fall {
    int schema;
    COLORREF text, grund;
  } faelle[] = {
      {0, RGB(0, 255, 0), RGB(0, 30, 80)},     {2, RGB(255, 0, 0), RGB(0, 49, 10)},
      {4, RGB(160, 175, 255), RGB(0, 30, 80)}, {5, RGB(64, 64, 64), RGB(205, 214, 205)},
      {6, ::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE)},
  };
  for (const Fall& f : faelle) {
    CFarbschemaComboBox combo;
    // The combo box gets a pointer to the font, which is declared before it and so outlives it. No
    // window is created: DrawItem is called directly.
    combo.SchriftSetzen(&schrift);
    DibCanvas canvas(80, 14, RGB(255, 0, 255));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = static_cast<UINT>(f.schema);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hDC = canvas.dc.m_hDC;
    dis.rcItem = CRect(0, 0, 80, 14);
    combo.DrawItem(&dis);
    // The outermost pixel keeps the magenta of the canvas, so the ground is drawn inset; (2, 2)
    // lies within it and above the text.
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(255, 0, 255)) << "the edge stays: " << f.schema;
    EXPECT_EQ(canvas.Pixel(2, 2), f.grund) << f.schema;
    // The text is smoothed: its core takes the text colour, its edges blend.
    int nahe = 0;
    for (int y = 1; y < 13; ++y)
      for (int x = 1; x < 79; ++x)
        nahe += std::abs(GetRValue(canvas.Pixel(x, y)) - GetRValue(f.text)) <= 40 &&
                std::abs(GetGValue(canvas.Pixel(x, y)) - GetGValue(f.text)) <= 40 &&
                std::abs(GetBValue(canvas.Pixel(x, y)) - GetBValue(f.text)) <= 40;
    // A pixel counts as text when each channel is within 40 of the text colour, which leaves out
    // the strongly blended edges.
    EXPECT_GT(nahe, 5) << "text pixels of scheme " << f.schema;
    EXPECT_GT(canvas.CountOther(1, 1, 79, 13, f.grund), 20) << f.schema;
    // Rows 1 and 2 must be pure ground; text placed at the top of the item would reach into them.
    EXPECT_EQ(canvas.CountOther(1, 1, 79, 3, f.grund), 0) << "the text is centred: " << f.schema;
  }
}

TEST_F(GaugeDialogTest, TheGermanTemplateHasItsOwnTexts) {
  // The template is chosen when the dialog opens, so the language has to be set before that.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  Pane pane;
  Anlegen(pane);
  pane.EinstellDialogZeigen(true);
  // The result is kept and asserted after the language is reset. An assertion here could leave the
  // test early, and all later tests in the process would get German dialogs.
  const bool offen = pane.EinstellDialogOffen();
  wchar_t einheit[32] = {}, stil[32] = {};
  // The texts are read while the dialog is open, since its controls disappear when it closes.
  if (offen) {
    ::GetWindowTextW(Control(pane, 1089), einheit, 32);
    ::SendMessageW(Control(pane, 1086), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(stil));
  }
  pane.EinstellDialogZeigen(false);
  AfxSetResourceLanguage(0);
  ASSERT_TRUE(offen);
  EXPECT_STREQ(einheit, L"Einheit");
  EXPECT_STREQ(stil, L"Zeiger");
}

}  // namespace
