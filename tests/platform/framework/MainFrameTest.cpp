// The test main frame of tests/support, and screenshots of a main frame
// with a toolbar and two docked panes (taken only when
// LUMETRA_SCREENSHOT_DIR names a folder and a real display driver runs).
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <gdiplus.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/FixtureIds.h"
#include "support/TestMainFrame.h"
#include "support/UiTestHelpers.h"

namespace {

using uitest::PressKey;
using uitest::PumpThroughApp;

// A service interface of the kind a main frame implements next to its class.
class CFrameService {
public:
  explicit CFrameService(CMDIFrameWndEx* frame) : m_frame(frame) {}
  virtual ~CFrameService() = default;
  CMDIFrameWndEx* ServedFrame() const { return m_frame; }

private:
  // Not owned: the service only points back at the frame.
  CMDIFrameWndEx* m_frame;
};

}  // namespace

TEST(TestMainFrame, ServesItsCommandRangeWithAcceleratorsAddedAtRunTime) {
  CWinApp app(L"FxMainFrame");
  // The test never deletes the frame; DestroyWindow at the end is its only teardown here.
  auto* frame = new uitest::CTestMainFrameWith<CFrameService>;
  ASSERT_TRUE(frame->Open(app, L"Lumetra", IDR_FX_TOOLBAR, IDB_FX_TOOLBAR_HOT, FALSE));
  EXPECT_EQ(frame->ServedFrame(), frame);
  // This casts sideways, from the window class to the service base of the same object, and expects
  // the address that a direct conversion gives.
  EXPECT_EQ(dynamic_cast<CFrameService*>(AfxGetMainWnd()), static_cast<CFrameService*>(frame));
  EXPECT_EQ(frame->m_toolBar.GetCount(), 5);
  std::vector<UINT> served;
  // The end of the range is exclusive: 50003 is served below, while 50010 is not.
  frame->SetDynamicRange(50000, 50010);
  frame->onCommand = [&](UINT id) { served.push_back(id); };

  ASSERT_TRUE(frame->AddAccelerator(FVIRTKEY, VK_F9, 50003));
  PressKey(frame->m_hWnd, VK_F9);
  // The key press reaches the frame as a command only when the app's message loop translates it,
  // so it has to be pumped before the list is read. The WM_COMMAND below is sent, not posted, and
  // needs no pumping.
  PumpThroughApp(app);
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(50010, 0), 0);  // outside the range
  EXPECT_EQ(served, (std::vector<UINT>{50003}));
  ASSERT_TRUE(frame->RemoveAccelerator(50003));
  PressKey(frame->m_hWnd, VK_F9);
  PumpThroughApp(app);
  // The count stays at 1 because the same key no longer maps to a command.
  EXPECT_EQ(served.size(), 1u);

  // Cleared first, so that the app does not keep a pointer to a frame that is being destroyed.
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
  uitest::PumpPending();
}

namespace {

// A view that draws a curve over a grid, as the program's curve windows do.
class CCurveView : public CView {
  // Gives the class a run-time class object that can create instances; the screenshot test passes
  // it to OpenChild.
  DECLARE_DYNCREATE(CCurveView)
public:
  void OnDraw(CDC* pDC) override {
    CRect client;
    GetClientRect(&client);
    HDC dc = pDC->m_hDC;
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HPEN grid = ::CreatePen(PS_DOT, 1, RGB(200, 200, 200));
    // Keeps the device context's original pen. Selecting that pen again after the curve is drawn
    // releases the last of the two pens made here, so that both can be deleted.
    HGDIOBJ old = ::SelectObject(dc, grid);
    for (int x = 40; x < client.right; x += 60) {
      ::MoveToEx(dc, x, 0, nullptr);
      ::LineTo(dc, x, client.bottom);
    }
    for (int y = 20; y < client.bottom; y += 40) {
      ::MoveToEx(dc, 0, y, nullptr);
      ::LineTo(dc, client.right, y);
    }
    HPEN curve = ::CreatePen(PS_SOLID, 2, RGB(0, 90, 200));
    ::SelectObject(dc, curve);
    for (int x = 0; x < client.right; ++x) {
      const double t = x / 40.0;
      // A damped sine around the middle, subtracted because y grows downwards. In a client area
      // 300 high, x = 63 gives t = 1.575, a swing of 100 * 1.0 * 0.877 = 87 and so y = 63.
      const int y = client.bottom / 2 -
                    static_cast<int>((client.bottom / 3.0) * std::sin(t) * std::exp(-t / 12.0));
      // The first point only moves the pen; otherwise a line would run in from the end of the last
      // grid line.
      if (x == 0)
        ::MoveToEx(dc, x, y, nullptr);
      else
        ::LineTo(dc, x, y);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(grid);
    ::DeleteObject(curve);
  }
};
IMPLEMENT_DYNCREATE(CCurveView, CView)

// A docking pane that fills itself with one control.
class CControlPane : public CDockablePane {
public:
  HWND m_control = nullptr;
  // Does nothing to the control while m_control is null, as it is until after Create. The controls
  // are made with zero size, so the test calls this itself once they are assigned.
  void AdjustLayout() override {
    CRect client;
    GetClientRect(&client);
    if (m_control)
      ::SetWindowPos(m_control, nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER);
  }
};

HWND MakeTree(CWnd& parent) {
  HWND tree = ::CreateWindowExW(0, WC_TREEVIEWW, nullptr,
                                WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                                0, 0, 0, 0, parent.m_hWnd, nullptr, nullptr, nullptr);
  ::SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
  // Returns the handle of the new item, which then serves as the parent for the next level. The
  // cast is needed because the structure's text pointer is not const; inserting only reads the
  // text.
  auto add = [tree](HTREEITEM parentItem, const wchar_t* text) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parentItem;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text);
    return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  };
  // The items are expanded only after all are inserted, since an item without children has nothing
  // to expand.
  HTREEITEM bench = add(TVI_ROOT, L"Gearbox bench");
  HTREEITEM drive = add(bench, L"Drive train");
  add(drive, L"Input shaft");
  add(drive, L"Output shaft");
  HTREEITEM acoustics = add(bench, L"Acoustics");
  add(acoustics, L"Microphone 1");
  add(acoustics, L"Structure-borne sound");
  add(bench, L"Timer");
  ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(bench));
  ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(drive));
  ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(acoustics));
  return tree;
}

HWND MakeList(CWnd& parent) {
  HWND list = ::CreateWindowExW(0, WC_LISTVIEWW, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0,
                                0, 0, parent.m_hWnd, nullptr, nullptr, nullptr);
  ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
  ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const wchar_t* columns[] = {L"Time", L"Source", L"Message"};
  const int widths[] = {90, 120, 420};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW column{};
    // The mask names the members that are filled in; the control ignores the others.
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(columns[i]);
    column.cx = widths[i];
    ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  const wchar_t* rows[][3] = {{L"10:42:07", L"Archive", L"Opened GearboxBench.rdt, 214 measurements"},
                              {L"10:42:09", L"Evaluation", L"Order spectrum of stage 2 computed"},
                              {L"10:42:11", L"Limits", L"All single values within their limits"}};
  for (int r = 0; r < 3; ++r) {
    // The row has to exist before its other cells can be set: the insertion supplies column 0, and
    // the loop below reuses the structure for subitems 1 and 2.
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<wchar_t*>(rows[r][0]);
    ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int c = 1; c < 3; ++c) {
      item.iSubItem = c;
      item.pszText = const_cast<wchar_t*>(rows[r][c]);
      ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
    }
  }
  return list;
}

// The screen under the window, saved as a PNG through GDI+.
bool SaveWindowPng(HWND hWnd, const std::wstring& path) {
  RECT rect;
  ::GetWindowRect(hWnd, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Copying from the screen takes whatever is visible in the window's rectangle, including other
  // windows on top, so the window must be shown and painted before the call.
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  // Made compatible with the screen and not with the memory context, which starts out with a
  // monochrome bitmap and would give a picture without colours.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);

  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  bool saved = false;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) {
    {
      // The inner block destroys the image before GDI+ shuts down; its objects must not outlive
      // the shutdown. The bitmap was deselected above because GDI+ must not be given one still
      // selected into a device context.
      Gdiplus::Bitmap image(bitmap, nullptr);
      const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
      saved = image.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
    }
    Gdiplus::GdiplusShutdown(token);
  }
  ::DeleteObject(bitmap);
  return saved;
}

}  // namespace

TEST(Screenshots, AMainFrameWithAToolbarAndTwoDockedPanes) {
  wchar_t folder[MAX_PATH] = {};
  // A result of zero means that there is no folder name, so the test is skipped before any window
  // is made.
  if (!GetEnvironmentVariableW(L"LUMETRA_SCREENSHOT_DIR", folder, MAX_PATH))
    GTEST_SKIP() << "LUMETRA_SCREENSHOT_DIR is not set";
  CWinApp app(L"FxScreenshots");
  auto* frame = new uitest::CTestMainFrame;
  ASSERT_TRUE(frame->Open(app, L"Lumetra", IDR_FX_TOOLBAR, IDB_FX_TOOLBAR_HOT, TRUE,
                          CRect(40, 40, 1040, 720)));
  // The added 1 keeps ID_FX_REFRESH itself inside the half-open range.
  frame->SetDynamicRange(ID_FX_OPEN, ID_FX_REFRESH + 1);  // all but the last button serve
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // The panes are locals, so these objects are still alive when the frame is destroyed at the end
  // of the test.
  CControlPane modules, output;
  ASSERT_TRUE(modules.Create(L"Module tree", frame, CRect(0, 0, 220, 200), TRUE, 601, style | CBRS_LEFT));
  ASSERT_TRUE(output.Create(L"Output", frame, CRect(0, 0, 200, 150), TRUE, 602, style | CBRS_BOTTOM));
  // The controls are children of the panes, so the panes' windows have to be created first.
  modules.m_control = MakeTree(modules);
  output.m_control = MakeList(output);
  modules.AdjustLayout();
  output.AdjustLayout();
  frame->OpenChild(RUNTIME_CLASS(CCurveView), L"Order spectrum - stage 2", CRect(10, 10, 560, 330));
  // Updates the buttons' enabled state at once instead of waiting for the app to become idle.
  frame->m_toolBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  // The picture is read from the screen, so layout and painting get time to finish before the
  // capture, and again after the forced redraw.
  uitest::PumpFor(600);
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  uitest::PumpFor(300);
  EXPECT_TRUE(SaveWindowPng(frame->m_hWnd, std::wstring(folder) + L"\\frame-docked.png"));

  // The output floating beside the frame, the tree tabbed with a third pane.
  CControlPane notes;
  ASSERT_TRUE(notes.Create(L"Favourites", frame, CRect(0, 0, 220, 200), TRUE, 603, style | CBRS_LEFT));
  notes.AttachToTabWnd(&modules, DM_SHOW, FALSE);
  RECT frameRect;
  frame->GetWindowRect(&frameRect);
  // The floating pane is 400 x 220 and lies over the lower right part of the frame, so copying the
  // frame's screen rectangle includes it.
  output.FloatPane(CRect(frameRect.right - 420, frameRect.bottom - 260, frameRect.right - 20, frameRect.bottom - 40));
  uitest::PumpFor(600);
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  uitest::PumpFor(300);
  EXPECT_TRUE(SaveWindowPng(frame->m_hWnd, std::wstring(folder) + L"\\frame-tabbed-floating.png"));

  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
  uitest::PumpPending();
}
