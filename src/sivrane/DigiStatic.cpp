#include "sivrane/DigiStatic.h"

#include <algorithm>
#include <memory>

using namespace DigiStatic;

IMPLEMENT_DYNAMIC(CDigiStatic, CStatic)

BEGIN_MESSAGE_MAP(CDigiStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Room for 50 characters before the first text.
constexpr int kInitialChars = 50;

struct SchemeColours {
  COLORREF on;
  COLORREF off;
  COLORREF back;
};

SchemeColours SchemeOf(CDigiStatic::ColorScheme scheme) {
  switch (scheme) {
    case CDigiStatic::Yellow: return {0x00FFFF, 0x14405A, 0x501E00};
    case CDigiStatic::Amber: return {0x00B4FF, 0x14405A, 0x501E00};
    case CDigiStatic::Red: return {0x0000FF, 0x000050, 0x0A3200};
    case CDigiStatic::Blue: return {0xFFFF00, 0x802800, 0x501E00};
    case CDigiStatic::LcdGrey: return {0x404040, 0xBEC6BE, 0xCDD7CD};
    default: return {0x00FF00, 0x005000, 0x501E00};
  }
}

// Three parts segment colour, one part background, per channel.
COLORREF SoftEdge(COLORREF segment, COLORREF back) {
  auto mix = [](int s, int b) { return static_cast<BYTE>(static_cast<int>(0.75 * s + 0.25 * b)); };
  return RGB(mix(GetRValue(segment), GetRValue(back)), mix(GetGValue(segment), GetGValue(back)),
             mix(GetBValue(segment), GetBValue(back)));
}

}  // namespace

CDigiStatic::CDigiStatic() { m_chars.SetSize(kInitialChars); }

CDigiStatic::~CDigiStatic() = default;

void CDigiStatic::SetText(LPCWSTR lpszText) {
  const CString text(lpszText ? lpszText : L"");
  if (text == m_strText)
    return;
  m_strText = text;
  m_bRebuild = true;
  DoInvalidate();
}

void CDigiStatic::SetColor(COLORREF crOff, COLORREF crOn) {
  if (crOff == m_crOff && crOn == m_crOn)
    return;
  m_crOff = crOff;
  m_crOn = crOn;
  DoInvalidate();
}

COLORREF CDigiStatic::SetBkColor(COLORREF crBack) {
  const COLORREF previous = m_crBack;
  m_crBack = crBack;
  if (crBack != previous)
    DoInvalidate();
  return previous;
}

// Unlit segments of a scheme show half way between their colour and the
// background, so they stay faint on every background.
void CDigiStatic::SetColorScheme(ColorScheme scheme) {
  const SchemeColours colours = SchemeOf(scheme);
  m_crOn = colours.on;
  m_crBack = colours.back;
  m_crOff = RGB((GetRValue(colours.off) + GetRValue(colours.back)) >> 1,
                (GetGValue(colours.off) + GetGValue(colours.back)) >> 1,
                (GetBValue(colours.off) + GetBValue(colours.back)) >> 1);
  DoInvalidate();
}

int CDigiStatic::ModifyDigiStyle(DWORD dwRemove, DWORD dwAdd) {
  if (dwRemove & dwAdd)
    return 0;
  m_dwStyle = (m_dwStyle | dwAdd) & ~dwRemove;
  m_bRebuild = true;
  DoInvalidate();
  return 1;
}

void CDigiStatic::SetDrawImmediately(bool bImmediately) { m_bDrawImmediately = bImmediately; }

void CDigiStatic::SetTransparent(bool bTransparent) {
  m_bTransparent = bTransparent;
  if (::IsWindow(m_hWnd))
    ModifyStyleEx(bTransparent ? 0 : WS_EX_TRANSPARENT, bTransparent ? WS_EX_TRANSPARENT : 0);
}

void CDigiStatic::SetButtonRect(const CRect* pRect) {
  if (pRect) {
    m_rcButton = *pRect;
    m_dwStyle |= kStyleButtonRect;
  } else {
    m_dwStyle &= ~DWORD{kStyleButtonRect};
  }
  m_bRebuild = true;
  DoInvalidate();
}

// Characters are rebuilt only after a change of text or style, at the next
// paint.
void CDigiStatic::BuildString() {
  if (!m_bRebuild)
    return;
  m_chars.RemoveAll();
  if (m_strText == L"?" && ::IsWindow(m_hWnd))
    GetWindowText(m_strText);
  m_strText.MakeUpper();
  for (int i = 0; i < m_strText.GetLength(); ++i) {
    std::unique_ptr<CDigiChar> digit(CreateDigiChar(m_strText[i], m_dwStyle));
    m_chars.Add(*digit);
  }
  m_bRebuild = false;
}

void CDigiStatic::DoInvalidate() {
  if (!::IsWindow(m_hWnd))
    return;
  if (m_bTransparent)
    ::SetWindowRgn(m_hWnd, nullptr, TRUE);
  if (m_bDrawImmediately)
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
  else
    Invalidate(TRUE);
}

void CDigiStatic::OnPaint() {
  CPaintDC dc(this);
  PaintTo(dc);
}

BOOL CDigiStatic::OnEraseBkgnd(CDC* /*pDC*/) { return FALSE; }

void CDigiStatic::PaintTo(CDC& target) {
  CRect rect;
  GetClientRect(&rect);
  target.SetBkColor(m_crBack);
  if (m_dwStyle & kStyleButtonRect)
    target.ExcludeClipRect(rect.left, rect.bottom - m_rcButton.Height(),
                           rect.left + m_rcButton.Width(), rect.bottom);
  CRgn shape;
  if (m_bTransparent)
    shape.CreateRectRgn(0, 0, 0, 0);
  {
    CMemDC memory(target, rect);
    DrawDigits(memory.GetDC(), rect, m_bTransparent ? &shape : nullptr);
  }
  // The region is set without a redraw: this is the redraw.
  if (m_bTransparent)
    ::SetWindowRgn(m_hWnd, static_cast<HRGN>(shape.Detach()), FALSE);
}

void CDigiStatic::DrawDigits(CDC& dc, const CRect& rect, CRgn* pShape) {
  dc.FillSolidRect(&rect, m_crBack);
  BuildString();
  int width = 0;
  for (INT_PTR i = 0; i < m_chars.GetSize(); ++i)
    width += m_chars[i].GetWidth();
  if (width == 0 || rect.IsRectEmpty())
    return;  // no text yet: the background alone

  double sx = static_cast<double>(rect.Width()) / width;
  double sy = static_cast<double>(rect.Height()) / kCellHeight;
  double x = rect.left;
  double y = rect.top;
  if (m_dwStyle & kStyleProportional) {
    sx = sy = std::min(sx, sy);
    x += (rect.Width() - sx * width) / 2;
    y += (rect.Height() - sy * kCellHeight) / 2;
  }

  const bool soft = (m_dwStyle & kStyleSoftEdges) != 0;
  CPen offPen(PS_SOLID, 1, soft ? SoftEdge(m_crOff, m_crBack) : m_crOff);
  CPen onPen(PS_SOLID, 1, soft ? SoftEdge(m_crOn, m_crBack) : m_crOn);
  CBrush offBrush(m_crOff);
  CBrush onBrush(m_crOn);
  CPen* oldPen = dc.SelectObject(&offPen);
  CBrush* oldBrush = dc.SelectObject(&offBrush);

  for (INT_PTR c = 0; c < m_chars.GetSize(); ++c) {
    const CDigiChar& digit = m_chars[c];
    for (int s = 0; s < digit.GetSegmentCount(); ++s) {
      const bool lit = digit.IsSegmentLit(s);
      if (!lit && digit.OffSegmentsHidden())
        continue;
      dc.SelectObject(lit ? &onPen : &offPen);
      dc.SelectObject(lit ? &onBrush : &offBrush);
      if (pShape) {
        dc.BeginPath();
        AddOutlineToPath(dc.m_hDC, digit.GetOutline(s), x, y, sx, sy);
        dc.EndPath();
        CRgn area;
        if (area.CreateFromPath(&dc))
          pShape->CombineRgn(pShape, &area, RGN_OR);
      }
      dc.BeginPath();
      AddOutlineToPath(dc.m_hDC, digit.GetOutline(s), x, y, sx, sy);
      dc.EndPath();
      dc.StrokeAndFillPath();
    }
    x += sx * digit.GetWidth();
  }
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}
