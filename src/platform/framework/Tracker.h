// CRectTracker: a rectangle the user moves or resizes with the mouse. It
// draws the rectangle with its handles in device units, says which part a
// point hits, sets the matching cursor, and follows the mouse in a modal
// loop of its own until the button is released or the user cancels.
#pragma once

#include <windows.h>

#include "framework/Geometry.h"

class CDC;
class CWnd;

class FRAMEWORK_API CRectTracker {
public:
  enum StyleFlags {
    solidLine = 1,
    dottedLine = 2,
    hatchedBorder = 4,
    resizeInside = 8,
    resizeOutside = 16,
    hatchInside = 32,
  };
  // The parts a point can hit: the corners from the top left clockwise,
  // then the edges top, right, bottom, left, then the inside.
  enum TrackerHit {
    hitNothing = -1,
    hitTopLeft = 0,
    hitTopRight = 1,
    hitBottomRight = 2,
    hitBottomLeft = 3,
    hitTop = 4,
    hitRight = 5,
    hitBottom = 6,
    hitLeft = 7,
    hitMiddle = 8,
  };

  CRectTracker() = default;
  CRectTracker(LPCRECT lpSrcRect, UINT nStyle) : m_nStyle(nStyle), m_rect(lpSrcRect) {}
  virtual ~CRectTracker() = default;

  UINT m_nStyle = 0;
  CRect m_rect;           // device units of the window the tracker is drawn in
  int m_nHandleSize = 7;  // pixels; also the width of the hatched border

  // Draws in device units whatever mapping the context has.
  void Draw(CDC* pDC) const;
  // The rectangle with its handles and hatched border.
  void GetTrueRect(LPRECT lpTrueRect) const;
  // The part the point (device units) hits.
  int HitTest(CPoint point) const;
  // For WM_SETCURSOR: the sizing cursor of the part under the mouse; FALSE
  // when the mouse is not over the tracker in the client area.
  BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
  // Left above right and top above bottom.
  void NormalizeRect() { m_rect.NormalizeRect(); }

  // Follows the mouse from the point (client units of pWnd) with the mouse
  // captured, showing the moving outline: from inside the rectangle moves,
  // from a handle moves that edge or corner. The button's release ends it:
  // TRUE when the rectangle changed (it is left normalised unless
  // bAllowInvert). Escape, the right button or a lost capture cancel it:
  // FALSE, m_rect as before. The outline is drawn in pWndClipTo (pWnd when
  // null). Positions come from the mouse messages themselves.
  BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);

protected:
  // The handle's square for a part 0..7.
  CRect HandleRect(int hit) const;
  // The outline while tracking (drawn twice, it goes again).
  virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
};
