#include "gervanti/PrWinOutputDialog.h"

#include <framework/framework.h>

#include "dovrane/dovrane.h"
#include "elsket/AtomicFile.h"
#include "elsket/FileErrorText.h"
#include "gervanti/GervantiModule.h"
#include "sivrane/Edges.h"

#include "resource.h"

namespace {

// The window's wake-up: the store has lines the list box does not show yet.
constexpr UINT WM_AUSGABE_NACHZIEHEN = WM_APP + 0x158;
// The list box shows the newest lines: the last ten visible.
constexpr size_t kVisibleTail = 10;

class ExclusiveLock {
public:
  explicit ExclusiveLock(SRWLOCK& lock) : m_lock(lock) { ::AcquireSRWLockExclusive(&m_lock); }
  ~ExclusiveLock() { ::ReleaseSRWLockExclusive(&m_lock); }
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
  SRWLOCK& m_lock;
};

}  // namespace

BEGIN_MESSAGE_MAP(CPrWinOutputDialog, CDialogEx)
  ON_BN_CLICKED(IDC_AUSGABE_LOESCHEN, OnClearList)
  ON_BN_CLICKED(IDC_AUSGABE_TRENNZEILE, OnAddSeparator)
  ON_BN_CLICKED(IDC_AUSGABE_ZWISCHENABLAGE, OnCopyContents)
  ON_BN_CLICKED(IDC_AUSGABE_SPEICHERN, OnLogfileSettings)
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_GETMINMAXINFO()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_AUSGABE_NACHZIEHEN, OnStoreChanged)
END_MESSAGE_MAP()

CPrWinOutputDialog::CPrWinOutputDialog(CWnd* parent)
    : CDialogEx(IDD_GERVANTI_AUSGABEFENSTER, parent) {}

CPrWinOutputDialog::~CPrWinOutputDialog() {
  if (m_hWnd && ::IsWindow(m_hWnd))
    DestroyWindow();
  delete m_resizer;
  m_resizer = nullptr;
}

void CPrWinOutputDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AUSGABE_LISTE, m_list);
}

// ---------------------------------------------------------------- the window

void CPrWinOutputDialog::AufDenSchirm() {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    Synchronize();
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return;
  }
  CSwitchResourceDefault source(GervantiDLL.hModule);
  m_open = Create(IDD_GERVANTI_AUSGABEFENSTER, nullptr) != FALSE;
}

void CPrWinOutputDialog::FensterSchliessen() {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    m_open = false;
    DestroyWindow();
  }
}

void CPrWinOutputDialog::OnOK() { FensterSchliessen(); }

void CPrWinOutputDialog::OnCancel() { FensterSchliessen(); }

BOOL CPrWinOutputDialog::OnInitDialog() {
  CSwitchResourceDefault source(GervantiDLL.hModule);
  CDialogEx::OnInitDialog();

  delete m_resizer;
  m_resizer = new CDialogResizer(this, L"");
  m_resizer->PositionChild(IDC_AUSGABE_LISTE, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (UINT button : {IDC_AUSGABE_LOESCHEN, IDC_AUSGABE_TRENNZEILE, IDC_AUSGABE_ZWISCHENABLAGE, IDC_AUSGABE_SPEICHERN})
    m_resizer->PositionChild(button, CEdges::BOTTOM() | CEdges::LEFT());
  m_resizer->PositionChild(IDOK, CEdges::BOTTOM() | CEdges::RIGHT());
  m_resizer->OnSize();

  // From here on texts of other threads wake this window; the list box
  // starts empty and the first synchronisation fills it with every line.
  {
    ExclusiveLock guard(m_lock);
    m_window = m_hWnd;
    m_windowThread = ::GetCurrentThreadId();
    m_shownFirst = m_shownEnd = m_store.First();
    m_wakePosted = false;
  }
  m_list.ResetContent();
  Synchronize();
  return TRUE;
}

void CPrWinOutputDialog::OnDestroy() {
  {
    ExclusiveLock guard(m_lock);
    m_window = nullptr;
    m_windowThread = 0;
    m_wakePosted = false;
  }
  m_open = false;
  CDialogEx::OnDestroy();
}

void CPrWinOutputDialog::OnSize(UINT type, int cx, int cy) {
  CDialogEx::OnSize(type, cx, cy);
  if (m_resizer) {
    m_resizer->OnSize();
    Invalidate();
  }
}

void CPrWinOutputDialog::OnMove(int x, int y) {
  CDialogEx::OnMove(x, y);
  if (m_resizer)
    m_resizer->OnSize();
}

void CPrWinOutputDialog::OnGetMinMaxInfo(MINMAXINFO* limits) {
  CDialogEx::OnGetMinMaxInfo(limits);
  if (m_resizer)
    m_resizer->OnGetMinMaxInfo(limits, CDialogResizer::RESIZE_BOTH);
}

// ---------------------------------------------------------------- the store

void CPrWinOutputDialog::TextAufnehmen(const CString& text, PrWin::Category, PrWin::Style) {
  {
    ExclusiveLock guard(m_lock);
    m_open = m_window != nullptr;
    m_store.Text(text);
  }
  StoreChanged();
}

void CPrWinOutputDialog::ZeileAufnehmen(CString text, bool complete) {
  {
    ExclusiveLock guard(m_lock);
    m_store.Line(std::move(text), complete);
  }
  StoreChanged();
}

void CPrWinOutputDialog::StoreChanged() {
  HWND window = nullptr;
  bool direct = false;
  {
    ExclusiveLock guard(m_lock);
    if (!m_window)
      return;
    if (m_windowThread == ::GetCurrentThreadId()) {
      direct = true;
    } else if (!m_wakePosted) {
      m_wakePosted = true;
      window = m_window;
    }
  }
  if (direct) {
    Synchronize();
  } else if (window && !::PostMessageW(window, WM_AUSGABE_NACHZIEHEN, 0, 0)) {
    ExclusiveLock guard(m_lock);
    m_wakePosted = false;
  }
}

LRESULT CPrWinOutputDialog::OnStoreChanged(WPARAM, LPARAM) {
  Synchronize();
  return 0;
}

// The lines the list box keeps are those still stored and unchanged; the
// rest is copied under the lock and shown after it, so writers never wait
// for the list box.
void CPrWinOutputDialog::Synchronize() {
  if (!m_list.m_hWnd)
    return;
  std::vector<CString> fresh;
  unsigned long long first = 0;
  unsigned long long end = 0;
  unsigned long long keepFrom = 0;
  unsigned long long keepTo = 0;
  {
    ExclusiveLock guard(m_lock);
    m_wakePosted = false;
    first = m_store.First();
    end = m_store.End();
    keepFrom = first > m_shownFirst ? first : m_shownFirst;
    keepTo = m_store.ChangedFrom() < m_shownEnd ? m_store.ChangedFrom() : m_shownEnd;
    if (keepTo <= keepFrom)
      keepFrom = keepTo = first;
    fresh.resize(static_cast<size_t>(end - keepTo));
    const CStringList& lines = m_store.Lines();
    POSITION pos = lines.GetTailPosition();
    for (size_t i = fresh.size(); i > 0 && pos;)
      fresh[--i] = lines.GetPrev(pos);
    m_store.MarkSeen();
  }
  // Many lines at once (a burst from other threads, the first filling) are
  // drawn once at the end: the list box redraws its scroll bar at every change.
  const bool burst = fresh.size() > kVisibleTail;
  if (burst)
    m_list.SendMessage(WM_SETREDRAW, FALSE, 0);
  if (keepTo == keepFrom) {
    m_list.ResetContent();
  } else {
    for (unsigned long long n = m_shownEnd; n > keepTo; --n)
      m_list.DeleteString(static_cast<UINT>(m_list.GetCount() - 1));
    for (unsigned long long n = m_shownFirst; n < keepFrom; ++n)
      m_list.DeleteString(0);
  }
  for (const CString& line : fresh)
    m_list.AddString(line);
  m_shownFirst = keepFrom;
  m_shownEnd = end;
  const int count = m_list.GetCount();
  m_list.SetTopIndex(count > static_cast<int>(kVisibleTail) ? count - static_cast<int>(kVisibleTail) : 0);
  if (burst) {
    m_list.SendMessage(WM_SETREDRAW, TRUE, 0);
    m_list.Invalidate();
  }
}

std::vector<CString> CPrWinOutputDialog::Zeilen() const {
  ExclusiveLock guard(m_lock);
  std::vector<CString> lines;
  lines.reserve(static_cast<size_t>(m_store.Count()));
  for (POSITION pos = m_store.Lines().GetHeadPosition(); pos;)
    lines.push_back(m_store.Lines().GetNext(pos));
  return lines;
}

// ---------------------------------------------------------------- commands

void CPrWinOutputDialog::OnAddSeparator() {
  {
    ExclusiveLock guard(m_lock);
    m_store.Separator();
  }
  StoreChanged();
}

void CPrWinOutputDialog::OnClearList() {
  unsigned long long first = 0;
  {
    ExclusiveLock guard(m_lock);
    m_store.Clear();
    first = m_store.First();
  }
  if (m_list.m_hWnd) {
    m_list.ResetContent();
    m_shownFirst = m_shownEnd = first;
    Invalidate();
  }
}

// The selected lines in list order, else every line; each ends with CR LF.
void CPrWinOutputDialog::OnCopyContents() {
  if (!m_list.m_hWnd)
    return;
  std::vector<int> selected(kMaxLines - 1);
  int count = m_list.GetSelItems(static_cast<int>(selected.size()), selected.data());
  if (count < 0)
    count = 0;
  selected.resize(static_cast<size_t>(count));
  if (selected.empty()) {
    for (int i = 0; i < m_list.GetCount(); ++i)
      selected.push_back(i);
  }
  CString text;
  CString line;
  for (int index : selected) {
    m_list.GetText(index, line);
    text += line;
    text += L"\r\n";
  }
  Clipboard::StringToClipboard(text);
}

bool CPrWinOutputDialog::AskForLogFile(CString& path) {
  CFileDialog dialog(FALSE, L"txt", L"Output-Log.txt",
                     OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_NOREADONLYRETURN |
                         OFN_EXPLORER,
                     L"Text files|*.txt|All files|*.*||", this);
  dialog.m_ofn.lpstrTitle = L"Save output log as...";
  dialog.m_ofn.lpstrInitialDir = L"C:\\tmp\\";
  if (dialog.DoModal() != IDOK)
    return false;
  path = dialog.GetPathName();
  return true;
}

void CPrWinOutputDialog::OnLogfileSettings() {
  CString path;
  if (AskForLogFile(path))
    WriteLogFile(path);
}

// UTF-8 with byte-order mark, CR LF after every line, oldest first; the file
// appears complete or not at all.
bool CPrWinOutputDialog::WriteLogFile(const CString& path) {
  const std::vector<CString> lines = Zeilen();
  FileIO::CAtomicTextFile file(CUnicodeFile::CodePageUtf8);
  bool written = file.Open(path, true);
  if (written) {
    try {
      for (const CString& line : lines)
        file.WriteLine(line);
      written = file.Commit();
    } catch (CException* e) {
      e->Delete();
      file.Discard();
      written = false;
    }
  }
  if (!written) {
    ::SetLastError(file.File().Error());
    AfxMessageBox(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorCreate, path), MB_OK | MB_ICONERROR);
  }
  return written;
}
