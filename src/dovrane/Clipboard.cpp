#include "dovrane/Clipboard.h"

#include <cstring>

#include "dovrane/Formatting.h"

namespace Clipboard {

namespace {

// Every failure is shown with the system's text of the last error.
void ShowError(DWORD code) { AfxMessageBox(FormatWinError(code), MB_OK, 0); }

}  // namespace

void ShowLastError() { ShowError(GetLastError()); }

void CloseAndShowLastError() {
  const DWORD code = GetLastError();
  CloseClipboard();
  ShowError(code);
}

bool OpenForWriting() {
  if (!OpenClipboard(nullptr)) {
    ShowLastError();
    return false;
  }
  if (!EmptyClipboard()) {
    CloseAndShowLastError();
    return false;
  }
  return true;
}

bool StringToClipboard(const CString& text) {
  if (!OpenForWriting())
    return false;
  if (text.IsEmpty()) {
    CloseClipboard();
    return true;
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2 * static_cast<size_t>(text.GetLength()) + 2);
  if (!block) {
    CloseAndShowLastError();
    return false;
  }
  bool handedOver = false;
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, text.GetString(), 2 * static_cast<size_t>(text.GetLength()) + 2);
    GlobalUnlock(block);
    handedOver = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  }
  if (!handedOver) {
    ShowLastError();
    GlobalFree(block);
  }
  CloseClipboard();
  return handedOver;
}

}  // namespace Clipboard
