// The N-dimensional plot's two property pages: "Display" (dimensions, title
// box, colour scheme, z scaling, colour-scale mode, data info) and "Style"
// (cell shape and sizes). Each keeps its own copy of the values; Apply
// hands them to the plot, Cancel and the plot's refresh take them back.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstdint>

class CGSigNDPlot;

class BELQORA_API CGSigNDPlotPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGSigNDPlotPP)

public:
  CGSigNDPlotPP();
  ~CGSigNDPlotPP() override;
  CGSigNDPlotPP(const CGSigNDPlotPP&) = delete;
  CGSigNDPlotPP& operator=(const CGSigNDPlotPP&) = delete;

  void Connect(CGSigNDPlot* plot) { m_plot = plot; }
  // The plot's values into the page (and its controls when it has them).
  void FillFromPlot();

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* message) override;

  std::uint64_t m_xDimension = 0;
  std::uint64_t m_yDimension = 1;
  std::uint64_t m_zDimension = 2;
  int m_colourScheme = 1;
  CString m_titleBoxName = L"-";
  int m_zFixed = 0;
  float m_zMin = 0;
  float m_zMax = 1;
  int m_scaleAlongX = 0;
  int m_scaleAlongY = 0;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void FillDimensionCombos();
  void ReadDimensions();
  void EnableControls();
  void OnScaleAlongX();
  void OnScaleAlongY();
  void OnZScaling();
  void OnColourScheme();
  void OnTitleChanged();
  void OnDimensionChosen();
  void OnInfo();
  DECLARE_MESSAGE_MAP()

private:
  void Enable(int id, bool on);
  bool Pressed(int id) const;

  CGSigNDPlot* m_plot = nullptr;
  CToolTipCtrl m_tips;
  bool m_filling = false;
};

class BELQORA_API CGSigNDStylePP : public CPropertyPage {
  DECLARE_DYNAMIC(CGSigNDStylePP)

public:
  CGSigNDStylePP();
  ~CGSigNDStylePP() override;
  CGSigNDStylePP(const CGSigNDStylePP&) = delete;
  CGSigNDStylePP& operator=(const CGSigNDStylePP&) = delete;

  void Connect(CGSigNDPlot* plot) { m_plot = plot; }
  void FillFromPlot();

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

  int m_cellShape = 1;
  int m_tCellMode = 1;
  float m_tCellFixed = 1;
  float m_tCellFactor = 1;
  int m_pointCellMode = 1;
  float m_pointCellFixed = 1;
  float m_pointCellFactor = 1;
  int m_sizeByValue = 1;
  int m_squareCells = 0;
  int m_smallCellsInFront = 1;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnClicked();
  void OnEdited();
  DECLARE_MESSAGE_MAP()

private:
  CGSigNDPlot* m_plot = nullptr;
  bool m_filling = false;
};
