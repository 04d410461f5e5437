// The document view that hosts one gauge manager: its client area is the
// manager's area, it paints a dark blue ground between the gauges and
// takes the drops of gauges dragged inside it.
#pragma once

#include <framework/framework.h>

#include "scope/gauges/AnalogAnzeiger.h"

class SCOPE_API CAnalogAnzeigeView : public CView {
  DECLARE_DYNCREATE(CAnalogAnzeigeView)
public:
  static constexpr COLORREF kHintergrund = RGB(0, 0, 100);

  CAnalogAnzeigeView();
  ~CAnalogAnzeigeView() override;

  CAnalogAnzeiger& Anzeiger() { return m_anzeiger; }
  void PaneDrag(CAnalogAnzeigePane* gezogen, CWnd* ziel, const CPoint& punkt);

protected:
  void OnDraw(CDC* pDC) override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* dc);
  int OnMouseActivate(CWnd* pTopWnd, UINT nHitTest, UINT message);

  DECLARE_MESSAGE_MAP()

private:
  CAnalogAnzeiger m_anzeiger;
};
