// The report window module: shows the defect report of the running test in
// a report view (a stand-alone frame or a docking pane), keeps it as text,
// writes it to the output at the end of every test run, prints it for runs
// that are not OK when asked to, and hands the key of a report line to the
// value inspector. Its options are edited in a modeless dialog.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cadrimo/SpecialModeClient.h"
#include "sivrane/Dialog3d.h"
#include "sivrane/StandaloneFrame.h"
#include "tobrekk/windows/Report.h"

class CBerichtsView;
class CDockableViewPane;

class TOBREKK_API CReportWindowDialog : public CDialog3d {
  DECLARE_DYNAMIC(CReportWindowDialog)
public:
  static constexpr UINT kTemplate = 10004;
  static constexpr int kMinFontSize = 6;
  static constexpr int kMaxFontSize = 24;

  explicit CReportWindowDialog(CWnd* parent = nullptr);
  ~CReportWindowDialog() override;

  // Shows the dialog modeless, or brings it to the top with the fields
  // written into its controls.
  void Open();

  bool m_open = false;
  std::function<void()> m_apply;
  int m_fontSize = 10;
  CSpinButtonCtrl m_spin;
  BOOL m_allModes = FALSE;
  BOOL m_sensorInfo = FALSE;
  BOOL m_severityGroup = FALSE;
  BOOL m_internalCodes = FALSE;
  BOOL m_sortByPriority = FALSE;
  BOOL m_autoPrint = FALSE;
  BOOL m_blackAndWhite = FALSE;
  CMFCFontComboBox m_fontCombo;
  CString m_fontName = L"Microsoft Sans Serif";

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnApply();

  DECLARE_MESSAGE_MAP()

private:
  // Reads the controls and calls the apply callback; false when the data
  // exchange refused a value (nothing is applied then).
  bool Take();
  void Close();
};

class TOBREKK_API CReportWindowModule : public CSpecialModeClient, public CStandaloneFrameUser {
  DECLARE_DYNCREATE(CReportWindowModule)
public:
  CReportWindowModule();
  ~CReportWindowModule() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;
  long OnSpecialCreate() override;
  long OnSpecialFileSave() override;
  long OnSpecialRevertToDefaults() override;
  long OnSpecialShutdown() override;
  void Lookup(lookup::mode mode) override;

  void BeiFrameAbleben() override;
  void MenueKommando(int command, int extra) override;
  void MausLDoppelKlick(UINT flags, CPoint point, int line) override;

  // The command handlers.
  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnEndOfTest(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnRefreshReport(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnPreferencesChanging(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnDisplayLanguageChanged(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // The regular tick: redraws after changes.
  void OnTick();
  void OpenWindow();
  void OpenOptions();

  CReportWindowDialog& Dialog() { return *m_dialog; }
  CReportContent& Content() { return m_content; }
  CBerichtsView* View() const { return m_view; }
  CStandaloneFrameWnd* Frame() const { return m_frame; }
  bool ReportActive() const { return m_reportActive; }
  int ChangeCounter() const { return m_changes; }
  std::int64_t HeaderTextHandle() const { return m_headerHandle; }
  std::int64_t LineTextHandle() const { return m_lineHandle; }

private:
  void RefreshView();
  void TakeOptions();
  void Rebuild();
  void OptionsApplied();
  void PublishSortOrder() const;
  void ReadResultNames();
  void SavePlacement();
  long EndOfTest(std::uint32_t code, const std::wstring* text);

  CStandaloneFrameWnd* m_frame = nullptr;
  CBerichtsView* m_view = nullptr;
  CDockableViewPane* m_pane = nullptr;
  int m_paneId = -1;
  bool m_dockMode = false;
  std::unique_ptr<CReportWindowDialog> m_dialog;
  unsigned m_tick = 0;
  int m_interval = 100;
  int m_changes = 0;
  CReportContent m_content;
  bool m_reportActive = false;
  std::int64_t m_headerHandle = 0;
  std::int64_t m_lineHandle = 0;
};
