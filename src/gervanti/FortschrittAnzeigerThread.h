// The inside of the progress indicators: the state that indicator and thread
// share, the indicator's user-interface thread, its hidden owner frame and
// its dialog (template 153).
// Internal: only this library's own files include it.
#pragma once

#include <framework/framework.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "sivrane/Dialog3d.h"

class _CFortschrittAnzeiger_Dlg;

// Lives as long as the indicator or its thread, whichever ends last, so that
// neither touches freed memory when the other is gone.
struct _CFortschrittAnzeiger_Shared {
  _CFortschrittAnzeiger_Shared();
  ~_CFortschrittAnzeiger_Shared();
  _CFortschrittAnzeiger_Shared(const _CFortschrittAnzeiger_Shared&) = delete;
  _CFortschrittAnzeiger_Shared& operator=(const _CFortschrittAnzeiger_Shared&) = delete;

  HANDLE cancelEvent;  // manual reset; set by the cancel button
  HANDLE existsEvent;  // manual reset; set once the dialog exists (or never will)
  // The dialog's window from its creation to its destruction.
  std::atomic<HWND> dialog{nullptr};

  std::mutex lock;
  // The values of codes 3, 4 and 8, one per post, taken in order by the
  // dialog's thread, so each code applies the value of its own call.
  std::deque<CString> captions;
  std::deque<CString> infos;
  std::deque<std::pair<int, int>> ranges;
  // The indicator stopped waiting for the dialog: the thread gives up.
  bool abandoned = false;
  // The thread, for the indicator's wait for its end (null when none runs).
  HANDLE thread = nullptr;
  // Made and deleted on the indicator's thread (the caller's), used by the
  // dialog's thread in between.
  _CFortschrittAnzeiger_Dlg* dialogObject = nullptr;
};

// The hidden top-level window that owns the dialog in its thread, so that the
// dialog refers to no window of the caller's thread. Owned by the dialog.
class _CFortschrittAnzeiger_Frame : public CFrameWnd {
public:
  _CFortschrittAnzeiger_Frame() = default;

protected:
  void PostNcDestroy() override {}
};

class _CFortschrittAnzeiger_Dlg : public CDialog3d {
public:
  explicit _CFortschrittAnzeiger_Dlg(std::shared_ptr<_CFortschrittAnzeiger_Shared> shared);
  ~_CFortschrittAnzeiger_Dlg() override;

  // Creates the hidden frame and, from it, the dialog (hidden).
  int DisplayDialog() override;
  void DestroyWindows();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Members in the order of the data model.
  bool m_shown = false;
  bool m_abbruchMoeglich = true;
  CString m_beschriftung;
  CString m_infotext;
  int m_low = 0;
  int m_high = 100;
  int m_position = 0;
  CProgressCtrl m_balken;
  CString m_beschriftungLabel;
  CString m_infotextLabel;
  CButton m_abbrechen;
  _CFortschrittAnzeiger_Frame* m_frame = nullptr;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override {}
  void OnCancel() override {}
  LRESULT OnFortschritt(WPARAM code, LPARAM value);
  void OnAbbrechen();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void ShowCancelButton();
  void SetBar();
  std::shared_ptr<_CFortschrittAnzeiger_Shared> m_sharedState;
};

class _CFortschrittAnzeiger_Thread : public CWinThread {
  DECLARE_DYNCREATE(_CFortschrittAnzeiger_Thread)
public:
  _CFortschrittAnzeiger_Thread();
  ~_CFortschrittAnzeiger_Thread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  std::shared_ptr<_CFortschrittAnzeiger_Shared> m_shared;
  _CFortschrittAnzeiger_Dlg* m_pDlg = nullptr;  // made and deleted by the indicator (see the .cpp)
};
