// CStorageDialog3: the storage module's modeless settings "Measurement
// archives": whether archives are written, their folder and its size limit,
// the parts of the archive file names, and the name parts of the current
// test object.
#pragma once

#include <framework/framework.h>

#include "sivrane/ComboBoxX.h"
#include "sivrane/Dialog3d.h"
#include "varnholt/modules/StorageModule.h"

class VARNHOLT_API CStorageDialog3 : public CDialog3d, public CStorageSettingsLink {
public:
  // The check states in the order of their fields.
  enum Check : unsigned {
    kWriteFiles, kVerbose, kBaseName, kTestBench, kBaseType, kType, kSerial, kTimeStamp, kMode, kTestResult,
    kCheckCount
  };
  // The display texts in the order of their fields.
  enum Display : unsigned {
    kShowBaseName, kShowTestBench, kShowBaseType, kShowType, kShowSerial, kShowTime, kShowMode, kShowResult,
    kDisplayCount
  };

  CStorageDialog3(CStorageModule& module, const CString& title);
  ~CStorageDialog3() override;

  // Fill and show (the module's popup and context menu).
  void Open() override;
  // The same copy without showing (after every archive).
  void Refresh() override;
  void Apply();

  BOOL PreTranslateMessage(MSG* pMsg) override;

  bool m_created = false;
  CStorageModule* m_module;
  std::uint32_t m_nameConstruction = 0;
  CToolTipCtrl m_tooltip;
  CString m_directory;
  CMFCEditBrowseCtrl m_directoryEdit;
  int m_reportSizeError = 0;
  int m_deleteOldestFiles = 0;
  UINT m_maxDirSize = 0;
  CComboBoxX m_errorCodeCombo;
  int m_sizeErrorCode = 0;
  CButton m_verboseButton;
  int m_checks[kCheckCount] = {};
  CEdit m_baseNameEdit;
  CString m_display[kDisplayCount];

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnWriteFiles();
  void OnVerbose();
  void OnBaseName();
  void OnOptions();
  DECLARE_MESSAGE_MAP()

private:
  void CopyFromModule();
  void FillErrorCodes();
  void UpdateEnabledStates();
};
