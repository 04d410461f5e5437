// The scope engine hosted in real windows: ids, pane choice, batches, pane
// insertion and closing-up, layout, data updates, owner notifications and a
// picture of the panes.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/VisData3dObject.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include <gdiplus.h>

#include <functional>
#include <string>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/DibCanvas.h"
#include "support/UiTestHelpers.h"

namespace {

// Opens the protected members the tests check.
class CnScopeProbe : public CnScope {
public:
  using CnScope::AktivePanesZaehlen;
  using CnScope::CustomPanePopupCommand;
  using CnScope::DruckenAuslosesn;
  using CnScope::Pane;
  using CnScope::PunktImFenster;
  CnCursorVerwalter& Verwalter() { return *m_cursorVerwalter; }
};

using ScopeHostWnd = scopetest::HostWnd;

CVisDataVector ScopeTestVector(const wchar_t* name = L"v") {
  const float samples[] = {1.0f, 2.0f, 3.0f};
  CVisDataVector v;
  v.CopyCurve(samples, 3, 0.0f, 1.0f);
  v.SetName(name);
  return v;
}

int ScopeTestPosted(HWND window, UINT message) { return static_cast<int>(scopetest::Posted(window, message).size()); }

bool ScopeTestSavePng(HBITMAP bitmap, const std::wstring& name) {
  wchar_t folder[MAX_PATH] = {};
  std::wstring path;
  if (GetEnvironmentVariableW(L"LUMETRA_SCREENSHOT_DIR", folder, MAX_PATH)) {
    path = std::wstring(folder) + L"\\" + name;
  } else {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    path = exe;
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + name;
  }
  Gdiplus::Bitmap picture(bitmap, nullptr);
  const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  return picture.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

// A scope in a plain 800 x 600 window with one curve in each of panes 0 to 3.
struct FourPaneScope {
  bool Open() {
    if (!host.Open() || !scope.Create(&host, CRect(0, 0, 800, 600)))
      return false;
    for (unsigned p = 0; p < 4; ++p)
      scope.NeueKurveAnmelden(&v, false, 0, p, -1);
    return true;
  }
  ScopeHostWnd host;
  CnScopeProbe scope;
  CVisDataVector v = ScopeTestVector();
};

}  // namespace

TEST(CnScope, IdsAndMissingItems) {
  CnScopeProbe scope;
  CVisDataVector v = ScopeTestVector();
  EXPECT_EQ(scope.NeueKurveAnmelden(&v, false, 0, 0, -1), 1);
  EXPECT_EQ(scope.NeueKurveAnmelden(&v, false, 0, 0, -1), 2);
  EXPECT_EQ(scope.NeueKurveAnmelden(&v, false, 0, 0, -1), 3);
  EXPECT_EQ(scope.NeueKurveAnmelden(&v, false, 0, 0, 2), 4);
  EXPECT_EQ(scope.NeueKurveAnmelden(&v, false, 0, 0, 0), 5);

  CnScopeProbe zwei;
  EXPECT_EQ(zwei.NeueKurveAnmelden(&v, false, 0, 0, 2), 2);
  EXPECT_EQ(zwei.NeueKurveAnmelden(&v, false, 0, 0, -1), 1);
  try {
    zwei.NeueKurveAnmelden(nullptr, false, 0, 0, -1);
    ADD_FAILURE() << "no throw";
  } catch (int code) {
    EXPECT_EQ(code, CnScope::KeineDatenExceptionCode);
  }
  EXPECT_EQ(zwei.DieKurvenListe().GetCount(), 2);
}

TEST(CnScope, AFailedCopyTakesTheRecordOutAgain) {
  CnScopeProbe scope;
  CVisDataVector v = ScopeTestVector();
  // An integer vector cannot be cloned by the helper: the copy fails.
  struct IntItem : CVisDataVector {
    IntItem() : CVisDataVector(CVisDataItem::dtIntVector) {}
  } item;
  EXPECT_THROW(scope.NeueKurveAnmelden(&item, true, 0, 0, -1), int);
  EXPECT_EQ(scope.DieKurvenListe().GetCount(), 0);
  EXPECT_EQ(scope.NeueKurveAnmelden(&v, false, 0, 0, -1), 1);
}

TEST(CnScope, PaneChoiceForPane12AndSpectrograms) {
  CVisDataVector v = ScopeTestVector();
  CVisDataArray a1, a2;
  {
    CnScopeProbe scope;
    EXPECT_EQ(scope.KurvenPane(scope.NeueKurveAnmelden(&v, false, 0, 12, -1)), 0u);
    scope.NeueKurveAnmelden(&v, false, 0, 3, -1);
    EXPECT_EQ(scope.KurvenPane(scope.NeueKurveAnmelden(&v, false, 0, 12, -1)), 4u);
    scope.NeueKurveAnmelden(&v, false, 0, 11, -1);
    EXPECT_EQ(scope.KurvenPane(scope.NeueKurveAnmelden(&v, false, 0, 12, -1)), 11u);
    EXPECT_EQ(scope.AktivePanesZaehlen(), 12u);
    EXPECT_EQ(scope.Pane(12), nullptr);
  }
  CnScopeProbe scope;
  EXPECT_EQ(scope.KurvenPane(scope.NeueKurveAnmelden(&a1, false, 0, 0, -1)), 0u);
  EXPECT_EQ(scope.KurvenPane(scope.NeueKurveAnmelden(&a2, false, 0, 0, -1)), 1u);
  EXPECT_EQ(scope.KurvenPane(scope.NeueKurveAnmelden(&v, false, 0, 0, -1)), 0u);
  EXPECT_TRUE(scope.ZAchseSichtbar());
  EXPECT_EQ(scope.Pane(0)->SpektrogrammKurve(), scope.FindeKurve(1));
  scope.KurveAbmelden(1);
  EXPECT_EQ(scope.Pane(0)->SpektrogrammKurve(), nullptr);
}

TEST(CnScope, BackgroundItemsAreDrawnFirst) {
  CnScopeProbe scope;
  CVisDataVector v = ScopeTestVector(), hinten = ScopeTestVector();
  hinten.AddDisplayMode(CVisDataItem::dmBackground);
  scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
  const int id = scope.NeueKurveAnmelden(&hinten, false, 0, 0, -1);
  POSITION pos = scope.DieKurvenListe().GetHeadPosition();
  EXPECT_EQ(static_cast<CnScopeCurve*>(scope.DieKurvenListe().GetNext(pos))->m_id, id);
}

TEST(CnScope, BatchesDeferPaneCountsAndUnregisteringAllKeepsThem) {
  ScopeHostWnd host;
  ASSERT_TRUE(host.Open());
  CnScopeProbe scope;
  ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  CVisDataVector v = ScopeTestVector();
  scope.KurvenStapelBeginnen();
  scope.NeueKurveAnmelden(&v, false, 0, 3, -1);
  EXPECT_EQ(scope.AktivePanes(), 1u);
  EXPECT_EQ(scope.AktivePanesZaehlen(), 4u);
  const int id = scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
  scope.KurvenPaneSetzen(static_cast<std::uint64_t>(id), 2);  // only stored in a batch
  EXPECT_EQ(scope.KurvenPane(static_cast<std::uint64_t>(id)), 2u);
  EXPECT_EQ(scope.AktivePanes(), 1u);
  scope.KurvenStapelAbschliessen();
  EXPECT_EQ(scope.AktivePanes(), 4u);
  EXPECT_EQ(scope.AktivePanesZaehlen(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(scope.Pane(i)->IsWindowVisible()) << i;
  EXPECT_FALSE(scope.Pane(4)->IsWindowVisible());

  scope.KurvenStapelBeginnen();
  scope.AlleKurvenAbmelden();  // ends the batch too
  EXPECT_EQ(scope.AktivePanes(), 4u);
  EXPECT_EQ(scope.AktivePanesZaehlen(), 0u);
  EXPECT_EQ(scope.Pane(2)->TextUntenLinksFarbe(), -1);
  scope.NeueKurveAnmelden(&v, false, 0, 1, -1);  // not in a batch any more
  EXPECT_EQ(scope.AktivePanes(), 2u);
  EXPECT_FALSE(scope.Pane(2)->IsWindowVisible());
  scope.DestroyWindows();
}

TEST(CnScope, InsertingAndClosingUpPanes) {
  CVisDataVector v = ScopeTestVector();
  {
    CnScopeProbe scope;
    const int a = scope.NeueKurveAnmelden(&v, false, 0, 0, -1);
    const int b = scope.NeueKurveAnmelden(&v, false, 0, 10, -1);
    scope.KurvenPaneEinschieben(0);
    EXPECT_EQ(scope.KurvenPane(a), 1u);
    EXPECT_EQ(scope.KurvenPane(b), 11u);
    scope.KurvenPaneEinschieben(11);  // at or past the used panes: nothing
    EXPECT_EQ(scope.KurvenPane(b), 11u);
  }
  CnScopeProbe scope;
  scope.KurvenPanesAufruecken();  // no curves: nothing
  const int a = scope.NeueKurveAnmelden(&v, false, 0, 1, -1);
  const int b = scope.NeueKurveAnmelden(&v, false, 0, 3, -1);
  scope.KurvenPanesAufruecken();
  EXPECT_EQ(scope.KurvenPane(a), 0u);
  EXPECT_EQ(scope.KurvenPane(b), 1u);
  EXPECT_EQ(scope.AktivePanesZaehlen(), 2u);
}

TEST(CnScope, LayoutOfFourPanesAndTheZBand) {
  FourPaneScope four;
  ASSERT_TRUE(four.Open());
  CnScopeProbe& scope = four.scope;
  EXPECT_EQ(scope.PanesRect(), CRect(0, 0, 690, 560));
  EXPECT_EQ(scope.PaneHoehe(), 138);
  EXPECT_EQ(scope.PaneOben(), 8);
  EXPECT_EQ(scope.XSkalaRect(), CRect(0, 560, 690, 600));
  EXPECT_EQ(scope.YSkalaRect(), CRect(690, 0, 800, 560));
  EXPECT_EQ(scope.ButtonRect(), CRect(690, 560, 800, 600));
  CRect pane;
  scope.Pane(1)->GetWindowRect(&pane);
  scope.PanesWindow()->ScreenToClient(&pane);
  EXPECT_EQ(pane, CRect(5, 146, 690, 282));

  CVisDataArray array;
  scope.NeueKurveAnmelden(&array, false, 0, 0, -1);
  EXPECT_TRUE(scope.ZAchseSichtbar());
  EXPECT_EQ(scope.PanesRect().left, 24);
  EXPECT_EQ(scope.XSkalaRect().left, 24);
  EXPECT_EQ(scope.ZSkalaRect(), CRect(0, 0, 24, 600));
  scope.DestroyWindows();
}

TEST(CnScope, PrintRequestGoesOnceToTheOwnerViewOnly) {
  {
    scopetest::OwnerFrame besitzer;
    ASSERT_TRUE(besitzer.Open());
    CnScopeProbe scope;
    ASSERT_TRUE(scope.Create(besitzer.view, CRect(0, 0, 800, 600)));
    uitest::PumpPending();
    scope.DruckenAuslosesn();
    EXPECT_EQ(ScopeTestPosted(besitzer.view->GetSafeHwnd(), WM_SCOPE_DRUCKEN), 1);
    scope.DestroyWindows();
  }

  ScopeHostWnd host;
  ASSERT_TRUE(host.Open());
  CnScopeProbe scope;
  ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  uitest::PumpPending();
  scope.DruckenAuslosesn();
  CVisDataVector v = ScopeTestVector();
  scope.KurvenFarbeSetzen(scope.NeueKurveAnmelden(&v, false, 5, 0, -1), 7);
  EXPECT_EQ(ScopeTestPosted(nullptr, WM_SCOPE_DRUCKEN), 0);
  scope.DestroyWindows();
}

TEST(CnScope, NewDataClonesCopiesOrIsIgnoredWhenFrozen) {
  CnScopeProbe scope;
  CVisDataVector v = ScopeTestVector(L"a"), w = ScopeTestVector(L"b");
  CVisDataPolygon poly;
  poly.StartPolygon(1);
  poly.AddPoint(0, 0);
  poly.PolygonCompleted(0);
  const int id = scope.NeueKurveAnmelden(&v, true, 0, 0, -1);
  const CVisDataItem* kopie = scope.FindeKurvenDaten(id);
  scope.NeueDaten(id, &w, true);
  EXPECT_EQ(scope.FindeKurvenDaten(id), kopie);  // same type: copied into the owned copy
  EXPECT_STREQ(kopie->Name(), L"b");
  scope.NeueDaten(id, &poly, false);
  EXPECT_TRUE(scope.FindeKurvenDaten(id)->DtIsPolygon());
  EXPECT_NE(scope.FindeKurvenDaten(id), &poly);
  EXPECT_THROW(scope.NeueDaten(id, nullptr, false), int);
  scope.NeueDaten(99, &w, false);  // unregistered: ignored

  const CVisDataItem* jetzt = scope.FindeKurvenDaten(id);
  scope.Einfrieren(true);
  scope.NeueDaten(id, &v, false);
  EXPECT_EQ(scope.FindeKurvenDaten(id), jetzt);
  EXPECT_TRUE(scope.FindeKurvenDaten(id)->DtIsPolygon());
}

TEST(CnScope, PointInWindowFromTheHostsClientCoordinates) {
  ScopeHostWnd host;
  ASSERT_TRUE(host.Open(200, 100));
  CnScopeProbe scope;
  ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  EXPECT_TRUE(scope.PunktImFenster(CPoint(600, 500), scope.Pane(0)));
  EXPECT_FALSE(scope.PunktImFenster(CPoint(800, 600), scope.Pane(0)));
  scope.DestroyWindows();
}

TEST(CnScope, ColoursFoldersAndOwnerItems) {
  EXPECT_EQ(CnScope::RgbFarbe(33), Farbtabellen::ScopePalette[3]);
  EXPECT_EQ(CnScope::RgbFarbe(-1), Farbtabellen::ScopePalette[3]);
  EXPECT_EQ(CnScope::RgbFarbe(32), Farbtabellen::ScopePalette[32]);
  CnScopeProbe scope;
  CVisDataVector v = ScopeTestVector();
  const int id = scope.NeueKurveAnmelden(&v, false, 40, 0, -1);
  EXPECT_EQ(scope.KurvenFarbe(id), 0u);
  scope.KurvenFarbeSetzen(id, 6);
  scope.KurvenFarbeSetzen(id, 33);
  EXPECT_EQ(scope.KurvenFarbe(id), 6u);
  EXPECT_EQ(scope.FindeKurve(id)->m_farbe, Farbtabellen::ScopePalette[6]);
  EXPECT_EQ(scope.KurvenFarbe(999), 0u);

  EXPECT_STREQ(scope.ExportOrdner(), L"C:\\Korvan\\");
  const std::wstring lang(300, L'd');
  scope.ExportOrdnerSetzen(lang.c_str());
  EXPECT_EQ(std::wstring(scope.ExportOrdner()), lang.substr(0, 259));

  std::vector<std::pair<int, int>> aufrufe;
  scope.BesitzerPaneMenuepunktSetzen([&](int c, int p) { aufrufe.emplace_back(c, p); }, L"Mine", true);
  EXPECT_EQ(scope.Pane(5)->PopupVariante(), 2);
  EXPECT_TRUE(scope.BesitzerPaneMenuepunktCheckStatus(5));
  scope.CustomPanePopupCommand(7, 3);
  EXPECT_EQ(aufrufe, (std::vector<std::pair<int, int>>{{7, 3}}));
  scope.YCursorMoeglich(true);
  EXPECT_EQ(scope.Pane(0)->PopupVariante(), 3);
  scope.BesitzerPaneMenuepunktSetzen(nullptr, L"", false);
  EXPECT_EQ(scope.Pane(0)->PopupVariante(), 0);
}

TEST(CnScope, PanesDrawTheirBackgroundInTheLaidOutBands) {
  FourPaneScope four;
  ASSERT_TRUE(four.Open());
  CnScopeProbe& scope = four.scope;
  ScopeHostWnd& host = four.host;
  const COLORREF weiss = RGB(255, 255, 255);
  DibCanvas canvas(800, 600, weiss);
  for (unsigned i = 0; i < scope.AktivePanes(); ++i) {
    CRect r;
    scope.Pane(i)->GetWindowRect(&r);
    host.ScreenToClient(&r);
    const POINT alt = canvas.dc.SetViewportOrg(r.left, r.top);
    scope.Pane(i)->Zeichnen(&canvas.dc, CRect(0, 0, r.Width(), r.Height()));
    canvas.dc.SetViewportOrg(alt.x, alt.y);
  }
  const COLORREF hintergrund = Farbtabellen::ScopePalette[24];
  EXPECT_EQ(scope.Hintergrundfarbe(), hintergrund);
  // The panes paint their whole band (background, grid and curves alike).
  EXPECT_NE(canvas.Pixel(5, 8), weiss);        // first pane's corner
  EXPECT_NE(canvas.Pixel(689, 8 + 135), weiss);  // its last row
  EXPECT_EQ(canvas.Pixel(100, 8 + 136), weiss);       // the gap below it
  EXPECT_EQ(canvas.Pixel(4, 100), weiss);             // left inset
  EXPECT_EQ(canvas.Pixel(100, 7), weiss);             // above the first pane
  EXPECT_EQ(canvas.Pixel(690, 100), weiss);           // the y band
  const int band = (690 - 5) * (138 - 2);
  EXPECT_EQ(canvas.CountOther(5, 8 + 3 * 138, 690, 8 + 4 * 138 - 2, weiss), band);  // nothing left unpainted
  EXPECT_LT(canvas.CountOther(5, 8 + 3 * 138, 690, 8 + 4 * 138 - 2, hintergrund), band / 10);  // mostly background
  EXPECT_TRUE(ScopeTestSavePng(canvas.Bitmap(), L"scope-four-panes.png"));
  scope.DestroyWindows();
}

TEST(CnScope, UnregisteringSomeAndMovingInTheDrawingOrder) {
  CnScopeProbe scope;
  CVisDataVector v = ScopeTestVector();
  for (int i = 0; i < 5; ++i)
    scope.NeueKurveAnmelden(&v, false, 0, static_cast<unsigned>(i), -1);
  const std::int64_t behalten[] = {2, 4, -1};
  scope.AlleKurvenAbmeldenAusser(behalten);
  EXPECT_EQ(scope.DieKurvenListe().GetCount(), 2);
  EXPECT_NE(scope.FindeKurve(2), nullptr);
  EXPECT_NE(scope.FindeKurve(4), nullptr);
  EXPECT_EQ(scope.AktivePanesZaehlen(), 4u);

  scope.KurveInDenHintergrund(4);
  POSITION pos = scope.DieKurvenListe().GetHeadPosition();
  EXPECT_EQ(static_cast<CnScopeCurve*>(scope.DieKurvenListe().GetNext(pos))->m_id, 4);
  scope.KurveInDenVordergrund(4);
  pos = scope.DieKurvenListe().GetTailPosition();
  EXPECT_EQ(static_cast<CnScopeCurve*>(scope.DieKurvenListe().GetPrev(pos))->m_id, 4);

  int id = 2;
  scope.KurveAbmeldenIp(id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(scope.FindeKurve(2), nullptr);
  scope.KurveAbmelden(-5);  // negative ids do nothing
  EXPECT_EQ(scope.DieKurvenListe().GetCount(), 1);
  EXPECT_EQ(scope.NumKurvenInPane(3), 1);
  EXPECT_EQ(scope.KurvenId(&v), 4);
}

TEST(CnScope, CursorPositionsAndTheReducedLayout) {
  CnScopeProbe scope;
  float pos = 5.0f;
  scope.Verwalter().HorizontalCursorSetzen(2.5f, false);
  EXPECT_FALSE(scope.GetCursorPos(77, pos));  // off, but its last y all the same
  EXPECT_EQ(pos, 2.5f);
  pos = 5.0f;
  EXPECT_FALSE(scope.GetCursorPos(3, pos));
  EXPECT_EQ(pos, 5.0f);
  EXPECT_EQ(scope.GetCursorData()->anzahlKurvenIds, 120);
  scope.Verwalter().HorizontalPaneSetzen(0);
  EXPECT_TRUE(scope.GetCursorPos(77, pos));
  scope.Verwalter().CursorSetzen(1, 4.0f, true);
  EXPECT_TRUE(scope.GetCursorPos(1, pos));
  EXPECT_EQ(pos, 4.0f);
  EXPECT_EQ(scope.GetCursorData()->aktiveCursor, 1u);
  EXPECT_EQ(scope.GetCursorData()->zustaende[1][0], 2u);  // entry 0 describes the cursor itself
  EXPECT_EQ(scope.GetCursorData()->werte[1][0], 4.0f);

  ScopeHostWnd host;
  ASSERT_TRUE(host.Open());
  scope.ReduzierteFormLayout(true);
  ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  EXPECT_TRUE(scope.LegendeImPane());
  EXPECT_FALSE(scope.LegendeBeiseite());
  EXPECT_EQ(scope.PanesRect(), CRect(0, 0, 755, 570));
  EXPECT_EQ(scope.PaneHoehe(), 567);
  EXPECT_EQ(scope.PaneOben(), 3);
  scope.DestroyWindows();
}
