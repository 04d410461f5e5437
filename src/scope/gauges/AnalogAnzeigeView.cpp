#include "scope/gauges/AnalogAnzeigeView.h"

IMPLEMENT_DYNCREATE(CAnalogAnzeigeView, CView)

BEGIN_MESSAGE_MAP(CAnalogAnzeigeView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CAnalogAnzeigeView::CAnalogAnzeigeView() = default;

// The gauges are children of this window: they go before it does.
CAnalogAnzeigeView::~CAnalogAnzeigeView() { m_anzeiger.DestroyWindows(); }

int CAnalogAnzeigeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1)
    return -1;
  CRect client;
  GetClientRect(&client);
  m_anzeiger.Create(this, client);
  return 0;
}

void CAnalogAnzeigeView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0)
    return;
  CRect client;
  GetClientRect(&client);
  m_anzeiger.OnSize(client);
}

BOOL CAnalogAnzeigeView::OnEraseBkgnd(CDC* dc) {
  CRect rect;
  dc->GetClipBox(&rect);
  dc->FillSolidRect(&rect, kHintergrund);
  return TRUE;
}

// A click from a window of another frame (a gauge dragged over, a floating
// frame) must not pull the focus into this view.
int CAnalogAnzeigeView::OnMouseActivate(CWnd* pTopWnd, UINT nHitTest, UINT message) {
  CFrameWnd* rahmen = GetParentFrame();
  if (pTopWnd && rahmen && rahmen != pTopWnd && !pTopWnd->IsChild(rahmen))
    return MA_NOACTIVATE;
  return CView::OnMouseActivate(pTopWnd, nHitTest, message);
}

void CAnalogAnzeigeView::OnDraw(CDC* /*pDC*/) {}

void CAnalogAnzeigeView::PaneDrag(CAnalogAnzeigePane* gezogen, CWnd* ziel, const CPoint& punkt) {
  m_anzeiger.PaneDrag(gezogen, ziel, punkt);
}
