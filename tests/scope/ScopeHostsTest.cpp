// The hosts of a scope: the owner-drawn control, the view made by its
// run-time class (owner view, printing, activation), the container window
// with its user and wheel, and the floating scope whose frame the user may
// close at any time.
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <scope/scope.h>
#include <undrava/VisData3dObject.h>
#include <undrava/VisDataVector.h>

#include <vector>

#include "ScopeTestHosts.h"
#include "support/PrintSupport.h"
#include "support/TestMainFrame.h"
#include "support/UiTestHelpers.h"

namespace {

// Packs x into the low word and y into the high word, as mouse messages carry them: (30, 40)
// becomes 0x0028001E.
LPARAM Punkt(int x, int y) { return MAKELPARAM(x, y); }

// A view in a frame made from the view's run-time class.
struct ViewRahmen {
  // The frame makes the view itself: Create hands the context to the frame's client creation,
  // which builds the class in m_pNewViewClass under the id AFX_IDW_PANE_FIRST. InitialUpdateFrame
  // then gives the view its initial update, which Create alone does not do.
  ViewRahmen() {
    frame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CnScopeView);
    EXPECT_TRUE(frame->Create(nullptr, L"ScopeViewFrame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 850, 650),
                              nullptr, nullptr, 0, &context));
    frame->InitialUpdateFrame(nullptr, TRUE);
    CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    // A missing pane or one of another class leaves view null, so the tests assert on it before
    // they use it.
    view = pane && pane->IsKindOf(RUNTIME_CLASS(CnScopeView)) ? static_cast<CnScopeView*>(pane) : nullptr;
  }
  // There is no delete for the frame: a CFrameWnd frees itself once its window is destroyed, and
  // the view goes with it. Pumping afterwards keeps leftover messages out of the next test.
  ~ViewRahmen() {
    if (frame->GetSafeHwnd())
      frame->DestroyWindow();
    uitest::PumpPending();
  }
  CFrameWnd* frame = nullptr;
  CnScopeView* view = nullptr;
};

// A host window with a plain button, as a dialog holds the control.
struct KnopfHost {
  // The button starts as BS_PUSHBUTTON so that a later owner-drawn style must come from the
  // control's subclassing, not from this call.
  KnopfHost() {
    EXPECT_TRUE(host.Open());
    knopf = ::CreateWindowW(L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 700, 500,
                            host.GetSafeHwnd(), reinterpret_cast<HMENU>(1200), nullptr, nullptr);
  }
  // Destroying the host takes the child button with it, so knopf needs no cleanup of its own.
  ~KnopfHost() { host.DestroyWindow(); }
  scopetest::HostWnd host;
  HWND knopf = nullptr;
};

// A child window that keeps the mouse messages it gets.
class Spion : public CWnd {
public:
  // The window has no WS_VISIBLE, so real mouse input cannot hit it. What it records was sent to
  // it by code.
  BOOL Open(CWnd* parent) {
    return CreateEx(0, AfxRegisterWndClass(0), L"Spion", WS_CHILD, CRect(0, 0, 5, 5), parent, 0);
  }
  struct Nachricht {
    UINT message;
    CPoint punkt;
  };
  std::vector<Nachricht> nachrichten;

protected:
  // Notes the four mouse messages of interest and still passes every message on to the default
  // handling. The order of the list is the order of arrival, so back() is the latest one.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The casts to short keep the sign of the coordinates. Screen points left of or above the
    // primary monitor are negative: the word 0xFFF6 must read as -10, not 65526.
    if (message == WM_MOUSEMOVE || message == WM_RBUTTONDOWN || message == WM_LBUTTONUP ||
        message == WM_LBUTTONDOWN)
      nachrichten.push_back({message, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Records each callback instead of acting on it, so a test can check both how often it came and in
// which coordinates.
class Nutzer : public CnScopeContainerUser {
public:
  void OnScopeDestruction() override { ++zerstoert; }
  void OnDblClick(UINT, CPoint p) override { doppelt.push_back(p); }
  void OnRButtonDownCtrl(CPoint p) override { rechts.push_back(p); }
  int zerstoert = 0;
  std::vector<CPoint> doppelt;
  std::vector<CPoint> rechts;
};

}  // namespace

// Follows the control through its order of calls: subclass an existing button, create the scope
// inside it, use it, destroy it. The reduced layout is already on before any window exists.
TEST(CnScopeCtrl, IsOwnerDrawnAfterSubclassingAndHomeAutoscales) {
  KnopfHost k;
  CnScopeCtrl ctrl;
  EXPECT_TRUE(ctrl.ReduziertesLayout());
  ASSERT_TRUE(ctrl.SubclassWindow(k.knopf));
  // The button type is a value in the low style bits, not a single flag, so the style is masked
  // before it is compared.
  EXPECT_EQ(ctrl.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  ASSERT_TRUE(ctrl.Create(CRect(0, 0, 700, 500)));
  ASSERT_NE(ctrl.DasScope(), nullptr);
  EXPECT_TRUE(ctrl.DasScope()->StatischeKurven());
  EXPECT_TRUE(ctrl.DasScope()->PanesWindow()->GetSafeHwnd());

  CVisDataVector v = scopetest::Rampe(100);
  const int id = ctrl.NeueKurveAnmelden(&v, false, 2, 0, -1);
  EXPECT_EQ(ctrl.KurvenFarbe(id), 2u);
  // Puts the range of axis 1 at 500 to 600, away from the curve, so a lower limit below 500
  // afterwards can come only from the Home key's autoscale.
  ctrl.DasScope()->SkalierungSetzen(1, 500.0, 600.0);
  // SendMessage returns after the handler has run, so the new range can be read without pumping
  // messages.
  ctrl.SendMessage(WM_KEYUP, VK_HOME, 0);
  EXPECT_LT(ctrl.DasScope()->Skalenbereich(1).first, 500.0);

  ctrl.VorbereitenFuerTracks();
  EXPECT_TRUE(ctrl.DasScope()->YAutoscaleImmerMitNull());
  ctrl.VorbereitenFuerSpektren();
  EXPECT_FALSE(ctrl.DasScope()->YAutoscaleImmerMitNull());

  // The scope ends with the window, not with the C++ object: ctrl is still alive here but already
  // answers null.
  ctrl.DestroyWindow();
  EXPECT_EQ(ctrl.DasScope(), nullptr);
}

TEST(CnScopeCtrl, MovesGoOnInScreenCoordinatesAndTheRightButtonAsReceived) {
  KnopfHost k;
  CnScopeCtrl ctrl;
  ASSERT_TRUE(ctrl.SubclassWindow(k.knopf));
  ASSERT_TRUE(ctrl.Create(CRect(0, 0, 700, 500)));
  Spion kind;     // a descendant of the control
  Spion imPane;   // a direct child of the panes window
  ASSERT_TRUE(kind.Open(&ctrl));
  ASSERT_TRUE(imPane.Open(ctrl.DasScope()->PanesWindow()));
  // The same point in screen coordinates, worked out through the control's own window. It is the
  // expected value for the messages that are translated on their way.
  CPoint bildschirm(30, 40);
  ctrl.ClientToScreen(&bildschirm);

  ctrl.SendMessage(WM_MOUSEMOVE, 0, Punkt(30, 40));
  ASSERT_FALSE(kind.nachrichten.empty());
  EXPECT_EQ(kind.nachrichten.back().message, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(kind.nachrichten.back().punkt, bildschirm);

  // Unlike the move, this click reaches the child with its client point (30, 40) unchanged. A
  // receiver must therefore know from the message which coordinates it holds.
  ctrl.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, Punkt(30, 40));
  EXPECT_EQ(kind.nachrichten.back().message, static_cast<UINT>(WM_RBUTTONDOWN));
  EXPECT_EQ(kind.nachrichten.back().punkt, CPoint(30, 40));

  // The release is looked for in the child of the panes window, one level deeper than kind, and
  // again in screen coordinates.
  ctrl.SendMessage(WM_LBUTTONUP, 0, Punkt(30, 40));
  ASSERT_FALSE(imPane.nachrichten.empty());
  EXPECT_EQ(imPane.nachrichten.back().message, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(imPane.nachrichten.back().punkt, bildschirm);
  // The left button goes down to the control itself: nothing is passed on.
  for (const Spion::Nachricht& n : kind.nachrichten)
    EXPECT_NE(n.message, static_cast<UINT>(WM_LBUTTONDOWN));
  kind.DestroyWindow();
  imPane.DestroyWindow();
  ctrl.DestroyWindow();
}

// Two controls of equal size differ in the flag alone. It is set before Create, because Create is
// the step that has to apply it.
TEST(CnScopeCtrl, TheReducedFlagIsAppliedByCreate) {
  KnopfHost k1;
  CnScopeCtrl reduziert;
  reduziert.SubclassWindow(k1.knopf);
  ASSERT_TRUE(reduziert.Create(CRect(0, 0, 700, 500)));

  KnopfHost k2;
  CnScopeCtrl normal;
  normal.ReduzierteFormLayout(false);
  normal.SubclassWindow(k2.knopf);
  ASSERT_TRUE(normal.Create(CRect(0, 0, 700, 500)));
  // The reduced layout leaves the panes more room.
  EXPECT_GT(reduziert.DasScope()->PanesRect().Width(), normal.DasScope()->PanesRect().Width());
  reduziert.DestroyWindow();
  normal.DestroyWindow();
}

TEST(CnScopeView, IsMadeByItsRunTimeClassAndOwnsItsScopesNotifications) {
  EXPECT_STREQ(RUNTIME_CLASS(CnScopeView)->m_lpszClassName, "CnScopeView");
  // m_pfnGetBaseClass is the member found in builds that use MFC as a DLL. Each class has one
  // run-time class object, so comparing the pointers is enough.
  EXPECT_EQ(RUNTIME_CLASS(CnScopeView)->m_pfnGetBaseClass(), RUNTIME_CLASS(CView));
  EXPECT_EQ(RUNTIME_CLASS(CnScopeContainerWindow)->m_pfnGetBaseClass(), RUNTIME_CLASS(CWnd));
  EXPECT_STREQ(RUNTIME_CLASS(CnScopeContainerWindow)->m_lpszClassName, "CnScopeContainerWindow");
  ViewRahmen r;
  ASSERT_NE(r.view, nullptr);
  CnScope* s = r.view->DasScope();
  ASSERT_TRUE(s->PanesWindow()->GetSafeHwnd());
  // Clears out the messages left from creating the window, before the test looks for one
  // particular message.
  uitest::PumpPending();
  MSG msg{};
  r.view->TitelSetzen(L"Getriebe 7");
  CString text;
  r.view->GetWindowText(text);
  EXPECT_EQ(text, CString(L"Getriebe 7"));
  EXPECT_EQ(s->Titel(), CString(L"Getriebe 7"));
  // The scope posts to its owner: the view's queue holds the message.
  CVisDataVector v = scopetest::Rampe(10);
  r.view->NeueKurveAnmelden(&v, false, 1, 0, -1);
  s->AutoscaleAusfuehren(1, -1);
  // The filter takes just this message for just this window. It must still be waiting in the
  // queue, so nothing may pump between the autoscale and this check.
  EXPECT_TRUE(::PeekMessageW(&msg, r.view->GetSafeHwnd(), WM_SCOPE_SKALIERT, WM_SCOPE_SKALIERT, PM_REMOVE));
}

TEST(CnScopeView, PrintsOnePageThroughThePrintSource) {
  // MFC's printing code reaches the application through AfxGetApp, so an application object has to
  // live throughout the test.
  CWinApp app(L"ScopeViewPrint");
  CCanvasPrintSource printer;
  ViewRahmen r;
  ASSERT_NE(r.view, nullptr);
  CVisDataVector v = scopetest::Rampe(50);
  r.view->NeueKurveAnmelden(&v, false, 4, 0, -1);

  // Counts over both print runs without a reset. It must read 0 after the direct print, before the
  // second run brings up its dialog.
  DialogWatch watch;
  r.view->DirektDrucken(true);
  EXPECT_EQ(watch.Dialogs(), 0);
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  EXPECT_EQ(printer.Count("StartPage"), 1);
  EXPECT_EQ(printer.Count("EndDoc"), 1);

  // The scope's print request: the framework's print command, with its
  // dialog; cancelled, nothing more is printed.
  uitest::WhenShown abbrechen(uitest::kDialogClass,
                              [](HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  // This call returns only when the modal dialog has ended, so the watcher that cancels it has to
  // be set up first. The StartPage count stays at the 1 of the direct print.
  r.view->SendMessage(WM_SCOPE_DRUCKEN, 0, 0);
  EXPECT_TRUE(abbrechen.Fired());
  EXPECT_GE(watch.Dialogs(), 1);
  EXPECT_EQ(printer.Count("StartPage"), 1);
}

TEST(CnScopeView, DoesNotTakeTheActivationForAnotherTopWindow) {
  ViewRahmen r;
  ASSERT_NE(r.view, nullptr);
  scopetest::HostWnd fremd;
  ASSERT_TRUE(fremd.Open());
  // wParam names the top-level window being activated, and lParam holds the hit test and the mouse
  // message. A foreign window is answered with MA_NOACTIVATE, the view's own frame with something
  // else.
  EXPECT_EQ(r.view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(fremd.GetSafeHwnd()),
                                MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  EXPECT_NE(r.view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(r.frame->GetSafeHwnd()),
                                MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  fremd.DestroyWindow();
}

TEST(CnScopeContainerWindow, CtrlRightClickGoesToTheUserInScreenCoordinates) {
  scopetest::HostWnd host;
  ASSERT_TRUE(host.Open(100, 80));
  Nutzer nutzer;
  auto* fenster = new CnScopeContainerWindow;
  // The user is set before Create, so it is already known while the window and its scope come into
  // being.
  fenster->SetUser(&nutzer);
  ASSERT_TRUE(fenster->Create(&host, CRect(10, 10, 710, 510), WS_CHILD | WS_VISIBLE, 7));
  CString text;
  fenster->GetWindowText(text);
  EXPECT_EQ(text, CString(L"ScopeContainerWindow"));
  ASSERT_NE(fenster->DasScope(), nullptr);
  EXPECT_TRUE(fenster->DasScope()->StatischeKurven());
  EXPECT_FALSE(fenster->DasScope()->LegendeBeiseite());

  // With Ctrl held, the click goes to the user in screen coordinates and no context menu opens.
  // The class #32768 is the system's popup menu; a menu window that exists but is hidden is
  // accepted.
  fenster->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, Punkt(30, 40));
  ASSERT_EQ(nutzer.rechts.size(), 1u);
  CPoint erwartet(30, 40);
  fenster->ClientToScreen(&erwartet);
  EXPECT_EQ(nutzer.rechts[0], erwartet);
  EXPECT_TRUE(uitest::WindowsOfClass(L"#32768").empty() ||
              !::IsWindowVisible(*uitest::WindowsOfClass(L"#32768").begin()));

  // The double click keeps its client coordinates, unlike the right click above.
  fenster->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, Punkt(5, 6));
  ASSERT_EQ(nutzer.doppelt.size(), 1u);
  EXPECT_EQ(nutzer.doppelt[0], CPoint(5, 6));

  // The user hears of the end when the window is destroyed, before the object is deleted. The
  // window does not delete itself, so the test does.
  fenster->DestroyWindow();
  EXPECT_EQ(nutzer.zerstoert, 1);
  delete fenster;
  host.DestroyWindow();
}

TEST(CnScopeContainerWindow, TheWheelNeverMovesZ) {
  scopetest::HostWnd host;
  ASSERT_TRUE(host.Open());
  CnScopeContainerWindow fenster;
  ASSERT_TRUE(fenster.Create(&host, CRect(0, 0, 700, 500), WS_CHILD | WS_VISIBLE, 7));
  CnScope& s = *fenster.DasScope();
  CVisDataGrid g = scopetest::Gitter4x10();
  s.NeueKurveAnmelden(&g, false, 1, 0, -1);
  ASSERT_TRUE(s.ZAchseSichtbar());
  // Index 4 is the z axis, 2 is y and 1 is x. The ranges are kept here for comparison after all
  // the wheel turns.
  const auto z = s.Skalenbereich(4);
  const auto y = s.Skalenbereich(2);
  const auto x = s.Skalenbereich(1);
  // 120 is one wheel notch, and a negative value turns towards the user. The cases cover the plain
  // wheel and Shift and Ctrl, alone and together.
  const struct {
    WPARAM tasten;
    short delta;
  } faelle[] = {{0, -120}, {0, 120}, {MK_SHIFT, 120}, {MK_CONTROL, 120}, {MK_CONTROL | MK_SHIFT, -120}};
  // The wheel delta sits in the high word and the keys in the low word. The cast to WORD keeps
  // -120 as 0xFF88, so the receiver can read it back as a signed value.
  for (const auto& f : faelle)
    fenster.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(f.tasten, static_cast<WORD>(f.delta)), Punkt(300, 200));
  EXPECT_EQ(s.Skalenbereich(4), z);
  EXPECT_NE(s.Skalenbereich(2), y);
  EXPECT_NE(s.Skalenbereich(1), x);
  fenster.DestroyWindow();
  host.DestroyWindow();
}

class CnScopeBalloonTest : public ::testing::Test {
protected:
  // The database base class is set up before the main frame opens, and TearDown releases it after
  // the frame has gone.
  void SetUp() override {
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 900, 700)));
    uitest::PumpPending();
  }
  void TearDown() override {
    // MFC posts a quit message when the window in m_pMainWnd is destroyed. Clearing the pointer
    // first keeps WM_QUIT out of the queue for the pump below and for later tests.
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    uitest::PumpPending();
    CSeaBase::Cleanup();
  }
  CWinApp app{L"ScopeBalloon"};
  uitest::CTestMainFrame* frame = nullptr;
};

TEST_F(CnScopeBalloonTest, AClosedFrameIsNoLongerUsedAndEnsureVisibleOpensAnEmptyOne) {
  CnScopeBalloon balloon(L"Ordnung 2", true, nullptr);
  ASSERT_TRUE(balloon.OnScreen());
  CnScope* s = balloon.DasScope();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Titel(), CString(L"Ordnung 2"));
  EXPECT_TRUE(s->StatischeKurven());

  CVisDataVector v = scopetest::Rampe(30);
  // Ids start at 0, which leaves negative values free: Show returns -1 on failure, and Dismiss
  // takes them to mean all curves.
  const int id = balloon.Show(&v, 3, 0);
  EXPECT_GE(id, 0);
  EXPECT_NE(s->FindeKurvenDaten(id), &v);  // a copy

  balloon.SetTitle(L"Ordnung 3");
  CString text;
  balloon.DerFrame()->GetWindowText(text);
  EXPECT_EQ(text, CString(L"Ordnung 3"));
  EXPECT_EQ(s->Titel(), CString(L"Ordnung 3"));

  // The user closes the frame.
  balloon.DerFrame()->SendMessage(WM_CLOSE);
  uitest::PumpPending();
  // The pointer s was fetched before the close and is not used again. The balloon is asked anew
  // and answers null.
  EXPECT_FALSE(balloon.OnScreen());
  EXPECT_EQ(balloon.DasScope(), nullptr);
  EXPECT_EQ(balloon.Show(&v, 3, 0), -1);
  // Without a frame these calls must simply return. SetTitle still keeps its text, which shows up
  // as the title of the scope opened next.
  balloon.Dismiss(-1);
  balloon.Autoscale();
  balloon.SetTitle(L"Ordnung 4");

  ASSERT_TRUE(balloon.EnsureVisible());
  ASSERT_TRUE(balloon.OnScreen());
  // Reopening brings back the title but no curves; a caller has to show them again.
  EXPECT_TRUE(balloon.DasScope()->DieKurvenListe().IsEmpty());
  EXPECT_EQ(balloon.DasScope()->Titel(), CString(L"Ordnung 4"));
  balloon.Close();
  uitest::PumpPending();
  EXPECT_FALSE(balloon.OnScreen());
}

TEST_F(CnScopeBalloonTest, DismissWithANegativeIdRemovesEveryCurve) {
  CnScopeBalloon balloon(L"Spektren", true, nullptr);
  ASSERT_TRUE(balloon.OnScreen());
  CVisDataVector a = scopetest::Rampe(10);
  CVisDataVector b = scopetest::Rampe(20);
  const int ida = balloon.Show(&a, 1, 0);
  balloon.Show(&b, 2, 1);
  EXPECT_EQ(balloon.DasScope()->DieKurvenListe().GetCount(), 2);
  balloon.Dismiss(ida);
  EXPECT_EQ(balloon.DasScope()->DieKurvenListe().GetCount(), 1);
  balloon.Show(&a, 1, 0);
  // Any negative id clears the list, not just -1. Before this call two curves are registered
  // again, so removing a single one would not pass.
  balloon.Dismiss(-5);
  EXPECT_TRUE(balloon.DasScope()->DieKurvenListe().IsEmpty());

  CCanvasPrintSource printer;
  DialogWatch watch;
  // Printing works with an empty curve list too: one page, and no dialog.
  balloon.Print();
  EXPECT_EQ(watch.Dialogs(), 0);
  EXPECT_EQ(printer.Count("StartPage"), 1);
  balloon.Close();
  uitest::PumpPending();
}
