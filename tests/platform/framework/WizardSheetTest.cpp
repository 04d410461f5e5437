// The wizard form of the property sheet, modeless and modal, as the
// comparison, evaluation and statistics wizards run it: the page flow of
// Back and Next (also jumps by template id), the button states, Finish and
// Cancel, a sheet that takes a button's command itself, and a page whose
// values are refused.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <functional>
#include <string>

#include "fixtures/FixtureIds.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// A wizard page whose answers and button states the test chooses.
class CFlowPage : public CPropertyPage {
public:
  explicit CFlowPage(UINT nIDTemplate, DWORD buttons) : CPropertyPage(nIDTemplate), m_buttons(buttons) {}
  // Handed to the sheet on each activation and not at construction, so a test that changes it sees
  // the change only when the page becomes active again.
  DWORD m_buttons;
  const wchar_t* m_finishText = nullptr;
  // OnWizardNext and OnWizardBack hand these answers to the sheet unchanged: 0 moves to the
  // neighbouring page, -1 stays, and another value is looked up as the template id of the page to
  // jump to. An id that no page of the sheet carries also stays.
  LRESULT nextAnswer = 0;
  LRESULT backAnswer = 0;
  BOOL finishAnswer = TRUE;
  BOOL cancelAnswer = TRUE;
  int activations = 0;
  int nexts = 0;
  int backs = 0;
  int finishes = 0;

protected:
  BOOL OnSetActive() override {
    ++activations;
    // The buttons belong to the sheet and are shared by its pages, so each page has to set its own
    // combination when it becomes active. Without this, page 2 would keep the disabled Back of
    // page 1.
    if (CPropertySheet* sheet = GetParentSheet()) {
      sheet->SetWizardButtons(m_buttons);
      if (m_finishText)
        sheet->SetFinishText(m_finishText);
    }
    return CPropertyPage::OnSetActive();
  }
  LRESULT OnWizardNext() override {
    ++nexts;
    return nextAnswer;
  }
  LRESULT OnWizardBack() override {
    ++backs;
    return backAnswer;
  }
  BOOL OnWizardFinish() override {
    ++finishes;
    return finishAnswer;
  }
  // FALSE keeps the wizard open on Cancel. Unlike the other answers this one has no counter, so
  // tests judge it by whether the sheet's window survives.
  BOOL OnQueryCancel() override { return cancelAnswer; }
};

// The first page exchanges a count with its edit field.
class CCountPage : public CFlowPage {
public:
  CCountPage() : CFlowPage(IDD_FX_PAGE_ONE, PSWIZB_NEXT) {}
  // The starting value goes into the edit field when the page is filled. A Next whose exchange
  // succeeds writes the field's number back here, so typing 12 changes 3 to 12.
  UINT m_count = 3;

protected:
  // One function serves both directions, and pDX says which one is running. When the field's text
  // can't be read as an unsigned number, the exchange fails and Next doesn't leave the page.
  void DoDataExchange(CDataExchange* pDX) override {
    CFlowPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FX_NUMBER, m_count);
  }
};

// A wizard whose commands a test may take before the control sees them.
class CTestWizard : public CPropertySheet {
public:
  // The sheet gets pointers to its own members, which are already constructed when this body runs.
  // The order of the calls fixes the indexes the tests use: first is 0, second is 1 and third is
  // 2.
  CTestWizard() : CPropertySheet(L"Wizard") {
    SetWizardMode();
    AddPage(&first);
    AddPage(&second);
    AddPage(&third);
  }
  CCountPage first;
  CFlowPage second{IDD_FX_PAGE_TWO, PSWIZB_BACK | PSWIZB_NEXT};
  CFlowPage third{IDD_FX_PAGE_THREE, PSWIZB_BACK | PSWIZB_FINISH};
  bool takeFinish = false;
  int finishCommands = 0;
  // Runs inside the modal loop once the wizard shows (DoModal tests).
  std::function<void(CTestWizard&)> whenShown;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == ID_WIZFINISH) {
      // Counted before the decision, so the number shows that the command arrived here whether or
      // not the sheet keeps it.
      ++finishCommands;
      // Returning TRUE without calling the base class ends the command here, and the page's
      // OnWizardFinish isn't reached.
      if (takeFinish)
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
  }
  BOOL OnInitDialog() override {
    // The base class goes first. The message is then posted rather than sent, so that whenShown
    // runs from the message loop after this handler has returned, when it can click buttons and
    // even close the sheet.
    const BOOL result = CPropertySheet::OnInitDialog();
    if (whenShown)
      PostMessage(WM_APP + 7);
    return result;
  }
  LRESULT OnShown(WPARAM, LPARAM) {
    // Called without a test for an empty function, because OnInitDialog posts the message only
    // when one is set. It must stay set until the message has been handled.
    whenShown(*this);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestWizard, CPropertySheet)
  ON_MESSAGE(WM_APP + 7, OnShown)
END_MESSAGE_MAP()

struct ButtonState {
  bool visible;
  bool enabled;
};

// Reads the button's own WS_VISIBLE bit, which doesn't depend on whether the sheet itself is
// shown. A button that doesn't exist reads as hidden and disabled, so a check for "not visible"
// also passes when there is no such button.
ButtonState StateOf(CWnd& sheet, int id) {
  HWND button = GetDlgItem(sheet.m_hWnd, id);
  if (!button)
    return {false, false};
  return {(GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0, IsWindowEnabled(button) != FALSE};
}

void Click(CWnd& sheet, int id) {
  // Sends what a button sends its parent when clicked: the id in the low word, which OnCommand
  // tests, and the control's handle in lParam. The enabled state isn't looked at. Pumping
  // afterwards lets work that the command posted finish before the caller checks the result.
  sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet.m_hWnd, id)));
  uitest::PumpPending();
}

// Shown and settled: the posted button states are in place.
void Settle() { uitest::PumpPending(); }

// Keeps message boxes from blocking the test for as long as the object lives. The destructor turns
// them on again even when an ASSERT leaves the test early.
struct QuietBoxes {
  QuietBoxes() { AfxSetMessageBoxSuppressed(true); }
  ~QuietBoxes() { AfxSetMessageBoxSuppressed(false); }
};

}  // namespace

TEST(WizardSheet, NextBackAndJumpsByTemplateIdMoveBetweenThePages) {
  CTestWizard wizard;
  ASSERT_TRUE(wizard.Create());
  Settle();
  EXPECT_EQ(wizard.GetActivePage(), &wizard.first);
  EXPECT_TRUE(wizard.IsWizard());
  // Page 1: Next only.
  EXPECT_TRUE(StateOf(wizard, ID_WIZNEXT).visible);
  EXPECT_TRUE(StateOf(wizard, ID_WIZNEXT).enabled);
  EXPECT_TRUE(StateOf(wizard, ID_WIZBACK).visible);
  EXPECT_FALSE(StateOf(wizard, ID_WIZBACK).enabled);
  EXPECT_FALSE(StateOf(wizard, ID_WIZFINISH).visible);
  EXPECT_TRUE(StateOf(wizard, IDCANCEL).visible);
  EXPECT_TRUE(StateOf(wizard, IDCANCEL).enabled);

  Click(wizard, ID_WIZNEXT);
  EXPECT_EQ(wizard.first.nexts, 1);
  EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
  EXPECT_EQ(wizard.GetActiveIndex(), 1);
  EXPECT_TRUE(StateOf(wizard, ID_WIZBACK).enabled);
  EXPECT_TRUE(StateOf(wizard, ID_WIZNEXT).enabled);
  EXPECT_FALSE(StateOf(wizard, ID_WIZFINISH).visible);

  // Answers that keep the page: -1, and an id that no page carries.
  for (const LRESULT stay : {LRESULT{-1}, LRESULT{IDD_FX_EXCHANGE}, LRESULT{0x7FFF}}) {
    SCOPED_TRACE(stay);
    // The page stays active through the whole loop, so each round starts from page 2 and only the
    // answer differs.
    wizard.second.nextAnswer = stay;
    Click(wizard, ID_WIZNEXT);
    EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
    EXPECT_NE(wizard.m_hWnd, nullptr);
  }
  // Page 1's template id: back to page 1, Next goes forward again.
  wizard.second.nextAnswer = IDD_FX_PAGE_ONE;
  Click(wizard, ID_WIZNEXT);
  EXPECT_EQ(wizard.GetActivePage(), &wizard.first);
  EXPECT_FALSE(StateOf(wizard, ID_WIZBACK).enabled);
  Click(wizard, ID_WIZNEXT);
  EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
  // Back jumps by id too, and the default goes to the page before.
  wizard.second.nextAnswer = 0;
  Click(wizard, ID_WIZNEXT);
  EXPECT_EQ(wizard.GetActivePage(), &wizard.third);
  wizard.third.backAnswer = IDD_FX_PAGE_ONE;
  Click(wizard, ID_WIZBACK);
  EXPECT_EQ(wizard.third.backs, 1);
  EXPECT_EQ(wizard.GetActivePage(), &wizard.first);
  // Without this reset the Back below would jump to page 1 again, and the default step from page 3
  // to page 2 would go untested.
  wizard.third.backAnswer = 0;
  wizard.SetActivePage(2);
  Settle();
  Click(wizard, ID_WIZBACK);
  EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
  wizard.DestroyWindow();
}

TEST(WizardSheet, TheLastPageShowsFinishWithItsOwnText) {
  CTestWizard wizard;
  // Called before there is a window, this chooses the page on which Create opens the sheet.
  wizard.SetActivePage(2);
  ASSERT_TRUE(wizard.Create());
  Settle();
  ASSERT_EQ(wizard.GetActivePage(), &wizard.third);
  EXPECT_TRUE(StateOf(wizard, ID_WIZFINISH).visible);
  EXPECT_TRUE(StateOf(wizard, ID_WIZFINISH).enabled);
  EXPECT_FALSE(StateOf(wizard, ID_WIZNEXT).visible);
  EXPECT_TRUE(StateOf(wizard, ID_WIZBACK).enabled);
  // The third page leaves m_finishText null, so the label seen here is the sheet's default.
  EXPECT_EQ(uitest::WindowText(GetDlgItem(wizard.m_hWnd, ID_WIZFINISH)), L"Finish");

  wizard.SetFinishText(L"Done.");
  Settle();
  EXPECT_EQ(uitest::WindowText(GetDlgItem(wizard.m_hWnd, ID_WIZFINISH)), L"Done.");
  EXPECT_TRUE(StateOf(wizard, ID_WIZFINISH).visible);
  EXPECT_TRUE(StateOf(wizard, ID_WIZFINISH).enabled);
  EXPECT_FALSE(StateOf(wizard, ID_WIZNEXT).visible);

  // A disabled Finish stands in Next's place.
  wizard.SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
  Settle();
  EXPECT_TRUE(StateOf(wizard, ID_WIZFINISH).visible);
  EXPECT_FALSE(StateOf(wizard, ID_WIZFINISH).enabled);
  wizard.DestroyWindow();
}

TEST(WizardSheet, FinishEndsTheModelessWizardOnlyWhenThePageAgrees) {
  CTestWizard wizard;
  // The same object is created twice. The page objects and their counters outlive the window,
  // while the active page starts over at the first one.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(wizard.Create());
    Settle();
    EXPECT_EQ(wizard.GetActivePage(), &wizard.first) << "a new run starts on page 1";
    Click(wizard, ID_WIZNEXT);
    Click(wizard, ID_WIZNEXT);
    ASSERT_EQ(wizard.GetActivePage(), &wizard.third);

    wizard.third.finishAnswer = FALSE;
    Click(wizard, ID_WIZFINISH);
    // Gives a wrongly started close time to happen, so that the window still being there means
    // something.
    uitest::PumpFor(50);
    EXPECT_NE(wizard.m_hWnd, nullptr) << "stays open";
    EXPECT_EQ(wizard.GetActivePage(), &wizard.third);

    wizard.third.finishAnswer = TRUE;
    Click(wizard, ID_WIZFINISH);
    EXPECT_TRUE(uitest::PumpUntil([&] { return wizard.m_hWnd == nullptr; }));
    // Each round asks the page twice, once refused and once accepted, and the counter isn't reset:
    // 2 after the first round and 4 after the second.
    EXPECT_EQ(wizard.third.finishes, 2 * round);
    EXPECT_EQ(wizard.first.m_hWnd, nullptr);
  }
}

TEST(WizardSheet, ASheetThatTakesFinishKeepsTheControlFromFinishing) {
  for (const bool taken : {true, false}) {
    SCOPED_TRACE(taken ? "the sheet takes Finish" : "the sheet passes it on");
    CTestWizard wizard;
    wizard.takeFinish = taken;
    wizard.SetActivePage(2);
    ASSERT_TRUE(wizard.Create());
    Settle();
    // PressButton doesn't pump here as Click does, so the wait on the next line also lets the
    // command run.
    wizard.PressButton(PSBTN_FINISH);
    uitest::PumpFor(50);
    EXPECT_EQ(wizard.finishCommands, 1) << "PressButton goes through OnCommand";
    EXPECT_EQ(wizard.third.finishes, taken ? 0 : 1);
    // The two cases end differently: a sheet that took Finish still has its window and must be
    // destroyed below, while the other one has already closed itself.
    EXPECT_EQ(wizard.m_hWnd != nullptr, taken);
    // A click takes the same road.
    if (taken) {
      Click(wizard, ID_WIZFINISH);
      EXPECT_EQ(wizard.finishCommands, 2);
      EXPECT_EQ(wizard.third.finishes, 0);
      wizard.DestroyWindow();
    }
  }
}

TEST(WizardSheet, CancelEndsTheModelessWizardOnlyWhenThePageAgrees) {
  CTestWizard wizard;
  ASSERT_TRUE(wizard.Create());
  Settle();
  wizard.first.cancelAnswer = FALSE;
  Click(wizard, IDCANCEL);
  uitest::PumpFor(50);
  EXPECT_NE(wizard.m_hWnd, nullptr);
  wizard.first.cancelAnswer = TRUE;
  wizard.PressButton(PSBTN_CANCEL);
  EXPECT_TRUE(uitest::PumpUntil([&] { return wizard.m_hWnd == nullptr; }));
  ASSERT_TRUE(wizard.Create()) << "the object stays and shows again";
  Settle();
  EXPECT_EQ(wizard.GetActivePage(), &wizard.first);
  wizard.DestroyWindow();
}

TEST(WizardSheet, ARefusedValueKeepsNextOnThePage) {
  // Declared before the wizard and therefore destroyed after it, so boxes stay suppressed during
  // the wizard's own destruction too.
  QuietBoxes quiet;
  CTestWizard wizard;
  ASSERT_TRUE(wizard.Create());
  Settle();
  ::SetDlgItemTextW(wizard.first.m_hWnd, IDC_FX_NUMBER, L"twelve");
  Click(wizard, ID_WIZNEXT);
  EXPECT_EQ(wizard.GetActivePage(), &wizard.first);
  // A suppressed box is still recorded. Exactly one entry shows that the refused value was
  // reported once.
  const auto boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, CString(L"Please enter a positive integer."));
  ::SetDlgItemTextW(wizard.first.m_hWnd, IDC_FX_NUMBER, L"12");
  Click(wizard, ID_WIZNEXT);
  EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
  EXPECT_EQ(wizard.first.m_count, 12u);
  wizard.DestroyWindow();
}

TEST(WizardSheet, NoPageShowsAHelpButton) {
  CTestWizard wizard;
  ASSERT_TRUE(wizard.Create());
  Settle();
  for (int page = 0; page < 3; ++page) {
    wizard.SetActivePage(page);
    Settle();
    // SetActivePage runs the page's activation, so the check covers the button states that each
    // page asks for.
    EXPECT_FALSE(StateOf(wizard, IDHELP).visible) << page;
    EXPECT_FALSE(wizard.GetPage(page)->m_psp.dwFlags & PSP_HASHELP);
  }
  EXPECT_FALSE(wizard.m_psh.dwFlags & PSH_HASHELP);
  wizard.DestroyWindow();
}

TEST(WizardSheet, ModalWizardAnswersFinishOrCancel) {
  struct Case {
    const char* name;
    std::function<void(CTestWizard&)> drive;
    INT_PTR expected;
  };
  const Case cases[] = {
      {"Finish on page 3",
       [](CTestWizard& w) {
         Click(w, ID_WIZNEXT);
         Click(w, ID_WIZNEXT);
         w.PressButton(PSBTN_FINISH);
       },
       ID_WIZFINISH},
      {"Cancel on page 2",
       [](CTestWizard& w) {
         Click(w, ID_WIZNEXT);
         Click(w, IDCANCEL);
       },
       IDCANCEL},
  };
  // One wizard object: modeless first, then modal runs on the same control.
  CTestWizard wizard;
  ASSERT_TRUE(wizard.Create());
  Settle();
  // The modeless run ends first, because DoModal below needs the object without a window.
  Click(wizard, IDCANCEL);
  ASSERT_TRUE(uitest::PumpUntil([&] { return wizard.m_hWnd == nullptr; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shows that the callback really ran. Its checks would otherwise be skipped without a failure.
    bool driven = false;
    wizard.whenShown = [&](CTestWizard& w) {
      driven = true;
      // Holds for the second case too, although the run before it ended on page 3.
      EXPECT_EQ(w.GetActivePage(), &w.first);
      c.drive(w);
    };
    EXPECT_EQ(wizard.DoModal(), c.expected);
    EXPECT_TRUE(driven);
    EXPECT_EQ(wizard.m_hWnd, nullptr);
  }
  // Pins the number itself, so code that compares the result of DoModal with the plain value
  // notices a change of the constant.
  EXPECT_EQ(ID_WIZFINISH, 12325);
}

TEST(WizardSheet, PictureOfTheSecondPage) {
  CTestWizard wizard;
  ASSERT_TRUE(wizard.Create());
  Settle();
  Click(wizard, ID_WIZNEXT);
  ASSERT_EQ(wizard.GetActivePage(), &wizard.second);
  wizard.UpdateWindow();
  CRect outer;
  wizard.GetWindowRect(&outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(wizard.m_hWnd, picture.dc.m_hDC);
  // The page's check box and the three buttons show text of their own on
  // the dialog face; Finish, hidden, leaves Next's place to Next.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Turns a control's screen rectangle into picture coordinates, whose origin is the outer corner
  // of the window and not its client area. With the window at x = 100, a control at x = 150 lies
  // at 50.
  auto inPicture = [&](HWND control) {
    CRect rect;
    ::GetWindowRect(control, &rect);
    rect.OffsetRect(-outer.left, -outer.top);
    return rect;
  };
  const CRect check = inPicture(GetDlgItem(wizard.second.m_hWnd, IDC_FX_CHECK));
  const CRect back = inPicture(GetDlgItem(wizard.m_hWnd, ID_WIZBACK));
  const CRect next = inPicture(GetDlgItem(wizard.m_hWnd, ID_WIZNEXT));
  const CRect cancel = inPicture(GetDlgItem(wizard.m_hWnd, IDCANCEL));
  EXPECT_LT(check.bottom, back.top);
  // The + 1 allows the two buttons to touch: a right edge is exclusive, so back.right may equal
  // next.left without overlap.
  EXPECT_LT(back.right, next.left + 1);
  EXPECT_LT(next.right, cancel.left);
  for (const CRect& rect : {check, back, next, cancel}) {
    ASSERT_FALSE(rect.IsRectEmpty());
    // Leaves out a margin of 3 pixels so that the control's outer edge doesn't count. More than 10
    // pixels that differ from the face colour then mean something was drawn inside.
    EXPECT_GT(picture.CountOther(rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3, face), 10)
        << rect.left << "," << rect.top;
  }
  // A hidden window keeps its rectangle, so the place of Finish can be compared although the
  // button isn't in the picture.
  const CRect finish = inPicture(GetDlgItem(wizard.m_hWnd, ID_WIZFINISH));
  CRect overlap;
  EXPECT_TRUE(overlap.IntersectRect(&finish, &next)) << "Finish stands in Next's place";
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"framework-wizard.png"));
  wizard.DestroyWindow();
}
