// A pane driven as its host drives it: moves and left-button messages in
// screen coordinates, the right button in the host's client coordinates,
// with the host away from the screen origin. Cursor drags, Ctrl+right-click,
// the popup menus, point editing, touch gestures and the pane's exports.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <scope/ScopeHosts.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include <gdiplus.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// Item ids of the pane's popup menu. kCmdErster and kCmdWelcheKurve name a slot, not a fixed
// action: which text stands under them depends on the scope's settings, as ThePaneMenuByVariant
// walks through.
constexpr int kCmdErster = 40011;
constexpr int kCmdCursor2 = 40014;
constexpr int kCmdCursor1 = 40019;
constexpr int kCmdWelcheKurve = 40020;
constexpr int kCmdPunktHier = 40021;
constexpr int kCmdPunktLoeschen = 40022;
constexpr int kCmdPunktPosition = 40046;
constexpr int kCmdGrafikDatei = 40007;

// Opens up parts of the scope that the tests read or set directly: the cursor manager, the flag
// that allows autoscaling by double tap, and the size of one x step.
class InteraktionsProbe : public scopetest::ScaleProbe {
public:
  CnCursorVerwalter& Cursor() { return *m_cursorVerwalter; }
  bool& Doppeltipp() { return m_autoscaleDoppeltipp; }
  using CnScope::XStep;
};

// Payload of one posted message. The equality lets a test compare the whole list of notices at
// once, so a missing, extra or reordered one fails.
struct Post {
  WPARAM w;
  LPARAM l;
  bool operator==(const Post& o) const { return w == o.w && l == o.l; }
};

// Takes the queued messages of this one kind off the queue, in the order they were posted, and
// leaves other kinds alone. Because it removes what it returns, a call whose result is ignored
// serves to clear the notices of earlier steps.
std::vector<Post> Gepostet(HWND fenster, UINT message) {
  std::vector<Post> p;
  MSG msg;
  while (::PeekMessageW(&msg, fenster, message, message, PM_REMOVE))
    p.push_back({msg.wParam, msg.lParam});
  return p;
}

// LoadCursorW hands out a shared handle, the same one for repeated loads of a resource, so the
// result can be compared directly with GetCursor().
HCURSOR ScopeZeiger(int id) { return ::LoadCursorW(::GetModuleHandleW(L"scope.dll"), MAKEINTRESOURCEW(id)); }

// The buffer starts zeroed, so an id the menu does not have gives an empty string; longer texts
// are cut at 199 characters.
std::wstring MenueText(HMENU menue, UINT id) {
  wchar_t text[200] = {};
  ::GetMenuStringW(menue, id, text, 200, MF_BYCOMMAND);
  return text;
}

// The item's state as the menu shows it.
struct Eintrag {
  std::wstring text;
  bool aus = false;
  bool haken = false;
};

// For an id that is not in the menu GetMenuState returns a value with all bits set: aus and haken
// then both read true while the text is empty.
Eintrag Lesen(HMENU menue, UINT id) {
  const UINT zustand = ::GetMenuState(menue, id, MF_BYCOMMAND);
  return {MenueText(menue, id), (zustand & MF_GRAYED) != 0, (zustand & MF_CHECKED) != 0};
}

// A ramp of 10 samples (y = x = 0 … 9) in a scope of 0 … 10 on both axes,
// created into a framework view (the owner of notifications) of a frame at
// (160, 120) on the screen.
class PaneInteraktion : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.Open());
    // Moves the frame away from the screen origin before the scope is created, so that client and
    // screen coordinates differ in all tests.
    owner.frame->MoveWindow(160, 120, 840, 660);
    ASSERT_TRUE(scope.Create(owner.view, CRect(0, 0, 800, 600)));
    id = scope.NeueKurveAnmelden(&rampe, false, 3, 0, -1);
    // Both axes get the same range 0 … 10, so the ramp is the pane's diagonal and Bei(5, 5) lies
    // on sample 5.
    scope.SkalierungSetzen(1, 0.0, 10.0);
    scope.SkalierungSetzen(2, 0.0, 10.0);
    pane = scope.Pane(0);
    view = owner.view->GetSafeHwnd();
    uitest::PumpPending();
    // Building up the scope may have queued scaling notices; they are dropped here, after pumping,
    // so that the touch tests see just their own.
    Gepostet(view, WM_SCOPE_SKALIERT);
    CPoint ursprung(0, 0);
    owner.view->ClientToScreen(&ursprung);
    // With the view at (0, 0) a mixed-up or forgotten coordinate conversion would go unnoticed, so
    // the fixture refuses to run that way.
    ASSERT_NE(ursprung, CPoint(0, 0));
  }
  void TearDown() override {
    // The reader is static and outlives the test, while the one set by PaneTouch captures the
    // fixture. It has to be taken out before the fixture is gone.
    CnScopeWndBase::TouchLeserSetzen(nullptr);
    scope.DestroyWindows();
  }

  // The pane pixel of a value point.
  CPoint Bei(float x, float y) const { return CPoint(pane->Pos2PixelX(x), pane->Pos2PixelY(y)); }
  // Left button and moves as the view sends them: in screen coordinates.
  void Maus(UINT message, UINT flags, CPoint client) {
    // client is a copy, converted in place. The point starts in the pane's own pixels and leaves
    // as the screen point that AnKinder is given for the children of the panes window.
    pane->ClientToScreen(&client);
    ScopeMaus::AnKinder(scope.PanesWindow(), message, flags, client);
  }
  // The right button as the view passes it on: in the view's client coordinates.
  void Rechts(UINT flags, CPoint client) {
    // Goes from pane pixels over the screen to the view's client area, since pane and view need
    // not share an origin.
    pane->ClientToScreen(&client);
    owner.view->ScreenToClient(&client);
    ScopeMaus::AnNachkommen(owner.view, WM_RBUTTONDOWN, flags, client);
  }
  // Right-clicks and reads the menu that opens; the item at the position
  // (separators not counted) is chosen, −1: none.
  bool MenueBei(CPoint client, std::function<void(HMENU)> lesen, int waehlen = -1, UINT flags = MK_RBUTTON) {
    // Must be set up before the click: the menu runs its own message loop inside Rechts, so
    // reading and choosing happen in this callback while Rechts has not yet returned.
    uitest::WhenShown zu(uitest::kMenuClass, [&](HWND shown) {
      // The menu window answers MN_GETHMENU with its menu handle. lesen runs while the menu is
      // still open and copies out what the test checks later.
      lesen(reinterpret_cast<HMENU>(::SendMessageW(shown, MN_GETHMENU, 0, 0)));
      uitest::ChooseMenuItem(shown, waehlen);
    });
    Rechts(flags, client);
    // The chosen command comes posted to the pane; the owner's notices stay queued.
    MSG msg;
    while (::PeekMessageW(&msg, pane->GetSafeHwnd(), 0, 0, PM_REMOVE))
      ::DispatchMessageW(&msg);
    // False means that no menu appeared, in which case lesen never ran and the caller's Eintrag
    // still holds its old values. That is why the tests assert this result.
    return zu.Fired();
  }
  // Cursor numbers count from 0: 0 is cursor 1 and 1 is cursor 2. The horizontal cursor goes by 77
  // in SetCursorPos and GegriffenerCursor and is asked for through HorizontalY and HorizontalPane.
  float CursorX(unsigned c) { return scope.Cursor().CursorX(c); }
  bool CursorAn(unsigned c) { return scope.Cursor().CursorAn(c); }

  // The order of these members matters: they are destroyed from the bottom up, so scope goes
  // before rampe, whose address it was given, and before owner, whose view hosts it.
  scopetest::OwnerFrame owner;
  CVisDataVector rampe = scopetest::Rampe(10);
  InteraktionsProbe scope;
  // Number given to the ramp on registration; it comes back as the WPARAM of the notices about
  // this curve.
  std::int64_t id = -1;
  CnScopeWndBase* pane = nullptr;
  HWND view = nullptr;
};

// ---- cursors

TEST_F(PaneInteraktion, APressTwoPixelsBesideACursorGrabsItThreeDoNot) {
  scope.CursorbewegungMelden(true);
  scope.SetCursorPos(0, 5.0f, true, -1);
  const CPoint c = Bei(5.0f, 5.0f);
  // A known shape is set first, so the last check can tell that the release brings back what was
  // shown before the grab.
  const HCURSOR pfeil = ::LoadCursorW(nullptr, IDC_ARROW);
  ::SetCursor(pfeil);

  // Three pixels off is a miss. The button is released again so that the second press, two pixels
  // off on the other side, starts without a button held.
  Maus(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(c.x + 3, c.y));
  EXPECT_EQ(pane->GegriffenerCursor(), -1);
  Maus(WM_LBUTTONUP, 0, CPoint(c.x + 3, c.y));

  Maus(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(c.x - 2, c.y));
  EXPECT_EQ(pane->GegriffenerCursor(), 0);
  EXPECT_EQ(::GetCursor(), ScopeZeiger(207));
  Maus(WM_MOUSEMOVE, MK_LBUTTON, Bei(7.0f, 5.0f));
  // The position passes through whole pixels. With at most 800 of them for 10 units one pixel is
  // worth 0.0125 or more, so an exact comparison would fail on rounding alone.
  EXPECT_NEAR(CursorX(0), 7.0f, 0.05f);
  // Clears the reports of the move, leaving the one caused by the release to be compared below.
  Gepostet(view, WM_SCOPE_CURSOR);
  Maus(WM_LBUTTONUP, 0, Bei(7.0f, 5.0f));
  EXPECT_EQ(Gepostet(view, WM_SCOPE_CURSOR), (std::vector<Post>{{0, 1}}));
  EXPECT_EQ(pane->GegriffenerCursor(), -1);
  EXPECT_EQ(::GetCursor(), pfeil);
}

TEST_F(PaneInteraktion, LeavingThePaneSetsTheCursorThereWithoutAReport) {
  scope.CursorbewegungMelden(true);
  scope.SetCursorPos(1, 5.0f, true, -1);
  Maus(WM_LBUTTONDOWN, MK_LBUTTON, Bei(5.0f, 5.0f));
  ASSERT_EQ(pane->GegriffenerCursor(), 1);
  Maus(WM_MOUSEMOVE, MK_LBUTTON, Bei(6.0f, 5.0f));
  Gepostet(view, WM_SCOPE_CURSOR);
  // Out to the right, beyond the pane's last column.
  CRect client;
  pane->GetClientRect(&client);
  // 20 pixels past the right edge and at the same height, so it is the x direction alone that
  // leaves the pane.
  const CPoint draussen(client.right + 20, Bei(6.0f, 5.0f).y);
  Maus(WM_MOUSEMOVE, MK_LBUTTON, draussen);
  float x = 0.0f;
  float y = 0.0f;
  // The expected x comes from the pane's own conversion of the outside point, which allows the
  // exact comparison. The cursor is therefore set to the place outside and not held at the edge.
  pane->PixelZuWert(draussen, x, y);
  EXPECT_FLOAT_EQ(CursorX(1), x);
  EXPECT_EQ(pane->GegriffenerCursor(), -1);
  EXPECT_TRUE(Gepostet(view, WM_SCOPE_CURSOR).empty());
}

TEST_F(PaneInteraktion, CursorTwoIsPreferredToTheHorizontalCursor) {
  scope.SetCursorPos(1, 5.0f, true, -1);
  // Both cursors now cross at (5, 5), so the press hits the two of them and the choice shows the
  // order of preference.
  scope.SetCursorPos(77, 5.0f, true, 0);
  Maus(WM_LBUTTONDOWN, MK_LBUTTON, Bei(5.0f, 5.0f));
  EXPECT_EQ(pane->GegriffenerCursor(), 1);
  Maus(WM_LBUTTONUP, 0, Bei(5.0f, 5.0f));

  // With cursor 2 switched off the same press reaches the horizontal cursor; the next drag then
  // changes y, from 5 to 8.
  scope.SetCursorPos(1, 5.0f, false, -1);
  Maus(WM_LBUTTONDOWN, MK_LBUTTON, Bei(5.0f, 5.0f));
  EXPECT_EQ(pane->GegriffenerCursor(), 77);
  EXPECT_EQ(::GetCursor(), ScopeZeiger(177));
  Maus(WM_MOUSEMOVE, MK_LBUTTON, Bei(5.0f, 8.0f));
  Maus(WM_LBUTTONUP, 0, Bei(5.0f, 8.0f));
  EXPECT_NEAR(scope.Cursor().HorizontalY(), 8.0f, 0.05f);
  // The horizontal cursor belongs to one pane, here index 0; −1 stands for none.
  EXPECT_EQ(scope.Cursor().HorizontalPane(), 0);
}

TEST_F(PaneInteraktion, CtrlRightClickPlacesMovesAndRemovesCursors) {
  const UINT strg = MK_RBUTTON | MK_CONTROL;
  // Only cursor 2 on: cursor 1 comes, even on top of cursor 2.
  scope.SetCursorPos(1, 5.0f, true, -1);
  // A missing cursor 1 has precedence over what lies under the mouse: the click hits cursor 2, yet
  // cursor 2 stays and cursor 1 is placed at 5.
  Rechts(strg, Bei(5.0f, 5.0f));
  EXPECT_TRUE(CursorAn(0));
  EXPECT_NEAR(CursorX(0), 5.0f, 0.05f);
  EXPECT_TRUE(CursorAn(1));

  // Cursor 1 on and away: cursor 2 moves to the click, then goes when clicked on.
  scope.SetCursorPos(0, 2.0f, true, -1);
  scope.SetCursorPos(1, 8.0f, true, -1);
  // Both cursors are on and neither is near 5, so cursor 2 is the one to move, from 8 to 5. The
  // identical second click now hits it and switches it off.
  Rechts(strg, Bei(5.0f, 5.0f));
  EXPECT_NEAR(CursorX(1), 5.0f, 0.05f);
  EXPECT_TRUE(CursorAn(1));
  Rechts(strg, Bei(5.0f, 5.0f));
  EXPECT_FALSE(CursorAn(1));
  EXPECT_TRUE(CursorAn(0));

  // Clicked on cursor 1: it goes.
  Rechts(strg, Bei(2.0f, 5.0f));
  EXPECT_FALSE(CursorAn(0));

  // Ctrl+Shift removes every cursor that is on.
  scope.SetCursorPos(0, 2.0f, true, -1);
  scope.SetCursorPos(1, 8.0f, true, -1);
  scope.SetCursorPos(77, 4.0f, true, 0);
  // The click lies away from cursor 1 at 2, cursor 2 at 8 and the horizontal one at y = 4; with
  // Shift the position does not matter.
  Rechts(strg | MK_SHIFT, Bei(5.0f, 5.0f));
  EXPECT_FALSE(CursorAn(0));
  EXPECT_FALSE(CursorAn(1));
  EXPECT_EQ(scope.Cursor().HorizontalPane(), -1);
}

// ---- menus

TEST_F(PaneInteraktion, ThePaneMenuByVariant) {
  // One menu slot is followed through the scope's settings. They build on each other, so the order
  // of the steps is part of the test.
  Eintrag erster;
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [&](HMENU m) { erster = Lesen(m, kCmdErster); }));
  EXPECT_EQ(erster.text, L"Autoscale y");
  EXPECT_FALSE(erster.haken);

  scope.DurchlaufSpektrogrammMoeglich(true);
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [&](HMENU m) { erster = Lesen(m, kCmdErster); }));
  EXPECT_EQ(erster.text, L"Spectrogram");
  EXPECT_FALSE(erster.aus);
  EXPECT_FALSE(erster.haken);
  // Chosen: the running spectrogram starts and the item shows it.
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [](HMENU) {}, 0));
  EXPECT_TRUE(pane->DurchlaufSpektrogramm());
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [&](HMENU m) { erster = Lesen(m, kCmdErster); }));
  EXPECT_TRUE(erster.haken);
  // Static curves grey the spectrogram item even though the running spectrogram was switched on
  // before; the flag is taken back so the later steps are not affected.
  scope.HatStatischeKurven(true);
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [&](HMENU m) { erster = Lesen(m, kCmdErster); }));
  EXPECT_TRUE(erster.aus);
  scope.HatStatischeKurven(false);

  // The spectrogram is still allowed here, but the y cursor setting wins: the question about the
  // curve moves into the first slot, and kCmdWelcheKurve now carries the horizontal cursor.
  scope.YCursorMoeglich(true);
  Eintrag welche;
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [&](HMENU m) {
    erster = Lesen(m, kCmdErster);
    welche = Lesen(m, kCmdWelcheKurve);
  }));
  EXPECT_EQ(erster.text, L"Which curve is this?");
  EXPECT_EQ(welche.text, L"Set horizontal Cursor");
  EXPECT_FALSE(welche.haken);
  // Chosen: the horizontal cursor comes to the click's y in this pane.
  ASSERT_TRUE(MenueBei(Bei(5.0f, 3.0f), [](HMENU) {}, 3));
  EXPECT_EQ(scope.Cursor().HorizontalPane(), 0);
  EXPECT_NEAR(scope.Cursor().HorizontalY(), 3.0f, 0.05f);
  // One click both reads and chooses. The text and check mark are read before the choice, so they
  // show the cursor as still present, and the pane number after it shows −1.
  ASSERT_TRUE(MenueBei(Bei(5.0f, 3.0f), [&](HMENU m) { welche = Lesen(m, kCmdWelcheKurve); }, 3));
  EXPECT_EQ(welche.text, L"Remove horizontal Cursor");
  EXPECT_TRUE(welche.haken);
  EXPECT_EQ(scope.Cursor().HorizontalPane(), -1);
}

TEST_F(PaneInteraktion, TheOwnersItemCallsBackWithTheToggledState) {
  std::vector<std::pair<int, int>> aufrufe;
  // The item starts in state 1, so the menu shows the check mark. Choosing it turns the state to
  // 0, and the callback gets this new state together with pane 0.
  scope.BesitzerPaneMenuepunktSetzen([&](int zustand, int p) { aufrufe.emplace_back(zustand, p); }, L"Track", 1);
  Eintrag erster;
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [&](HMENU m) { erster = Lesen(m, kCmdErster); }, 0));
  EXPECT_EQ(erster.text, L"Track");
  EXPECT_TRUE(erster.haken);
  EXPECT_EQ(aufrufe, (std::vector<std::pair<int, int>>{{0, 0}}));
  // The scope keeps the toggled state itself; the owner does not have to set it again.
  EXPECT_EQ(scope.BesitzerPaneMenuepunktCheckStatus(0), 0);

  // Without a check mark the state stays −1.
  scope.BesitzerPaneMenuepunktSetzen([&](int zustand, int p) { aufrufe.emplace_back(zustand, p); }, L"Track", -1);
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [&](HMENU m) { erster = Lesen(m, kCmdErster); }, 0));
  EXPECT_FALSE(erster.haken);
  // −1 reaches the callback unchanged: an item without a check mark is not toggled, however often
  // it is chosen.
  EXPECT_EQ(aufrufe.back(), std::make_pair(-1, 0));
}

TEST_F(PaneInteraktion, ACursorUnderTheMouseOffersItsRemoval) {
  scope.SetCursorPos(0, 5.0f, true, -1);
  // Cursor 2 is on but stands at 8, away from the click at 5. Its item therefore offers to place
  // it and shows no check mark; being on is not enough for the removal text.
  scope.SetCursorPos(1, 8.0f, true, -1);
  Eintrag eins;
  Eintrag zwei;
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [&](HMENU m) {
    eins = Lesen(m, kCmdCursor1);
    zwei = Lesen(m, kCmdCursor2);
  }));
  EXPECT_EQ(eins.text, L"Remove Cursor 1");
  EXPECT_TRUE(eins.haken);
  EXPECT_EQ(zwei.text, L"Place cursor 2 here\tCtrl+R.Click");
  EXPECT_FALSE(zwei.haken);
  // Chosen, cursor 1 goes; "Place cursor 2 here" brings cursor 2 to the click.
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [](HMENU) {}, 1));
  EXPECT_FALSE(CursorAn(0));
  ASSERT_TRUE(MenueBei(Bei(3.0f, 5.0f), [](HMENU) {}, 2));
  EXPECT_NEAR(CursorX(1), 3.0f, 0.05f);
}

TEST_F(PaneInteraktion, WhichCurveAsksAboutTheCurveUnderTheClick) {
  scope.WelcheKurveFrageMelden(true);
  scope.BesitzerPaneMenuepunktWelcheKurveTextSetzen(L"Which track is this?");
  Eintrag welche;
  // (6.3, 6.3) lies on the line between samples 6 and 7. The notice names the curve and carries 6,
  // the nearer of the two.
  ASSERT_TRUE(MenueBei(Bei(6.3f, 6.3f), [&](HMENU m) { welche = Lesen(m, kCmdWelcheKurve); }, 3));
  EXPECT_EQ(welche.text, L"Which track is this?");
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVENINFO), (std::vector<Post>{{static_cast<WPARAM>(id), 6}}));
  // Far from the ramp: no curve, no question.
  ASSERT_TRUE(MenueBei(Bei(8.0f, 1.0f), [](HMENU) {}, 3));
  // At x = 8 the ramp is at 8, seven units above the click. The item can still be chosen, but
  // nothing is posted.
  EXPECT_TRUE(Gepostet(view, WM_SCOPE_KURVENINFO).empty());
}

// ---- editing

TEST_F(PaneInteraktion, DraggingAVectorPointWritesALineSegment) {
  scope.SetEditMode(true);
  Maus(WM_LBUTTONDOWN, MK_LBUTTON, Bei(3.0f, 3.0f));
  ASSERT_TRUE(pane->ZiehtPunkt());
  EXPECT_EQ(pane->EditKurve(), id);
  EXPECT_EQ(::GetCursor(), ScopeZeiger(176));
  // A vector has one y for each x, so dragging sideways writes y along the way: samples 3, 4, 5
  // and 6 all become 3, and sample 7, just past the mouse, keeps its 7.
  Maus(WM_MOUSEMOVE, MK_LBUTTON, Bei(6.0f, 3.0f));
  for (int i = 3; i <= 6; ++i)
    EXPECT_FLOAT_EQ(rampe[i], 3.0f) << i;
  EXPECT_FLOAT_EQ(rampe[7], 7.0f);
  Maus(WM_LBUTTONUP, 0, Bei(6.0f, 3.0f));
  // The notice's LPARAM tells the owner whether to take the edit over: 1 for a plain release, 0
  // for an edit that was broken off.
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET), (std::vector<Post>{{static_cast<WPARAM>(id), 1}}));
  EXPECT_FALSE(pane->ZiehtPunkt());
  EXPECT_EQ(pane->EditKurve(), -1);

  // Released with Ctrl, or the pane left: not to be taken over.
  Maus(WM_LBUTTONDOWN, MK_LBUTTON, Bei(8.0f, 8.0f));
  Maus(WM_LBUTTONUP, MK_CONTROL, Bei(8.0f, 8.0f));
  Maus(WM_LBUTTONDOWN, MK_LBUTTON, Bei(8.0f, 8.0f));
  Maus(WM_MOUSEMOVE, MK_LBUTTON, CPoint(-40, -40));
  // Two drags, two notices with 0: the first from the release with Ctrl, the second from the move
  // to (−40, −40) outside the pane.
  const std::vector<Post> erwartet{{static_cast<WPARAM>(id), 0}, {static_cast<WPARAM>(id), 0}};
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET), erwartet);
}

TEST_F(PaneInteraktion, AShiftDragMovesTheWholeCurveInY) {
  scope.SetEditMode(true);
  Maus(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, Bei(4.0f, 4.0f));
  ASSERT_TRUE(pane->ZiehtPunkt());
  EXPECT_EQ(::GetCursor(), ScopeZeiger(177));
  // The mouse goes up by 2, and so does each sample. Sample 9 becomes 11, above the axis end at
  // 10, so the curve is not clipped to the visible range.
  Maus(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, Bei(4.0f, 6.0f));
  for (int i = 0; i < 10; ++i)
    EXPECT_FLOAT_EQ(rampe[i], i + 2.0f) << i;
  Maus(WM_LBUTTONUP, MK_SHIFT, Bei(4.0f, 6.0f));
}

TEST_F(PaneInteraktion, EscapeEndsADragOnceAndNothingWithoutOne) {
  scope.SetEditMode(true);
  const HCURSOR pfeil = ::LoadCursorW(nullptr, IDC_ARROW);
  ::SetCursor(pfeil);
  // Escape counts as handled even when there is nothing to end; it just posts no notice.
  EXPECT_TRUE(scope.Tastatursteuerung(VK_ESCAPE));
  EXPECT_TRUE(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET).empty());

  Maus(WM_LBUTTONDOWN, MK_LBUTTON, Bei(3.0f, 3.0f));
  ASSERT_TRUE(pane->ZiehtPunkt());
  EXPECT_TRUE(scope.Tastatursteuerung(VK_ESCAPE));
  // The first Escape ended the drag, so this second one adds nothing and a single notice with 0
  // remains.
  EXPECT_TRUE(scope.Tastatursteuerung(VK_ESCAPE));
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET), (std::vector<Post>{{static_cast<WPARAM>(id), 0}}));
  EXPECT_EQ(::GetCursor(), pfeil);
  EXPECT_FALSE(pane->ZiehtPunkt());
}

TEST_F(PaneInteraktion, ThePointDialogLimitsXToTheVectorsSamples) {
  scope.SetEditMode(true);
  int piepser = 0;
  // The callback captures nothing and reaches the local count through this static pointer.
  static int* zaehler = nullptr;
  zaehler = &piepser;
  CnPunktKoordinatenDialog::BeepSetzen([](UINT) -> BOOL {
    ++*zaehler;
    return TRUE;
  });
  std::wstring vorher;
  std::wstring nachher;
  // Stands ready before the double click, because the dialog takes over until it is closed. The
  // first OK with x = 12 is refused: it beeps, leaves the dialog open and puts x back to 9, the
  // last sample. The second OK, with y = 1.5, closes it.
  uitest::WhenShown eingabe(uitest::kDialogClass, [&](HWND dialog) {
    vorher = uitest::WindowText(::GetDlgItem(dialog, 1019));
    ::SetDlgItemTextW(dialog, 1019, L"12");
    uitest::PressButton(dialog, IDOK);
    // Lets messages still queued after the refused OK run before the x field is read again.
    uitest::PumpPending();
    nachher = uitest::WindowText(::GetDlgItem(dialog, 1019));
    ::SetDlgItemTextW(dialog, 1020, L"1.5");
    uitest::PressButton(dialog, IDOK);
  });
  Maus(WM_MOUSEMOVE, 0, Bei(4.0f, 4.0f));
  Maus(WM_LBUTTONDBLCLK, MK_LBUTTON, Bei(4.0f, 4.0f));
  // Comes before the first assertion that can leave the test, so the callback is not left pointing
  // at a count that no longer exists.
  CnPunktKoordinatenDialog::BeepSetzen(nullptr);
  ASSERT_TRUE(eingabe.Fired());
  // Compared as numbers, since how the dialog writes a value, with or without decimals, is not the
  // point here.
  EXPECT_EQ(std::stof(vorher), 4.0f);
  EXPECT_EQ(std::stof(nachher), 9.0f);
  EXPECT_EQ(piepser, 1);
  // The vector takes the new y; its x stays.
  EXPECT_FLOAT_EQ(rampe[4], 1.5f);
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET), (std::vector<Post>{{static_cast<WPARAM>(id), 1}}));
}

TEST_F(PaneInteraktion, TheEditMenuOfAVectorAndDeletingItsPoints) {
  scope.SetEditMode(true);
  Eintrag hier;
  Eintrag loeschen;
  // The menu closes without a choice, but the pane keeps the clicked sample as the target of the
  // point commands. The WM_COMMAND messages sent below depend on such a click.
  ASSERT_TRUE(MenueBei(Bei(9.0f, 9.0f), [&](HMENU m) {
    hier = Lesen(m, kCmdPunktHier);
    loeschen = Lesen(m, kCmdPunktLoeschen);
  }));
  EXPECT_EQ(hier.text, L"Set point to here");
  EXPECT_TRUE(loeschen.aus);
  // The command itself still works on the last sample: it copies the one before.
  pane->SendMessage(WM_COMMAND, kCmdPunktLoeschen, 0);
  EXPECT_FLOAT_EQ(rampe[9], 8.0f);
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET), (std::vector<Post>{{static_cast<WPARAM>(id), 1}}));
  // An inner sample becomes the mean of its neighbours.
  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [](HMENU) {}));
  // The ramp already holds 5 at this place, the mean of 4 and 6. Setting the sample to 0 first
  // makes the result visible.
  rampe.SetAt(5, 0.0f);
  pane->SendMessage(WM_COMMAND, kCmdPunktLoeschen, 0);
  EXPECT_FLOAT_EQ(rampe[5], 5.0f);

  // Two samples: nothing changes and nothing is reported.
  scope.AlleKurvenAbmelden();
  CVisDataVector zwei = scopetest::Rampe(2);
  const int zweiId = scope.NeueKurveAnmelden(&zwei, false, 3, 0, -1);
  scope.SkalierungSetzen(1, 0.0, 10.0);
  scope.SkalierungSetzen(2, 0.0, 10.0);
  // Clears the notice of the deletion above, so that the empty queue at the end speaks for the
  // two-sample vector alone.
  Gepostet(view, WM_SCOPE_KURVE_BEARBEITET);
  ASSERT_TRUE(MenueBei(Bei(1.0f, 1.0f), [](HMENU) {}));
  pane->SendMessage(WM_COMMAND, kCmdPunktLoeschen, 0);
  EXPECT_FLOAT_EQ(zwei[0], 0.0f);
  EXPECT_FLOAT_EQ(zwei[1], 1.0f);
  EXPECT_TRUE(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET).empty());
  // The scope was given the address of zwei, a local, so the curve is taken out before the vector
  // ends.
  scope.KurveAbmelden(zweiId);
}

TEST_F(PaneInteraktion, PolygonPointsAreAddedDeletedAndDragged) {
  scope.AlleKurvenAbmelden();
  CVisDataPolygon polygon;
  polygon.StartPolygon(3);
  for (float x : {2.0f, 5.0f, 8.0f})
    polygon.AddPoint(x, 5.0f);
  polygon.PolygonCompleted(1);
  const int polyId = scope.NeueKurveAnmelden(&polygon, false, 3, 0, -1);
  scope.SkalierungSetzen(1, 0.0, 10.0);
  scope.SkalierungSetzen(2, 0.0, 10.0);
  scope.SetEditMode(true);

  // "Enter new point here" at (3.6, 5.2) snaps to the grid of 1.
  Eintrag hier;
  // x goes from 3.6 to 4 and y from 5.2 to 5. The point is sorted in by x, giving 2, 4, 5, 8, and
  // so has index 1.
  ASSERT_TRUE(MenueBei(Bei(3.6f, 5.2f), [&](HMENU m) { hier = Lesen(m, kCmdPunktHier); }, 1));
  EXPECT_EQ(hier.text, L"Enter new point here");
  ASSERT_EQ(polygon.NPoints(), 4u);
  EXPECT_FLOAT_EQ(polygon.Point(1), 4.0f);
  EXPECT_FLOAT_EQ(polygon.Value(1), 5.0f);
  const std::vector<Post> bearbeitet{{static_cast<WPARAM>(polyId), 1}};
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET), bearbeitet);

  // Dragged past its neighbour, the point keeps being the one dragged.
  Maus(WM_LBUTTONDOWN, MK_LBUTTON, Bei(8.0f, 5.0f));
  ASSERT_TRUE(pane->ZiehtPunkt());
  Maus(WM_MOUSEMOVE, MK_LBUTTON, Bei(8.0f, 7.0f));
  // The point at x = 8 had index 2 before the insertion and has index 3 now.
  EXPECT_FLOAT_EQ(polygon.Value(3), 7.0f);
  Maus(WM_LBUTTONUP, 0, Bei(8.0f, 7.0f));
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET), bearbeitet);

  ASSERT_TRUE(MenueBei(Bei(5.0f, 5.0f), [](HMENU) {}, 2));
  EXPECT_EQ(polygon.NPoints(), 3u);
  // The points 2, 4 and 8 should remain after the one at x = 5 is deleted; index 1 still being 4
  // shows that nothing before it went.
  EXPECT_FLOAT_EQ(polygon.Point(1), 4.0f);
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET), bearbeitet);
  scope.KurveAbmelden(polyId);
}

TEST_F(PaneInteraktion, AShiftReleaseSnapsEveryPolygonPointAndAVanishedCurveEndsTheDrag) {
  scope.AlleKurvenAbmelden();
  CVisDataPolygon polygon;
  polygon.StartPolygon(3);
  polygon.AddPoint(2.0f, 4.3f);
  polygon.AddPoint(5.0f, 5.0f);
  polygon.AddPoint(8.0f, 6.6f);
  polygon.PolygonCompleted(1);
  const int polyId = scope.NeueKurveAnmelden(&polygon, false, 3, 0, -1);
  scope.SkalierungSetzen(1, 0.0, 10.0);
  scope.SkalierungSetzen(2, 0.0, 10.0);
  scope.SetEditMode(true);
  // No grid in x and steps of 0.5 in y, so that the snapping on release can be told from the
  // coordinates set above.
  scope.SetEditGitter(0.0f, 0.5f);

  Maus(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, Bei(5.0f, 5.0f));
  ASSERT_TRUE(pane->ZiehtPunkt());
  Maus(WM_LBUTTONUP, MK_SHIFT, Bei(5.0f, 5.0f));
  // Points 0 and 2 were not under the mouse, yet they snap too: 4.3 goes to 4.5 and 6.6 to 6.5.
  // The pressed point already lies on the grid.
  EXPECT_FLOAT_EQ(polygon.Value(0), 4.5f);
  EXPECT_FLOAT_EQ(polygon.Value(1), 5.0f);
  EXPECT_FLOAT_EQ(polygon.Value(2), 6.5f);
  EXPECT_FLOAT_EQ(polygon.Point(2), 8.0f);  // x has no grid step
  Gepostet(view, WM_SCOPE_KURVE_BEARBEITET);

  // The curve goes while it is dragged: the next move ends the drag, not taken over.
  Maus(WM_LBUTTONDOWN, MK_LBUTTON, Bei(5.0f, 5.0f));
  ASSERT_TRUE(pane->ZiehtPunkt());
  scope.KurveAbmelden(polyId);
  Maus(WM_MOUSEMOVE, MK_LBUTTON, Bei(6.0f, 5.0f));
  EXPECT_FALSE(pane->ZiehtPunkt());
  // The notice carries the number of a curve that is no longer registered, so an owner has to
  // expect an id it cannot look up any more.
  EXPECT_EQ(Gepostet(view, WM_SCOPE_KURVE_BEARBEITET), (std::vector<Post>{{static_cast<WPARAM>(polyId), 0}}));
}

// ---- touch

class PaneTouch : public PaneInteraktion {
protected:
  void SetUp() override {
    PaneInteraktion::SetUp();
    // Takes the place of reading the touch handle: the pane gets the inputs prepared in eingaben.
    // A count that differs from the prepared one is reported as a failed read, and nothing is
    // copied.
    CnScopeWndBase::TouchLeserSetzen([this](HTOUCHINPUT, UINT n, TOUCHINPUT* ziel) {
      if (n != eingaben.size())
        return false;
      std::copy(eingaben.begin(), eingaben.end(), ziel);
      return true;
    });
  }
  static TOUCHINPUT Finger(CPoint p, DWORD flags, DWORD zeit = 0) {
    TOUCHINPUT t{};
    // Touch positions come in hundredths of a pixel. The extra 37 checks that they are cut back:
    // 50 becomes 5037 and has to be read as 50 again.
    t.x = p.x * 100 + 37;  // hundredths, cut toward zero
    t.y = p.y * 100 + 37;
    t.dwFlags = flags;
    t.dwTime = zeit;
    return t;
  }
  void Beruehren(std::vector<TOUCHINPUT> neu) {
    // Filled before the message is sent, because the reader copies from eingaben while SendMessage
    // is still running.
    eingaben = std::move(neu);
    pane->SendMessage(WM_TOUCH, eingaben.size(), 0x1234);
  }
  std::vector<TOUCHINPUT> eingaben;
};

TEST_F(PaneTouch, ThreeInputsWithThePrimaryReleasedAskForTheTouchDialog) {
  const DWORD primaerLos = TOUCHEVENTF_PRIMARY | TOUCHEVENTF_UP;
  Beruehren({Finger({10, 10}, TOUCHEVENTF_MOVE), Finger({20, 10}, primaerLos), Finger({30, 10}, TOUCHEVENTF_MOVE)});
  // This request is posted to the pane itself, not to the owner's view like the other notices.
  EXPECT_EQ(Gepostet(pane->GetSafeHwnd(), WM_SCOPE_TOUCH_DIALOG).size(), 1u);
  Beruehren({Finger({10, 10}, TOUCHEVENTF_MOVE), Finger({20, 10}, primaerLos)});
  EXPECT_TRUE(Gepostet(pane->GetSafeHwnd(), WM_SCOPE_TOUCH_DIALOG).empty());
}

TEST_F(PaneTouch, ADoubleTapAutoscalesOnlyWhenAllowed) {
  const DWORD los = TOUCHEVENTF_PRIMARY | TOUCHEVENTF_UP;
  scope.Doppeltipp() = false;
  // The time stamps are set by the test, so the 100 ms between the taps do not depend on how fast
  // it runs.
  Beruehren({Finger({50, 50}, los, 100000)});
  Beruehren({Finger({50, 50}, los, 100100)});
  uitest::PumpPending();
  EXPECT_TRUE(Gepostet(view, WM_SCOPE_SKALIERT).empty());

  scope.Doppeltipp() = true;
  // Starts far after the taps above, so it counts as a first tap and brings no autoscale by
  // itself.
  Beruehren({Finger({50, 50}, los, 200000)});
  EXPECT_TRUE(Gepostet(view, WM_SCOPE_SKALIERT).empty());
  Beruehren({Finger({50, 50}, los, 200100)});
  EXPECT_EQ(Gepostet(view, WM_SCOPE_SKALIERT), (std::vector<Post>{{7, 0}}));
  // Too slow for a double tap.
  Beruehren({Finger({50, 50}, los, 200100 + ::GetDoubleClickTime())});
  // The gap to the tap before is exactly the system's double-click time, and that is already too
  // long.
  EXPECT_TRUE(Gepostet(view, WM_SCOPE_SKALIERT).empty());
}

TEST_F(PaneTouch, OneFingerMovingOneXStepStepsXOnceAgainstTheMove) {
  const double schritt = scope.XStep();
  // One step in pixels, rounded up: if a step were 70.2 pixels wide, 70 would fall short of it and
  // 71 reaches it.
  const int pixel = static_cast<int>(std::ceil(schritt * pane->XFaktor()));
  Beruehren({Finger({100, 100}, TOUCHEVENTF_PRIMARY | TOUCHEVENTF_DOWN)});
  // Less than a step: nothing yet.
  Beruehren({Finger({100 + pixel / 2, 100}, TOUCHEVENTF_PRIMARY | TOUCHEVENTF_MOVE)});
  EXPECT_DOUBLE_EQ(scope.AchseX().min, 0.0);
  Beruehren({Finger({100 + pixel, 100}, TOUCHEVENTF_PRIMARY | TOUCHEVENTF_MOVE)});
  // The finger goes right and the axis goes down by one step, so the picture follows the finger.
  // Both ends move alike and the range stays 10 wide.
  EXPECT_DOUBLE_EQ(scope.AchseX().min, -schritt);
  EXPECT_DOUBLE_EQ(scope.AchseX().max, 10.0 - schritt);
}

TEST_F(PaneTouch, ASpreadZoomsXInWithoutCentring) {
  const DWORD primaer = TOUCHEVENTF_PRIMARY;
  Beruehren({Finger({100, 100}, primaer | TOUCHEVENTF_DOWN)});
  Beruehren({Finger({100, 100}, primaer | TOUCHEVENTF_MOVE), Finger({200, 100}, TOUCHEVENTF_DOWN)});
  // Taken before the spread, because the zoom changes the step itself, as the last check shows.
  const int pixel = static_cast<int>(std::ceil(scope.XStep() * pane->XFaktor()));
  Beruehren({Finger({100, 100}, primaer | TOUCHEVENTF_MOVE), Finger({200 + pixel, 100}, TOUCHEVENTF_MOVE)});
  EXPECT_DOUBLE_EQ(scope.AchseX().min, 0.0);
  // The range shrinks from 10 to 8 with its lower end held at 0; zooming about the middle would
  // have given 1 … 9.
  EXPECT_NEAR(scope.AchseX().max, 8.0, 1e-9);
  EXPECT_NEAR(scope.XStep(), 0.8, 1e-9);
}

// ---- exports

class PaneExport : public PaneInteraktion {
protected:
  testsupport::TempFolder ordner;
};

TEST_F(PaneExport, PicturesHaveTheSizesOfTheirFormats) {
  scope.GrafikExportFormatSetzen(0);
  const std::wstring wmf = ordner / L"pane.emf";
  pane->GrafikExportieren(wmf.c_str());
  HENHMETAFILE bild = ::GetEnhMetaFileW(wmf.c_str());
  ASSERT_NE(bild, nullptr);
  wchar_t text[64] = {};
  const UINT n = ::GetEnhMetaFileDescriptionW(bild, 64, text);
  ENHMETAHEADER kopf{};
  ::GetEnhMetaFileHeader(bild, sizeof kopf, &kopf);
  ::DeleteEnhMetaFile(bild);
  // The description is two strings, each with its own zero, and a closing zero: 5 + 1 + 4 + 1 + 1
  // = 12 characters. The length is given because the text would otherwise end at the first zero.
  EXPECT_EQ(std::wstring(text, n), std::wstring(L"Scope\0Pane\0\0", 12));
  // The frame is in hundredths of a millimetre, so 720 pixels are converted with the size of the
  // reference device. For one of 1920 pixels and 508 mm that gives 19050, or 190.5 mm.
  EXPECT_EQ(kopf.rclFrame.right, MulDiv(720, kopf.szlMillimeters.cx * 100, kopf.szlDevice.cx));
  EXPECT_EQ(kopf.rclFrame.bottom, MulDiv(405, kopf.szlMillimeters.cy * 100, kopf.szlDevice.cy));

  struct Fall {
    int format;
    unsigned breite;
    unsigned hoehe;
  };
  for (const Fall& f : {Fall{1, 1600, 900}, Fall{2, 4800, 2700}}) {
    scope.GrafikExportFormatSetzen(f.format);
    const std::wstring png = ordner / L"pane.png";
    pane->GrafikExportieren(png.c_str());
    const std::string bytes = testsupport::ReadAll(png);
    // The PNG header has the width at byte 16 and the height at byte 20, four bytes each, so 24
    // bytes are needed to read both.
    ASSERT_GE(bytes.size(), 24u) << f.format;
    // Puts four bytes together with the highest first: 00 00 06 40 is 1600. Going through unsigned
    // char keeps bytes from 0x80 up from being extended as negative numbers.
    auto gross = [&](std::size_t i) {
      return (static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << 24) |
             (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 16) |
             (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 2])) << 8) |
             static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 3]));
    };
    EXPECT_EQ(gross(16), f.breite) << f.format;
    EXPECT_EQ(gross(20), f.hoehe) << f.format;
    // The columns and rows tested below belong to a picture of 1600 by 900.
    if (f.format != 1)
      continue;
    // The ramp (print colour of palette 3, a green) rises from the bottom
    // left to the top right: green on the picture's diagonal band only.
    Gdiplus::Bitmap bild(png.c_str());
    // GDI+ keeps the file locked as long as the Bitmap exists. It ends with this pass of the loop,
    // before the second format writes to the same path.
    ASSERT_EQ(bild.GetWidth(), 1600u);
    // Green has to exceed red and blue by more than 60, which leaves out white, greys and black as
    // well as faint edge pixels.
    auto gruen = [&](INT x, INT y) {
      Gdiplus::Color c;
      bild.GetPixel(x, y, &c);
      return c.GetG() > c.GetR() + 60 && c.GetG() > c.GetB() + 60;
    };
    int links = 0;
    int rechts = 0;
    for (INT y = 0; y < 900; ++y) {
      links += gruen(300, y);
      rechts += gruen(1420, y);
    }
    // The topmost green row of the left column. Rows count from the top, so a result above 450
    // means the lower half.
    int lage = -1;
    for (INT y = 0; y < 900 && lage < 0; ++y)
      if (gruen(300, y))
        lage = y;
    EXPECT_GT(links, 0);
    EXPECT_EQ(rechts, 0);  // beyond the last sample's x
    EXPECT_GT(lage, 450);  // low values in the lower half
    HBITMAP hbm = nullptr;
    if (bild.GetHBITMAP(Gdiplus::Color(255, 255, 255), &hbm) == Gdiplus::Ok) {
      // The picture is kept for looking at; if no bitmap can be made, the test does not fail. The
      // handle belongs to the caller and is deleted here.
      SaveTestPicture(hbm, L"ScopePaneExport.png");
      ::DeleteObject(hbm);
    }
  }
}

TEST_F(PaneExport, TheClipboardGetsThePngBytes) {
  scope.GrafikExportFormatSetzen(1);
  // Emptied first, so a PNG left there by something else cannot pass for the pane's, and closed
  // again so that the pane can open the clipboard itself.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  pane->SendMessage(WM_COMMAND, 40006, 0);
  const UINT png = ::RegisterClipboardFormatW(L"PNG");
  ASSERT_TRUE(::OpenClipboard(nullptr));
  // The block stays the property of the clipboard; it is locked for reading and not freed.
  HGLOBAL block = ::GetClipboardData(png);
  ASSERT_NE(block, nullptr);
  const auto* bytes = static_cast<const unsigned char*>(::GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char>{0x89, 0x50, 0x4E, 0x47}));
  ::GlobalUnlock(block);
  ::CloseClipboard();
  EXPECT_TRUE(pane->ExportName().IsEmpty());
}

TEST_F(PaneExport, TheBaseNameAndAnEmptyPane) {
  rampe.SetName(L"Drehmoment");
  CString name;
  // A pane with a single curve takes that curve's name; with two curves, as in pane index 1 below,
  // the name is built from the pane's number counted from 1.
  ASSERT_TRUE(pane->ExportBasisNameBilden(name));
  EXPECT_EQ(testsupport::W(name), L"Drehmoment");

  CVisDataVector a = scopetest::Rampe(4);
  CVisDataVector b = scopetest::Rampe(5);
  scope.NeueKurveAnmelden(&a, false, 4, 1, -1);
  scope.NeueKurveAnmelden(&b, false, 5, 1, -1);
  ASSERT_TRUE(scope.Pane(1)->ExportBasisNameBilden(name));
  EXPECT_EQ(testsupport::W(name), L"Scope Pane 2");

  // Keeps the message box from opening and stopping the test, while its text can still be asked
  // for afterwards.
  AfxSetMessageBoxSuppressed(true, IDOK);
  scope.Pane(2)->SendMessage(WM_COMMAND, kCmdGrafikDatei, 0);
  AfxSetMessageBoxSuppressed(false);
  EXPECT_EQ(testsupport::W(AfxGetLastMessageBoxText()), L"No data present.");
  // a and b are locals and end before TearDown runs, so their curves are taken out here.
  scope.AlleKurvenAbmelden();
}

TEST_F(PaneExport, TheTableOfOneCurveAndOfSeveral) {
  rampe.SetName(L"Drehmoment");
  const std::wstring eine = ordner / L"eine.htm";
  ASSERT_TRUE(pane->ExcelExportierenNach(eine.c_str()));
  const std::string text = testsupport::ReadAll(eine);
  // UTF-16 text: look for the bytes of the name.
  auto enthaelt = [](const std::string& bytes, const std::wstring& w) {
    // Compares raw bytes, two for each wchar_t, because the file was read as plain bytes.
    return bytes.find(std::string(reinterpret_cast<const char*>(w.data()), w.size() * 2)) != std::string::npos;
  };
  EXPECT_TRUE(enthaelt(text, L"<h1>Drehmoment</h1>"));
  EXPECT_FALSE(enthaelt(text, L"<h2>"));

  CVisDataVector zweite = scopetest::Rampe(4);
  zweite.SetName(L"Drehzahl");
  scope.NeueKurveAnmelden(&zweite, false, 4, 0, -1);
  const std::wstring mehrere = ordner / L"mehrere.htm";
  ASSERT_TRUE(pane->ExcelExportierenNach(mehrere.c_str()));
  const std::string tabelle = testsupport::ReadAll(mehrere);
  EXPECT_TRUE(enthaelt(tabelle, L"<title>Scope Pane 1</title>"));
  // The length is given in bytes, 19 characters times 2, since the first zero byte of the UTF-16
  // text would otherwise end the string. The other heading has 17 characters, hence 34.
  const std::size_t erste = tabelle.find(std::string(reinterpret_cast<const char*>(L"<h2>Drehmoment</h2>"), 38));
  const std::size_t zweiteKapitel = tabelle.find(std::string(reinterpret_cast<const char*>(L"<h2>Drehzahl</h2>"), 34));
  ASSERT_NE(erste, std::string::npos);
  ASSERT_NE(zweiteKapitel, std::string::npos);
  // The curves' sections follow the order of registration.
  EXPECT_LT(erste, zweiteKapitel);
  EXPECT_TRUE(enthaelt(tabelle, L"</html>"));

  // A file that cannot be made: false and the error text.
  AfxSetMessageBoxSuppressed(true, IDOK);
  // The folder fehlt is not created by the test, so the file cannot be opened; the message box is
  // held back meanwhile.
  EXPECT_FALSE(pane->ExcelExportierenNach((ordner / L"fehlt\\x.htm").c_str()));
  AfxSetMessageBoxSuppressed(false);
}

}  // namespace
