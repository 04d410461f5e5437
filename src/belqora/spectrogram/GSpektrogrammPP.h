// The spectrogram module's page "Elements": which of the colour-scale
// strip and the two section areas are drawn and at what distance from the
// image, the axis tick marks, and width and colour of the section marker
// lines. Made without a module its values are 0, the line width 1 and the
// colour white.
#pragma once

#include <framework/FrameworkWindows.h>

class CGSpektrogramm;

class BELQORA_API CGSpektrogrammPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGSpektrogrammPP)

public:
  CGSpektrogrammPP();
  ~CGSpektrogrammPP() override;
  CGSpektrogrammPP(const CGSpektrogrammPP&) = delete;
  CGSpektrogrammPP& operator=(const CGSpektrogrammPP&) = delete;

  // OK and Apply hand the page's values to the module, write its settings
  // and invalidate it.
  void Verbinden(CGSpektrogramm* module) { m_module = module; }
  CGSpektrogramm* Module() const { return m_module; }
  void SetLineColour(COLORREF colour);
  COLORREF LineColour() const { return m_lineColour; }
  // Edit 1087 shows the colour; its text is black on a light colour.
  static COLORREF LineWidthTextColour(COLORREF background);

  int m_hSection = 0;
  float m_hDistance = 0;
  int m_vSection = 0;
  float m_vDistance = 0;
  int m_scale = 0;
  float m_scaleDistance = 0;
  float m_tickLength = 0;
  float m_tickWidth = 0;
  int m_lineWidth = 1;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnCheck();
  void OnEdit();
  void OnColour();
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  void EnableDistances();

  CGSpektrogramm* m_module = nullptr;
  COLORREF m_lineColour = RGB(255, 255, 255);
  CBrush m_lineBrush;
  bool m_filling = false;
};
