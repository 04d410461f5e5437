// "Plot Autoscale": the modal dialog in which a user sets both axis ranges
// of a plot, with the data intervals beside them and a button per axis that
// proposes a range from the data. The caller fills the fields, shows it and
// reads them back after OK.
#pragma once

#include <framework/FrameworkWindows.h>

#include "sivrane/Dialog3d.h"

class ZANDREL_API CPlotAutoscaleDialog : public CDialog3d {
public:
  explicit CPlotAutoscaleDialog(CWnd* parent = nullptr);
  ~CPlotAutoscaleDialog() override;

  BOOL OnInitDialog() override;

  float m_xMin = 0;
  float m_xMax = 1.0f;
  float m_yMin = 0;
  float m_yMax = 1.0f;
  // The steps of the current scaling; changed only for an edited axis.
  float m_xStep = 0;
  float m_yStep = 0;
  float m_xDataMin = 0;
  float m_xDataMax = 1.0f;
  float m_yDataMin = 0;
  float m_yDataMax = 1.0f;
  // The axis follows an attached grid and must not be edited.
  unsigned char m_xLocked = 0;
  unsigned char m_yLocked = 0;
  // Set when the user types into that axis's fields.
  unsigned char m_xEdited = 0;
  unsigned char m_yEdited = 0;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnOK() override;
  void OnXChanged();
  void OnYChanged();
  void OnProposeX();
  void OnProposeY();
  DECLARE_MESSAGE_MAP()

private:
  void ShowFields();
  // True while the dialog writes the fields itself: that is no editing.
  bool m_filling = false;
};
