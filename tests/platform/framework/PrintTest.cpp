// The print job of a view through the print source: the direct job without
// a dialog, the commands that start it, the application's printer settings,
// a printer that refuses a page, a machine without printer, and the GDI
// objects a long job leaves behind.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "support/DibCanvas.h"
#include "support/PrintSupport.h"
#include "support/ViewHost.h"
#include "support/UiTestHelpers.h"

namespace {

// Records the steps of its print jobs; draws a red box and a line of text.
class CPageView : public CView {
  DECLARE_DYNCREATE(CPageView)
public:
  UINT maxPage = 1;
  BOOL direct = TRUE;
  int preparePrinting = 0;
  int beginPrinting = 0;
  int endPrinting = 0;
  std::vector<UINT> preparedPages;
  std::vector<UINT> printedPages;
  CRect rectDraw;
  bool printing = false;

  void OnDraw(CDC* pDC) override {
    CBrush red(RGB(255, 0, 0));
    CPen frame(PS_SOLID, 3, RGB(0, 0, 128));
    CFont font;
    font.CreatePointFont(120, L"Liberation Sans", pDC);
    CBrush* oldBrush = pDC->SelectObject(&red);
    CPen* oldPen = pDC->SelectObject(&frame);
    CFont* oldFont = pDC->SelectObject(&font);
    pDC->Rectangle(100, 100, 300, 200);
    pDC->TextOut(100, 240, L"Order spectrum, stage 2");
    pDC->SelectObject(oldFont);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    printing = pDC->IsPrinting() != FALSE;
  }

protected:
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    ++preparePrinting;
    pInfo->SetMaxPage(maxPage);
    if (direct)
      pInfo->m_bDirect = TRUE;
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { ++beginPrinting; }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    if (pInfo)
      preparedPages.push_back(pInfo->m_nCurPage);
    CView::OnPrepareDC(pDC, pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printedPages.push_back(pInfo->m_nCurPage);
    rectDraw = pInfo->m_rectDraw;
    CView::OnPrint(pDC, pInfo);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++endPrinting; }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CPageView, CView)
BEGIN_MESSAGE_MAP(CPageView, CView)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// A view that lets the framework decide everything: one page of unknown count.
class CPlainView : public CView {
  DECLARE_DYNCREATE(CPlainView)
public:
  int printed = 0;
  void OnDraw(CDC*) override {}
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    ++printed;
    CView::OnPrint(pDC, pInfo);
  }

protected:
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPlainView, CView)
BEGIN_MESSAGE_MAP(CPlainView, CView)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

void SendCommand(CWnd* target, UINT id) { target->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

const std::vector<std::string> kOnePage = {"StartDoc", "StartPage", "EndPage", "EndDoc"};

}  // namespace

TEST(Printing, ADirectJobOfOnePageOpensNoDialogAndMakesEachJobCallOnce) {
  CWinApp app(L"FxPrinting");
  CCanvasPrintSource printer;
  ViewHost<CPageView> host;
  ASSERT_NE(host.view, nullptr);
  host.frame->SetTitle(L"Run 17");

  DialogWatch watch;
  host.view->OnFilePrint();
  EXPECT_EQ(watch.Dialogs(), 0);
  EXPECT_EQ(host.view->preparePrinting, 1);
  EXPECT_EQ(host.view->beginPrinting, 1);
  EXPECT_EQ(host.view->preparedPages, std::vector<UINT>{1});
  EXPECT_EQ(host.view->printedPages, std::vector<UINT>{1});
  EXPECT_EQ(host.view->endPrinting, 1);
  EXPECT_EQ(printer.calls, kOnePage);
  EXPECT_EQ(printer.docName, L"Run 17");
  EXPECT_EQ(printer.device, L"Canvas printer");
  EXPECT_EQ(printer.contextsMade, 1);
  EXPECT_EQ(printer.contextsGiven, 1);
  EXPECT_TRUE(host.view->printing);
  // The page is the printer's; the drawing landed on it.
  EXPECT_EQ(host.view->rectDraw, CRect(0, 0, printer.canvas.Width(), printer.canvas.Height()));
  EXPECT_EQ(printer.canvas.Pixel(200, 150), RGB(255, 0, 0));
  EXPECT_GT(printer.canvas.CountOther(100, 240, 400, 280, RGB(255, 255, 255)), 0);
  EXPECT_TRUE(SaveTestPicture(printer.canvas.Bitmap(), L"print-view-page.png"));
}

// ID_FILE_PRINT reaches OnFilePrint through the frame's routing; so does
// ID_FILE_PRINT_DIRECT, which makes the job direct by itself. The preview
// command opens the preview, which prints nothing.
TEST(Printing, ThePrintCommandsReachTheView) {
  CWinApp app(L"FxPrinting");
  CCanvasPrintSource printer;
  ViewHost<CPageView> host;
  ASSERT_NE(host.view, nullptr);

  SendCommand(host.frame, ID_FILE_PRINT);
  EXPECT_EQ(host.view->printedPages, std::vector<UINT>{1});

  host.view->direct = FALSE;
  DialogWatch watch;
  SendCommand(host.frame, ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(watch.Dialogs(), 0);
  EXPECT_EQ(host.view->printedPages.size(), 2u);

  SendCommand(host.frame, ID_FILE_PRINT_PREVIEW);
  EXPECT_EQ(watch.Dialogs(), 0);
  EXPECT_TRUE(host.frame->IsPrintPreview());
  SendCommand(host.frame, AFX_ID_PREVIEW_CLOSE);
  EXPECT_EQ(host.view->preparePrinting, 3);
  EXPECT_EQ(printer.Count("StartDoc"), 2);
}

// Callers change the orientation in the application's settings before a
// job; the printer context is made with it. Later jobs keep it.
TEST(Printing, TheOrientationSetInTheApplicationsSettingsReachesThePrinter) {
  CWinApp app(L"FxPrinting");
  CCanvasPrintSource printer;
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd));
  ASSERT_NE(pd.hDevMode, nullptr);
  EXPECT_EQ(pd.hDevMode, app.m_hDevMode);
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(pd.hDevMode));
  mode->dmOrientation = DMORIENT_LANDSCAPE;
  GlobalUnlock(pd.hDevMode);

  ViewHost<CPageView> host;
  ASSERT_NE(host.view, nullptr);
  host.view->OnFilePrint();
  EXPECT_EQ(printer.orientation, DMORIENT_LANDSCAPE);
  host.view->OnFilePrint();
  EXPECT_EQ(printer.orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(printer.Count("EndDoc"), 2);
}

// A view that does not know its page count prints one page; a view with
// three pages prints all three, each prepared once.
TEST(Printing, PagesRunFromTheFirstToTheLast) {
  CWinApp app(L"FxPrinting");
  CCanvasPrintSource printer;
  {
    ViewHost<CPlainView> host;
    ASSERT_NE(host.view, nullptr);
    CPrintInfo info;
    EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
    SendCommand(host.view, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(host.view->printed, 1);
    EXPECT_EQ(printer.Count("StartPage"), 1);
    printer.calls.clear();
  }
  ViewHost<CPageView> host;
  ASSERT_NE(host.view, nullptr);
  host.view->maxPage = 3;
  host.view->OnFilePrint();
  EXPECT_EQ(host.view->preparedPages, (std::vector<UINT>{1, 2, 3}));
  EXPECT_EQ(host.view->printedPages, (std::vector<UINT>{1, 2, 3}));
  EXPECT_EQ(printer.Count("StartPage"), 3);
  EXPECT_EQ(printer.Count("EndPage"), 3);
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  EXPECT_EQ(printer.Count("EndDoc"), 1);
}

// A printer that refuses a page: the job is cancelled, not ended, and the
// user is told.
TEST(Printing, ARefusedPageCancelsTheJobAndSaysSo) {
  CWinApp app(L"FxPrinting");
  CCanvasPrintSource printer;
  printer.refuseStartPage = true;
  ViewHost<CPageView> host;
  ASSERT_NE(host.view, nullptr);
  AfxSetMessageBoxSuppressed(true);
  host.view->OnFilePrint();
  AfxSetMessageBoxSuppressed(false);
  EXPECT_TRUE(host.view->printedPages.empty());
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"StartDoc", "StartPage", "AbortDoc"}));
  EXPECT_EQ(host.view->endPrinting, 1);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"The document could not be printed.");
  EXPECT_EQ(printer.contextsGiven, 1);
}

// Wine has no default printer: with the system's printers a direct job
// finds no settings and nothing prints; the dialog of a job with dialog
// opens, and cancelling it prints nothing either.
TEST(Printing, WithoutPrinterNothingPrints) {
  CWinApp app(L"FxPrinting");
  AfxSetPrintDeviceSource(nullptr);  // the system's printers
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  EXPECT_FALSE(app.GetPrinterDeviceDefaults(&pd));

  ViewHost<CPageView> host;
  ASSERT_NE(host.view, nullptr);
  host.view->OnFilePrint();
  EXPECT_EQ(host.view->preparePrinting, 1);
  EXPECT_TRUE(host.view->preparedPages.empty());
  EXPECT_TRUE(host.view->printedPages.empty());
  EXPECT_EQ(host.view->beginPrinting, 0);

  host.view->direct = FALSE;
  DialogWatch watch;
  uitest::WhenShown cancel(uitest::kDialogClass,
                           [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  host.view->OnFilePrint();
  EXPECT_TRUE(cancel.Fired());
  EXPECT_GE(watch.Dialogs(), 1);
  EXPECT_TRUE(host.view->printedPages.empty());
  EXPECT_EQ(host.view->beginPrinting, 0);
}

TEST(Printing, AHundredPagesLeaveNoGdiObjectBehind) {
  CWinApp app(L"FxPrinting");
  CCanvasPrintSource printer;
  ViewHost<CPageView> host;
  ASSERT_NE(host.view, nullptr);
  host.view->maxPage = 2;
  host.view->OnFilePrint();  // the first job may make what the process keeps
  CWinThread* thread = AfxGetThread();
  if (thread)
    thread->OnIdle(1);
  const long before = CountGdiObjects();
  ASSERT_GT(before, 0);
  host.view->maxPage = 100;
  host.view->OnFilePrint();
  EXPECT_EQ(host.view->printedPages.size(), 102u);
  if (thread)
    thread->OnIdle(1);
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  EXPECT_EQ(CountGdiObjects(), before);
}
