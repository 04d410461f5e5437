// Copies of a scope: settings of their own, the source's windows, panes,
// curve list and dialogs shared, and every shared object released once,
// whichever of the two goes first.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <undrava/VisDataVector.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

namespace {

class KopieProbe : public scopetest::ScaleProbe {
public:
  KopieProbe() = default;
  KopieProbe(const KopieProbe&) = default;
  KopieProbe& operator=(const KopieProbe&) = default;
  bool HatPaneFunktion() const { return static_cast<bool>(m_besitzerPaneFunktion); }
  bool HatFunktion() const { return static_cast<bool>(m_besitzerFunktion); }
  void PaneBefehl(int zustand, int pane) { CustomPanePopupCommand(zustand, pane); }
  void Besitzerbefehl() { m_besitzerFunktion(); }
  CnCursorVerwalter* Verwalter() const { return m_cursorVerwalter; }
};

HWND PaneFenster(CnScope& scope) { return scope.PanesWindow()->GetSafeHwnd(); }

TEST(CnScopeKopie, SettingsAreItsOwnWhileCurvesReachTheSource) {
  scopetest::OffenerScope<KopieProbe> s;
  CVisDataVector erste = scopetest::Rampe(10);
  s.scope.NeueKurveAnmelden(&erste, false, 3, 0, -1);
  s.scope.SkalierungSetzen(1, 0.0, 10.0);

  KopieProbe kopie(s.scope);
  EXPECT_FALSE(kopie.BesitztFenster());
  EXPECT_TRUE(s.scope.BesitztFenster());
  EXPECT_EQ(kopie.Titel(), s.scope.Titel());
  EXPECT_EQ(kopie.AchseX().max, 10.0);
  EXPECT_EQ(kopie.PanesWindow(), s.scope.PanesWindow());
  EXPECT_EQ(kopie.Pane(0), s.scope.Pane(0));
  EXPECT_EQ(kopie.Verwalter(), s.scope.Verwalter());

  kopie.TitelSetzen(L"Kopie");
  kopie.HintergrundfarbeSetzen(RGB(1, 2, 3));
  kopie.AchseX().max = 50.0;
  kopie.SetEditMode(true);
  EXPECT_EQ(testsupport::W(s.scope.Titel()), L"Scope");
  EXPECT_NE(s.scope.Hintergrundfarbe(), RGB(1, 2, 3));
  EXPECT_EQ(s.scope.AchseX().max, 10.0);
  EXPECT_FALSE(s.scope.InEditMode());

  CVisDataVector zweite = scopetest::Rampe(4);
  const int id = kopie.NeueKurveAnmelden(&zweite, false, 4, 0, -1);
  ASSERT_NE(s.scope.FindeKurve(id), nullptr);
  EXPECT_EQ(s.scope.FindeKurvenDaten(id), &zweite);
  EXPECT_EQ(s.scope.NumKurvenInPane(0), 2);
}

TEST(CnScopeKopie, EitherOrderOfDestructionReleasesEverythingOnce) {
  for (bool quelleZuerst : {true, false}) {
    const std::size_t fensterVorher = uitest::CountThreadWindows();
    scopetest::HostWnd host;
    ASSERT_TRUE(host.Open());
    auto quelle = std::make_unique<CnScope>();
    ASSERT_TRUE(quelle->Create(&host, CRect(0, 0, 800, 600)));
    const HWND panes = PaneFenster(*quelle);
    auto kopie = std::make_unique<CnScope>(*quelle);
    if (quelleZuerst) {
      quelle.reset();
      EXPECT_FALSE(::IsWindow(panes));
      kopie.reset();
    } else {
      kopie.reset();
      // The source still has its windows and works.
      EXPECT_TRUE(::IsWindow(panes));
      CVisDataVector v = scopetest::Rampe(5);
      EXPECT_GE(quelle->NeueKurveAnmelden(&v, false, 3, 0, -1), 0);
      quelle->AlleKurvenAbmelden();
      quelle.reset();
      EXPECT_FALSE(::IsWindow(panes));
    }
    EXPECT_EQ(_heapchk(), _HEAPOK);
    host.DestroyWindow();
    EXPECT_EQ(uitest::CountThreadWindows(), fensterVorher);
  }
}

TEST(CnScopeKopie, AssignmentReleasesWhatTheTargetOwnedAndSharesTheSource) {
  scopetest::OffenerScope<KopieProbe> quelle;
  quelle.scope.TitelSetzen(L"Quelle");
  const std::size_t fensterMitQuelle = uitest::CountThreadWindows();
  {
    scopetest::HostWnd host;
    ASSERT_TRUE(host.Open());
    KopieProbe ziel;
    ASSERT_TRUE(ziel.Create(&host, CRect(0, 0, 400, 300)));
    const HWND altePanes = PaneFenster(ziel);
    ziel = quelle.scope;
    EXPECT_FALSE(::IsWindow(altePanes));
    EXPECT_FALSE(ziel.BesitztFenster());
    EXPECT_EQ(ziel.PanesWindow(), quelle.scope.PanesWindow());
    EXPECT_EQ(testsupport::W(ziel.Titel()), L"Quelle");
    ziel = ziel;  // unchanged
    EXPECT_EQ(ziel.PanesWindow(), quelle.scope.PanesWindow());
    host.DestroyWindow();
  }
  EXPECT_EQ(uitest::CountThreadWindows(), fensterMitQuelle);
  EXPECT_TRUE(::IsWindow(PaneFenster(quelle.scope)));
  EXPECT_EQ(_heapchk(), _HEAPOK);
}

TEST(CnScopeKopie, CallbacksAreCopiedWithTheirTargets) {
  KopieProbe leer;
  KopieProbe leereKopie(leer);
  EXPECT_FALSE(leereKopie.HatPaneFunktion());
  EXPECT_FALSE(leereKopie.HatFunktion());

  KopieProbe quelle;
  std::vector<std::pair<int, int>> befehle;
  int besitzer = 0;
  quelle.BesitzerPaneMenuepunktSetzen([&](int z, int p) { befehle.emplace_back(z, p); }, L"Track", 1);
  quelle.BesitzerMenuepunktSetzen([&] { ++besitzer; }, L"Mine");
  KopieProbe kopie(quelle);
  kopie.PaneBefehl(1, 3);
  kopie.Besitzerbefehl();
  EXPECT_EQ(befehle, (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(besitzer, 1);
  // Independent objects: replacing the source's leaves the copy's.
  quelle.BesitzerPaneMenuepunktSetzen(nullptr, L"", -1);
  kopie.PaneBefehl(0, 2);
  EXPECT_EQ(befehle.size(), 2u);
}

}  // namespace
