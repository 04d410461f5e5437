// The curve plot's three pages after the scale grid's: "Curves" (plot type,
// point symbol and size), "Caption" (title box, legend box and the legend's
// options) and "Values" (the cursor position, the value of every curve
// there and the readout into a text box). Each keeps its own copy of the
// plot's values until Apply.
#pragma once

#include <framework/framework.h>

#include <vector>

#include "sivrane/PropertySheet3d.h"
#include "sivrane/XListCtrl.h"

class CGSigCurvePlot;
class CGraphMod;

class ZANDREL_API CGSigCurvePlotPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGSigCurvePlotPP)

public:
  CGSigCurvePlotPP();
  ~CGSigCurvePlotPP() override;
  CGSigCurvePlotPP(const CGSigCurvePlotPP&) = delete;
  CGSigCurvePlotPP& operator=(const CGSigCurvePlotPP&) = delete;

  void Connect(CGSigCurvePlot* plot);
  void RefreshFromPlot();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

  int m_plotType = -1;
  float m_pointSize = 1.0f;
  int m_pointSymbol = 0;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnPlotType();
  void OnChanged();
  DECLARE_MESSAGE_MAP()

private:
  void EnableSymbolControls();
  CGSigCurvePlot* m_plot = nullptr;
  bool m_filling = false;
};

class ZANDREL_API CGLegendePP : public CPropertyPage3d {
  DECLARE_DYNAMIC(CGLegendePP)

public:
  CGLegendePP();
  ~CGLegendePP() override;

  void Connect(CGSigCurvePlot* plot);
  void RefreshFromPlot();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

  int m_titleEnabled = 0;
  int m_legendEnabled = 0;
  int m_condensed = 0;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnShowCaptions();
  void OnChanged();
  DECLARE_MESSAGE_MAP()

private:
  CGSigCurvePlot* m_plot = nullptr;
  CGraphMod* m_top = nullptr;
  CComboBox m_titleCombo;
  CComboBox m_legendCombo;
  bool m_filling = false;
};

class ZANDREL_API CGPlotCursorPP : public CPropertyPage3d {
  DECLARE_DYNAMIC(CGPlotCursorPP)

public:
  // Posted to itself: the edits, the list and the readout follow the cursor.
  static constexpr UINT kCursorMessage = WM_USER + 597;
  // The item data of the "[Max - Min]" row.
  static constexpr __int64 kMaxMinRowData = 42;

  CGPlotCursorPP();
  ~CGPlotCursorPP() override;

  void Connect(CGSigCurvePlot* plot);
  void MarkListOutdated() { m_listOutdated = 1; }
  // The cursor from the plot's mouse move, in plot values.
  void PositionSetzen(float x, float y);
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* message) override;

  CXListCtrl& ValueList() { return m_list; }

  unsigned char m_pageActive = 0;
  unsigned char m_listOutdated = 1;
  float m_cursorX = 0;
  float m_cursorY = 0;
  int m_readout = 0;
  int m_xByHand = 0;
  int m_harmonics = 0;
  CString m_label;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  LRESULT OnCursorMessage(WPARAM wParam, LPARAM lParam);
  void OnXKillFocus();
  void OnReadout();
  void OnXByHand();
  void OnHarmonics();
  void OnBoxChanged();
  DECLARE_MESSAGE_MAP()

private:
  void KurvenListeFuellen();
  void ComputeValues();
  void ListeInTextbox(bool headerOnly);
  CString HeaderText() const;

  CGSigCurvePlot* m_plot = nullptr;
  CGraphMod* m_top = nullptr;
  CXListCtrl m_list;
  CComboBox m_boxCombo;
  CToolTipCtrl m_tips;
  // The curve of each list row (null for "[Max - Min]") and its value text.
  std::vector<const void*> m_rowCurves;
  bool m_filling = false;
};
