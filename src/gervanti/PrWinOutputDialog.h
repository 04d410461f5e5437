// The output window: a modeless, resizable tool window with the most recent
// lines of the system's messages, which it keeps collecting while closed.
// Texts may come from any thread: they go into the line store under a lock,
// and only the window's own thread brings its list box level with the store.
#pragma once

#include <framework/framework.h>

#include <atomic>
#include <vector>

#include "fannulo/PrWin.h"
#include "gervanti/OutputLines.h"
#include "sivrane/DialogResizer.h"
#include "sivrane/ListBoxX.h"

class GERVANTI_API CPrWinOutputDialog : public CDialogEx {
public:
  static constexpr int kMaxLines = CPrWinOutputLines::kMaxLines;

  explicit CPrWinOutputDialog(CWnd* parent = nullptr);
  ~CPrWinOutputDialog() override;

  // Opens the window, or refreshes it and brings it to the top.
  void AufDenSchirm();
  void FensterSchliessen();
  // Any thread. Category and style are not used.
  void TextAufnehmen(const CString& text, PrWin::Category category, PrWin::Style style);
  // Any thread: one line or line piece; an unfinished line is continued by
  // the next text.
  void ZeileAufnehmen(CString text, bool complete);

protected:
  // The stored lines, oldest first (a copy).
  std::vector<CString> Zeilen() const;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;

  void OnClearList();
  void OnAddSeparator();
  void OnCopyContents();
  void OnLogfileSettings();
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnGetMinMaxInfo(MINMAXINFO* limits);
  void OnDestroy();
  LRESULT OnStoreChanged(WPARAM, LPARAM);

  // Asks the user for the log file; true with the path when confirmed.
  virtual bool AskForLogFile(CString& path);
  // Writes the stored lines into the file; false (with the error box) when
  // it could not be written.
  bool WriteLogFile(const CString& path);

  DECLARE_MESSAGE_MAP()

  std::atomic<bool> m_open{false};
  CPrWinOutputLines m_store;  // under m_lock
  CDialogResizer* m_resizer = nullptr;
  CListBoxX m_list;

private:
  // The window's thread: brings the list box level with the store.
  void Synchronize();
  // After a change of the store: synchronizes at once on the window's
  // thread, else wakes it with one posted message at a time.
  void StoreChanged();

  mutable SRWLOCK m_lock = SRWLOCK_INIT;
  // Under m_lock: the window while it exists, its thread, and whether a
  // wake-up is on its way.
  HWND m_window = nullptr;
  DWORD m_windowThread = 0;
  bool m_wakePosted = false;
  // The window's thread only: the numbers of the lines the list box shows.
  unsigned long long m_shownFirst = 0;
  unsigned long long m_shownEnd = 0;
};
