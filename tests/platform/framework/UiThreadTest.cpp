// A user-interface thread started by its run-time class, as progress
// indicators use one: a hidden frame and a modeless dialog with a progress
// bar that its starter drives with sent and posted messages, made from a
// library's template while the starter waits inside its switch of the
// resource module, and gone with all its windows after the closing message.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <atomic>
#include <string>

#include "fixtures/FixtureIds.h"
#include "support/UiTestHelpers.h"

namespace {

// wParam: 1 show, 2 set the position (lParam), 0 close.
const UINT WM_FX_PROGRESS = WM_APP + 41;

class CProgressDialog : public CDialog {
public:
  CProgressCtrl m_bar;
  CFrameWnd* m_pFrame = nullptr;  // the hidden owner; goes with the dialog

  ~CProgressDialog() override {
    if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
      m_pFrame->DestroyWindow();  // the frame deletes itself
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_bar.SubclassDlgItem(IDC_FX_PROGRESS, this);
    m_bar.SetRange32(0, 1000);
    return TRUE;
  }

protected:
  LRESULT OnProgress(WPARAM code, LPARAM value) {
    switch (code) {
      case 0:
        DestroyWindow();
        ::PostQuitMessage(0);
        break;
      case 1:
        ShowWindow(SW_SHOWNOACTIVATE);
        break;
      case 2:
        m_bar.SetPos(static_cast<int>(value));
        break;
      default:
        break;
    }
    // Windows met on the way get temporary objects of this thread.
    GetParent();
    GetDlgItem(IDC_FX_CANCEL);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProgressDialog, CDialog)
  ON_MESSAGE(WM_FX_PROGRESS, OnProgress)
END_MESSAGE_MAP()

struct ThreadReport {
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE gone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HINSTANCE resources = nullptr;
  HINSTANCE resourcesAfterCreation = nullptr;
  std::atomic<HWND> dialog{nullptr};
  std::atomic<HWND> frame{nullptr};
  std::atomic<HWND> bar{nullptr};
  ~ThreadReport() {
    CloseHandle(ready);
    CloseHandle(gone);
  }
};
ThreadReport* g_report = nullptr;

class CProgressThread : public CWinThread {
  DECLARE_DYNCREATE(CProgressThread)
public:
  CProgressDialog* m_pDialog = nullptr;

  ~CProgressThread() override {
    delete m_pDialog;
    SetEvent(g_report->gone);
  }

  // The dialog is made inside a switch to the library, as the starter's
  // switch is still in force.
  BOOL InitInstance() override {
    auto* frame = new CFrameWnd;
    if (frame->Create(nullptr, L"UI-Thread main window", WS_OVERLAPPEDWINDOW)) {
      m_pDialog = new CProgressDialog;
      m_pDialog->m_pFrame = frame;
      const HINSTANCE saved = AfxGetResourceHandle();
      AfxSetResourceHandle(g_report->resources);
      if (m_pDialog->Create(IDD_FX_PROGRESS, frame)) {
        g_report->dialog = m_pDialog->m_hWnd;
        g_report->bar = m_pDialog->m_bar.m_hWnd;
      }
      AfxSetResourceHandle(saved);
      g_report->frame = frame->m_hWnd;
    }
    g_report->resourcesAfterCreation = AfxGetResourceHandle();
    SetEvent(g_report->ready);
    return g_report->dialog != nullptr;
  }
};
IMPLEMENT_DYNCREATE(CProgressThread, CWinThread)

// The resource library loaded as data: no other module has the dialog.
HMODULE LoadResourceLibrary() {
  return LoadLibraryExW(L"fxstrings.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

}  // namespace

TEST(UiThread, HoldsAFrameAndADialogThatItsStarterDrivesAndEndsWithoutTrace) {
  ThreadReport report;
  g_report = &report;
  HMODULE library = LoadResourceLibrary();
  ASSERT_NE(library, nullptr);
  report.resources = library;
  {
    CDialog probe;
    EXPECT_FALSE(probe.Create(IDD_FX_PROGRESS)) << "the template must come from the library alone";
  }
  const size_t bound = AfxGetHandleMapCount(false);

  // The starter's own switch to the library, kept while it waits.
  const HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(library);
  CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CProgressThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(thread->IsKindOf(RUNTIME_CLASS(CProgressThread)));
  HANDLE threadHandle = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &threadHandle, SYNCHRONIZE,
                              FALSE, 0));
  const DWORD threadId = thread->m_nThreadID;
  thread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(report.ready, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(AfxGetResourceHandle(), library);
  AfxSetResourceHandle(saved);
  EXPECT_EQ(report.resourcesAfterCreation, library);

  const HWND dialog = report.dialog;
  const HWND frame = report.frame;
  const HWND bar = report.bar;
  ASSERT_NE(dialog, nullptr) << "the thread found no template";
  EXPECT_EQ(GetWindowThreadProcessId(dialog, nullptr), threadId);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), frame);
  EXPECT_FALSE(IsWindowVisible(frame));
  EXPECT_EQ(uitest::WindowText(frame), L"UI-Thread main window");
  EXPECT_FALSE(IsWindowVisible(dialog));

  // Sent: handled before the call returns.
  SendMessageW(dialog, WM_FX_PROGRESS, 1, 0);
  EXPECT_TRUE(IsWindowVisible(dialog));
  // Posted: handled in their turn by the thread's loop.
  PostMessageW(dialog, WM_FX_PROGRESS, 2, 250);
  PostMessageW(dialog, WM_FX_PROGRESS, 2, 700);
  const ULONGLONG start = GetTickCount64();
  while (SendMessageW(bar, PBM_GETPOS, 0, 0) != 700 && GetTickCount64() - start < 5000)
    Sleep(10);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 700);

  SendMessageW(dialog, WM_FX_PROGRESS, 0, 0);
  EXPECT_EQ(WaitForSingleObject(report.gone, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(threadHandle, 10000), WAIT_OBJECT_0);
  CloseHandle(threadHandle);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(AfxGetHandleMapCount(false), bound);
  EXPECT_EQ(AfxGetHandleMapCount(true, threadId), 0u) << "the thread's temporary objects went with it";
  FreeLibrary(library);
  g_report = nullptr;
}
