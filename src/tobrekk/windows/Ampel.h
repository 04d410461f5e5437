// The traffic-light module: one coloured field per test step of the running
// test, recoloured from the result shop at every report refresh, the texts
// that drive a physical signal light on the output wire "SerialOutput", a
// sound after a refreshed step, and the first error of a step handed to the
// value inspector on a double click.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <string>

#include "cadrimo/SpecialModeClient.h"
#include "gervanti/AmpelView.h"
#include "pellarin/store/ParamInstance.h"
#include "sivrane/StandaloneFrame.h"

class CDockableViewPane;
class CModuleOutputWire;
class CResultShop;

// The texts a signal light gets at the events of a test run; an empty text
// sends nothing.
class TOBREKK_API CPhysicalSignalLightBehaviour {
public:
  CPhysicalSignalLightBehaviour();
  virtual std::wstring IdleSignal() = 0;
  virtual std::wstring ModeFailedSignal() = 0;
  virtual std::wstring ModeOkSignal() = 0;
  virtual std::wstring TestFailedSignal() = 0;
  virtual std::wstring TestOkSignal() = 0;
  virtual std::wstring ShutdownSignal() = 0;

protected:
  // Only ever embedded, never deleted through this base.
  ~CPhysicalSignalLightBehaviour() = default;

  std::wstring m_first;
  std::wstring m_second;
  std::wstring m_third;
};

class TOBREKK_API CPhysicalSignalLightHardwareTestBehaviour final : public CPhysicalSignalLightBehaviour {
public:
  std::wstring IdleSignal() override { return m_first; }
  std::wstring ModeFailedSignal() override { return m_third; }
  std::wstring ModeOkSignal() override { return {}; }
  std::wstring TestFailedSignal() override { return m_third; }
  std::wstring TestOkSignal() override { return {}; }
  std::wstring ShutdownSignal() override { return m_first; }
};

class TOBREKK_API CAmpelModul : public CSpecialModeClient, public CStandaloneFrameUser {
  DECLARE_DYNCREATE(CAmpelModul)
public:
  static constexpr UINT kSound = 10030;
  // Plays the library's sound; tests replace it.
  static std::function<void()>& SoundPlayer();

  CAmpelModul();
  ~CAmpelModul() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;
  long OnSpecialCreate() override;
  long OnSpecialFileSave() override;
  long OnSpecialShutdown() override;
  void Lookup(lookup::mode mode) override;

  void BeiFrameAbleben() override;
  void MausLDoppelKlick(UINT flags, CPoint point, int mode) override;

  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnSetNormalMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnEndNormalMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnRefreshReport(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnPreferencesChanging(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnEndOfTest(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnRemoveCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  void OpenView();
  int CollectModes();

  const std::list<CAmpelView::ModeErgebnis_t>& Results() const { return m_results; }
  CAmpelView* View() const { return m_view; }
  CStandaloneFrameWnd* Frame() const { return m_frame; }
  bool RowWise() const { return m_rowWise; }
  bool& OnlyAcoustic() { return m_onlyAcoustic; }
  bool& PlaySound() { return m_playSound; }

private:
  void Send(const std::wstring& text) const;
  void PlayTheSound() const;
  void Hand();

  CModuleOutputWire* m_wire = nullptr;
  CStandaloneFrameWnd* m_frame = nullptr;
  CAmpelView* m_view = nullptr;
  std::list<CAmpelView::ModeErgebnis_t> m_results;
  CQtParamInstance m_params;
  CResultShop* m_shop = nullptr;
  std::set<int> m_shownModes;
  bool m_rowWise = true;
  bool m_onlyAcoustic = true;
  bool m_candidateActive = false;
  bool m_playSound = false;
  CDockableViewPane* m_pane = nullptr;
  int m_paneId = -1;
  bool m_globalDockViews = true;
  CPhysicalSignalLightHardwareTestBehaviour m_signalLight;
};
