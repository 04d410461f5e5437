// The controls of the curve display's settings: the spin button with a
// backward range and a parent that refuses steps, the progress bar, image
// buttons that draw themselves, the colour button with its grid, and the
// property sheet with its pages listed at the left.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "support/DibCanvas.h"
#include "support/Printers.h"
#include "fixtures/FixtureIds.h"
#include "support/UiTestHelpers.h"

namespace {

const UINT kSpinId = 5;
const UINT kBuddyId = 6;
const UINT kButtonId = 7;

// A parent that refuses spin steps when told, counts button clicks and
// answers WM_GETFONT with a font of its own.
class CControlParent : public CWnd {
public:
  BOOL Open() {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                    L"Controls", WS_POPUP | WS_VISIBLE, 60, 60, 420, 300, nullptr, nullptr);
  }
  bool veto = false;
  std::vector<int> deltas;
  int clicks = 0;
  HFONT font = nullptr;

protected:
  void OnDeltaPos(NMHDR* header, LRESULT* result) {
    deltas.push_back(reinterpret_cast<NMUPDOWN*>(header)->iDelta);
    *result = veto ? 1 : 0;
  }
  void OnButtonClicked() { ++clicks; }
  LRESULT OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(font); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CControlParent, CWnd)
  ON_NOTIFY(UDN_DELTAPOS, kSpinId, OnDeltaPos)
  ON_BN_CLICKED(kButtonId, OnButtonClicked)
  ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

// A solid 24 x 24 bitmap.
HBITMAP SolidBitmap(COLORREF colour) {
  DibCanvas canvas(24, 24, colour);
  HDC screen = GetDC(nullptr);
  HBITMAP copy = CreateCompatibleBitmap(screen, 24, 24);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, copy);
  BitBlt(dc, 0, 0, 24, 24, canvas.dc.m_hDC, 0, 0, SRCCOPY);
  SelectObject(dc, old);
  DeleteDC(dc);
  return copy;
}

// The control draws itself into the canvas through the system's printing
// of its client area (the owner-draw path of a real paint).
void PaintInto(CWnd& control, DibCanvas& canvas) {
  canvas.Fill(RGB(1, 2, 3));
  control.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
}

void ClickClient(HWND hWnd, CPoint point) {
  SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  SendMessageW(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

// The 33 colours of a palette, each its own.
std::vector<COLORREF> PaletteColours() {
  std::vector<COLORREF> colours;
  for (int i = 0; i < 33; ++i)
    colours.push_back(RGB(i * 7, 255 - i * 5, (i * 37) % 256));
  return colours;
}

void MakePalette(CPalette& palette, const std::vector<COLORREF>& colours) {
  std::vector<BYTE> memory(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(memory.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i)
    log->palPalEntry[i] = {GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
  palette.CreatePalette(log);
}

}  // namespace

// The range 12 to 1 runs backwards: the up arrow counts down. A parent that
// refuses the step keeps the buddy where it was.
TEST(SpinButton, ABackwardRangeCountsDownAndAParentMayRefuseTheStep) {
  CControlParent parent;
  ASSERT_TRUE(parent.Open());
  CEdit buddy;
  ASSERT_TRUE(buddy.Create(WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(10, 10, 60, 32), &parent, kBuddyId));
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS, CRect(60, 10, 78, 50), &parent, kSpinId));
  spin.SetBuddy(&buddy);
  EXPECT_EQ(spin.GetBuddy(), &buddy);
  spin.SetRange32(12, 1);
  int lower = 0, upper = 0;
  spin.GetRange32(lower, upper);
  EXPECT_EQ(lower, 12);
  EXPECT_EQ(upper, 1);
  spin.SetPos32(12);
  CString text;
  buddy.GetWindowText(text);
  EXPECT_EQ(text, L"12");

  const CPoint upArrow(9, 5);
  ClickClient(spin.m_hWnd, upArrow);
  EXPECT_EQ(spin.GetPos32(), 11);
  buddy.GetWindowText(text);
  EXPECT_EQ(text, L"11");
  ASSERT_EQ(parent.deltas.size(), 1u);

  spin.SetPos32(12);
  parent.veto = true;
  ClickClient(spin.m_hWnd, upArrow);
  EXPECT_EQ(parent.deltas.size(), 2u);
  EXPECT_EQ(spin.GetPos32(), 12);
  buddy.GetWindowText(text);
  EXPECT_EQ(text, L"12");

  // Values beyond 16 bits.
  parent.veto = false;
  spin.SetRange32(0, 100000);
  spin.SetPos32(70000);
  BOOL error = TRUE;
  EXPECT_EQ(spin.GetPos32(&error), 70000);
  EXPECT_FALSE(error);
}

TEST(ProgressBar, Takes32BitRangesPositionsAndSteps) {
  CControlParent parent;
  ASSERT_TRUE(parent.Open());
  CProgressCtrl bar;
  ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(10, 10, 210, 30), &parent, 9));
  bar.SetRange32(-50000, 150000);
  int low = 0, high = 0;
  bar.GetRange(low, high);
  EXPECT_EQ(low, -50000);
  EXPECT_EQ(high, 150000);
  bar.SetPos(70000);
  EXPECT_EQ(bar.GetPos(), 70000);
  EXPECT_EQ(bar.OffsetPos(-20000), 70000);
  EXPECT_EQ(bar.GetPos(), 50000);
  bar.SetStep(25000);
  EXPECT_EQ(bar.GetStep(), 25000);
  EXPECT_EQ(bar.StepIt(), 50000);
  EXPECT_EQ(bar.GetPos(), 75000);
}

// A push-like check box shows its checked bitmap while checked; a click
// checks it before the parent hears of the click, and it answers the check
// messages of dialogs.
TEST(MFCButton, ACheckBoxDrawsItsCheckedBitmapWhileChecked) {
  CControlParent parent;
  ASSERT_TRUE(parent.Open());
  CMFCButton button;
  ASSERT_TRUE(button.Create(L"", WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(10, 10, 110, 50), &parent,
                            kButtonId));
  EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  EXPECT_TRUE(button.IsCheckBox());
  button.SetImage(SolidBitmap(RGB(0, 160, 0)));
  button.SetCheckedImage(SolidBitmap(RGB(200, 0, 0)));

  DibCanvas canvas(100, 40);
  PaintInto(button, canvas);
  EXPECT_EQ(canvas.Pixel(50, 20), RGB(0, 160, 0));

  button.SendMessage(BM_CLICK);
  EXPECT_EQ(parent.clicks, 1);
  EXPECT_EQ(button.GetCheck(), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent.m_hWnd, kButtonId), static_cast<UINT>(BST_CHECKED));
  PaintInto(button, canvas);
  EXPECT_EQ(canvas.Pixel(50, 20), RGB(200, 0, 0));
  EXPECT_EQ(canvas.Pixel(40, 11), RGB(200, 0, 0));

  CheckDlgButton(parent.m_hWnd, kButtonId, BST_UNCHECKED);
  EXPECT_FALSE(button.IsChecked());
  PaintInto(button, canvas);
  EXPECT_EQ(canvas.Pixel(50, 20), RGB(0, 160, 0));
}

// A check box of a dialog template keeps the state it had before it became
// an image button.
TEST(MFCButton, ATemplateCheckBoxKeepsItsStateWhenSubclassed) {
  CDialog dialog(IDD_FX_TOUCH);
  ASSERT_TRUE(dialog.Create(IDD_FX_TOUCH));
  dialog.CheckDlgButton(IDC_FX_CHECK, BST_CHECKED);
  CMFCButton check;
  ASSERT_TRUE(check.SubclassDlgItem(IDC_FX_CHECK, &dialog));
  EXPECT_EQ(check.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  EXPECT_TRUE(check.IsCheckBox());
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_FX_CHECK), static_cast<UINT>(BST_CHECKED));
  CMFCButton push;
  ASSERT_TRUE(push.SubclassDlgItem(IDC_FX_BUTTON, &dialog));
  EXPECT_FALSE(push.IsCheckBox());
  check.UnsubclassWindow();
  push.UnsubclassWindow();
  dialog.DestroyWindow();
}

// Without a font of its own the button writes with its parent's.
TEST(MFCButton, WritesItsTextInTheParentsFontAndShowsItsTooltip) {
  CControlParent parent;
  ASSERT_TRUE(parent.Open());
  CFont big;
  ASSERT_TRUE(big.CreateFont(-36, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Liberation Sans"));
  parent.font = static_cast<HFONT>(big.m_hObject);
  CMFCButton button;
  ASSERT_TRUE(button.Create(L"HOME", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 210, 70), &parent, kButtonId));
  DibCanvas canvas(200, 60);
  PaintInto(button, canvas);
  int top = 60, bottom = 0;
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (canvas.Pixel(x, y) == text) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_GE(bottom - top, 20) << "letters of the parent's 36-pixel font";

  button.SetTooltip(L"Home View");
  HWND tip = nullptr;
  for (HWND candidate : uitest::WindowsOfClass(TOOLTIPS_CLASSW))
    if (SendMessageW(candidate, TTM_GETTOOLCOUNT, 0, 0) > 0)
      tip = candidate;
  ASSERT_NE(tip, nullptr);
  wchar_t tipText[64] = {};
  TOOLINFOW info{};
  info.cbSize = sizeof info;
  info.lpszText = tipText;
  ASSERT_TRUE(SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_STREQ(tipText, L"Home View");
  EXPECT_EQ(reinterpret_cast<HWND>(info.uId), button.m_hWnd);
}

// A colour button over the 33 colours of a palette in 8 columns, in a
// parent that counts its clicks.
class MFCColorButtonTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Open());
    MakePalette(palette, colours);
    ASSERT_TRUE(button.Create(L"", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent, kButtonId));
    button.SetPalette(&palette);
    button.SetColumnsNumber(8);
  }
  // The grid the click on the button opened.
  CMFCColorPopupMenu* Open() {
    button.SendMessage(BM_CLICK);
    return button.GetPopup();
  }

  CControlParent parent;
  const std::vector<COLORREF> colours = PaletteColours();
  CPalette palette;
  CMFCColorButton button;
};

// 33 colours in 8 columns: the click opens the grid and tells the parent
// nothing; a pick closes it, sets the colour and tells the parent once.
TEST_F(MFCColorButtonTest, APickFromThePaletteGridSetsTheColourWithOneClick) {
  button.SetColor(colours[26]);
  EXPECT_EQ(button.GetColor(), colours[26]);

  CMFCColorPopupMenu* popup = Open();
  EXPECT_EQ(parent.clicks, 0);
  ASSERT_NE(popup, nullptr);
  HWND popupWindow = popup->m_hWnd;
  EXPECT_TRUE(IsWindowVisible(popupWindow));
  EXPECT_EQ(popup->GetColorCount(), 33);
  EXPECT_EQ(popup->GetColumns(), 8);
  EXPECT_EQ(popup->GetRows(), 5);
  EXPECT_TRUE(popup->GetAutomaticRect().IsRectEmpty());
  // The last colour sits alone in the fifth row, below the first.
  EXPECT_EQ(popup->GetCellRect(32).left, popup->GetCellRect(0).left);
  EXPECT_EQ(popup->GetCellRect(32).top, popup->GetCellRect(24).bottom);
  EXPECT_TRUE(popup->GetCellRect(33).IsRectEmpty());
  CRect buttonRect, popupRect;
  button.GetWindowRect(&buttonRect);
  GetWindowRect(popupWindow, &popupRect);
  EXPECT_EQ(popupRect.top, buttonRect.bottom);

  ClickClient(popupWindow, popup->GetCellRect(13).CenterPoint());
  EXPECT_FALSE(IsWindow(popupWindow));
  EXPECT_EQ(button.GetPopup(), nullptr);
  EXPECT_EQ(button.GetColor(), colours[13]);
  EXPECT_EQ(parent.clicks, 1);

  // Escape closes the grid without a choice.
  popup = Open();
  ASSERT_NE(popup, nullptr);
  popupWindow = popup->m_hWnd;
  SendMessageW(popupWindow, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindow(popupWindow));
  EXPECT_EQ(button.GetColor(), colours[13]);
  EXPECT_EQ(parent.clicks, 1);
}

// The automatic choice above the grid: while it is chosen the colour reads
// -1 and the button shows the automatic colour.
TEST_F(MFCColorButtonTest, TheAutomaticChoiceReadsAsMinusOne) {
  button.EnableAutomaticButton(L"Standard", 0x501E00);
  button.SetColor(colours[3]);

  CMFCColorPopupMenu* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->GetAutomaticRect().IsRectEmpty());
  EXPECT_LT(popup->GetAutomaticRect().bottom, popup->GetCellRect(0).top);
  ClickClient(popup->m_hWnd, popup->GetAutomaticRect().CenterPoint());
  EXPECT_EQ(button.GetColor(), static_cast<COLORREF>(-1));
  EXPECT_EQ(button.GetAutomaticColor(), static_cast<COLORREF>(0x501E00));
  EXPECT_EQ(parent.clicks, 1);

  DibCanvas canvas(80, 24);
  PaintInto(button, canvas);
  EXPECT_EQ(canvas.Pixel(30, 12), static_cast<COLORREF>(0x501E00));

  button.SetColor(colours[4]);
  EXPECT_EQ(button.GetColor(), colours[4]);
  PaintInto(button, canvas);
  EXPECT_EQ(canvas.Pixel(30, 12), colours[4]);
}

// The other-colour choice below the grid asks the system's colour dialog.
TEST_F(MFCColorButtonTest, TheOtherChoiceTakesTheColourDialogsAnswer) {
  button.EnableOtherButton(L"Other colors...");
  button.SetColor(RGB(12, 34, 56));

  CMFCColorPopupMenu* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->GetOtherRect().IsRectEmpty());
  EXPECT_GT(popup->GetOtherRect().top, popup->GetCellRect(32).bottom);
  uitest::WhenShown accept(uitest::kDialogClass, [](HWND dialog) { uitest::PressButton(dialog, IDOK); });
  ClickClient(popup->m_hWnd, popup->GetOtherRect().CenterPoint());
  EXPECT_TRUE(accept.Fired());
  EXPECT_EQ(button.GetColor(), RGB(12, 34, 56));
  EXPECT_EQ(parent.clicks, 1);
}

// Three pages named in a list of 120 pixels at the left; a click on the
// third name shows the third page, and the list follows page changes.
TEST(PropertySheetLook, TheListLookShowsThePagesInAListAtTheLeft) {
  CMFCPropertySheet sheet(L"Scope options");
  CPropertyPage first(IDD_FX_PAGE_ONE);
  CPropertyPage second(IDD_FX_PAGE_TWO);
  CPropertyPage third(IDD_FX_PAGE_THREE);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.AddPage(&third);
  sheet.SetLook(CMFCPropertySheet::PropSheetLook_List, 120);
  ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
  uitest::PumpPending();

  CListBox* list = sheet.GetNavigationList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 3);
  CString name;
  list->GetText(2, name);
  EXPECT_EQ(name, L"Third page");
  CRect listRect;
  list->GetWindowRect(&listRect);
  EXPECT_EQ(listRect.Width(), 120);
  EXPECT_FALSE(sheet.GetTabControl()->IsWindowVisible());
  EXPECT_EQ(list->GetCurSel(), 0);

  CRect item;
  list->SendMessage(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  ClickClient(list->m_hWnd, item.CenterPoint());
  uitest::PumpPending();
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  ASSERT_NE(third.m_hWnd, nullptr);
  EXPECT_TRUE(third.IsWindowVisible());
  CRect pageRect;
  third.GetWindowRect(&pageRect);
  EXPECT_GE(pageRect.left, listRect.right);

  sheet.SetActivePage(1);
  EXPECT_EQ(list->GetCurSel(), 1);
  sheet.DestroyWindow();
}
