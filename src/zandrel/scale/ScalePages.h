// The scale grid's scaling, axis and labelling pages: each keeps its own
// copy of the grid's values, refilled from the grid when it becomes active
// or on Cancel, and hands them back on Apply.
#pragma once

#include <framework/FrameworkWindows.h>

#include "sivrane/ComboBoxX.h"
#include "sivrane/PropertySheet3d.h"

class CGScaleGrid;

class ZANDREL_API CGScalePP : public CPropertyPage3d {
  DECLARE_DYNAMIC(CGScalePP)

public:
  CGScalePP();
  ~CGScalePP() override;
  CGScalePP(const CGScalePP&) = delete;
  CGScalePP& operator=(const CGScalePP&) = delete;

  void Connect(CGScaleGrid* grid);
  // Start and end shown in the direction of the axis.
  void RefreshFromGrid();
  void ShowIfOpen();

  CGScaleGrid* Grid() const { return m_grid; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* message) override;
  // The six texts as numbers ("," read as "."), shown again with "%g".
  void ReadTexts();

  // The axis follows another plot or is not drawn: not edited here.
  unsigned char m_xLocked = 0;
  unsigned char m_yLocked = 0;
  int m_autoscaleBoxesEnabled = 0;
  // Set when an Apply changed the scaling; read and cleared by the grid's
  // drawing, so that it does not fetch its partner's scale over it.
  unsigned char m_changed = 0;
  double m_xStart = 0;
  double m_xEnd = 10;
  double m_xStep = 1;
  double m_yEnd = 10;
  double m_yStart = 0;
  double m_yStep = 1;
  CString m_xStartText;
  CString m_xEndText;
  CString m_xStepText;
  CString m_yEndText;
  CString m_yStartText;
  CString m_yStepText;
  int m_xPrefix = 0;
  int m_yPrefix = 0;
  int m_xAutoscale = 0;
  int m_yAutoscale = 0;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnXAutoscale();
  void OnYAutoscale();
  void OnProposeX();
  void OnProposeY();
  DECLARE_MESSAGE_MAP()

private:
  void EnableAxis(bool x);
  CGScaleGrid* m_grid = nullptr;
  bool m_filling = false;  // the page's own filling is no editing
  CComboBoxX m_xPrefixCombo;
  CComboBoxX m_yPrefixCombo;
  CToolTipCtrl m_tips;
};

class ZANDREL_API CGGridPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGGridPP)

public:
  CGGridPP();
  ~CGGridPP() override;
  CGGridPP(const CGGridPP&) = delete;
  CGGridPP& operator=(const CGGridPP&) = delete;

  void Connect(CGScaleGrid* grid) { m_grid = grid; }
  void RefreshFromGrid();
  void ShowIfOpen();

  COLORREF m_axisColour = 0;
  COLORREF m_gridColour = 0;
  // Other modules may clear them to keep the extra lines off.
  int m_extraXAllowed = 1;
  int m_extraYAllowed = 1;
  int m_showGrid = 0;
  float m_gridLineWidth = 0;
  int m_gridInFront = 0;
  float m_axisLineWidth = 0;
  float m_tickLength = 0;
  int m_extraXOn = 0;
  int m_extraYOn = 0;
  float m_extraXValue = 0;
  float m_extraYValue = 0;

  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnShowGrid();
  void OnExtraX();
  void OnExtraY();
  void OnAxisColour();
  void OnGridColour();
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  void EnableGridControls();
  CGScaleGrid* m_grid = nullptr;
  bool m_filling = false;
  CBrush m_axisBrush;
  CBrush m_gridBrush;
};

class ZANDREL_API CGTicksNLabelsPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGTicksNLabelsPP)

public:
  CGTicksNLabelsPP();
  ~CGTicksNLabelsPP() override;
  CGTicksNLabelsPP(const CGTicksNLabelsPP&) = delete;
  CGTicksNLabelsPP& operator=(const CGTicksNLabelsPP&) = delete;

  void Connect(CGScaleGrid* grid) { m_grid = grid; }
  void RefreshFromGrid();

  // Set by the grid: only the position boxes of visible axes are offered.
  int m_xAxisVisible = 1;
  int m_yAxisVisible = 1;
  COLORREF m_labelColour = 0;
  LOGFONTW m_font{};
  int m_xLabelStyle = 0;
  int m_xDecimals = 0;
  int m_yLabelStyle = 0;
  int m_yDecimals = 0;
  int m_xLabelsBelow = 0;
  int m_xLabelsAbove = 0;
  int m_yLabelsLeft = 0;
  int m_yLabelsRight = 0;
  CString m_xName;
  CString m_yName;
  int m_xThinning = 0;
  int m_yThinning = 0;

  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnCancel() override;
  // A font chosen in the font dialog, its size in tenths of a point: the
  // page keeps the size in points, negative.
  void TakeChosenFont(const LOGFONTW& chosen, int tenthsOfPoints);

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnFont();
  void OnFormat();
  void OnLabelColour();
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  CGScaleGrid* m_grid = nullptr;
  CBrush m_labelBrush;
  bool m_filling = false;
};
