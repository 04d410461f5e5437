// The wave file settings of a project: whether wave files named in archives
// open directly in the external wave editor, the editor's folder and the
// root folder of the wave files (the Application sea's "OpenWavesInWWE").
#pragma once

#include <framework/framework.h>

class CWaveFilenameSettings : public CDialogEx {
public:
  explicit CWaveFilenameSettings(CWnd* parent = nullptr);

  int m_imEditorOeffnen = 0;
  CString m_editorOrdner;
  CString m_waveOrdner;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  CMFCEditBrowseCtrl m_editorEdit;
  CMFCEditBrowseCtrl m_waveEdit;
};
