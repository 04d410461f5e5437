// Views over system controls: the list view, the edit view that prints its
// lines page by page, and the rich-edit view with text streamed in and
// printed onto its paper.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "support/DibCanvas.h"
#include "support/PrintSupport.h"
#include "support/Printers.h"
#include "support/ViewHost.h"
#include "support/UiTestHelpers.h"

namespace {

// Prints directly and keeps the pages it printed and where they began.
class CLinesView : public CEditView {
  DECLARE_DYNCREATE(CLinesView)
public:
  std::vector<UINT> printedPages;
  std::vector<UINT> pageStarts;

protected:
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->m_bDirect = TRUE;
    return DoPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printedPages.push_back(pInfo->m_nCurPage);
    CEditView::OnPrint(pDC, pInfo);
    pageStarts = m_aPageStart;
  }
};
IMPLEMENT_DYNCREATE(CLinesView, CEditView)

// A result view as the result windows use it: read-only once shown, printed
// directly.
class CResultRichView : public CRichEditView {
  DECLARE_DYNCREATE(CResultRichView)
public:
  int printed = 0;
  void OnInitialUpdate() override {
    CRichEditView::OnInitialUpdate();
    GetRichEditCtrl().SetReadOnly(TRUE);
  }

protected:
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->m_bDirect = TRUE;
    return DoPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    ++printed;
    CRichEditView::OnPrint(pDC, pInfo);
  }
};
IMPLEMENT_DYNCREATE(CResultRichView, CRichEditView)

DWORD CALLBACK ReadFromString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* got) {
  auto* text = reinterpret_cast<std::string*>(cookie);
  const LONG n = std::min<LONG>(size, static_cast<LONG>(text->size()));
  memcpy(buffer, text->data(), static_cast<size_t>(n));
  text->erase(0, static_cast<size_t>(n));
  *got = n;
  return 0;
}

long StreamRtf(CRichEditCtrl& edit, std::string rtf) {
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&rtf), 0, ReadFromString};
  return edit.StreamIn(SF_RTF, stream);
}

CString TextOf(CWnd* wnd) {
  CString text;
  wnd->GetWindowText(text);
  text.TrimRight(L"\r\n");
  return text;
}

}  // namespace

TEST(ListView, IsAReportListOfItsOwn) {
  ViewHost<CListView> host;
  ASSERT_NE(host.view, nullptr);
  CListCtrl& list = host.view->GetListCtrl();
  EXPECT_EQ(list.m_hWnd, host.view->m_hWnd);
  EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
  EXPECT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80), 0);
  EXPECT_EQ(list.InsertItem(0, L"Torque"), 0);
  EXPECT_EQ(list.GetItemText(0, 0), L"Torque");
}

// Sixty lines in a font of known height: every page holds as many lines as
// fit, the next page starts with the first line left over, and no page is
// printed beyond the text.
TEST(EditView, PrintsItsLinesPageByPage) {
  CWinApp app(L"FxEditPrint");
  CCanvasPrintSource printer;
  ViewHost<CLinesView> host;
  ASSERT_NE(host.view, nullptr);
  CString text;
  std::vector<int> lineStarts;
  for (int i = 1; i <= 60; ++i) {
    lineStarts.push_back(text.GetLength());
    CString line;
    line.Format(L"Line %d of the run\r\n", i);
    text += line;
  }
  host.view->SetWindowText(text);
  host.view->GetEditCtrl().SetReadOnly(TRUE);
  EXPECT_TRUE(host.view->GetStyle() & ES_READONLY);
  CFont font;
  ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Liberation Mono"));
  host.view->SetPrinterFont(&font);

  CFont* old = printer.canvas.dc.SelectObject(&font);
  TEXTMETRICW metrics{};
  printer.canvas.dc.GetTextMetrics(&metrics);
  printer.canvas.dc.SelectObject(old);
  const int perPage = printer.canvas.Height() / (metrics.tmHeight + metrics.tmExternalLeading);
  ASSERT_GT(perPage, 5);
  const size_t pages = (60 + perPage - 1) / perPage;

  host.view->OnFilePrint();
  ASSERT_EQ(host.view->printedPages.size(), pages);
  EXPECT_EQ(printer.Count("StartPage"), static_cast<int>(pages));
  ASSERT_GE(host.view->pageStarts.size(), 2u);
  EXPECT_EQ(host.view->pageStarts[1], static_cast<UINT>(lineStarts[static_cast<size_t>(perPage)]));
  // The last page is the one printed last; its text begins at the top.
  EXPECT_GT(printer.canvas.CountOther(0, 0, 200, metrics.tmHeight, RGB(255, 255, 255)), 0);
  EXPECT_TRUE(SaveTestPicture(printer.canvas.Bitmap(), L"print-edit-view-last-page.png"));
}

TEST(RichEditView, ShowsStreamedRtfAndIsReadOnlyOnceShown) {
  ViewHost<CResultRichView> host;
  ASSERT_NE(host.view, nullptr);
  CRichEditCtrl& edit = host.view->GetRichEditCtrl();
  wchar_t className[32] = {};
  GetClassNameW(host.view->m_hWnd, className, 32);
  EXPECT_EQ(_wcsicmp(className, MSFTEDIT_CLASS), 0) << className;
  EXPECT_TRUE(host.view->GetStyle() & ES_READONLY);

  EXPECT_GT(StreamRtf(edit, "{\\rtf1\\ansi {\\b Hello}\\par}"), 0);
  EXPECT_EQ(TextOf(host.view), L"Hello");
  edit.SetSel(0, 1);
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  host.view->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  EXPECT_TRUE(format.dwEffects & CFE_BOLD);

  StreamRtf(edit, "{\\rtf1\\ansi K\\u228?se}");
  EXPECT_EQ(TextOf(host.view), L"K\u00E4se");
}

TEST(RichEditView, AShortTextPrintsOnePageBetweenTheMargins) {
  CWinApp app(L"FxRichPrint");
  CCanvasPrintSource printer;
  ViewHost<CResultRichView> host;
  ASSERT_NE(host.view, nullptr);
  StreamRtf(host.view->GetRichEditCtrl(), "{\\rtf1\\ansi {\\b\\fs40 Result of run 17}\\par Torque within limits.\\par}");
  EXPECT_EQ(host.view->GetPaperSize(), CSize(11906, 16838));
  host.view->SetMargins(CRect(1440, 1440, 1440, 1440));  // an inch: 96 pixels of the canvas
  host.view->OnFilePrint();
  EXPECT_EQ(host.view->printed, 1);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
  DibCanvas& page = printer.canvas;
  EXPECT_EQ(page.CountOther(0, 0, page.Width(), 96, RGB(255, 255, 255)), 0);
  EXPECT_EQ(page.CountOther(0, 0, 96, page.Height(), RGB(255, 255, 255)), 0);
  EXPECT_GT(page.CountOther(96, 96, 600, 200, RGB(255, 255, 255)), 0);
  EXPECT_TRUE(SaveTestPicture(page.Bitmap(), L"print-rich-edit-view.png"));
}

// A text longer than a page continues on the next one until it ends.
TEST(RichEditView, ALongTextContinuesOnFurtherPages) {
  CWinApp app(L"FxRichPrint");
  CCanvasPrintSource printer;
  ViewHost<CResultRichView> host;
  ASSERT_NE(host.view, nullptr);
  std::string rtf = "{\\rtf1\\ansi ";
  for (int i = 0; i < 120; ++i)
    rtf += "Measured value " + std::to_string(i) + "\\par ";
  rtf += "}";
  StreamRtf(host.view->GetRichEditCtrl(), rtf);
  host.view->OnFilePrint();
  EXPECT_GE(host.view->printed, 2);
  EXPECT_LT(host.view->printed, 20);
  EXPECT_EQ(printer.Count("StartPage"), host.view->printed);
  EXPECT_EQ(printer.Count("EndDoc"), 1);
}
