// The test-step counter: counts across test runs how often each test step
// was measured, keeps the counts in the Status sea and can store every new
// count as a measured value. One object per process (CModeCounter), its
// module (CModeCounterModule) and its modeless settings dialog.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <map>
#include <memory>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/SpecialModeClient.h"
#include "pellarin/controls/PalvornCtrl.h"
#include "pellarin/store/ParamInstance.h"
#include "sivrane/Dialog3d.h"
#include "sivrane/XListCtrl.h"
#include "undrava/Clavis.h"

class CModeCounter;

class TOBREKK_API CAmpelModeCountDlg : public CDialog3d {
  DECLARE_DYNAMIC(CAmpelModeCountDlg)
public:
  static constexpr UINT kTemplate = 10049;

  explicit CAmpelModeCountDlg(CModeCounter* counter);
  ~CAmpelModeCountDlg() override;

  void Show();
  void FillCounterList();

  bool m_open = false;
  CModeCounter* m_counter;
  int m_active = 0;
  CString m_since;
  CPalvornCtrl m_key;
  CXListCtrl m_list;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnApply();
  void OnResetCounter();
  void OnSize(UINT type, int cx, int cy);

  DECLARE_MESSAGE_MAP()

private:
  void FitColumns();
};

// A dispatcher client only for its command handlers.
class TOBREKK_API CModeCounter : public CCommandDispatcherClient {
public:
  // The process-wide object, made on first use.
  static CModeCounter& instance();

  int ModeZaehlerStand(int mode) const;
  bool ModesZaehlen() const { return m_counting; }
  std::map<int, int> ModeZaehlerMap() const { return m_counts; }

  void Create(CCommandDispatcher*& dispatcher, const CString& name);
  bool Created() const { return m_created; }
  void Lookup(lookup::mode mode);

  long OnRefreshReport(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  long OnRemove(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  long OnMilestone(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  void OnSpecialFileSave() { ZaehlerSpeichern(); }
  void EinstellDialogAufDenShirm();
  // Destroys the dialog's window, at shutdown or when the library goes;
  // never later, when the framework may be gone.
  void DialogFensterSchliessen();
  // The same when the library detaches, for a counter made before.
  static void AtLibraryDetach();

  CAmpelModeCountDlg* Dialog() { return m_dialog.get(); }
  const CClavis& ResultKey() const { return m_resultKey; }
  const CString& LastReset() const { return m_lastReset; }
  void SetCounting(bool on) { m_counting = on; }
  void SetResultKey(const CClavis& key) { m_resultKey = key; }

private:
  friend class CAmpelModeCountDlg;
  CModeCounter();
  ~CModeCounter();
  CModeCounter(const CModeCounter&) = delete;
  CModeCounter& operator=(const CModeCounter&) = delete;

  void ZaehlerLaden();
  void ZaehlerSpeichern();
  void ZaehlerReset();

  CQtParamInstance m_params;
  bool m_created = false;
  bool m_counting = false;
  CClavis m_resultKey{-1, 20000, -1, -1, -1, -1};
  CString m_lastReset = L"\x2014";
  std::map<int, int> m_counts;
  std::unique_ptr<CAmpelModeCountDlg> m_dialog;
};

class TOBREKK_API CModeCounterModule : public CSpecialModeClient {
  DECLARE_DYNCREATE(CModeCounterModule)
public:
  CModeCounterModule();
  ~CModeCounterModule() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  long OnSpecialFileSave() override;
  long OnSpecialShutdown() override;
  void Lookup(lookup::mode mode) override;
};
