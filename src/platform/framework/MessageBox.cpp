#include "framework/MessageBox.h"

#include "framework/framework.h"

#include "framework/FrameworkInternal.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace {

std::atomic<bool> g_suppressed{false};

// Guards the last box, the record and the answers.
std::mutex g_lastLock;
CString g_lastText;
UINT g_lastType = 0;
std::vector<AFX_MESSAGEBOX_RECORD> g_record;
std::deque<int> g_answers{IDOK};

// The front answer; the last one stays for the boxes after it.
int TakeAnswer() {
  if (g_answers.empty())
    return IDOK;
  const int answer = g_answers.front();
  if (g_answers.size() > 1)
    g_answers.pop_front();
  return answer;
}

// The program's file name without folder and extension.
CString ProgramName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  CString name(path);
  name = name.Mid(name.ReverseFind(L'\\') + 1);
  int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

// Every box of the framework (AfxMessageBox, CWnd::MessageBox) passes here,
// so that tests can switch them all off.
int AfxShowMessageBox(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType) {
  {
    std::lock_guard guard(g_lastLock);
    g_lastText = lpszText ? lpszText : L"";
    g_lastType = nType;
    if (g_suppressed) {
      g_record.push_back({g_lastText, nType});
      return TakeAnswer();
    }
  }
  // A box without owner would hide behind the program's windows.
  return MessageBoxW(hWndOwner, lpszText, lpszCaption, hWndOwner ? nType : nType | MB_TASKMODAL);
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT /*nIDHelp*/) {
  HWND owner = GetActiveWindow();
  if (owner)
    owner = GetAncestor(owner, GA_ROOT);
  return AfxShowMessageBox(owner, lpszText, ProgramName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  return AfxMessageBox(text, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

void AfxSetMessageBoxSuppressed(bool suppressed, int answer) {
  std::lock_guard guard(g_lastLock);
  if (suppressed) {
    g_answers.assign(1, answer);
    g_record.clear();
  }
  g_suppressed = suppressed;
}

void AfxSetMessageBoxAnswers(const int* answers, int count) {
  std::lock_guard guard(g_lastLock);
  g_answers.assign(answers, answers + (count > 0 ? count : 0));
}

std::vector<AFX_MESSAGEBOX_RECORD> AfxGetMessageBoxRecord() {
  std::lock_guard guard(g_lastLock);
  return g_record;
}

bool AfxIsMessageBoxSuppressed() { return g_suppressed; }

CString AfxGetLastMessageBoxText() {
  std::lock_guard guard(g_lastLock);
  return g_lastText;
}

UINT AfxGetLastMessageBoxType() {
  std::lock_guard guard(g_lastLock);
  return g_lastType;
}
