// Test helpers for printing: a print source whose printer is a memory canvas
// (a 32-bit DIB as large as the screen, which the canvas's context reports
// as its page), recording the settings it was given and every job call; a
// watch that counts the dialogs the thread opens; and PNG pictures of what
// the tests print.
#pragma once

#include <framework/framework.h>

#include <gdiplus.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"

class CCanvasPrintSource : public CPrintDeviceSource {
public:
  CCanvasPrintSource() : canvas(ScreenWidth(), ScreenHeight()) { m_previous = AfxSetPrintDeviceSource(this); }
  ~CCanvasPrintSource() override { AfxSetPrintDeviceSource(m_previous == this ? nullptr : m_previous); }
  CCanvasPrintSource(const CCanvasPrintSource&) = delete;
  CCanvasPrintSource& operator=(const CCanvasPrintSource&) = delete;

  DibCanvas canvas;
  std::vector<std::string> calls;  // the job calls in their order
  short orientation = 0;           // of the settings the last context was made with
  std::wstring device;             // the printer the last context was made for
  std::wstring docName;
  int contextsMade = 0;
  int contextsGiven = 0;
  bool refuseStartPage = false;

  int Count(const char* call) const {
    int n = 0;
    for (const std::string& c : calls)
      n += c == call;
    return n;
  }

  BOOL GetDefaults(HGLOBAL* phDevMode, HGLOBAL* phDevNames) override {
    *phDevMode = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
    auto* mode = static_cast<DEVMODEW*>(::GlobalLock(*phDevMode));
    wcscpy(mode->dmDeviceName, L"Canvas printer");
    mode->dmSize = sizeof(DEVMODEW);
    mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    mode->dmOrientation = DMORIENT_PORTRAIT;
    mode->dmPaperSize = DMPAPER_A4;
    ::GlobalUnlock(*phDevMode);
    const wchar_t texts[] = L"canvas\0Canvas printer\0CANVAS:";
    *phDevNames = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + sizeof texts);
    auto* names = static_cast<DEVNAMES*>(::GlobalLock(*phDevNames));
    const WORD base = sizeof(DEVNAMES) / sizeof(wchar_t);
    names->wDriverOffset = base;
    names->wDeviceOffset = base + 7;
    names->wOutputOffset = base + 22;
    names->wDefault = DN_DEFAULTPRN;
    memcpy(names + 1, texts, sizeof texts);
    ::GlobalUnlock(*phDevNames);
    return TRUE;
  }
  HDC CreatePrinterDC(const DEVNAMES* pNames, const DEVMODEW* pMode) override {
    ++contextsMade;
    device = reinterpret_cast<const wchar_t*>(pNames) + pNames->wDeviceOffset;
    orientation = pMode ? pMode->dmOrientation : 0;
    return canvas.dc.m_hDC;
  }
  void DeletePrinterDC(HDC) override { ++contextsGiven; }
  int StartDoc(HDC, const DOCINFOW* pDocInfo) override {
    calls.push_back("StartDoc");
    docName = pDocInfo && pDocInfo->lpszDocName ? pDocInfo->lpszDocName : L"";
    return 1;
  }
  int StartPage(HDC) override {
    calls.push_back("StartPage");
    if (refuseStartPage)
      return 0;
    canvas.Fill(RGB(255, 255, 255));
    return 1;
  }
  int EndPage(HDC) override {
    calls.push_back("EndPage");
    return 1;
  }
  int EndDoc(HDC) override {
    calls.push_back("EndDoc");
    return 1;
  }
  int AbortDoc(HDC) override {
    calls.push_back("AbortDoc");
    return 1;
  }

private:
  static int ScreenWidth() { return ::GetSystemMetrics(SM_CXSCREEN); }
  static int ScreenHeight() { return ::GetSystemMetrics(SM_CYSCREEN); }
  CPrintDeviceSource* m_previous = nullptr;
};

// Counts the dialog windows the calling thread creates while it lives.
class DialogWatch {
public:
  DialogWatch() {
    s_count = 0;
    m_hook = ::SetWindowsHookExW(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
  }
  ~DialogWatch() { ::UnhookWindowsHookEx(m_hook); }
  DialogWatch(const DialogWatch&) = delete;
  DialogWatch& operator=(const DialogWatch&) = delete;
  int Dialogs() const { return s_count; }

private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
      wchar_t name[16] = {};
      ::GetClassNameW(reinterpret_cast<HWND>(wParam), name, 16);
      if (wcscmp(name, L"#32770") == 0)
        ++s_count;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline int s_count = 0;
  HHOOK m_hook = nullptr;
};
