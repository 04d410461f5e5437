// A child window showing a colour-index image 1:1, with a selection
// rectangle, a dashed crosshair and a circular marker whose pen contrasts
// with the pixels under it; mouse messages go to the area's hooks.
#pragma once

#include <framework/FrameworkWindows.h>

#include "belqora/dib/DibArea.h"

class BELQORA_API CDibWindow : public CWnd, public CDibArea {
public:
  CDibWindow();
  ~CDibWindow() override;

  BOOL Create(CWnd* parent, const CRect& rect, DWORD style, UINT id);

  void SetCrossHair(CPoint point, bool vertical, bool horizontal);
  void SetMarkerPoint(CPoint point, bool shown);
  void SetSelection(const CRect& rect, bool shown) {
    m_selection = rect;
    m_selectionShown = shown;
  }
  void SetCrossHairColor(COLORREF colour, int width) {
    m_crossColor = colour;
    m_crossWidth = width;
  }
  // Fills the pixels with stripes: kind 0 columns from the right, 1 rows
  // from the top, 2 columns from the left, 3 rows from the bottom, other
  // kinds the diagonal ramp. A divisor of 0 counts as 1.
  void FillTestPattern(int offset, int kind, int divisor);

  void PaintStretched(CDC* dc, CRect rect, bool edge) override;
  void OnResized(const CSize& size) override;
  void OnLeftDown(UINT flags, CPoint point) override;
  void OnLeftUp(UINT flags, CPoint point) override;
  void OnLeftDblClk(UINT flags, CPoint point) override;
  virtual void OnRightDown(UINT flags, CPoint point);

  // The window's handler and the area's hook share the name.
  using CDibArea::OnMouseMove;

  // The marker's box pen in the target: white over dark pixels, black over
  // light ones or when no pixel of the image lies in the box.
  COLORREF MarkerPenColor(const CRect& target) const;

  const CRect& WindowRect() const { return m_windowRect; }
  const CRect& LastClientRect() const { return m_lastClient; }
  const CRect& Selection() const { return m_selection; }
  CPoint CrossHairPoint() const { return m_crossPoint; }
  CPoint MarkerPoint() const { return m_markerPoint; }
  bool MarkerShown() const { return m_markerShown; }

protected:
  void DrawMarker(CDC* dc, const CRect& target);
  void DrawCrossHair(CDC* dc, const CRect& client);

  // The picture as a paint shows it: the image 1:1, selection, marker, crosshair.
  void PaintClient(CDC* dc);
  void OnPaint();
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  struct MarkerGeometry {
    float scale;
    int radius;
    int cx;
    int cy;
  };
  MarkerGeometry MarkerAt(const CRect& target) const;
  static float Fraction(int value, int extent) { return extent > 0 ? static_cast<float>(value) / extent : 0.0f; }

  CRect m_windowRect;
  CRect m_lastClient;
  CRect m_selection;
  bool m_selectionShown = false;
  CPoint m_crossPoint;
  float m_crossFractionX = 0;
  float m_crossFractionY = 0;
  bool m_crossVertical = false;
  bool m_crossHorizontal = false;
  COLORREF m_crossColor = RGB(250, 250, 250);
  int m_crossWidth = 1;
  CPoint m_markerPoint;
  float m_markerFractionX = 0;
  float m_markerFractionY = 0;
  bool m_markerShown = false;
};
