// The curve information window (indices, step, empty polygon, the one
// window for every curve, the colour combo, the export, following the
// curve's registration), the point position dialog's x limits and the
// touch dialog's buttons.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <undrava/VisData3dObject.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include <functional>
#include <fstream>
#include <string>

#include "ScopeTestHosts.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// The using-declaration makes Pane public, so that the tests can hand a pane to the touch dialog
// or send it messages.
class DialogScope : public scopetest::ScaleProbe {
public:
  using CnScope::Pane;
};

using OffenerScope = scopetest::OffenerScope<DialogScope>;

CString Text(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text;
}

// As a click: the image button toggles its own check on the notification.
void Klick(CWnd& dialog, int id) {
  // SendMessage returns after the dialog has handled the click, so the effect can be checked on
  // the next line.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(dialog.GetSafeHwnd(), id)));
}

void BildSpeichern(HWND fenster, const wchar_t* name) {
  CRect r;
  ::GetWindowRect(fenster, &r);
  // The canvas takes the size of the whole window, frame and caption included, because
  // GetWindowRect measures all of it.
  DibCanvas canvas(r.Width(), r.Height());
  PrintWindowWithChildren(fenster, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name, L"scope-pictures"));
}

// Runs the steps once the modal dialog is up.
template <class Dialog>
class Gesteuert : public Dialog {
public:
  using Dialog::Dialog;
  // Must be set before DoModal. Left empty, the dialog opens and closes again by itself.
  std::function<void(Gesteuert&)> schritte;

protected:
  BOOL OnInitDialog() override {
    const BOOL r = Dialog::OnInitDialog();
    // Posted, not called directly, so the steps run from the modal loop after the initialisation
    // has returned.
    this->PostMessage(kStart);
    return r;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kStart) {
      if (schritte)
        schritte(*this);
      // Ends a dialog that the steps left open, as DoModal would otherwise wait for a user. One
      // that a step has closed keeps its own result, such as IDOK.
      if (LaeuftNoch())
        this->EndDialog(IDCANCEL);
      return 0;
    }
    return Dialog::WindowProc(message, wParam, lParam);
  }

public:
  // The modal run goes on: EndDialog has not been called.
  bool LaeuftNoch() const { return (this->m_nFlags & WF_CONTINUEMODAL) != 0; }
  static constexpr UINT kStart = WM_APP + 77;
};

// Global because the beep hook is a plain function pointer, which cannot carry captured variables.
int g_beeps = 0;
BOOL WINAPI ZaehlBeep(UINT) {
  ++g_beeps;
  return TRUE;
}

// Each extra field has its title one id above its value, 1041 over 1040 and 1043 over 1042.
constexpr int kErster = 1034, kLetzter = 1035, kZusatz1Titel = 1041, kZusatz1 = 1040, kZusatz2Titel = 1043,
              kZusatz2 = 1042, kName = 1019, kTyp = 1149, kFarbe = 1024;

}  // namespace

TEST(CnKurvenInfoDialog, AVectorShowsItsIndicesAndStepAndAnEmptyPolygonSaysSo) {
  OffenerScope o;
  DialogScope& s = o.scope;
  CVisDataVector v = scopetest::Rampe(1000);
  v.SetName(L"Drehzahl");
  // The third argument is the colour index, which the combo must show as its selection below.
  const int id = s.NeueKurveAnmelden(&v, false, 3, 0, -1);
  CnKurvenInfoDialog& d = s.Info();
  d.KurveZeigen(id, &v, L"Lauf 2");
  ASSERT_TRUE(d.Gezeigt());
  ASSERT_TRUE(d.GetSafeHwnd());
  EXPECT_EQ(Text(d, kName), CString(L"Drehzahl  Lauf 2"));
  EXPECT_EQ(Text(d, kErster), CString(L"0"));
  EXPECT_EQ(Text(d, kLetzter), CString(L"999"));
  EXPECT_EQ(Text(d, kZusatz2Titel), CString(L"∆x="));
  EXPECT_EQ(Text(d, kZusatz2), CString(L"1"));
  EXPECT_EQ(Text(d, kZusatz1Titel), CString(L"Scaling:"));
  // The text starts with the type's name and " DispM: " follows directly, so its position equals
  // the length of the name.
  EXPECT_EQ(Text(d, kTyp).Find(L" DispM: "), CString(CVisDataItem::DataTypeName(CVisDataItem::dtVector)).GetLength());
  EXPECT_EQ(d.FarbCombo().GetCurSel(), 3);
  BildSpeichern(d.GetSafeHwnd(), L"scope-kurveninfo.png");

  // A second curve: the same window, its texts.
  CVisDataPolygon leer;
  leer.SetName(L"leer");
  // The handle is kept to show that the next curve reuses this window and does not open another.
  const HWND fenster = d.GetSafeHwnd();
  // No curve is registered under 77. The window still takes its texts from the item it is given.
  d.KurveZeigen(77, &leer, L"");
  EXPECT_EQ(d.GetSafeHwnd(), fenster);
  EXPECT_EQ(Text(d, kName), CString(L"leer"));
  EXPECT_EQ(Text(d, kErster), CString(L"0"));
  EXPECT_EQ(Text(d, kLetzter), CString(L"0"));
  EXPECT_EQ(Text(d, kZusatz2), CString(L"Empty polygon!"));
  EXPECT_EQ(Text(d, kZusatz2Titel), CString(L""));

  // At a position: "x:" and the value there.
  d.KurveSetzenBei(id, &v, L"", 12.0f, 12.0f);
  EXPECT_EQ(Text(d, kZusatz1Titel), CString(L"x:"));
  EXPECT_EQ(Text(d, kZusatz1), CString(L"12"));
  d.Schliessen();
  EXPECT_FALSE(d.Gezeigt());
}

TEST(CnKurvenInfoDialog, TheColourComboSetsTheCurveColourAndDrawsFourteenPixelBoxes) {
  OffenerScope o;
  DialogScope& s = o.scope;
  CVisDataVector v = scopetest::Rampe(10);
  const int id = s.NeueKurveAnmelden(&v, false, 1, 0, -1);
  CnKurvenInfoDialog& d = s.Info();
  d.KurveZeigen(id, &v, L"");
  CnFarbCombo& combo = d.FarbCombo();
  EXPECT_EQ(combo.GetCount(), 33);
  EXPECT_EQ(combo.GetItemHeight(0), 14);
  // SetCurSel does not notify the parent, so the CBN_SELCHANGE a user's choice would cause is sent
  // by hand.
  combo.SetCurSel(5);
  d.SendMessage(WM_COMMAND, MAKEWPARAM(kFarbe, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  EXPECT_EQ(s.KurvenFarbe(static_cast<std::uint64_t>(id)), 5u);

  // One entry: the colour one pixel inside its 28 x 14 cell.
  DibCanvas canvas(28, 14, RGB(1, 2, 3));
  // Filled by hand so that DrawItem can paint one entry straight onto the canvas, without an open
  // list.
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_COMBOBOX;
  dis.itemID = 5;
  dis.hDC = canvas.dc.m_hDC;
  dis.rcItem = {0, 0, 28, 14};
  combo.DrawItem(&dis);
  // The canvas started as RGB(1, 2, 3), so the window colour in the corners proves that the border
  // was painted and not left out. The box covers 1 to 26 across and 1 to 12 down.
  EXPECT_EQ(canvas.Pixel(0, 0), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(canvas.Pixel(1, 1), CnScope::RgbFarbe(5));
  EXPECT_EQ(canvas.Pixel(26, 12), CnScope::RgbFarbe(5));
  EXPECT_EQ(canvas.Pixel(27, 13), ::GetSysColor(COLOR_WINDOW));
}

TEST(CnKurvenInfoDialog, TheExportWritesTheTableAndNamesAPathItCannotWrite) {
  OffenerScope o;
  DialogScope& s = o.scope;
  CVisDataVector v = scopetest::Rampe(4);
  v.SetName(L"Kraft");
  const int id = s.NeueKurveAnmelden(&v, false, 1, 0, -1);
  CnKurvenInfoDialog& d = s.Info();
  d.KurveZeigen(id, &v, L"");

  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  // A file left by an earlier run is deleted first, so that finding one afterwards proves this
  // export wrote it.
  const CString pfad = CString(temp) + L"scope-kurveninfo-export.htm";
  ::DeleteFileW(pfad);
  EXPECT_TRUE(d.DatenExportNach(pfad));
  EXPECT_NE(::GetFileAttributesW(pfad), INVALID_FILE_ATTRIBUTES);
  ::DeleteFileW(pfad);

  const CString falsch = L"C:\\gibt-es-nicht\\auch-nicht\\Kraft.htm";
  // Without this the error box would wait for a click. The text and type of the suppressed box can
  // still be read afterwards.
  AfxSetMessageBoxSuppressed(true);
  EXPECT_FALSE(d.DatenExportNach(falsch));
  AfxSetMessageBoxSuppressed(false);
  EXPECT_EQ(CString(AfxGetLastMessageBoxText()), L"Error opening " + falsch + L"!");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  d.Schliessen();
}

TEST(CnKurvenInfoDialog, FollowsTheShownCurvesRegistration) {
  OffenerScope o;
  DialogScope& s = o.scope;
  CVisDataVector a = scopetest::Rampe(10);
  CVisDataVector b = scopetest::Rampe(20);
  const int ida = s.NeueKurveAnmelden(&a, false, 1, 0, -1);
  const int idb = s.NeueKurveAnmelden(&b, false, 2, 0, -1);
  CnKurvenInfoDialog& d = s.Info();

  // New data of another type: the type text follows.
  d.KurveZeigen(ida, &a, L"");
  CVisDataPolygon p;
  p.StartPolygon(2);
  p.AddPoint(0.0f, 1.0f);
  p.AddPoint(2.0f, 3.0f);
  p.PolygonCompleted(0);
  // The dialog itself is not called here. It must learn of the change from the scope, and point at
  // the item the scope now holds under this id.
  s.NeueDaten(ida, &p, false);
  EXPECT_EQ(d.Item(), s.FindeKurvenDaten(ida));
  EXPECT_EQ(Text(d, kTyp).Left(CString(CVisDataItem::DataTypeName(CVisDataItem::dtPolygon)).GetLength()),
            CString(CVisDataItem::DataTypeName(CVisDataItem::dtPolygon)));
  EXPECT_EQ(Text(d, kLetzter), CString(L"2"));

  // Another curve goes: the window stays.
  s.KurveAbmelden(idb);
  EXPECT_TRUE(d.Gezeigt());
  // The shown one goes: closed and forgotten.
  s.KurveAbmelden(ida);
  EXPECT_FALSE(d.Gezeigt());
  // The window is destroyed and not merely hidden, so the next KurveZeigen has to create it again.
  EXPECT_EQ(d.GetSafeHwnd(), nullptr);
  EXPECT_EQ(d.Item(), nullptr);

  const int idc = s.NeueKurveAnmelden(&b, false, 2, 0, -1);
  d.KurveZeigen(idc, &b, L"");
  s.AlleKurvenAbmelden();
  EXPECT_FALSE(d.Gezeigt());
  EXPECT_EQ(d.Item(), nullptr);

  const int idd = s.NeueKurveAnmelden(&b, false, 2, 0, -1);
  const int ide = s.NeueKurveAnmelden(&a, false, 2, 0, -1);
  d.KurveZeigen(idd, &b, L"");
  // The list names the curves to keep. The shown idd is not in it, so the window must close
  // although ide stays registered.
  const std::int64_t behalten[] = {ide, -1};
  s.AlleKurvenAbmeldenAusser(behalten);
  EXPECT_FALSE(d.Gezeigt());
  EXPECT_EQ(d.Item(), nullptr);
}

TEST(CnPunktKoordinatenDialog, AnXBeyondTheLimitIsPulledBackWithOneBeep) {
  // The counter outlives a test, so it starts from zero here.
  g_beeps = 0;
  CnPunktKoordinatenDialog::BeepSetzen(ZaehlBeep);
  Gesteuert<CnPunktKoordinatenDialog> d;
  d.m_x = 3.0f;
  d.m_y = 7.0f;
  d.XGrenzenSetzen(0.0f, 10.0f, 1.0f);
  // The results are copied out during the steps, because the controls are gone once DoModal
  // returns.
  bool offenNachZwoelf = false;
  CString xNachZwoelf;
  d.schritte = [&](Gesteuert<CnPunktKoordinatenDialog>& dlg) {
    BildSpeichern(dlg.GetSafeHwnd(), L"scope-punkt.png");
    // 12 lies above the limit 10: OK beeps, writes 10 into the field and leaves the dialog open.
    // The 5 entered next is within the limits, so the second OK closes without another beep.
    dlg.SetDlgItemText(1019, L"12");
    Klick(dlg, IDOK);
    offenNachZwoelf = dlg.LaeuftNoch() && g_beeps == 1;
    xNachZwoelf = Text(dlg, 1019);
    dlg.SetDlgItemText(1019, L"5");
    Klick(dlg, IDOK);
  };
  EXPECT_EQ(d.DoModal(), IDOK);
  // The hook is static and would otherwise still count beeps in later tests.
  CnPunktKoordinatenDialog::BeepSetzen(nullptr);
  EXPECT_TRUE(offenNachZwoelf);
  EXPECT_EQ(xNachZwoelf, CString(L"10"));
  EXPECT_EQ(g_beeps, 1);
  EXPECT_FLOAT_EQ(d.m_x, 5.0f);
  EXPECT_FLOAT_EQ(d.m_y, 7.0f);
}

TEST(CnTouchPaneDlg, AutoscaleStaysOpenAndSavingTheScalingCloses) {
  OffenerScope o;
  DialogScope& s = o.scope;
  CVisDataVector v = scopetest::Rampe(100);
  s.NeueKurveAnmelden(&v, false, 1, 0, -1);
  // A range far above the data, so that autoscaling has to bring the lower end below 200.
  s.SkalierungSetzen(1, 200.0, 300.0);
  Gesteuert<CnTouchPaneDlg> d(s.Pane(0));
  bool offen = false;
  d.schritte = [&](Gesteuert<CnTouchPaneDlg>& dlg) {
    BildSpeichern(dlg.GetSafeHwnd(), L"scope-touch.png");
    // 1004 is the autoscale button. It is pressed twice to show that the dialog stays usable, then
    // 1003 saves the scaling and closes with IDOK.
    Klick(dlg, 1004);
    Klick(dlg, 1004);
    offen = dlg.LaeuftNoch();
    Klick(dlg, 1003);
  };
  // The steps run inside DoModal, so this still sees the state before any button was pressed.
  EXPECT_FALSE(s.GemerkteSkalierung().gueltig);
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_TRUE(offen);
  EXPECT_LT(s.Skalenbereich(1).first, 200.0);  // autoscaled back to the data
  EXPECT_TRUE(s.GemerkteSkalierung().gueltig);
}

TEST(CnTouchPaneDlg, TheChecksShowAndSwitchTheScopesSettings) {
  OffenerScope o;
  DialogScope& s = o.scope;
  CVisDataVector v = scopetest::Rampe(100);
  s.NeueKurveAnmelden(&v, false, 1, 0, -1);
  // Switched on before the dialog opens, so that its check must start set. The click on 1139 then
  // has to clear it.
  s.TreppenDarstellung(true);
  CnScopeWndBase* pane = s.Pane(0);
  ASSERT_EQ(pane->PopupVariante(), 0);
  Gesteuert<CnTouchPaneDlg> d(pane);
  bool durchlaufGeprueft = false;
  d.schritte = [&](Gesteuert<CnTouchPaneDlg>& dlg) {
    EXPECT_EQ(dlg.IsDlgButtonChecked(1139), static_cast<UINT>(BST_CHECKED));  // stairs
    EXPECT_EQ(dlg.IsDlgButtonChecked(1138), static_cast<UINT>(BST_UNCHECKED));
    Klick(dlg, 1138);
    durchlaufGeprueft = dlg.IsDlgButtonChecked(1138) == BST_CHECKED;
    Klick(dlg, 1139);
    // 1141 and 1137 cover freezing and the global y axis, which are checked after the run.
    Klick(dlg, 1141);
    Klick(dlg, 1137);
  };
  // No step presses OK, yet the settings must hold after the dialog has ended.
  d.DoModal();
  EXPECT_TRUE(pane->DurchlaufSpektrogramm());
  EXPECT_TRUE(durchlaufGeprueft);
  EXPECT_EQ(s.Treppe(), 0);
  EXPECT_TRUE(s.IstEingefroren());
  EXPECT_FALSE(s.GlobaleYAchse());
}

TEST(CnTouchPaneDlg, ARunningSpectrogramStaysOffOnAThreeDimensionalPane) {
  OffenerScope o;
  DialogScope& s = o.scope;
  // The grid makes the pane a spectrogram, where the button 1138 must have no effect.
  CVisDataGrid g = scopetest::Gitter4x10();
  s.NeueKurveAnmelden(&g, false, 1, 0, -1);
  CnScopeWndBase* pane = s.Pane(0);
  ASSERT_TRUE(pane->IstSpektrogramm());
  Gesteuert<CnTouchPaneDlg> d(pane);
  // Starts as true, so the test also fails if the steps never run.
  bool geprueft = true;
  d.schritte = [&](Gesteuert<CnTouchPaneDlg>& dlg) {
    Klick(dlg, 1138);
    geprueft = dlg.IsDlgButtonChecked(1138) == BST_CHECKED;
  };
  d.DoModal();
  EXPECT_FALSE(geprueft);
  EXPECT_FALSE(pane->DurchlaufSpektrogramm());
}

TEST(CnTouchPaneDlg, ThePaneOpensItOnItsTouchMessage) {
  OffenerScope o;
  // Has to be in place before the message is sent: SendMessage does not return until the modal
  // dialog is closed, and this callback closes it.
  uitest::WhenShown schliessen(uitest::kDialogClass, [](HWND dialog) {
    wchar_t titel[32] = {};
    ::GetWindowTextW(dialog, titel, 32);
    if (wcscmp(titel, L"Scope") == 0)
      ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  o.scope.Pane(0)->SendMessage(WM_SCOPE_TOUCH_DIALOG);
  EXPECT_TRUE(schliessen.Fired());
}
