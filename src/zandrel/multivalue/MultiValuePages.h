// The multi-value display's two pages in front of the rectangle and frame
// pages: "Display" (arrangement, scaling, what is shown, font, number
// format, minimum number of bars) and "Appearance" (how the space is
// shared, bar thickness, alignment of names and values). Each keeps its own
// copy of the display's values.
#pragma once

#include <framework/framework.h>

class CGMultiValueDisplay;

class ZANDREL_API CGMultiValuePP : public CPropertyPage {
  DECLARE_DYNAMIC(CGMultiValuePP)

public:
  CGMultiValuePP();
  ~CGMultiValuePP() override;
  CGMultiValuePP(const CGMultiValuePP&) = delete;
  CGMultiValuePP& operator=(const CGMultiValuePP&) = delete;

  void Connect(CGMultiValueDisplay* display);
  // Copies the display's values; shown again when the window exists.
  void RefreshFromDisplay();

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* message) override;

  LOGFONTW m_font{};
  int m_numberFormat = 0;
  int m_precision = 0;
  int m_showBars = 0;
  int m_showNames = 0;
  int m_showValues = 0;
  int m_showLimits = 0;
  int m_arrangement = 0;
  int m_scalingMode = 0;
  float m_factor = 0;
  int m_gridLines = 0;
  int m_separatorLine = 0;
  float m_rangeMax = 0;
  float m_rangeMin = 0;
  int m_minNumBars = 0;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnScalingMode();
  void OnFont();
  void OnFormat();
  DECLARE_MESSAGE_MAP()

private:
  void EnableScalingEdits();
  CGMultiValueDisplay* m_display = nullptr;
  CToolTipCtrl m_tips;
  CWnd m_maxEdit;
  CWnd m_minEdit;
  CWnd m_factorEdit;
  bool m_filling = false;
};

class ZANDREL_API CGMultiValuePP2 : public CPropertyPage {
  DECLARE_DYNAMIC(CGMultiValuePP2)

public:
  CGMultiValuePP2();
  ~CGMultiValuePP2() override;
  CGMultiValuePP2(const CGMultiValuePP2&) = delete;
  CGMultiValuePP2& operator=(const CGMultiValuePP2&) = delete;

  void Connect(CGMultiValueDisplay* display);
  void RefreshFromDisplay();

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* message) override;

  int m_namesAlignment = 3;
  int m_valuesAlignment = 3;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

private:
  CGMultiValueDisplay* m_display = nullptr;
  CToolTipCtrl m_tips;
  CSliderCtrl m_thickness;
  CSliderCtrl m_nameShare;
  CSliderCtrl m_barArea;
};
