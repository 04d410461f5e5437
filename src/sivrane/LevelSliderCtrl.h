// A track bar whose channel shows the value as a level: the part on one side
// of the thumb in a gradient of the main colour, the other part in a
// gradient of the second colour. The tick marks stay the standard control's.
#pragma once

#include <framework/framework.h>

class SIVRANE_API CLevelSliderCtrl : public CSliderCtrl {
  DECLARE_DYNAMIC(CLevelSliderCtrl)
public:
  CLevelSliderCtrl();
  ~CLevelSliderCtrl() override;

  void SetMainColor(COLORREF color);
  void SetSecondColor(COLORREF color);
  COLORREF GetMainColor() const { return m_crMain; }
  COLORREF GetSecondColor() const { return m_crSecond; }
  COLORREF GetLightMainColor() const { return m_crLightMain; }
  COLORREF GetDarkMainColor() const { return m_crDarkMain; }
  COLORREF GetLightSecondColor() const { return m_crLightSecond; }
  COLORREF GetDarkSecondColor() const { return m_crDarkSecond; }

protected:
  void InitStandardColors();
  void DrawChannel(CDC* pDC, const CRect& rect);
  void DrawThumb(CDC* pDC, const CRect& rect, bool bSelected);
  void OnReflectedCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);

  COLORREF m_crMain = 0;
  COLORREF m_crSecond = 0;
  COLORREF m_crDarkMain = 0;
  COLORREF m_crLightMain = 0;
  COLORREF m_crDarkSecond = 0;
  COLORREF m_crLightSecond = 0;
  CBrush m_brushMain;
  CBrush m_brushLightMain;
  CBrush m_brushSecond;
  TRIVERTEX m_vertices[4]{};
  GRADIENT_RECT m_gradientRects[2]{};

  DECLARE_MESSAGE_MAP()
};
