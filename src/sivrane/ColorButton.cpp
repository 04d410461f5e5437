#include "sivrane/ColorButton.h"

// ---- CColorControl ---------------------------------------------------------------

// The hot brushes start as button face and the focus pen as green; they
// change only when a different hot colour is set.
CColorControl::CColorControl()
    : m_colorTable{RGB(0, 0, 0),       RGB(255, 255, 255),        RGB(255, 0, 0),
                   RGB(0, 255, 0),     RGB(255, 255, 0),          RGB(0, 0, 255),
                   RGB(128, 128, 128), RGB(192, 192, 192),        ::GetSysColor(COLOR_BTNTEXT),
                   ::GetSysColor(COLOR_GRAYTEXT), ::GetSysColor(COLOR_BTNFACE),
                   ::GetSysColor(COLOR_WINDOW)},
      m_crFg(m_colorTable[ButtonText]),
      m_crBg(m_colorTable[ButtonFace]),
      m_crDisabledFg(m_colorTable[DarkGrey]),
      m_crDisabledBg(m_colorTable[ButtonFace]),
      m_crHotFg(m_colorTable[ButtonText]),
      m_crHotBg(m_colorTable[ButtonFace]),
      m_pHotFgBrush(new CBrush(m_colorTable[ButtonFace])),
      m_pHotBgBrush(new CBrush(m_colorTable[ButtonFace])),
      m_pHotFgPen(new CPen(PS_SOLID, 0, RGB(0, 255, 0))) {}

CColorControl::~CColorControl() {
  delete m_pHotFgBrush;
  delete m_pHotBgBrush;
  delete m_pHotFgPen;
}

COLORREF CColorControl::RgbColor(Color_e color) const {
  return color >= 0 && color < kTableSize ? m_colorTable[color] : m_colorTable[Black];
}

void CColorControl::SetColors(COLORREF fg, COLORREF bg, COLORREF hotFg, COLORREF hotBg) {
  m_crFg = fg;
  m_crBg = bg;
  SetHotFgColor(hotFg);
  SetHotBgColor(hotBg);
}

void CColorControl::SetColors(Color_e fg, Color_e bg, Color_e hotFg, Color_e hotBg) {
  SetColors(RgbColor(fg), RgbColor(bg), RgbColor(hotFg), RgbColor(hotBg));
}

void CColorControl::SetColors(COLORREF fg, COLORREF bg) { SetColors(fg, bg, fg, bg); }

void CColorControl::SetColors(Color_e fg, Color_e bg) { SetColors(fg, bg, fg, bg); }

void CColorControl::SetDisabledColors(COLORREF fg, COLORREF bg) {
  m_crDisabledFg = fg;
  m_crDisabledBg = bg;
}

void CColorControl::SetHotFgColor(COLORREF fg) {
  if (fg == m_crHotFg)
    return;
  m_crHotFg = fg;
  delete m_pHotFgBrush;
  m_pHotFgBrush = new CBrush(fg);
  delete m_pHotFgPen;
  m_pHotFgPen = new CPen(PS_SOLID, 0, fg);
}

void CColorControl::SetHotBgColor(COLORREF bg) {
  if (bg == m_crHotBg)
    return;
  m_crHotBg = bg;
  delete m_pHotBgBrush;
  m_pHotBgBrush = new CBrush(bg);
}

// ---- CColorButton ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorButton, CButton)
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CColorButton::CColorButton() = default;

CColorButton::~CColorButton() = default;

void CColorButton::ResetColors() {
  SetColors(RgbColor(ButtonText), RgbColor(ButtonFace), RgbColor(ButtonText), RgbColor(ButtonFace));
  SetDisabledColors(RgbColor(DarkGrey), RgbColor(ButtonFace));
}

void CColorButton::SetIcons(HICON hIcon, HICON hDisabledIcon, int nIconSize) {
  SetIcon(hIcon);
  m_hDisabledIcon = hDisabledIcon;
  m_nIconSize = nIconSize;
}

void CColorButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  ModifyStyle(0, BS_OWNERDRAW);
}

// Without a frame a face-coloured button leaves its face unpainted, so it
// shows whatever lies behind it.
void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CRect rect(lpDrawItemStruct->rcItem);
  const UINT state = lpDrawItemStruct->itemState;
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool disabled = (state & ODS_DISABLED) != 0;

  if (m_bDrawFrame)
    pDC->DrawFrameControl(&rect, DFC_BUTTON, DFCS_BUTTONPUSH | (selected ? DFCS_PUSHED : 0));
  if (m_bDrawFocusFrame && m_bHot) {
    CPen* oldPen = pDC->SelectObject(m_pHotFgPen);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rect);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  }

  rect.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
  const COLORREF face = disabled ? m_crDisabledBg : m_bHot ? m_crHotBg : m_crBg;
  if (m_bDrawFrame || face != RgbColor(ButtonFace))
    pDC->FillSolidRect(&rect, face);

  m_hIcon = GetIcon();
  if (m_hIcon) {
    const HICON icon = disabled && m_hDisabledIcon ? m_hDisabledIcon : m_hIcon;
    const CPoint centre = rect.CenterPoint();
    ::DrawIconEx(pDC->m_hDC, centre.x - m_nIconSize / 2, centre.y - m_nIconSize / 2, icon,
                 m_nIconSize, m_nIconSize, 0, nullptr, DI_NORMAL);
  }

  CString text;
  GetWindowText(text);
  if (!text.IsEmpty()) {
    const CSize extent = pDC->GetTextExtent(text);
    const CPoint centre = rect.CenterPoint();
    CPoint origin(centre.x - extent.cx / 2, centre.y - extent.cy / 2);
    if (selected)
      origin.Offset(1, 1);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = pDC->GetTextColor();
    if (disabled) {
      // Embossed: a highlight one pixel down and right, the text in the
      // disabled colour on top; "&" marks the mnemonic as on any button.
      CRect place(origin, extent);
      place.OffsetRect(1, 1);
      pDC->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
      pDC->DrawText(text, &place, DT_SINGLELINE | DT_NOCLIP);
      place.OffsetRect(-1, -1);
      pDC->SetTextColor(m_crDisabledFg);
      pDC->DrawText(text, &place, DT_SINGLELINE | DT_NOCLIP);
    } else {
      pDC->SetTextColor(m_bHot ? m_crHotFg : m_crFg);
      pDC->TextOut(origin.x, origin.y, text);
    }
    pDC->SetTextColor(oldColour);
    pDC->SetBkMode(oldMode);
  }
}

// The mouse is over the button from its first movement; a timer watches for
// it leaving, since a button gets no message then.
void CColorButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bHot) {
    m_bHot = true;
    Invalidate();
    SetTimer(m_nTimerId, m_nRolloverDelay);
  }
  CButton::OnMouseMove(nFlags, point);
}

void CColorButton::OnTimer(UINT_PTR nIDEvent) {
  const DWORD position = ::GetMessagePos();
  CPoint point(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
  ScreenToClient(&point);
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) {
    m_bHot = false;
    KillTimer(m_nTimerId);
    Invalidate();
  }
  CButton::OnTimer(nIDEvent);
}
