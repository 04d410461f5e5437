// The section exporter's settings dialog: which plots show the two sections,
// whether they are shown and where, and which text box shows the value at
// their crossing. The exporter fills the fields and takes them on OK.
#pragma once

#include <framework/FrameworkWindows.h>

#include "sivrane/Dialog3d.h"

class CGArraySectionExporter;
class CGraphMod;
class CGSigCurvePlot;
class CGTextBox;

class BELQORA_API CGArraySectionSettings : public CDialog3d {
public:
  explicit CGArraySectionSettings(CGArraySectionExporter* exporter, CWnd* parent = nullptr);
  ~CGArraySectionSettings() override;
  CGArraySectionSettings(const CGArraySectionSettings&) = delete;
  CGArraySectionSettings& operator=(const CGArraySectionSettings&) = delete;

  CGSigCurvePlot* m_xPlot = nullptr;
  CGSigCurvePlot* m_zPlot = nullptr;
  CGTextBox* m_textBox = nullptr;
  int m_xShown = 1;
  int m_zShown = 1;
  float m_xPosition = 0;
  float m_zPosition = 0;
  float m_xMin = 0;
  float m_xMax = 0;
  float m_tMax = 0;
  float m_tMin = 0;
  CString m_xUnit;
  CString m_tUnit;

  BOOL OnInitDialog() override;
  // Enter ends the dialog as the OK button does.
  void OnOK() override { OnOk(); }

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnPlotChosen();
  void OnShownClicked();
  void OnOk();
  void OnCancelButton();
  DECLARE_MESSAGE_MAP()

private:
  void FillCombo(int id, unsigned mask, UINT noneText, CGraphMod* current);
  void ReadChoices();
  void EnableControls();

  CGArraySectionExporter* m_exporter;
};
