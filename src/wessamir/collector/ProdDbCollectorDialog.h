// The modeless window of the collectors: their settings (inbox, what becomes
// of processed and faulty files, archives per batch, pause, log files), the
// progress of the current batch and archive, the measurement entered last,
// and the collector's logbook. The collectors read the settings members
// directly while they work; the members keep their values while the window
// is closed, and the controls show them whenever it is open. GUI thread only.
#pragma once

#include <framework/FrameworkCore.h>

#include <sivrane/Dialog3d.h>

#include <cstdint>

class CCollectorBase;
class CDatabaseSettingsModule;

class WESSAMIR_API CProdDbCollectorDialog : public CDialog3d {
public:
  CProdDbCollectorDialog(CCollectorBase* owner, CDatabaseSettingsModule* settingsModule, CString* collectorInbox,
                         CWnd* parent = nullptr);
  ~CProdDbCollectorDialog() override;

  // Opens the window (or brings it to the top) with the collector's inbox
  // and the code page shown as 0.
  void ShowDialog();
  void SetLastMeasurement(const CString& type, const CString& serial, int ordinal, const CString& bench,
                          std::int64_t time, const CString& result);
  // The ranges are 16 bits wide, as the bars take them.
  void SetBatchSize(std::uint16_t n);
  void SetArchiveSize(std::uint16_t n);
  void StepBatch();
  void StepArchive();
  void ResetProgress();
  // Appends the text to the current log file when log files are on.
  void WriteLog(const CString& text);
  // Starts a log file named after today's date in the log folder.
  void NewLogFile();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  bool WindowExists() const { return m_isOpen != 0 && GetSafeHwnd() != nullptr; }

  CCollectorBase* m_owner;
  CDatabaseSettingsModule* m_settingsModule;
  int m_isOpen = 0;
  bool m_newSettings = false;
  std::uint16_t m_batchMax = 20;
  std::uint16_t m_batchPos = 0;
  std::uint16_t m_archiveMax = 1;
  std::uint16_t m_archivePos = 0;
  CString* m_collectorInbox;
  CString m_logFilePath;
  std::int64_t m_logFileCreated = 0;
  CProgressCtrl m_batchBar;
  CProgressCtrl m_archiveBar;
  CButton m_verboseButton;
  CButton m_browseInboxButton;
  CButton m_browseLogButton;
  CEdit m_logFolderEdit;
  CString m_resultText;
  CString m_inboxText;
  CString m_lastFileText;
  int m_ordinal = 0;
  CString m_benchText;
  CString m_serialText;
  CString m_typeText;
  CString m_timeText;
  int m_moveToBackup = 0;
  int m_archivesPerBatch = 20;
  CString m_logFolder = L"Logbuch\\";
  int m_writeLogFiles = 1;
  int m_moveToGarbage = 0;
  int m_verbose = 0;
  int m_pause = 0;
  UINT m_codePage = 0;
  CToolTipCtrl m_toolTip;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The folder selection of BrowseFolder: true when the user chose a folder
  // (given without a trailing separator). Tests answer it in place of the
  // shell's browser.
  virtual bool ChooseFolder(const CString& initialFolder, const CString& title, CString& chosen);

  void ToggleVerbose();
  void OnOptionClicked();
  void OnDatabaseSettings();
  void OnLogFilesClicked();
  void OnBrowseLogFolder();
  void OnBrowseInbox();
  void BrowseFolder(CString& folder, UINT titleId);

  DECLARE_MESSAGE_MAP()
};
