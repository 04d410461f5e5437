#include "sivrane/LevelSliderCtrl.h"

#include <shlwapi.h>

IMPLEMENT_DYNAMIC(CLevelSliderCtrl, CSliderCtrl)

BEGIN_MESSAGE_MAP(CLevelSliderCtrl, CSliderCtrl)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnReflectedCustomDraw)
END_MESSAGE_MAP()

namespace {

// Luminance changes in parts per thousand, as the shell's adjustment takes them.
constexpr int kLighter = 500;
constexpr int kDarker = -333;

// The colour with its luminance moved by n thousandths: towards white by
// that share of the distance to full luminance when n is positive, towards
// black by that share of the luminance when n is negative. Hue and
// saturation stay.
COLORREF AdjustLuma(COLORREF color, int n) {
  constexpr int kHlsMax = 240;
  WORD hue = 0;
  WORD luminance = 0;
  WORD saturation = 0;
  ::ColorRGBToHLS(color, &hue, &luminance, &saturation);
  int l = luminance;
  l += n > 0 ? (kHlsMax - l) * n / 1000 : l * n / 1000;
  l = l < 0 ? 0 : l > kHlsMax ? kHlsMax : l;
  return ::ColorHLSToRGB(hue, static_cast<WORD>(l), saturation);
}

void SetVertexColour(TRIVERTEX& vertex, COLORREF color) {
  vertex.Red = static_cast<COLOR16>(GetRValue(color) << 8);
  vertex.Green = static_cast<COLOR16>(GetGValue(color) << 8);
  vertex.Blue = static_cast<COLOR16>(GetBValue(color) << 8);
  vertex.Alpha = 0;
}

void SetVertexCorners(TRIVERTEX& topLeft, TRIVERTEX& bottomRight, const CRect& rect) {
  topLeft.x = rect.left;
  topLeft.y = rect.top;
  bottomRight.x = rect.right;
  bottomRight.y = rect.bottom;
}

}  // namespace

CLevelSliderCtrl::CLevelSliderCtrl() { InitStandardColors(); }

CLevelSliderCtrl::~CLevelSliderCtrl() = default;

void CLevelSliderCtrl::InitStandardColors() {
  m_gradientRects[0] = {0, 1};
  m_gradientRects[1] = {2, 3};
  SetMainColor(RGB(0xB4, 0xB4, 0xC8));
  SetSecondColor(::GetSysColor(COLOR_BTNFACE));
}

void CLevelSliderCtrl::SetMainColor(COLORREF color) {
  m_crMain = color;
  m_crLightMain = AdjustLuma(color, kLighter);
  m_crDarkMain = AdjustLuma(color, kDarker);
  m_brushMain.DeleteObject();
  m_brushMain.CreateSolidBrush(m_crMain);
  m_brushLightMain.DeleteObject();
  m_brushLightMain.CreateSolidBrush(m_crLightMain);
  SetVertexColour(m_vertices[0], m_crLightMain);
  SetVertexColour(m_vertices[1], m_crDarkMain);
}

void CLevelSliderCtrl::SetSecondColor(COLORREF color) {
  m_crSecond = color;
  m_crLightSecond = AdjustLuma(color, kLighter);
  m_crDarkSecond = AdjustLuma(color, kDarker);
  m_brushSecond.DeleteObject();
  m_brushSecond.CreateSolidBrush(m_crSecond);
  SetVertexColour(m_vertices[2], m_crLightSecond);
  SetVertexColour(m_vertices[3], m_crDarkSecond);
}

// The channel is drawn as wide as the thumb is high (or the other way round
// on a vertical slider); the main colour runs from the minimum end to the
// thumb. An empty range counts as the minimum, and an empty part is left out
// so that its frame does not show on the other part.
void CLevelSliderCtrl::DrawChannel(CDC* pDC, const CRect& rect) {
  const bool vertical = (GetStyle() & TBS_VERT) != 0;
  CRect channel(rect);
  if (vertical)
    channel.InflateRect(channel.Width() - 1, 0);
  else
    channel.InflateRect(0, channel.Height() - 1);

  int minimum = 0;
  int maximum = 0;
  GetRange(minimum, maximum);
  const float fraction =
      maximum != minimum ? static_cast<float>(GetPos() - minimum) / static_cast<float>(maximum - minimum) : 0.0f;
  const DWORD mode = vertical ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V;

  CRect main(channel);
  if (vertical)
    main.top += static_cast<int>(fraction * channel.Height());
  else
    main.right = main.left + static_cast<int>(fraction * channel.Width());
  if (!main.IsRectEmpty()) {
    CBrush* oldBrush = pDC->SelectObject(&m_brushMain);
    SetVertexCorners(m_vertices[0], m_vertices[1], main);
    pDC->GradientFill(m_vertices, 4, &m_gradientRects[0], 1, mode);
    pDC->Draw3dRect(&main, m_crDarkMain, m_crLightMain);
    pDC->SelectObject(oldBrush);
  }

  CRect second(channel);
  if (vertical)
    second.bottom = second.top + static_cast<int>(fraction * channel.Height());
  else
    second.left += static_cast<int>(fraction * channel.Width());
  if (!second.IsRectEmpty()) {
    CBrush* oldBrush = pDC->SelectObject(&m_brushSecond);
    SetVertexCorners(m_vertices[2], m_vertices[3], second);
    pDC->GradientFill(m_vertices, 4, &m_gradientRects[1], 1, mode);
    pDC->Draw3dRect(&second, m_crDarkSecond, m_crLightSecond);
    pDC->SelectObject(oldBrush);
  }
}

void CLevelSliderCtrl::DrawThumb(CDC* pDC, const CRect& rect, bool bSelected) {
  const int saved = pDC->SaveDC();
  CRect thumb(rect);
  if (GetStyle() & TBS_VERT)
    thumb.DeflateRect(0, 1);
  else
    thumb.DeflateRect(1, 0);
  CPen pen(PS_SOLID, 1, m_crDarkMain);
  pDC->SelectObject(&pen);
  pDC->SelectObject(bSelected ? &m_brushLightMain : &m_brushMain);
  pDC->RoundRect(&thumb, CPoint(2, 2));
  pDC->RestoreDC(saved);
}

void CLevelSliderCtrl::OnReflectedCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  NMCUSTOMDRAW* draw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
  CDC* pDC = CDC::FromHandle(draw->hdc);
  switch (draw->dwDrawStage) {
    case CDDS_PREPAINT:
      *pResult = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      break;
    case CDDS_ITEMPREPAINT:
      if (draw->dwItemSpec == TBCD_THUMB) {
        DrawThumb(pDC, CRect(draw->rc), draw->uItemState != 0);
        *pResult = CDRF_SKIPDEFAULT;
      } else if (draw->dwItemSpec == TBCD_CHANNEL) {
        DrawChannel(pDC, CRect(draw->rc));
        *pResult = CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT;
      } else {
        *pResult = CDRF_DODEFAULT;  // the tick marks
      }
      break;
    case CDDS_ITEMPOSTPAINT:
      *pResult = draw->dwItemSpec == TBCD_CHANNEL ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
      break;
    case CDDS_POSTPAINT:
      *pResult = CDRF_SKIPDEFAULT;
      break;
    case CDDS_PREERASE:
    case CDDS_POSTERASE:
    case CDDS_ITEMPREERASE:
    case CDDS_ITEMPOSTERASE:
      *pResult = CDRF_DODEFAULT;
      break;
    default:
      break;
  }
}
