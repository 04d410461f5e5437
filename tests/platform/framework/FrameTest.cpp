// Frames, MDI children, views made from a creation context, static
// splitters and accelerators that change at run time.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "support/UiTestHelpers.h"

// Known by run time class, but not creatable by it.
class CAbstractView : public CView {
  DECLARE_DYNAMIC(CAbstractView)
public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNAMIC(CAbstractView, CView)

namespace {

// Apart from ID_FT_OTHER_CMD, each id is mapped by one class below, so the counter that moves
// tells which object on the command route took it. ID_FT_OTHER_CMD has no handler and serves as a
// second accelerator entry.
const UINT ID_FT_VIEW_CMD = 0x8101;
const UINT ID_FT_CHILD_CMD = 0x8102;
const UINT ID_FT_MAIN_CMD = 0x8103;
const UINT ID_FT_APP_CMD = 0x8104;
const UINT ID_FT_ACCEL_CMD = 0x8105;
const UINT ID_FT_OTHER_CMD = 0x8106;

// Snapshot for leak checks. Two equal snapshots mean that the code between them left no extra
// thread window and no extra permanent handle binding.
struct FrameCensus {
  size_t windows;
  size_t permanent;

  // The order matters: pending messages run first because they can still destroy windows, then the
  // temporary wrappers are dropped, and the counts are taken last. Counting earlier would report
  // leftovers that are only waiting for the message loop.
  static FrameCensus Take() {
    uitest::PumpPending();
    CWnd::DeleteTempMap();
    return {uitest::CountThreadWindows(), AfxGetHandleMapCount(false)};
  }
  bool operator==(const FrameCensus& other) const {
    return windows == other.windows && permanent == other.permanent;
  }
};

// GoogleTest prints values through this operator when an EXPECT_EQ on two snapshots fails. It has
// to stay in the namespace of FrameCensus so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const FrameCensus& census) {
  return out << census.windows << " windows, " << census.permanent << " bound";
}

// Constructed minus destroyed views, including CRefusingView through its base class. No test
// resets it, so a view leaked by one test also fails the later tests that expect 0.
int g_liveViews = 0;

// Counts its initial updates and the commands it is given.
class CCountingView : public CView {
  DECLARE_DYNCREATE(CCountingView)
public:
  CCountingView() { ++g_liveViews; }
  ~CCountingView() override { --g_liveViews; }
  int initialUpdates = 0;
  int commands = 0;
  void OnDraw(CDC*) override {}
  // The count goes up before the base class runs, so a second initial update from any path shows
  // as 2.
  void OnInitialUpdate() override {
    ++initialUpdates;
    CView::OnInitialUpdate();
  }

protected:
  void OnViewCommand() { ++commands; }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CCountingView, CView)
BEGIN_MESSAGE_MAP(CCountingView, CView)
  ON_COMMAND(ID_FT_VIEW_CMD, OnViewCommand)
END_MESSAGE_MAP()

// A view whose window refuses to be created.
class CRefusingView : public CCountingView {
  DECLARE_DYNCREATE(CRefusingView)
protected:
  // Answering WM_CREATE with -1 makes Windows destroy the new window and fail the creation call.
  // The C++ object exists by then, so g_liveViews shows whether it was deleted after the failure.
  int OnCreate(LPCREATESTRUCT) { return -1; }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRefusingView, CCountingView)
BEGIN_MESSAGE_MAP(CRefusingView, CCountingView)
  ON_WM_CREATE()
END_MESSAGE_MAP()


class CCountingChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CCountingChild)
public:
  // Static because the child deletes itself with its window, so a counter in the object could not
  // be read afterwards. It runs on across tests; compare it with an earlier value or reset it
  // first.
  static int destroyed;
  int commands = 0;
  ~CCountingChild() override { ++destroyed; }

protected:
  void OnChildCommand() { ++commands; }
  DECLARE_MESSAGE_MAP()
};
int CCountingChild::destroyed = 0;

IMPLEMENT_DYNCREATE(CCountingChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CCountingChild, CMDIChildWnd)
  ON_COMMAND(ID_FT_CHILD_CMD, OnChildCommand)
END_MESSAGE_MAP()

class CTestMdiFrame : public CMDIFrameWnd {
public:
  int mainCommands = 0;
  int accelCommands = 0;

protected:
  void OnMainCommand() { ++mainCommands; }
  void OnAccelCommand() { ++accelCommands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestMdiFrame, CMDIFrameWnd)
  ON_COMMAND(ID_FT_MAIN_CMD, OnMainCommand)
  ON_COMMAND(ID_FT_ACCEL_CMD, OnAccelCommand)
END_MESSAGE_MAP()

class CFrameTestApp : public CWinApp {
public:
  CFrameTestApp() : CWinApp(L"FxFrameTests") {}
  int commands = 0;

protected:
  void OnAppCommand() { ++commands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFrameTestApp, CWinApp)
  ON_COMMAND(ID_FT_APP_CMD, OnAppCommand)
END_MESSAGE_MAP()

// The application with an MDI main frame; the frame is gone with the object.
struct MdiApp {
  // Members are initialised in the order of declaration, so the application object exists before
  // the frame is constructed and is destroyed after the destructor body has closed the frame.
  CFrameTestApp app;
  CTestMdiFrame* frame = new CTestMdiFrame;
  // True only while there is a frame window for the destructor to destroy. Tests assert it before
  // they use frame, and a test that destroys the frame itself must set it back to false.
  bool created = false;

  MdiApp() {
    created = frame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                            CRect(0, 0, 800, 600)) != FALSE;
    if (created) {
      app.m_pMainWnd = frame;
      frame->ShowWindow(SW_SHOW);
    }
  }
  // The application lets go of its main window before that window is destroyed, so m_pMainWnd
  // never points at a dying frame. The last pump runs while app still exists, because members are
  // destroyed after this body.
  ~MdiApp() {
    if (created) {
      app.m_pMainWnd = nullptr;
      frame->DestroyWindow();
    }
    uitest::PumpPending();
  }
};

// Lists the direct children that have a permanent C++ object, topmost in Z order first. Asking for
// permanent objects skips windows without one and creates no temporary wrappers that would disturb
// the result.
std::vector<CWnd*> BoundChildren(CWnd* parent) {
  std::vector<CWnd*> children;
  for (HWND child = ::GetWindow(parent->m_hWnd, GW_CHILD); child;
       child = ::GetWindow(child, GW_HWNDNEXT))
    if (CWnd* wnd = CWnd::FromHandlePermanent(child))
      children.push_back(wnd);
  return children;
}

// SendMessage returns after the handler has run, so the counters can be read on the next line. A
// zero high word and a zero LPARAM give the command the form of a menu choice.
void SendCommand(CWnd* target, UINT id) { target->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

}  // namespace

TEST(MdiChild, AViewFromAContextHasThePaneIdAndOneInitialUpdate) {
  // Taken before the inner block, whose end runs the MdiApp destructor. The closing comparison
  // therefore covers the main frame as well as the child and the view.
  const FrameCensus before = FrameCensus::Take();
  {
    MdiApp main;
    ASSERT_TRUE(main.created);
    ASSERT_NE(main.frame->m_hWndMDIClient, nullptr);
    // The context carries the view class into Create and a result back out: m_pLastView is
    // compared with the new view below.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCountingView);
    // No delete follows for this pointer. The object goes with its window, which the destroyed
    // counter checks further down.
    auto* child = new CCountingChild;
    ASSERT_TRUE(child->Create(nullptr, L"Gear stage 2", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, main.frame, &context));
    // The view must have seen exactly one initial update after Create and this call together, so
    // creation must not send an additional one.
    child->InitialUpdateFrame(nullptr, TRUE);
    uitest::PumpPending();

    // The window parent of an MDI child is the MDI client window and not the main frame, so
    // GetMDIFrame has to give something other than the direct parent.
    EXPECT_EQ(::GetParent(child->m_hWnd), main.frame->m_hWndMDIClient);
    EXPECT_EQ(child->GetMDIFrame(), main.frame);
    EXPECT_EQ(main.frame->MDIGetActive(), child);
    std::vector<CWnd*> views = BoundChildren(child);
    ASSERT_EQ(views.size(), 1u);
    auto* view = dynamic_cast<CCountingView*>(views[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(child->GetActiveView(), view);
    EXPECT_EQ(context.m_pLastView, view);
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(view->GetParentFrame(), child);
    EXPECT_EQ(main.frame->GetActiveFrame(), child);

    // The view fills the child's client area.
    CRect client, viewRect;
    // One rectangle is in client coordinates and the other in screen coordinates, so only their
    // sizes can be compared.
    child->GetClientRect(&client);
    view->GetWindowRect(&viewRect);
    EXPECT_EQ(viewRect.Size(), client.Size());

    CString title;
    main.frame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"Bench - Gear stage 2"));

    // Commands sent to the main frame go to the view, the child, the frame
    // and the application, in that order of asking.
    SendCommand(main.frame, ID_FT_VIEW_CMD);
    SendCommand(main.frame, ID_FT_CHILD_CMD);
    SendCommand(main.frame, ID_FT_MAIN_CMD);
    SendCommand(main.frame, ID_FT_APP_CMD);
    EXPECT_EQ(view->commands, 1);
    EXPECT_EQ(child->commands, 1);
    EXPECT_EQ(main.frame->mainCommands, 1);
    EXPECT_EQ(main.app.commands, 1);
    // A command to the child does not reach the main frame's handler twice.
    SendCommand(child, ID_FT_APP_CMD);
    EXPECT_EQ(main.app.commands, 1);

    // Earlier tests may already have raised the static counter, so only the difference is checked.
    const int destroyedBefore = CCountingChild::destroyed;
    child->DestroyWindow();
    uitest::PumpPending();
    EXPECT_EQ(CCountingChild::destroyed, destroyedBefore + 1);
    EXPECT_EQ(g_liveViews, 0);
    EXPECT_EQ(main.frame->MDIGetActive(), nullptr);
    main.frame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"Bench"));
  }
  EXPECT_EQ(FrameCensus::Take(), before);
}

TEST(MdiChild, TheMainFramesTitleFollowsTheActiveChild) {
  MdiApp main;
  ASSERT_TRUE(main.created);
  auto open = [&](LPCWSTR title) {
    auto* child = new CCountingChild;
    // EXPECT is used here because a fatal ASSERT contains a plain return, which does not compile
    // in a lambda that returns a pointer.
    EXPECT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, main.frame));
    child->InitialUpdateFrame(nullptr, TRUE);
    return child;
  };
  auto title = [&] {
    CString text;
    main.frame->GetWindowText(text);
    return text;
  };
  CCountingChild* first = open(L"Spectrum");
  CCountingChild* second = open(L"Curves");
  // The child opened last is the active one. From here the title goes from Curves to Spectrum by
  // activation, back to Curves when the active child is destroyed, and to the bare "Bench" when no
  // child is left.
  EXPECT_EQ(title(), CString(L"Bench - Curves"));
  first->MDIActivate();
  EXPECT_EQ(title(), CString(L"Bench - Spectrum"));
  first->DestroyWindow();
  EXPECT_EQ(main.frame->MDIGetActive(), second);
  EXPECT_EQ(title(), CString(L"Bench - Curves"));
  second->DestroyWindow();
  EXPECT_EQ(title(), CString(L"Bench"));
}

// Closing children set the main frame's title after the MDI client is gone;
// the heap must stay whole and each child is deleted once.
TEST(MdiChild, ChildrenStillOpenGoWithTheMainFrameAndLeaveTheHeapWhole) {
  MdiApp main;
  ASSERT_TRUE(main.created);
  // Reset so that the end of the test can demand an absolute 2, one deletion for each of the two
  // children.
  CCountingChild::destroyed = 0;
  for (LPCWSTR title : {L"Spectrum", L"Curves"}) {
    auto* child = new CCountingChild;
    ASSERT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                              CFrameWnd::rectDefault, main.frame));
    child->InitialUpdateFrame(nullptr, TRUE);
  }
  // Checking the heap before the teardown separates damage done while opening the children from
  // damage done while closing them.
  ASSERT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));

  // These steps repeat what ~MdiApp does, so that the results can be checked while the test still
  // runs.
  main.app.m_pMainWnd = nullptr;
  main.frame->DestroyWindow();
  // Keeps ~MdiApp from calling DestroyWindow through a pointer to a frame that is already gone.
  main.created = false;
  uitest::PumpPending();

  EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
  EXPECT_EQ(CCountingChild::destroyed, 2);
}

TEST(MdiChild, AViewThatCannotBeMadeFailsTheChildAndLeavesNothing) {
  MdiApp main;
  ASSERT_TRUE(main.created);
  // Taken with the main frame already open, so every failed child must bring the counts back to
  // exactly this state.
  const FrameCensus before = FrameCensus::Take();
  struct Case {
    const char* what;
    CRuntimeClass* viewClass;
  };
  // The cases fail at different points: the first has a view object whose window is refused, the
  // second has a run time class that cannot make an object, and the third names a class that is
  // not derived from CWnd.
  const Case cases[] = {
      {"window refuses", RUNTIME_CLASS(CRefusingView)},
      {"class not creatable", RUNTIME_CLASS(CAbstractView)},
      {"class is no window", RUNTIME_CLASS(CMenu)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCreateContext context;
    context.m_pNewViewClass = c.viewClass;
    const int destroyedBefore = CCountingChild::destroyed;
    auto* child = new CCountingChild;
    // After the failed Create the pointer is stale, so the checks below use only static counters
    // and the census.
    EXPECT_FALSE(child->Create(nullptr, L"Broken", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CFrameWnd::rectDefault, main.frame, &context));
    EXPECT_EQ(CCountingChild::destroyed, destroyedBefore + 1);  // the child deleted itself
    EXPECT_EQ(g_liveViews, 0);
    EXPECT_EQ(FrameCensus::Take(), before);
  }
}

namespace {

// A frame whose client area is a static splitter of rows x columns.
class CSplitFrame : public CFrameWnd {
public:
  static int destroyed;
  ~CSplitFrame() override { ++destroyed; }
  int rows = 2;
  int cols = 2;
  // One class per pane, row by row, so it needs rows * cols entries. Fill it before Create,
  // because OnCreateClient reads it during that call.
  std::vector<CRuntimeClass*> classes;
  CSplitterWnd m_splitter;
  bool splitterCreated = false;

protected:
  // Runs inside Create, and returning FALSE makes Create fail. The index is row * cols + col, so
  // in a 2 x 2 splitter the pane at row 1, column 0 takes classes[2].
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override {
    if (!m_splitter.CreateStatic(this, rows, cols))
      return FALSE;
    splitterCreated = true;
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < cols; ++col)
        if (!m_splitter.CreateView(row, col, classes[static_cast<size_t>(row * cols + col)],
                                   CSize(120, 80), pContext)) {
          // Panes made before the failing one already have windows, and destroying the splitter
          // window takes them along. When the last of four views fails, three have to go this way.
          m_splitter.DestroyWindow();
          return FALSE;
        }
    return TRUE;
  }
};
int CSplitFrame::destroyed = 0;

}  // namespace

TEST(Splitter, AStaticSplitterMakesItsViewsAndFailsCleanlyWhenOneCannotBeMade) {
  CFrameTestApp app;
  const FrameCensus before = FrameCensus::Take();
  CRuntimeClass* good = RUNTIME_CLASS(CCountingView);
  CRuntimeClass* bad = RUNTIME_CLASS(CRefusingView);
  struct Case {
    const char* what;
    std::vector<CRuntimeClass*> classes;
    bool created;
  };
  // The position of the bad class sets how much must be undone: no finished view when the first
  // fails, one when the second cannot be created, and three when the last fails.
  const std::vector<Case> cases = {
      {"all views", {good, good, good, good}, true},
      {"first view fails", {bad, good, good, good}, false},
      {"last view fails", {good, good, good, bad}, false},
      {"not creatable", {good, RUNTIME_CLASS(CAbstractView), good, good}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* frame = new CSplitFrame;
    frame->classes = c.classes;
    const int destroyedBefore = CSplitFrame::destroyed;
    const BOOL created = frame->Create(nullptr, L"Split", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300));
    EXPECT_EQ(created != FALSE, c.created);
    // A frame that failed to create has deleted itself, so this branch must leave the loop before
    // anything touches frame again.
    if (!created) {
      EXPECT_EQ(CSplitFrame::destroyed, destroyedBefore + 1);
      EXPECT_EQ(g_liveViews, 0);
      EXPECT_EQ(FrameCensus::Take(), before);
      continue;
    }
    frame->InitialUpdateFrame(nullptr, FALSE);
    CSplitterWnd& splitter = frame->m_splitter;
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 2);
    EXPECT_EQ(splitter.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(g_liveViews, 4);
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 2; ++col) {
        auto* view = dynamic_cast<CCountingView*>(splitter.GetPane(row, col));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDlgCtrlID(), splitter.IdFromRowCol(row, col));
        EXPECT_EQ(view->initialUpdates, 1);
        // Neither -1 can equal a real row or column, so the checks pass only if IsChildPane wrote
        // both results.
        int r = -1, k = -1;
        EXPECT_TRUE(splitter.IsChildPane(view, &r, &k));
        EXPECT_EQ(r, row);
        EXPECT_EQ(k, col);
      }
    }
    // Row 2 is one past the last row and column -1 lies before the first; both must give null.
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);
    EXPECT_EQ(splitter.GetPane(0, -1), nullptr);
    // The first pane is the frame's active view.
    EXPECT_EQ(frame->GetActiveView(), splitter.GetPane(0, 0));
    // The first row and column have their ideal size, the last ones the rest.
    CRect client;
    splitter.GetClientRect(&client);
    CRect first, last;
    splitter.GetPane(0, 0)->GetWindowRect(&first);
    splitter.GetPane(1, 1)->GetWindowRect(&last);
    // GetWindowRect gives screen coordinates. Converted to the splitter's client area, the first
    // pane can be compared with the CSize(120, 80) that OnCreateClient asked for.
    splitter.ScreenToClient(&first);
    splitter.ScreenToClient(&last);
    EXPECT_EQ(first, CRect(0, 0, 120, 80));
    EXPECT_EQ(last.right, client.right);
    EXPECT_EQ(last.bottom, client.bottom);
    EXPECT_GT(last.left, first.right);  // a bar between them
    // A pane that exists already is not made again.
    EXPECT_FALSE(splitter.CreateView(0, 0, good, CSize(10, 10), nullptr));
    frame->DestroyWindow();
    EXPECT_EQ(g_liveViews, 0);
    EXPECT_EQ(FrameCensus::Take(), before);
  }
}

namespace {

using uitest::PressKey;
using uitest::PumpThroughApp;

// The first call with a null buffer only returns the number of entries. The result is a copy, so
// it stays valid when the frame's table changes, and a null table gives an empty vector.
std::vector<ACCEL> Entries(HACCEL table) {
  std::vector<ACCEL> entries(static_cast<size_t>(table ? CopyAcceleratorTableW(table, nullptr, 0) : 0));
  if (!entries.empty())
    CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
  return entries;
}

}  // namespace

TEST(Accelerators, AnAcceleratorAddedAtRunTimeFiresAndStopsWhenRemoved) {
  MdiApp main;
  ASSERT_TRUE(main.created);
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CCountingView);
  auto* child = new CCountingChild;
  ASSERT_TRUE(child->Create(nullptr, L"Keys", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                            CFrameWnd::rectDefault, main.frame, &context));
  child->InitialUpdateFrame(nullptr, TRUE);
  // The keys go to the view, the innermost window, although the accelerators belong to the main
  // frame.
  HWND view = child->GetActiveView()->m_hWnd;

  PressKey(view, VK_F7);
  // An accelerator fires only when a message loop translates the key, so the messages go through
  // the application. This first round shows that F7 does nothing before it has an entry.
  PumpThroughApp(main.app);
  EXPECT_EQ(main.frame->accelCommands, 0);

  // The F8 entry comes first so that the F7 entry can prove it was appended at index 1, and so
  // that one entry remains after F7 is removed.
  ASSERT_TRUE(main.frame->AddAccelerator(FVIRTKEY, VK_F8, ID_FT_OTHER_CMD));
  ASSERT_TRUE(main.frame->AddAccelerator(FVIRTKEY, VK_F7, ID_FT_ACCEL_CMD));
  std::vector<ACCEL> entries = Entries(main.frame->GetDefaultAccelerator());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].cmd, ID_FT_ACCEL_CMD);  // added at the end
  EXPECT_EQ(entries[1].key, VK_F7);

  PressKey(view, VK_F7);
  PumpThroughApp(main.app);
  EXPECT_EQ(main.frame->accelCommands, 1);

  EXPECT_FALSE(main.frame->RemoveAccelerator(0x7777));  // unknown: nothing changes
  EXPECT_EQ(Entries(main.frame->GetDefaultAccelerator()).size(), 2u);
  ASSERT_TRUE(main.frame->RemoveAccelerator(ID_FT_ACCEL_CMD));
  // The handle is fetched again after each change, since Win32 cannot edit an accelerator table in
  // place and a change needs a new one.
  entries = Entries(main.frame->GetDefaultAccelerator());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].cmd, ID_FT_OTHER_CMD);
  PressKey(view, VK_F7);
  PumpThroughApp(main.app);
  EXPECT_EQ(main.frame->accelCommands, 1);

  // The last entry goes, and the frame has no table left.
  ASSERT_TRUE(main.frame->RemoveAccelerator(ID_FT_OTHER_CMD));
  EXPECT_EQ(main.frame->GetDefaultAccelerator(), nullptr);
  child->DestroyWindow();
}

namespace {

class CCountingTreeView : public CTreeView {
  DECLARE_DYNCREATE(CCountingTreeView)
public:
  int initialUpdates = 0;
  // The items are inserted here and nowhere else, so the item count also reveals repeats: one
  // update gives 2 items, a second would give 4.
  void OnInitialUpdate() override {
    ++initialUpdates;
    HTREEITEM root = GetTreeCtrl().InsertItem(L"Bench");
    GetTreeCtrl().InsertItem(L"Stage 1", root);
  }
};
IMPLEMENT_DYNCREATE(CCountingTreeView, CTreeView)

}  // namespace

TEST(ControlViews, ATreeViewIsATreeControlMadeFromAContext) {
  const FrameCensus before = FrameCensus::Take();
  {
    MdiApp main;
    ASSERT_TRUE(main.created);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCountingTreeView);
    auto* child = new CMDIChildWndEx;
    ASSERT_TRUE(child->Create(nullptr, L"Modules", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, main.frame, &context));
    child->InitialUpdateFrame(nullptr, TRUE);
    auto* view = dynamic_cast<CCountingTreeView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->initialUpdates, 1);
    // The class name shows that the view's own window is the tree control, and not a plain window
    // with a tree control inside it.
    wchar_t cls[32] = {};
    GetClassNameW(view->m_hWnd, cls, 32);
    EXPECT_STREQ(cls, WC_TREEVIEWW);
    EXPECT_EQ(view->GetTreeCtrl().GetCount(), 2u);
    EXPECT_EQ(view->GetTreeCtrl().GetItemText(view->GetTreeCtrl().GetRootItem()), CString(L"Bench"));
    // UpdateWindow sends a pending WM_PAINT at once, so painting is exercised before the child is
    // destroyed.
    view->UpdateWindow();  // the control paints itself
    child->DestroyWindow();
  }
  EXPECT_EQ(FrameCensus::Take(), before);
}

TEST(Splitter, DraggingABarGivesTheColumnBeforeItTheNewWidth) {
  CFrameTestApp app;
  auto* frame = new CSplitFrame;
  // With the default of two columns this makes a 1 x 2 splitter, which is why two classes are
  // enough.
  frame->rows = 1;
  frame->classes = {RUNTIME_CLASS(CCountingView), RUNTIME_CLASS(CCountingView)};
  ASSERT_TRUE(frame->Create(nullptr, L"Split", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
  CSplitterWnd& splitter = frame->m_splitter;
  int width = 0, minimum = 0;
  splitter.GetColumnInfo(0, width, minimum);
  EXPECT_EQ(width, 120);
  // The bar lies right of the first column.
  splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(122, 50));
  // The pointer moves from x = 122 to x = 202, which is 80 pixels, so the first column grows from
  // 120 to 200. The second pane then starts at 205, which leaves 5 pixels for the bar.
  splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(202, 50));
  splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(202, 50));
  splitter.GetColumnInfo(0, width, minimum);
  EXPECT_EQ(width, 200);
  CRect second;
  splitter.GetPane(0, 1)->GetWindowRect(&second);
  splitter.ScreenToClient(&second);
  EXPECT_EQ(second.left, 205);  // after the bar
  // A press outside the bars drags nothing.
  splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
  // The press at x = 50 was inside the first pane. Had it started a drag, these 40 pixels would
  // have changed the width from 200.
  splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 50));
  splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(90, 50));
  splitter.GetColumnInfo(0, width, minimum);
  EXPECT_EQ(width, 200);
  frame->DestroyWindow();
  uitest::PumpPending();
}
