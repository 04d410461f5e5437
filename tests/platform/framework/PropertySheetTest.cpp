#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "support/Printers.h"
#include "fixtures/FixtureIds.h"
#include "support/UiTestHelpers.h"

namespace {

class CNumberPage : public CPropertyPage {
public:
  CNumberPage() : CPropertyPage(IDD_FX_PAGE_ONE) {}
  int m_number = 4;
  int applies = 0;
  int inits = 0;

protected:
  BOOL OnInitDialog() override {
    ++inits;
    return CPropertyPage::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_FX_NUMBER, m_number);
    DDV_MinMaxInt(pDX, m_number, 0, 23);
  }
  BOOL OnApply() override {
    ++applies;
    return CPropertyPage::OnApply();
  }
};

class CCheckPage : public CPropertyPage {
public:
  CCheckPage() : CPropertyPage(IDD_FX_PAGE_TWO, IDS_FX_PAGE_CAPTION) {}
};

class CCountingSheet : public CPropertySheet {
public:
  explicit CCountingSheet(UINT caption) : CPropertySheet(caption) {}
  int destroyed = 0;
  bool keepButtons = false;

  // As a sheet that shows its standard buttons also when modeless.
  BOOL OnInitDialog() override {
    if (keepButtons)
      m_psh.dwFlags |= PSH_WIZARD;
    const BOOL result = CPropertySheet::OnInitDialog();
    if (keepButtons)
      m_psh.dwFlags &= ~PSH_WIZARD;
    return result;
  }

protected:
  void PostNcDestroy() override { ++destroyed; }
};

std::wstring TabText(HWND tab, int index) {
  wchar_t text[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return text;
}

size_t BoundObjects() { return AfxGetHandleMapCount(false); }

bool ButtonShown(CWnd& sheet, int id) {
  HWND button = GetDlgItem(sheet.m_hWnd, id);
  return button && IsWindowVisible(button) && IsWindowEnabled(button);
}

struct SuppressedBoxes {
  SuppressedBoxes() { AfxSetMessageBoxSuppressed(true, IDOK); }
  ~SuppressedBoxes() { AfxSetMessageBoxSuppressed(false); }
};

}  // namespace

TEST(PropertySheets, AModelessSheetIsDestroyedAfterOk) {
  const size_t windowsBefore = uitest::CountThreadWindows();
  const size_t boundBefore = BoundObjects();
  CNumberPage first;
  CCheckPage second;
  CCountingSheet sheet(IDS_FX_SHEET_CAPTION);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  EXPECT_EQ(sheet.GetActivePage(), &first);
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();

  CString caption;
  sheet.GetWindowText(caption);
  EXPECT_EQ(caption, CString(L"Settings"));
  EXPECT_EQ(sheet.GetPageCount(), 2);
  EXPECT_EQ(sheet.GetActivePage(), &first);
  EXPECT_EQ(first.inits, 1);
  EXPECT_EQ(second.m_hWnd, nullptr);  // pages are made when first shown
  CWnd* tab = reinterpret_cast<CWnd*>(sheet.GetTabControl());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->SendMessage(TCM_GETITEMCOUNT), 2);
  EXPECT_EQ(TabText(tab->m_hWnd, 0), L"First page");   // from the template
  EXPECT_EQ(TabText(tab->m_hWnd, 1), L"Second page");  // from the caption id
  // A modeless sheet shows none of the standard buttons.
  EXPECT_FALSE(ButtonShown(sheet, IDOK));
  EXPECT_FALSE(ButtonShown(sheet, IDCANCEL));

  // Leaving a page takes its values.
  first.SetDlgItemText(IDC_FX_NUMBER, L"9");
  EXPECT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(first.m_number, 9);
  EXPECT_EQ(sheet.GetActivePage(), &second);
  EXPECT_NE(second.m_hWnd, nullptr);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);

  sheet.PressButton(PSBTN_OK);
  ASSERT_TRUE(uitest::PumpUntil([&] { return sheet.m_hWnd == nullptr; }));
  EXPECT_EQ(sheet.destroyed, 1);
  EXPECT_EQ(first.applies, 1);
  EXPECT_EQ(first.m_number, 9);
  EXPECT_EQ(first.m_hWnd, nullptr);
  EXPECT_EQ(second.m_hWnd, nullptr);
  CWnd::DeleteTempMap();
  EXPECT_EQ(uitest::CountThreadWindows(), windowsBefore);
  EXPECT_EQ(BoundObjects(), boundBefore);

  // The same objects show the sheet again.
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();
  EXPECT_EQ(first.inits, 2);
  sheet.PressButton(PSBTN_CANCEL);
  ASSERT_TRUE(uitest::PumpUntil([&] { return sheet.m_hWnd == nullptr; }));
  EXPECT_EQ(sheet.destroyed, 2);
  EXPECT_EQ(first.applies, 1);
}

TEST(PropertySheets, ASheetWithItsButtonsClosesThroughThemAndStaysAfterApply) {
  CNumberPage first;
  CCountingSheet sheet(IDS_FX_SHEET_CAPTION);
  sheet.keepButtons = true;
  sheet.AddPage(&first);
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();
  EXPECT_TRUE(ButtonShown(sheet, IDOK));
  EXPECT_TRUE(ButtonShown(sheet, IDCANCEL));

  first.SetModified();
  ASSERT_TRUE(ButtonShown(sheet, ID_APPLY_NOW));
  SendMessageW(GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW), BM_CLICK, 0, 0);
  uitest::PumpFor(50);
  EXPECT_EQ(first.applies, 1);
  EXPECT_NE(sheet.m_hWnd, nullptr);

  SendMessageW(GetDlgItem(sheet.m_hWnd, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(uitest::PumpUntil([&] { return sheet.m_hWnd == nullptr; }));
  EXPECT_EQ(sheet.destroyed, 1);
  EXPECT_EQ(first.applies, 2);
}

TEST(PropertySheets, APageThatDoesNotValidateKeepsTheSheetOpen) {
  SuppressedBoxes boxes;
  CNumberPage first;
  CCountingSheet sheet(IDS_FX_SHEET_CAPTION);
  sheet.AddPage(&first);
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();
  first.SetDlgItemText(IDC_FX_NUMBER, L"40");
  sheet.PressButton(PSBTN_OK);
  uitest::PumpFor(50);
  EXPECT_NE(sheet.m_hWnd, nullptr);
  EXPECT_EQ(AfxGetLastMessageBoxText(), CString(L"Please enter an integer between 0 and 23."));
  EXPECT_EQ(first.applies, 0);
  EXPECT_EQ(first.m_number, 4);

  first.SetDlgItemText(IDC_FX_NUMBER, L"12");
  sheet.PressButton(PSBTN_OK);
  ASSERT_TRUE(uitest::PumpUntil([&] { return sheet.m_hWnd == nullptr; }));
  EXPECT_EQ(first.m_number, 12);
}

TEST(PropertySheets, ModalSheetReturnsTheButtonThatClosedIt) {
  CNumberPage first;
  CCheckPage second;
  CPropertySheet sheet(L"Modal sheet");
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.SetActivePage(1);
  bool visible = false;
  bool buttonsShown = false;
  uitest::WhenShown ok(uitest::kDialogClass, [&](HWND shown) {
    visible = IsWindowVisible(shown) != FALSE;
    buttonsShown = IsWindowVisible(GetDlgItem(shown, IDOK)) != FALSE;
    SendMessageW(shown, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(ok.Fired());
  EXPECT_TRUE(visible);
  EXPECT_TRUE(buttonsShown);
  EXPECT_EQ(sheet.m_hWnd, nullptr);
  EXPECT_EQ(first.applies, 0);  // never shown, so never applied

  uitest::WhenShown cancel(uitest::kDialogClass,
                           [](HWND shown) { SendMessageW(shown, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST(PropertySheets, PagesTakeTheirTemplatesFromTheResourceChainWhenTheyAreMade) {
  HMODULE extension = LoadLibraryW(L"fxextension.dll");
  ASSERT_NE(extension, nullptr);
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(extension);
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  CPropertyPage page(IDD_FX_EXTENSION_PAGE);
  AfxSetResourceLanguage(0);
  AfxSetResourceHandle(previous);

  CPropertyPage missing(IDD_FX_EXTENSION_PAGE);  // not in the program, extension not asked first
  CPropertySheet sheet(L"Chain");
  sheet.AddPage(&page);
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();
  CWnd* tab = reinterpret_cast<CWnd*>(sheet.GetTabControl());
  EXPECT_EQ(TabText(tab->m_hWnd, 0), L"Seite der Erweiterung");
  sheet.DestroyWindow();
  EXPECT_EQ(page.m_hWnd, nullptr);

  // The registered library is still found after the program itself.
  CPropertySheet second(L"Chain");
  second.AddPage(&missing);
  EXPECT_TRUE(second.Create());
  second.DestroyWindow();
  FreeLibrary(extension);

  CPropertyPage absent(4712);
  CPropertySheet broken(L"Broken");
  broken.AddPage(&absent);
  EXPECT_FALSE(broken.Create());
  EXPECT_EQ(broken.DoModal(), -1);
  CPropertySheet empty(L"Empty");
  EXPECT_FALSE(empty.Create());
  EXPECT_EQ(empty.DoModal(), -1);
}
