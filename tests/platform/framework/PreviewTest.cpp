// The print preview of a view through the print source: the job it runs,
// the pages it shows, its commands, what it leaves behind, and the frame's
// question whether it shows one.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "support/DibCanvas.h"
#include "support/PrintSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "support/ViewHost.h"

namespace {

// Three pages, each a red square in its top-left quarter (printer pixels).
class CQuarterView : public CView {
  // Lets the view be made from its run-time class, as the MDI child's create context and the test
  // with its own frame do below.
  DECLARE_DYNCREATE(CQuarterView)
public:
  // Read when a job is prepared, so a test has to change it before it opens the preview.
  UINT maxPage = 3;
  int preparePrinting = 0;
  int previewJobs = 0;
  int beginPrinting = 0;
  int endPrinting = 0;
  int filePrints = 0;
  std::vector<UINT> printedPages;
  bool sawPrinting = false;
  int sawHorzRes = 0;

  // Blue on the screen and red in OnPrint, so a preview that showed the view's screen drawing
  // instead of its printed page would have the wrong colour.
  void OnDraw(CDC* pDC) override { pDC->FillSolidRect(CRect(0, 0, 4000, 4000), RGB(0, 0, 255)); }

protected:
  // The page count has to be set before DoPreparePrinting, which works with the finished print
  // info. A real job is marked as direct so that no print dialog opens and stops the test; the
  // preview does not need that.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    ++preparePrinting;
    previewJobs += pInfo->m_bPreview ? 1 : 0;
    pInfo->SetMaxPage(maxPage);
    if (!pInfo->m_bPreview)
      pInfo->m_bDirect = TRUE;
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { ++beginPrinting; }
  // Does not call the base class, so OnDraw plays no part in a printed page. The square is half
  // the width and height that the device context reports, so it fills a quarter of the page just
  // when that context answers with the printer's figures.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printedPages.push_back(pInfo->m_nCurPage);
    sawPrinting = pDC->IsPrinting() != FALSE;
    sawHorzRes = pDC->GetDeviceCaps(HORZRES);
    pDC->FillSolidRect(CRect(0, 0, pDC->GetDeviceCaps(HORZRES) / 2, pDC->GetDeviceCaps(VERTRES) / 2),
                       RGB(255, 0, 0));
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++endPrinting; }
  // Stands in the message map for ID_FILE_PRINT, so the count shows that the preview's Print
  // command came back to the view as an ordinary command.
  void OnFilePrintCounted() {
    ++filePrints;
    OnFilePrint();
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CQuarterView, CView)
BEGIN_MESSAGE_MAP(CQuarterView, CView)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrintCounted)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

void SendPreviewCommand(CWnd* target, UINT id) { target->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// Null when the active view is an ordinary one, so it also serves as a check that a preview is
// there.
CPreviewView* PreviewOf(CFrameWnd* frame) { return dynamic_cast<CPreviewView*>(frame->GetActiveView()); }

// Counts hidden windows too and goes down through the children's children. The same number before
// and after a preview means that no bar, button or view window was left over.
int CountDescendants(HWND parent) {
  int n = 0;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    n += 1 + CountDescendants(child);
  return n;
}

// The preview window drawn into a canvas of its size.
struct PreviewPicture {
  // The canvas gets the preview's client size first, then the preview draws, and the page
  // rectangle is read last, so that it belongs to the picture just drawn.
  explicit PreviewPicture(CPreviewView* preview) : canvas(Size(preview).cx, Size(preview).cy) {
    preview->OnDraw(&canvas.dc);
    page = preview->GetPageRect();
  }
  static CSize Size(CWnd* wnd) {
    CRect client;
    wnd->GetClientRect(&client);
    return client.Size();
  }
  // A pixel at a fraction of the page.
  COLORREF At(double fx, double fy) const {
    // Fractions are cut to whole pixels: a page at left 10 and 200 wide gives x = 60 for 0.25.
    // They have to stay below 1, since 1 is already outside the page.
    return canvas.Pixel(page.left + static_cast<int>(page.Width() * fx), page.top + static_cast<int>(page.Height() * fy));
  }
  DibCanvas canvas;
  CRect page;
};

}  // namespace

TEST(PrintPreview, ShowsThePagesAsPrintedAndClosesBackToTheView) {
  CWinApp app(L"FxPreview");
  CCanvasPrintSource printer;
  // Declared after the application and the printer, so it is destroyed before them and its windows
  // do not outlive what they use.
  ViewHost<CQuarterView> host(CRect(40, 40, 640, 560));
  ASSERT_NE(host.view, nullptr);
  CQuarterView* view = host.view;
  const int windowsBefore = CountDescendants(host.frame->m_hWnd);
  EXPECT_FALSE(host.frame->IsPrintPreview());

  // Has to exist before the command is sent, because it is asked afterwards how many dialogs came
  // up.
  DialogWatch watch;
  SendPreviewCommand(host.frame, ID_FILE_PRINT_PREVIEW);
  uitest::PumpPending();
  EXPECT_EQ(watch.Dialogs(), 0);
  EXPECT_EQ(view->preparePrinting, 1);
  EXPECT_EQ(view->previewJobs, 1);
  EXPECT_EQ(view->beginPrinting, 1);
  EXPECT_TRUE(printer.calls.empty());  // no StartDoc, no page of the job
  ASSERT_TRUE(host.frame->IsPrintPreview());
  CPreviewView* preview = PreviewOf(host.frame);
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(view->IsWindowVisible());
  EXPECT_TRUE(preview->IsWindowVisible());
  EXPECT_EQ(preview->GetCurrentPage(), 1u);
  // The view was told that it is printing and saw the printer's width, although the output ended
  // up in a window.
  EXPECT_TRUE(view->sawPrinting);
  EXPECT_EQ(view->sawHorzRes, printer.canvas.Width());

  {
    PreviewPicture picture(preview);
    ASSERT_FALSE(picture.page.IsRectEmpty());
    // The page keeps the paper's shape.
    const double paper = static_cast<double>(GetDeviceCaps(printer.canvas.dc.m_hDC, HORZSIZE)) /
                         GetDeviceCaps(printer.canvas.dc.m_hDC, VERTSIZE);
    // Compared in millimetres, because a printer's pixels need not be square. A paper of 210 by
    // 297 mm has a ratio of 0.707.
    EXPECT_NEAR(static_cast<double>(picture.page.Width()) / picture.page.Height(), paper, 0.02);
    // Two points inside the red square and one in each of the other quarters: a page drawn at the
    // wrong scale would spill over or fall short.
    EXPECT_EQ(picture.At(0.25, 0.25), RGB(255, 0, 0));
    EXPECT_EQ(picture.At(0.05, 0.05), RGB(255, 0, 0));
    EXPECT_EQ(picture.At(0.75, 0.75), RGB(255, 255, 255));
    EXPECT_EQ(picture.At(0.75, 0.25), RGB(255, 255, 255));
    EXPECT_EQ(picture.At(0.25, 0.75), RGB(255, 255, 255));
    // Grey around the page.
    EXPECT_EQ(picture.canvas.Pixel(picture.page.left - 5, picture.page.top + 20), RGB(128, 128, 128));
    EXPECT_EQ(picture.canvas.Pixel(picture.page.right + 8, picture.page.bottom - 20), RGB(128, 128, 128));

    CRect window;
    host.frame->GetWindowRect(&window);
    DibCanvas shot(window.Width(), window.Height());
    PrintWindowWithChildren(host.frame->m_hWnd, shot.dc.m_hDC);
    EXPECT_TRUE(SaveTestPicture(shot.Bitmap(), L"framework-print-preview.png"));
  }

  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_NEXT);
  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_NEXT);
  EXPECT_EQ(preview->GetCurrentPage(), 3u);
  // Next on the last page is ignored; the list of printed pages below has no second 3.
  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_NEXT);
  EXPECT_EQ(preview->GetCurrentPage(), 3u);
  EXPECT_EQ(PreviewPicture(preview).At(0.25, 0.25), RGB(255, 0, 0));
  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_PREV);
  EXPECT_EQ(preview->GetCurrentPage(), 2u);
  // The picture was drawn more than once for pages 1 and 3, yet each stands here once for its
  // visit: a page is printed when it is turned to, and a redraw does not call OnPrint again.
  EXPECT_EQ(view->printedPages, (std::vector<UINT>{1, 2, 3, 2}));
  // The bar's button sends the same command.
  preview->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_PREV, BN_CLICKED),
                       reinterpret_cast<LPARAM>(preview->GetDlgItem(AFX_ID_PREVIEW_PREV)->m_hWnd));
  EXPECT_EQ(preview->GetCurrentPage(), 1u);
  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_PREV);
  EXPECT_EQ(preview->GetCurrentPage(), 1u);
  // The command is harmless on page 1, and the button is greyed as well.
  EXPECT_FALSE(preview->GetDlgItem(AFX_ID_PREVIEW_PREV)->IsWindowEnabled());

  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_CLOSE);
  uitest::PumpPending();
  EXPECT_FALSE(host.frame->IsPrintPreview());
  EXPECT_TRUE(view->IsWindowVisible());
  EXPECT_EQ(host.frame->GetActiveView(), view);
  // The view has the pane's id again. The frame lays out the window with that id in its client
  // area, so without it the view would not fill the frame as checked below.
  EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(view->endPrinting, 1);
  // One context served the whole preview, through four page prints and the return to page 1, and
  // was given back on closing.
  EXPECT_EQ(printer.contextsMade, 1);
  EXPECT_EQ(printer.contextsGiven, 1);
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_EQ(CountDescendants(host.frame->m_hWnd), windowsBefore);
  // The view fills the frame again.
  CRect client, viewRect;
  host.frame->GetClientRect(&client);
  view->GetWindowRect(&viewRect);
  EXPECT_EQ(viewRect.Size(), client.Size());
}

TEST(PrintPreview, PrintClosesThePreviewAndPrintsTheView) {
  CWinApp app(L"FxPreview");
  CCanvasPrintSource printer;
  ViewHost<CQuarterView> host;
  ASSERT_NE(host.view, nullptr);
  host.view->OnFilePrintPreview();
  ASSERT_TRUE(host.frame->IsPrintPreview());
  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_PRINT);
  uitest::PumpPending();
  EXPECT_FALSE(host.frame->IsPrintPreview());
  EXPECT_EQ(host.view->filePrints, 1);
  // Two jobs ran, so each must end: a preview that stayed open behind the print job would leave
  // this at 1.
  EXPECT_EQ(host.view->endPrinting, 2);  // the preview's and the job's
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  EXPECT_EQ(printer.Count("StartPage"), 3);
  // The print job gets a context of its own; the preview's is returned as well and not passed on.
  EXPECT_EQ(printer.contextsGiven, 2);
  EXPECT_EQ(host.frame->GetActiveView(), host.view);
}

// A view that does not know its page count: the preview goes as far as its
// preparation lets the job continue (one page for the framework's own).
TEST(PrintPreview, AnOpenEndedJobStopsWhereThePreparationEndsIt) {
  CWinApp app(L"FxPreview");
  CCanvasPrintSource printer;
  ViewHost<CQuarterView> host;
  ASSERT_NE(host.view, nullptr);
  // 0xFFFF is the framework's mark for an unknown number of pages. With it, the base class's
  // OnPrepareDC lets page 1 through and ends the job at page 2.
  host.view->maxPage = 0xFFFF;
  host.view->OnFilePrintPreview();
  CPreviewView* preview = PreviewOf(host.frame);
  ASSERT_NE(preview, nullptr);
  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_NEXT);
  EXPECT_EQ(preview->GetCurrentPage(), 1u);
  // Page 2 was tried and refused before OnPrint, so the view was not asked to draw it and the
  // preview stays on page 1.
  EXPECT_EQ(host.view->printedPages, std::vector<UINT>{1});
  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_CLOSE);
  EXPECT_EQ(host.view->endPrinting, 1);
}

// The main program's data views live in MDI child frames; the child frame
// asks whether it shows a preview. A frame closed during the preview ends
// the job and gives the printer back.
TEST(PrintPreview, InAnMdiChildFrame) {
  CWinApp app(L"FxPreview");
  CCanvasPrintSource printer;
  // Frame windows delete themselves when their window is destroyed, so main and child are made
  // with new and not deleted here.
  auto* main = new CMDIFrameWnd;
  ASSERT_TRUE(main->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
  app.m_pMainWnd = main;
  main->ShowWindow(SW_SHOW);
  CCreateContext context;
  // The child frame makes its view from this class while it is being created, so the context has
  // to be filled in before.
  context.m_pNewViewClass = RUNTIME_CLASS(CQuarterView);
  auto* child = new CMDIChildWnd;
  ASSERT_TRUE(child->Create(nullptr, L"Gear stage 2", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                            CFrameWnd::rectDefault, main, &context));
  child->InitialUpdateFrame(nullptr, TRUE);
  uitest::PumpPending();
  auto* view = dynamic_cast<CQuarterView*>(child->GetActiveView());
  ASSERT_NE(view, nullptr);

  SendPreviewCommand(main, ID_FILE_PRINT_PREVIEW);  // through the active child to its view
  EXPECT_TRUE(child->IsPrintPreview());
  // The preview belongs to the child frame. The commands are still sent to the main frame, which
  // passes them on to its active child.
  EXPECT_FALSE(main->IsPrintPreview());
  SendPreviewCommand(main, AFX_ID_PREVIEW_NEXT);
  ASSERT_NE(PreviewOf(child), nullptr);
  EXPECT_EQ(PreviewOf(child)->GetCurrentPage(), 2u);
  SendPreviewCommand(main, AFX_ID_PREVIEW_CLOSE);
  EXPECT_FALSE(child->IsPrintPreview());
  EXPECT_EQ(child->GetActiveView(), view);
  EXPECT_EQ(view->endPrinting, 1);

  view->OnFilePrintPreview();
  ASSERT_TRUE(child->IsPrintPreview());
  // Noted after the second preview has opened, so the increase of one below comes from destroying
  // the child and not from the first preview.
  const int given = printer.contextsGiven;
  child->MDIDestroy();
  uitest::PumpPending();
  EXPECT_EQ(printer.contextsGiven, given + 1);
  // Cleared before the window goes, so that the application does not keep a pointer to a frame
  // that has deleted itself.
  app.m_pMainWnd = nullptr;
  main->DestroyWindow();
  uitest::PumpPending();
}

// Like printing, the preview needs a printer: without one (Wine has none)
// nothing opens.
TEST(PrintPreview, WithoutPrinterNothingOpens) {
  CWinApp app(L"FxPreview");
  // The source is global to the process, so the previous one is kept and put back at the end;
  // otherwise later tests would run without it.
  CPrintDeviceSource* previous = AfxSetPrintDeviceSource(nullptr);
  ViewHost<CQuarterView> host;
  ASSERT_NE(host.view, nullptr);
  const int windowsBefore = CountDescendants(host.frame->m_hWnd);
  DialogWatch watch;
  SendPreviewCommand(host.frame, ID_FILE_PRINT_PREVIEW);
  uitest::PumpPending();
  EXPECT_EQ(watch.Dialogs(), 0);
  // The view is asked to prepare, and the job ends there: OnBeginPrinting is not called, so there
  // is nothing for OnEndPrinting to undo.
  EXPECT_EQ(host.view->preparePrinting, 1);
  EXPECT_EQ(host.view->beginPrinting, 0);
  EXPECT_FALSE(host.frame->IsPrintPreview());
  EXPECT_EQ(CountDescendants(host.frame->m_hWnd), windowsBefore);
  EXPECT_TRUE(host.view->IsWindowVisible());
  AfxSetPrintDeviceSource(previous);
}

TEST(PrintPreview, PagingBackAndForthLeavesNoGdiObjectBehind) {
  CWinApp app(L"FxPreview");
  CCanvasPrintSource printer;
  ViewHost<CQuarterView> host;
  ASSERT_NE(host.view, nullptr);
  host.view->OnFilePrintPreview();  // the first may make what the process keeps
  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_NEXT);
  SendPreviewCommand(host.frame, AFX_ID_PREVIEW_CLOSE);
  uitest::PumpPending();
  // Temporary wrapper objects are normally cleared at idle time. Clearing them before both counts
  // puts the two on the same footing.
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  const long before = CountGdiObjects();
  for (int i = 0; i < 20; ++i) {
    host.view->OnFilePrintPreview();
    SendPreviewCommand(host.frame, AFX_ID_PREVIEW_NEXT);
    SendPreviewCommand(host.frame, AFX_ID_PREVIEW_NEXT);
    SendPreviewCommand(host.frame, AFX_ID_PREVIEW_PREV);
    // Forces a real paint of the frame and its children in each round, so that objects lost while
    // painting are counted too.
    host.frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SendPreviewCommand(host.frame, AFX_ID_PREVIEW_CLOSE);
  }
  uitest::PumpPending();
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  EXPECT_EQ(CountGdiObjects(), before);
  // One context from the round before the count and 20 from the loop.
  EXPECT_EQ(printer.contextsGiven, 21);
}

// A view outside the frame's pane (another id) steps aside itself and keeps
// its id.
TEST(PrintPreview, AViewOutsideThePaneIsHiddenAndShownAgain) {
  CWinApp app(L"FxPreview");
  CCanvasPrintSource printer;
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, L"Two views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 540, 440)));
  auto* view = static_cast<CQuarterView*>(RUNTIME_CLASS(CQuarterView)->CreateObject());
  // The id lies one above the pane's, so the frame does not lay this view out and putting a
  // preview in the pane does not move it out of the way.
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame,
                           AFX_IDW_PANE_FIRST + 1));
  // The view was made by hand and not by the frame, so it has to be made active explicitly; the
  // preview takes the active view's place and returns it on closing.
  frame->SetActiveView(view, FALSE);
  uitest::PumpPending();
  view->OnFilePrintPreview();
  ASSERT_TRUE(frame->IsPrintPreview());
  EXPECT_FALSE(view->IsWindowVisible());
  SendPreviewCommand(frame, AFX_ID_PREVIEW_CLOSE);
  EXPECT_FALSE(frame->IsPrintPreview());
  EXPECT_TRUE(view->IsWindowVisible());
  EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 1);
  EXPECT_EQ(frame->GetActiveView(), view);
  frame->DestroyWindow();
  uitest::PumpPending();
}
