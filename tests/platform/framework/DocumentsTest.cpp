// Document templates and documents in an MDI frame: templates in their
// order with their document strings, new documents with their child frame
// and view, updates of a document's own views, closing, commands routed
// view -> document -> child frame -> main frame -> application, frames
// loaded from a resource id, a frame that decides its title alone, and the
// print preview in a document's child frame.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "fixtures/FixtureIds.h"
#include "support/PrintSupport.h"
#include "support/UiTestHelpers.h"

namespace {

std::vector<std::string> g_handled;

class CDtDoc : public CDocument {
  DECLARE_DYNCREATE(CDtDoc)
public:
  static int live;
  CDtDoc() { ++live; }
  ~CDtDoc() override { --live; }
  bool disableDocCommand = false;
  int newDocuments = 0;
  BOOL OnNewDocument() override {
    ++newDocuments;
    return CDocument::OnNewDocument();
  }

protected:
  void OnDocCommand() { g_handled.push_back("document 9002"); }
  void OnUpdateDocCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(!disableDocCommand); }
  DECLARE_MESSAGE_MAP()
};
int CDtDoc::live = 0;
IMPLEMENT_DYNCREATE(CDtDoc, CDocument)
BEGIN_MESSAGE_MAP(CDtDoc, CDocument)
  ON_COMMAND(ID_FX_DOC_CMD, OnDocCommand)
  ON_UPDATE_COMMAND_UI(ID_FX_DOC_CMD, OnUpdateDocCommand)
END_MESSAGE_MAP()

struct UpdateCall {
  CView* sender;
  LPARAM hint;
  CObject* info;
  bool operator==(const UpdateCall& other) const {
    return sender == other.sender && hint == other.hint && info == other.info;
  }
};

// Records its updates; three printable pages for the preview.
class CDtView : public CView {
  DECLARE_DYNCREATE(CDtView)
public:
  std::vector<UpdateCall> updates;
  int filePrints = 0;
  void OnDraw(CDC* pDC) override { pDC->FillSolidRect(CRect(0, 0, 2000, 2000), RGB(250, 250, 250)); }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    updates.push_back({pSender, lHint, pHint});
    CView::OnUpdate(pSender, lHint, pHint);
  }

protected:
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMaxPage(3);
    if (!pInfo->m_bPreview)
      pInfo->m_bDirect = TRUE;
    return DoPreparePrinting(pInfo);
  }
  void OnViewCommand() { g_handled.push_back("view 9001"); }
  void OnSharedCommand() { g_handled.push_back("view 9005"); }
  void OnFilePrintCounted() {
    ++filePrints;
    OnFilePrint();
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDtView, CView)
BEGIN_MESSAGE_MAP(CDtView, CView)
  ON_COMMAND(ID_FX_VIEW_CMD, OnViewCommand)
  ON_COMMAND(ID_FX_SHARED_CMD, OnSharedCommand)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrintCounted)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// The main frame: one command of its own, the commands its accelerators
// send recorded, a toolbar of document commands when asked.
class CDtMainFrame : public CMDIFrameWndEx {
  DECLARE_DYNCREATE(CDtMainFrame)
public:
  std::vector<UINT> accelerated;
  bool withToolBar = false;
  CMFCToolBar m_toolBar;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if ((nID == 3005 || nID == 3037 || nID == 57681) && nCode == CN_COMMAND) {
      if (!pHandlerInfo)
        accelerated.push_back(nID);
      return TRUE;
    }
    return CMDIFrameWndEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }

protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override {
    if (!CMDIFrameWndEx::OnCreateClient(lpcs, pContext))
      return FALSE;
    EnableDocking(CBRS_ALIGN_ANY);
    return !withToolBar || (m_toolBar.CreateEx(this) && m_toolBar.LoadToolBar(IDR_FX_DOC_TOOLBAR));
  }
  void OnMainCommand() { g_handled.push_back("main frame 9003"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDtMainFrame, CMDIFrameWndEx)
BEGIN_MESSAGE_MAP(CDtMainFrame, CMDIFrameWndEx)
  ON_COMMAND(ID_FX_MAIN_CMD, OnMainCommand)
END_MESSAGE_MAP()

// A main frame whose title is the application's business alone.
class CDtTitleFrame : public CDtMainFrame {
public:
  void OnUpdateFrameTitle(BOOL) override { SetWindowText(L"X - Y"); }
};

class CDtApp : public CWinAppEx {
protected:
  void OnAppCommand() { g_handled.push_back("application 9004"); }
  void OnSharedCommand() { g_handled.push_back("application 9005"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDtApp, CWinAppEx)
  ON_COMMAND(ID_FX_APP_CMD, OnAppCommand)
  ON_COMMAND(ID_FX_SHARED_CMD, OnSharedCommand)
END_MESSAGE_MAP()

// The program's two templates (project base first, then data views) and
// a main frame loaded from its resource id.
struct DocumentBench {
  CDtApp app;
  CMultiDocTemplate* base;
  CMultiDocTemplate* dataView;
  CDtMainFrame* main;

  explicit DocumentBench(CDtMainFrame* frame = new CDtMainFrame) : main(frame) {
    base = new CMultiDocTemplate(IDR_FX_DOC_BASE, RUNTIME_CLASS(CDtDoc), RUNTIME_CLASS(CMDIChildWndEx),
                                 RUNTIME_CLASS(CDtView));
    app.AddDocTemplate(base);
    dataView = new CMultiDocTemplate(IDR_FX_DOC_DATAVIEW, RUNTIME_CLASS(CDtDoc),
                                     RUNTIME_CLASS(CMDIChildWndEx), RUNTIME_CLASS(CDtView));
    app.AddDocTemplate(dataView);
    if (!main->LoadFrame(IDR_FX_FRAME)) {
      main = nullptr;
      return;
    }
    app.m_pMainWnd = main;
    main->MoveWindow(20, 20, 900, 640);
    main->ShowWindow(SW_SHOW);
    g_handled.clear();
  }
  ~DocumentBench() {
    app.CloseAllDocuments(FALSE);
    app.m_pMainWnd = nullptr;
    if (main)
      main->DestroyWindow();
    uitest::PumpPending();
  }

  CDtDoc* NewDataView() { return static_cast<CDtDoc*>(dataView->OpenDocumentFile(nullptr, TRUE)); }
  static CDtView* ViewOf(CDocument* doc) {
    POSITION pos = doc->GetFirstViewPosition();
    return pos ? static_cast<CDtView*>(doc->GetNextView(pos)) : nullptr;
  }
  static CMDIChildWnd* ChildOf(CDocument* doc) {
    CDtView* view = ViewOf(doc);
    return view ? static_cast<CMDIChildWnd*>(view->GetParentFrame()) : nullptr;
  }
  int DocumentsOf(CDocTemplate* docTemplate) const {
    int n = 0;
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos; docTemplate->GetNextDoc(pos))
      ++n;
    return n;
  }
};

void Command(CWnd* target, UINT id) { target->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

}  // namespace

TEST(DocTemplates, AreWalkedInTheirOrderWithTheirDocumentStrings) {
  DocumentBench bench;
  ASSERT_NE(bench.main, nullptr);
  POSITION pos = bench.app.GetFirstDocTemplatePosition();
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(bench.app.GetNextDocTemplate(pos), bench.base);
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(bench.app.GetNextDocTemplate(pos), bench.dataView);
  EXPECT_EQ(pos, nullptr);

  struct Part {
    CDocTemplate::DocStringIndex index;
    const wchar_t* base;
    const wchar_t* dataView;
  };
  const Part parts[] = {
      {CDocTemplate::windowTitle, L"", L""},
      {CDocTemplate::docName, L"Base", L"DataView"},
      {CDocTemplate::filterExt, L".bse", L".rdt"},
      {CDocTemplate::regFileTypeId, L"Korvan.Lumetra.BaseSea", L"Korvan.Lumetra.Document"},
      {CDocTemplate::regFileTypeName, L"", L"Lumetra.DataView"},
  };
  for (const Part& part : parts) {
    CString text;
    EXPECT_EQ(bench.base->GetDocString(text, part.index), *part.base != 0) << part.index;
    EXPECT_EQ(text, CString(part.base)) << part.index;
    EXPECT_EQ(bench.dataView->GetDocString(text, part.index), *part.dataView != 0) << part.index;
    EXPECT_EQ(text, CString(part.dataView)) << part.index;
  }
}

TEST(DocTemplates, ANewDocumentGetsAVisibleChildAndItsView) {
  DocumentBench bench;
  ASSERT_NE(bench.main, nullptr);
  CDtDoc* doc = bench.NewDataView();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->newDocuments, 1);
  EXPECT_EQ(bench.DocumentsOf(bench.dataView), 1);
  EXPECT_EQ(bench.DocumentsOf(bench.base), 0);
  EXPECT_EQ(doc->GetDocTemplate(), bench.dataView);
  CDtView* view = DocumentBench::ViewOf(doc);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument(), doc);
  CMDIChildWnd* child = DocumentBench::ChildOf(doc);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->IsWindowVisible());
  EXPECT_EQ(bench.main->MDIGetActive(), child);
  EXPECT_EQ(child->GetActiveView(), view);
  EXPECT_EQ(child->GetActiveDocument(), doc);
  // The initial update reached the view once, without hint.
  EXPECT_EQ(view->updates, (std::vector<UpdateCall>{{nullptr, 0, nullptr}}));
  // Titles: the document's default one, shown by its child.
  EXPECT_EQ(doc->GetTitle(), CString(L"DataView1"));
  CString text;
  child->GetWindowText(text);
  EXPECT_EQ(text, CString(L"DataView1"));
  doc->SetTitle(L"Order spectrum");
  child->GetWindowText(text);
  EXPECT_EQ(text, CString(L"Order spectrum"));
  EXPECT_EQ(bench.NewDataView()->GetTitle(), CString(L"DataView2"));
}

TEST(Documents, UpdateOnlyTheirOwnViews) {
  DocumentBench bench;
  ASSERT_NE(bench.main, nullptr);
  CDtDoc* first = bench.NewDataView();
  CDtDoc* second = bench.NewDataView();
  ASSERT_TRUE(first && second);
  CDtView* firstView = DocumentBench::ViewOf(first);
  CDtView* secondView = DocumentBench::ViewOf(second);
  firstView->updates.clear();
  secondView->updates.clear();
  CObject* info = firstView;  // any object serves as the hint record
  first->UpdateAllViews(nullptr, 6, info);
  EXPECT_EQ(firstView->updates, (std::vector<UpdateCall>{{nullptr, 6, info}}));
  EXPECT_TRUE(secondView->updates.empty());
  // The view that made the change is left out.
  second->UpdateAllViews(secondView, 2);
  EXPECT_TRUE(secondView->updates.empty());
}

TEST(Documents, CloseWithTheirFramesAndLeaveTheirTemplate) {
  DocumentBench bench;
  ASSERT_NE(bench.main, nullptr);
  const int before = CDtDoc::live;
  CDtDoc* doc = bench.NewDataView();
  ASSERT_NE(doc, nullptr);
  HWND child = DocumentBench::ChildOf(doc)->m_hWnd;
  doc->OnCloseDocument();
  EXPECT_FALSE(::IsWindow(child));
  EXPECT_EQ(bench.dataView->GetFirstDocPosition(), nullptr);
  EXPECT_EQ(CDtDoc::live, before);

  // Closing the child frame takes its document along.
  doc = bench.NewDataView();
  child = DocumentBench::ChildOf(doc)->m_hWnd;
  ::SendMessageW(child, WM_CLOSE, 0, 0);
  uitest::PumpPending();
  EXPECT_FALSE(::IsWindow(child));
  EXPECT_EQ(bench.dataView->GetFirstDocPosition(), nullptr);
  EXPECT_EQ(CDtDoc::live, before);
  EXPECT_EQ(bench.main->MDIGetActive(), nullptr);
}

TEST(CommandRouting, GoesThroughViewDocumentFramesAndApplication) {
  DocumentBench bench;
  ASSERT_NE(bench.main, nullptr);
  ASSERT_NE(bench.NewDataView(), nullptr);
  for (UINT id : {ID_FX_VIEW_CMD, ID_FX_DOC_CMD, ID_FX_MAIN_CMD, ID_FX_APP_CMD, ID_FX_SHARED_CMD})
    Command(bench.main, id);
  const std::vector<std::string> expected = {"view 9001", "document 9002", "main frame 9003",
                                             "application 9004", "view 9005"};
  EXPECT_EQ(g_handled, expected);

  // Without a document the application still answers.
  bench.app.CloseAllDocuments(FALSE);
  g_handled.clear();
  Command(bench.main, ID_FX_SHARED_CMD);
  Command(bench.main, ID_FX_DOC_CMD);
  EXPECT_EQ(g_handled, std::vector<std::string>{"application 9005"});
}

TEST(CommandRouting, ADocumentsUpdateHandlerGreysAToolbarButtonAtIdle) {
  auto* frame = new CDtMainFrame;
  frame->withToolBar = true;
  DocumentBench bench(frame);
  ASSERT_NE(bench.main, nullptr);
  CDtDoc* doc = bench.NewDataView();
  ASSERT_NE(doc, nullptr);
  CMFCToolBar& toolBar = frame->m_toolBar;
  const int docButton = toolBar.CommandToIndex(ID_FX_DOC_CMD);
  const int viewButton = toolBar.CommandToIndex(ID_FX_VIEW_CMD);
  ASSERT_GE(docButton, 0);
  bench.app.OnIdle(0);
  EXPECT_FALSE(toolBar.GetButtonStyle(docButton) & TBBS_DISABLED);
  doc->disableDocCommand = true;
  bench.app.OnIdle(0);
  EXPECT_TRUE(toolBar.GetButtonStyle(docButton) & TBBS_DISABLED);
  EXPECT_FALSE(toolBar.GetButtonStyle(viewButton) & TBBS_DISABLED);
  // Enabled again as soon as the document says so.
  doc->disableDocCommand = false;
  bench.app.OnIdle(0);
  EXPECT_FALSE(toolBar.GetButtonStyle(docButton) & TBBS_DISABLED);
}

namespace {

// A key as the frame's loop sees it, with the modifier held.
void PressAt(CFrameWnd* frame, UINT key, UINT modifier) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  BYTE saved[256];
  memcpy(saved, keys, sizeof keys);
  if (modifier)
    keys[modifier] = 0x80;
  ::SetKeyboardState(keys);
  MSG msg{};
  msg.hwnd = frame->m_hWnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = key;
  msg.lParam = 1;
  if (!frame->PreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  ::SetKeyboardState(saved);
  uitest::PumpPending();
}

}  // namespace

TEST(LoadFrame, TakesTitleIconAndAcceleratorsOfTheResourceId) {
  DocumentBench bench;
  ASSERT_NE(bench.main, nullptr);
  CString title;
  bench.main->GetWindowText(title);
  EXPECT_EQ(title, CString(L"Lumetra test frame"));
  EXPECT_NE(::GetClassLongPtrW(bench.main->m_hWnd, GCLP_HICON), 0);
  ASSERT_NE(bench.main->GetDefaultAccelerator(), nullptr);
  PressAt(bench.main, 'W', VK_CONTROL);
  PressAt(bench.main, VK_F4, 0);
  PressAt(bench.main, VK_F6, VK_SHIFT);
  PressAt(bench.main, 'W', 0);  // not in the table
  EXPECT_EQ(bench.main->accelerated, (std::vector<UINT>{3005, 3037, 57681}));
}

TEST(LoadFrame, AResourceWithoutTableLoads) {
  CWinAppEx app;
  auto* frame = new CMDIFrameWndEx;
  ASSERT_TRUE(frame->LoadFrame(IDR_FX_FRAME_NO_ACCEL));
  EXPECT_EQ(frame->GetDefaultAccelerator(), nullptr);
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, CString(L"Without table"));
  frame->DestroyWindow();
  uitest::PumpPending();
}

TEST(FrameTitle, AnOverrideDecidesAloneWithTwoDocumentsOpen) {
  for (const bool tabs : {false, true}) {
    auto* frame = new CDtTitleFrame;
    DocumentBench bench(frame);
    ASSERT_NE(bench.main, nullptr);
    ASSERT_TRUE(bench.main->GetStyle() & FWS_ADDTOTITLE);
    CMDITabInfo info;
    if (tabs)
      ASSERT_TRUE(frame->EnableMDITabbedGroups(TRUE, info));
    CDtDoc* first = bench.NewDataView();
    CDtDoc* second = bench.NewDataView();
    ASSERT_TRUE(first && second);
    uitest::PumpPending();
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"X - Y")) << "tabs " << tabs;
    frame->MDIActivate(DocumentBench::ChildOf(first));
    first->SetTitle(L"Renamed");
    uitest::PumpPending();
    frame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"X - Y")) << "tabs " << tabs;
  }
}

// The program's child frames ask whether their view shows the preview and
// post the preview's own commands to themselves.
TEST(PrintPreview, InADocumentsChildFrameTakesCommandsPostedToIt) {
  CCanvasPrintSource printer;
  DocumentBench bench;
  ASSERT_NE(bench.main, nullptr);
  CDtDoc* doc = bench.NewDataView();
  ASSERT_NE(doc, nullptr);
  CDtView* view = DocumentBench::ViewOf(doc);
  CMDIChildWnd* child = DocumentBench::ChildOf(doc);
  EXPECT_FALSE(child->IsPrintPreview());
  view->OnFilePrintPreview();
  EXPECT_TRUE(child->IsPrintPreview());
  child->PostMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, 0), 0);
  uitest::PumpPending();
  EXPECT_FALSE(child->IsPrintPreview());
  EXPECT_EQ(child->GetActiveView(), view);

  view->OnFilePrintPreview();
  ASSERT_TRUE(child->IsPrintPreview());
  child->PostMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_PRINT, 0), 0);
  uitest::PumpPending();
  EXPECT_FALSE(child->IsPrintPreview());
  EXPECT_EQ(view->filePrints, 1);
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  EXPECT_EQ(printer.Count("StartPage"), 3);
}

// The framework's own opening of a file: the template of its extension, the
// file's name as title, the path among the recent files; a file that cannot
// be read leaves no document and no window behind.
TEST(DocTemplates, OpenAFileWithTheTemplateOfItsExtension) {
  const wchar_t maker[] = L"Software\\LumetraFrameworkTestDocuments";
  RegDeleteTreeW(HKEY_CURRENT_USER, maker);
  wchar_t folder[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  const CString path = CString(folder) + L"fw-documents-run.bse";
  ::CloseHandle(::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  {
    DocumentBench bench;
    ASSERT_NE(bench.main, nullptr);
    bench.app.SetRegistryKey(L"LumetraFrameworkTestDocuments");
    bench.app.LoadStdProfileSettings(4);
    CDocument* doc = bench.app.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocTemplate(), bench.base);
    EXPECT_EQ(doc->GetTitle(), CString(L"fw-documents-run.bse"));
    EXPECT_EQ(doc->GetPathName().CompareNoCase(path), 0);
    EXPECT_EQ((*bench.app.GetRecentFileList())[0].CompareNoCase(path), 0);

    const int live = CDtDoc::live;
    const size_t windows = uitest::CountThreadWindows();
    EXPECT_EQ(bench.app.OpenDocumentFile(CString(folder) + L"fw-documents-missing.rdt"), nullptr);
    uitest::PumpPending();
    EXPECT_EQ(CDtDoc::live, live);
    EXPECT_EQ(uitest::CountThreadWindows(), windows);
    EXPECT_EQ(bench.DocumentsOf(bench.dataView), 0);
    EXPECT_EQ(bench.app.GetOpenDocumentCount(), 1);
  }
  ::DeleteFileW(path);
  RegDeleteTreeW(HKEY_CURRENT_USER, maker);
}

// A maximised child lets the system write the main frame's text; the frame
// writes its own again: the override's, or "<title> - [<child>]".
TEST(FrameTitle, StaysTheFramesOwnWhileAChildIsMaximised) {
  for (const bool overridden : {true, false}) {
    DocumentBench bench(overridden ? new CDtTitleFrame : new CDtMainFrame);
    ASSERT_NE(bench.main, nullptr);
    CDtDoc* first = bench.NewDataView();
    CDtDoc* second = bench.NewDataView();
    ASSERT_TRUE(first && second);
    auto title = [&] {
      uitest::PumpPending();
      CString text;
      bench.main->GetWindowText(text);
      return text;
    };
    auto expected = [&](const wchar_t* child) {
      return overridden ? CString(L"X - Y") : CString(L"Lumetra test frame - [") + child + L"]";
    };
    DocumentBench::ChildOf(second)->MDIMaximize();
    EXPECT_EQ(title(), expected(L"DataView2")) << "maximised, overridden " << overridden;
    bench.main->MDIActivate(DocumentBench::ChildOf(first));
    EXPECT_EQ(title(), expected(L"DataView1")) << "activated, overridden " << overridden;
    first->SetTitle(L"Renamed");
    EXPECT_EQ(title(), expected(L"Renamed")) << "renamed, overridden " << overridden;
    DocumentBench::ChildOf(first)->MDIRestore();
    EXPECT_EQ(title(), overridden ? CString(L"X - Y") : CString(L"Lumetra test frame - Renamed"));
  }
}
