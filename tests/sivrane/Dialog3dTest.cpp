/*
 * Drives real CDialog3d windows through their handlers and checks the window, the base's state and
 * the stored placement. TestDialog exposes that state and ties anchoring and data exchange to
 * public switches which a test sets before the step that reads them. The fixture opens an
 * in-memory sea, so what one dialog stores on closing can be read or reopened within the same
 * test. Timer ticks, mouse input and activation are sent straight to the window and take effect
 * before the next check. At the end a KeyWatcher above the dialog records which keys travel up to
 * the owner.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "DialogBasesTestIds.h"
#include "DialogBasesTestSupport.h"

namespace {

// A dialog that anchors its controls as the system's resizable dialogs do
// and lets the tests see the base's state.
class TestDialog : public CDialog3d {
public:
  TestDialog(const AFX_EXTENSION_MODULE& module, UINT id) : CDialog3d(module, id) {}
  // Closes the window while the object is still a TestDialog. Tests that end a scope to have the
  // placement stored rely on this.
  ~TestDialog() override {
    if (m_hWnd)
      DestroyWindow();
  }

  // OnInitDialog reads this while the window is created, so it has to be set before DisplayDialog.
  bool anchor = false;
  int number = 7;
  float factor = 2.5f;
  // Off while the dialog opens, so the initial exchange leaves the combo box alone.
  bool exchange = false;

  BOOL OnInitDialog() override {
    CDialog3d::OnInitDialog();
    if (anchor) {
      // Three anchors for three reactions to growth: the list stretches both ways, the button
      // moves right and down, the edit field moves down only.
      D3dLayoutChild(IDC_DBT_LIST, CEdges::TOP_LEFT_BOTTOM_RIGHT());
      D3dLayoutChild(IDC_DBT_BUTTON, CEdges::BOTTOM_RIGHT());
      D3dLayoutChild(IDC_DBT_EDIT, CEdges::BOTTOM_LEFT());
      D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
    }
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog3d::DoDataExchange(pDX);
    if (exchange) {
      DDX_CBInt(pDX, IDC_DBT_COMBO, number);
      DDX_CBFloat(pDX, IDC_DBT_COMBO, factor);
    }
  }

  using CDialog3d::D3dLayoutComplete;
  using CDialog3d::OnTimer;
  BYTE Opacity() const { return m_currentOpacity; }
  int FadeStep() const { return m_fadeStep; }
  bool Dragging() const { return m_dragging; }
  CDialogResizer::resize_dims_t Dims() const { return m_resizeDims; }
  HICON Icon() const { return m_icon; }
};

class Dialog3dTest : public dbt::SeaTest {
protected:
  void TearDown() override {
    // The touch freeze is static and would outlive the test. It is cleared here because a failed
    // ASSERT leaves the test body early.
    CDialog3d::SetTouchFreeze(false);
    dbt::SeaTest::TearDown();
  }
};

// Program and library both have a dialog under id 340, so the caption tells which template was
// loaded: NO_DLL picks the program's, the module record the library's.
TEST_F(Dialog3dTest, TemplateComesFromTheLibraryOfTheModuleRecord) {
  TestDialog own(CDialog3d::NO_DLL, IDD_DBT_LANGUAGE_TWIN);
  ASSERT_EQ(1, own.DisplayDialog());
  EXPECT_EQ(L"Program's own", uitest::WindowText(own.m_hWnd));

  TestDialog library(dbt::SivraneRecord(), IDD_DBT_LANGUAGE_TWIN);
  ASSERT_EQ(1, library.DisplayDialog());
  EXPECT_EQ(L"Choose Display Language", uitest::WindowText(library.m_hWnd));
  EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetResourceHandle()) << "the switch ends with the call";
}

TEST_F(Dialog3dTest, ShownTwiceOpensOneWindow) {
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  EXPECT_FALSE(dialog.IsOpen());
  ASSERT_EQ(1, dialog.DisplayDialog());
  HWND first = dialog.m_hWnd;
  EXPECT_EQ(1, dialog.DisplayDialog());
  EXPECT_EQ(first, dialog.m_hWnd);
  EXPECT_TRUE(dialog.IsOpen());
  EXPECT_NE(nullptr, dialog.Icon()) << "the standard icon when none was chosen";
  EXPECT_NE(0, SendMessageW(dialog.m_hWnd, WM_GETICON, ICON_SMALL, 0));
}

// The caption at the first display becomes the key of the stored placement, with the space turned
// into an underscore: 'Fixed Dialog' is stored under 'Fixed_Dialog-Fensterpos'.
TEST_F(Dialog3dTest, FixedDialogReopensWhereItWasClosedUnderItsTemplateCaption) {
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  ASSERT_EQ(1, dialog.DisplayDialog());
  const CSize templateSize = dbt::WindowRect(dialog.m_hWnd).Size();
  SetWindowPos(dialog.m_hWnd, nullptr, 120, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  dialog.DestroyWindow();
  EXPECT_STREQ(L"1", Value(L"Fixed_Dialog-IstOffen", 0)) << "a closed dialog still counts as open";
  // Entry 0 is the top and entry 1 the left edge, so the window moved to x 120, y 80 stores 80
  // first.
  EXPECT_STREQ(L"80", Value(L"Fixed_Dialog-Fensterpos", 0));
  EXPECT_STREQ(L"120", Value(L"Fixed_Dialog-Fensterpos", 1));

  // A title set after the first display changes the caption, not the key.
  dialog.SetDialogTitle(L"Another Title");
  EXPECT_EQ(L"Fixed Dialog", dialog.GetGenuineTitle());
  EXPECT_FALSE(dialog.SetGenuineTitle(L"Too Late"));
  // Top 90 and left 150, followed by two values far from the template's size, which would show if
  // a fixed dialog took its size from the entry.
  Store(L"Fixed_Dialog-Fensterpos", {90, 150, 1000, 1000});
  ASSERT_EQ(1, dialog.DisplayDialog());
  EXPECT_EQ(L"Another Title", uitest::WindowText(dialog.m_hWnd));
  EXPECT_EQ(CRect(CPoint(150, 90), templateSize), dbt::WindowRect(dialog.m_hWnd))
      << "position only; the size stays the template's";
}

TEST_F(Dialog3dTest, GenuineTitleSetBeforeTheFirstDisplayIsTheKey) {
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  // Before the first display the title still decides the key. The colon becomes a hyphen and the
  // space an underscore, and nothing is stored under the template's caption.
  dialog.SetDialogTitle(L"My: Window");
  ASSERT_EQ(1, dialog.DisplayDialog());
  EXPECT_EQ(L"My: Window", uitest::WindowText(dialog.m_hWnd));
  dialog.DestroyWindow();
  EXPECT_STREQ(L"1", Value(L"My-_Window-IstOffen", 0));
  EXPECT_EQ(nullptr, Preference().FindEntry(L"Fixed_Dialog-IstOffen"));
}

TEST_F(Dialog3dTest, AnchoredChildrenFollowTheDialogAndStayPutBelowTheMinimum) {
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_RESIZABLE);
  dialog.anchor = true;
  ASSERT_EQ(1, dialog.DisplayDialog());
  EXPECT_EQ(CDialogResizer::RESIZE_BOTH, dialog.Dims());
  const CRect window = dbt::WindowRect(dialog.m_hWnd);
  const CRect list = dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_LIST);
  const CRect button = dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_BUTTON);
  const CRect edit = dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_EDIT);

  SetWindowPos(dialog.m_hWnd, nullptr, 0, 0, window.Width() + 100, window.Height() + 60,
               SWP_NOMOVE | SWP_NOZORDER);
  CRect grown = list;
  grown.right += 100;
  grown.bottom += 60;
  EXPECT_EQ(grown, dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_LIST));
  CRect moved = button;
  moved.OffsetRect(100, 60);
  EXPECT_EQ(moved, dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_BUTTON));
  CRect down = edit;
  down.OffsetRect(0, 60);
  EXPECT_EQ(down, dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_EDIT));

  // Made smaller than the template, the children lie as at the template size.
  SetWindowPos(dialog.m_hWnd, nullptr, 0, 0, window.Width() - 50, window.Height() - 30,
               SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(list, dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_LIST));
  MINMAXINFO limits{};
  SendMessageW(dialog.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(window.Width(), limits.ptMinTrackSize.x);
  EXPECT_EQ(window.Height(), limits.ptMinTrackSize.y);
}

TEST_F(Dialog3dTest, ResizableDialogReopensWithItsSizeAndAnchoredChildren) {
  CRect list;
  CRect closedAt;
  {
    // The inner scope closes this dialog through its destructor, which stores the placement for
    // the second object.
    TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_RESIZABLE);
    dialog.anchor = true;
    ASSERT_EQ(1, dialog.DisplayDialog());
    list = dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_LIST);
    const CRect window = dbt::WindowRect(dialog.m_hWnd);
    closedAt = CRect(CPoint(60, 70), CSize(window.Width() + 80, window.Height() + 40));
    MoveWindow(dialog.m_hWnd, closedAt.left, closedAt.top, closedAt.Width(), closedAt.Height(), TRUE);
  }
  EXPECT_STREQ(L"70", Value(L"Resizable-_Test_1-Fensterpos", 0));

  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_RESIZABLE);
  dialog.anchor = true;
  ASSERT_EQ(1, dialog.DisplayDialog());
  EXPECT_EQ(closedAt, dbt::WindowRect(dialog.m_hWnd));
  // The list was measured at the template size, so the full 80 by 40 must be added to it. The
  // anchors therefore have to refer to the template's layout even though the dialog reopens
  // larger.
  list.right += 80;
  list.bottom += 40;
  EXPECT_EQ(list, dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_LIST));
}

TEST_F(Dialog3dTest, LayoutOnAFixedDialogWarnsAndStaysFixed) {
  // Without suppression the warning would open a real message box and hold up the test until
  // someone closed it.
  dbt::SuppressedBoxes boxes;
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  ASSERT_EQ(1, dialog.DisplayDialog());
  dialog.D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  EXPECT_EQ(L"Achtung: Dialog-Ressource zu 'Fixed Dialog' hat nicht die 'Resizing'-Eigenschaft!",
            CString(AfxGetLastMessageBoxText()));
  EXPECT_TRUE(AfxGetLastMessageBoxType() & MB_ICONERROR);
  EXPECT_EQ(CDialogResizer::RESIZE_NONE, dialog.Dims());
}

// Ticks of timer 99, sent one by one.
std::vector<int> FadeTicks(TestDialog& dialog, int ticks) {
  std::vector<int> seen;
  for (int i = 0; i < ticks; ++i) {
    // Sending runs the handler before the call returns, so the opacity read next belongs to this
    // tick and no real time has to pass.
    SendMessageW(dialog.m_hWnd, WM_TIMER, CDialog3d::FADE_TIMER, 0);
    seen.push_back(dialog.Opacity());
  }
  return seen;
}

TEST_F(Dialog3dTest, FadingInRunsItsStepsAndEndsOpaque) {
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  ASSERT_EQ(1, dialog.DisplayDialog());
  dialog.DurchsichtigkeitSetzen(0);
  EXPECT_TRUE(GetWindowLongW(dialog.m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  dialog.Einblenden(200);
  EXPECT_EQ(31, dialog.FadeStep());
  // 200 ms make 8 ticks, so the step is 255 / 8 = 31 after truncation. Eight steps reach 248; the
  // ninth would give 279 and is held at 255.
  EXPECT_EQ((std::vector<int>{31, 62, 93, 124, 155, 186, 217, 248, 255}), FadeTicks(dialog, 9));
  EXPECT_EQ(0, dialog.FadeStep());
  EXPECT_EQ((std::vector<int>{255}), FadeTicks(dialog, 1)) << "the next tick only stops the timer";
  // An opaque window drops the layered style, and setting 100 brings it back.
  // GetLayeredWindowAttributes fails without that style, so its success is part of the check.
  EXPECT_FALSE(GetWindowLongW(dialog.m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  dialog.DurchsichtigkeitSetzen(100);
  ASSERT_TRUE(GetLayeredWindowAttributes(dialog.m_hWnd, nullptr, &alpha, &flags));
  EXPECT_EQ(100, alpha);
}

TEST_F(Dialog3dTest, FadeSteps) {
  // Each row leads from a start opacity to a step and the opacity after each tick. 100 ms make 4
  // ticks: -255 / 4 is -63, four steps end at 3, and a fifth lands on 0. From 250 to 255 in 200 ms
  // the step is 5 / 8 = 0, so nothing changes. A target of 999 counts as 255, which from 10 gives
  // 245 in the single tick of 25 ms.
  const struct {
    const char* name;
    int from;
    int target;
    UINT ms;
    int step;
    std::vector<int> ticks;
  } cases[] = {
      {"fading out", 255, 0, 100, -63, {192, 129, 66, 3, 0}},
      {"a duration under one tick is one step", 40, 200, 10, 160, {200}},
      {"a zero duration too", 200, 40, 0, -160, {40}},
      {"a difference under the tick count gives no step", 250, 255, 200, 0, {250}},
      {"targets are clamped", 10, 999, 25, 245, {255}},
  };
  for (const auto& c : cases) {
    TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
    ASSERT_EQ(1, dialog.DisplayDialog());
    dialog.DurchsichtigkeitSetzen(static_cast<BYTE>(c.from));
    dialog.Ueberblenden(c.target, c.ms);
    EXPECT_EQ(c.step, dialog.FadeStep()) << c.name;
    EXPECT_EQ(c.ticks, FadeTicks(dialog, static_cast<int>(c.ticks.size()))) << c.name;
  }
}

TEST_F(Dialog3dTest, InactiveOpacityFadesOnDeactivationAndJumpsBackOnActivation) {
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  ASSERT_EQ(1, dialog.DisplayDialog());
  dialog.DurchsichtigkeitBeiInaktiv(128);
  SendMessageW(dialog.m_hWnd, WM_ACTIVATE, WA_INACTIVE, 0);
  // The way from 255 to 128 is -127, which over 8 ticks truncates to -15. Three ticks give 255 -
  // 45 = 210, so the activation below meets a fade still under way.
  EXPECT_EQ(-15, dialog.FadeStep());
  FadeTicks(dialog, 3);
  EXPECT_EQ(210, dialog.Opacity());
  SendMessageW(dialog.m_hWnd, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(255, dialog.Opacity());
  EXPECT_EQ(0, dialog.FadeStep()) << "a fade under way stops";
  FadeTicks(dialog, 2);
  EXPECT_EQ(255, dialog.Opacity());
  dialog.DurchsichtigkeitSetzen(90);
  dialog.DurchsichtigkeitBeiInaktiv(255);
  EXPECT_EQ(255, dialog.Opacity()) << "255 makes an open dialog opaque at once";
}

TEST_F(Dialog3dTest, KeyFilterLetsTheMasksGroupsPass) {
  // The mask is a sum of bits that each let keys pass: 23 is 1 + 2 + 4 + 16 and 33 is 1 + 32. So
  // 23 passes '5' and Home but not Tab, while 255 passes Tab and Return too. Mask 1 passes F5 and
  // F12 but holds back F1.
  const struct {
    UINT mask;
    UINT key;
    bool passes;
  } cases[] = {
      {1, VK_F5, true},        {1, VK_F12, true},      {1, VK_F1, false},     {1, 'A', false},
      {1, VK_SPACE, false},    {255, VK_TAB, true},    {255, VK_RETURN, true}, {255, VK_F1, true},
      {23, '5', true},         {23, VK_NUMPAD3, true}, {23, 'Z', true},        {23, VK_HOME, true},
      {23, VK_TAB, false},     {33, VK_SPACE, true},   {33, VK_F2, true},     {33, 'Q', false},
      {8, VK_SHIFT, true},     {8, VK_BACK, true},     {8, VK_DELETE, true},  {16, VK_CLEAR, true},
      {16, VK_LEFT, true},     {4, VK_OEM_4, false},   {2, '0', true},        {2, 'A', false},
  };
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  ASSERT_EQ(1, dialog.DisplayDialog());
  HWND edit = GetDlgItem(dialog.m_hWnd, IDC_DBT_EDIT);
  for (const auto& c : cases) {
    dialog.DontAbsorbKeys(c.mask);
    for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
      MSG msg{edit, message, c.key, 1, 0, {}};
      // PreTranslateMessage returns TRUE for a key the dialog keeps, hence the negation. Key-down
      // and key-up have to give the same answer.
      EXPECT_EQ(c.passes, !dialog.PreTranslateMessage(&msg)) << "mask " << c.mask << " key " << c.key;
    }
  }
  uitest::PumpPending();
  MSG character{edit, WM_CHAR, 'a', 1, 0, {}};
  dialog.DontAbsorbAnyKeys();
  EXPECT_TRUE(dialog.PreTranslateMessage(&character)) << "only key-down and key-up are filtered";
}

TEST_F(Dialog3dTest, KeyMaskSetters) {
  struct Probe : TestDialog {
    Probe() : TestDialog(CDialog3d::NO_DLL, IDD_DBT_FIXED) {}
    UINT Mask() const { return m_keyMask; }
  } dialog;
  EXPECT_EQ(1u, dialog.Mask());
  dialog.DontAbsorbControlKeys(true);
  EXPECT_EQ(33u, dialog.Mask());
  dialog.DontAbsorbControlKeys(false);
  EXPECT_EQ(1u, dialog.Mask());
  dialog.DontAbsorbNormalKeys();
  EXPECT_EQ(23u, dialog.Mask());
  dialog.DontAbsorbAnyKeys();
  EXPECT_EQ(255u, dialog.Mask());
}

TEST_F(Dialog3dTest, GrabAndMoveDragsTheDialogUnlessFrozen) {
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  ASSERT_EQ(1, dialog.DisplayDialog());
  SetWindowPos(dialog.m_hWnd, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  dialog.SetGrabAndMove(true);
  SendMessageW(dialog.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_TRUE(dialog.Dragging());
  // The pointer goes from (10, 10) to (30, 25), so the dialog moves by 20 and 15, from (100, 100)
  // to (120, 115).
  SendMessageW(dialog.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 25));
  EXPECT_EQ(CPoint(120, 115), dbt::WindowRect(dialog.m_hWnd).TopLeft());
  SendMessageW(dialog.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_FALSE(dialog.Dragging());

  SendMessageW(dialog.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 10));
  EXPECT_FALSE(dialog.Dragging()) << "Shift keeps the click for the dialog";

  CDialog3d::SetTouchFreeze(true);
  EXPECT_TRUE(CDialog3d::IsInTouchFreeze());
  SendMessageW(dialog.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_FALSE(dialog.Dragging());
  const CRect window = dbt::WindowRect(dialog.m_hWnd);
  for (UINT message : {WM_MOVING, WM_SIZING}) {
    // Both messages pass the proposed rectangle by pointer. A frozen dialog writes its present
    // rectangle over the 10 by 10 proposal, which cancels the move or sizing.
    RECT proposed{0, 0, 10, 10};
    SendMessageW(dialog.m_hWnd, message, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&proposed));
    EXPECT_EQ(window, CRect(proposed)) << message;
  }
}

// The stored entry is found through the template's caption, which an object not yet shown does not
// know. The probe has to learn it without leaving behind a window, an entry or a changed show
// mode.
TEST_F(Dialog3dTest, OpenInitiallyProbesInvisiblyAndStoresNothing) {
  {
    TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
    EXPECT_FALSE(dialog.OpenInitially());
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(L"Fixed Dialog", dialog.GetGenuineTitle()) << "the name comes from the template";
    EXPECT_EQ(nullptr, Preference().FindEntry(L"Fixed_Dialog-IstOffen"))
        << "the probe does not record the dialog as open";
    EXPECT_EQ(1, dialog.DisplayDialog());
    EXPECT_TRUE(IsWindowVisible(dialog.m_hWnd)) << "the show mode is back";
  }
  Store(L"Fixed_Dialog-IstOffen", {1});
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  EXPECT_TRUE(dialog.OpenInitially());
  // The same object answered TRUE a moment ago, so the stored value has to be read anew.
  Store(L"Fixed_Dialog-IstOffen", {0});
  EXPECT_FALSE(dialog.OpenInitially()) << "answered from the sea once initialised";
}

TEST_F(Dialog3dTest, PumpWindowsMessagesStopsAtQuitAndLeavesIt) {
  PostQuitMessage(3);
  EXPECT_FALSE(CDialog3d::PumpWindowsMessages(0));
  MSG msg;
  // Takes out the quit message, which the pump must have left in the queue with its exit code. If
  // it stayed, the last check of this test would stop at it.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
  EXPECT_EQ(3u, msg.wParam);

  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  ASSERT_EQ(1, dialog.DisplayDialog());
  PostMessageW(dialog.m_hWnd, WM_USER + 1000, 0, 0);
  PostMessageW(dialog.m_hWnd, WM_USER + 5, 0, 0);
  CDialog3d::PumpPaintMessages(true);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER + 1000, WM_USER + 1000, PM_NOREMOVE));
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_NOREMOVE)) << "others stay";
  EXPECT_TRUE(CDialog3d::PumpWindowsMessages(0));
}

TEST_F(Dialog3dTest, ComboBoxExchangeOfNumbers) {
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  ASSERT_EQ(1, dialog.DisplayDialog());
  dialog.exchange = true;
  HWND combo = GetDlgItem(dialog.m_hWnd, IDC_DBT_COMBO);
  const struct {
    const wchar_t* text;
    int number;
    float factor;
  } cases[] = {
      {L"42", 42, 42.0f},
      {L"-3.75", -3, -3.75f},
      {L"abc", 7, 2.5f},  // no number: the variables keep their values
  };
  for (const auto& c : cases) {
    // Reset for every row, because a text that is no number must leave both variables as they
    // were. '-3.75' gives the integer -3, cut off and not rounded.
    dialog.number = 7;
    dialog.factor = 2.5f;
    SetWindowTextW(combo, c.text);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(c.number, dialog.number) << c.text;
    EXPECT_FLOAT_EQ(c.factor, dialog.factor);
  }
  dialog.number = 12;
  dialog.exchange = false;
  // Filling writes the number formatted with "%d".
  struct IntOnly : TestDialog {
    IntOnly() : TestDialog(CDialog3d::NO_DLL, IDD_DBT_FIXED) {}
    // Only the integer is exchanged. TestDialog's float exchange uses the same combo box
    // afterwards and would interfere with the text checked below.
    void DoDataExchange(CDataExchange* pDX) override { DDX_CBInt(pDX, IDC_DBT_COMBO, number); }
  } filled;
  ASSERT_EQ(1, filled.DisplayDialog());
  filled.number = 12;
  filled.UpdateData(FALSE);
  EXPECT_EQ(L"12", uitest::WindowText(GetDlgItem(filled.m_hWnd, IDC_DBT_COMBO)));
}

}  // namespace

namespace {

// A window above the dialog that notes the keys its pre-translation sees,
// as the main window's accelerators would.
class KeyWatcher : public CWnd {
public:
  std::vector<WPARAM> keys;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) {
      keys.push_back(pMsg->wParam);
      // TRUE ends the walk and keeps PressKey from dispatching, so a key noted here does not reach
      // the focused control.
      return TRUE;
    }
    return FALSE;
  }
};

// Feeds a key press as the message loop does: pre-translation from the
// focused control up to the owner, then dispatch when nobody took it.
void PressKey(HWND top, HWND target, UINT key) {
  MSG msg{target, WM_KEYDOWN, key, 1, 0, {}};
  // The walk climbs from the target to 'top' and no further, so the dialog decides about a key
  // before its owner sees it.
  if (!CWnd::WalkPreTranslateTree(top, &msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  uitest::PumpPending();
}

TEST_F(Dialog3dTest, PassedKeysReachTheOwnersPreTranslationAndTheFocusedControl) {
  KeyWatcher owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  TestDialog dialog(CDialog3d::NO_DLL, IDD_DBT_FIXED);
  ASSERT_TRUE(dialog.Create(IDD_DBT_FIXED, &owner));
  HWND edit = GetDlgItem(dialog.m_hWnd, IDC_DBT_EDIT);
  SetActiveWindow(dialog.m_hWnd);
  SetFocus(edit);

  PressKey(owner.m_hWnd, edit, VK_F5);
  PressKey(owner.m_hWnd, edit, VK_F1);
  PressKey(owner.m_hWnd, edit, 'A');
  EXPECT_EQ(std::vector<WPARAM>{VK_F5}, owner.keys) << "F1 and letters stay with the dialog";

  // By default Tab moves the focus; with every key passed on, Tab and Return
  // reach the edit field: the focus stays and OK is not pressed.
  PressKey(dialog.m_hWnd, edit, VK_TAB);
  EXPECT_NE(edit, GetFocus());
  SetFocus(edit);
  dialog.DontAbsorbAnyKeys();
  // The walk ends at the dialog here, because the owner's KeyWatcher would take the Tab before it
  // could be dispatched to the edit field.
  PressKey(dialog.m_hWnd, edit, VK_TAB);
  EXPECT_EQ(edit, GetFocus());
  PressKey(dialog.m_hWnd, edit, VK_RETURN);
  // OK hides a modeless dialog without destroying it, so IsOpen alone would not reveal a pressed
  // OK and the visibility is checked too.
  EXPECT_TRUE(dialog.IsOpen());
  EXPECT_TRUE(IsWindowVisible(dialog.m_hWnd)) << "OK was not pressed";
  dialog.DestroyWindow();
  owner.DestroyWindow();
}

}  // namespace
