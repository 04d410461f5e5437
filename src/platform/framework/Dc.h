// Device contexts: CDC wraps a GDI device context with the drawing calls the
// system uses; CPaintDC, CClientDC and CWindowDC take one of a window for the
// time they live, and CMemDC draws into a memory bitmap that is copied to its
// target at the end (painting without flicker).
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Gdi.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

class CWnd;

class FRAMEWORK_API CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
public:
  CDC() = default;
  // Deletes a context the object made (CreateDC, CreateCompatibleDC) or
  // attached; the derived classes release theirs instead.
  ~CDC() override;

  // Output context (drawing, clipping) and attribute context (text
  // metrics, device capabilities, mapping queries). Both are one context
  // unless a caller lends another attribute context, as a metafile
  // recording does to measure with the device it is made for.
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;

  operator HDC() const { return m_hDC; }
  // The handle, or null when called through a null pointer.
  HDC GetSafeHdc() const;
  CWnd* GetWindow() const;
  BOOL IsPrinting() const { return m_bPrinting; }

  // The object bound to the handle, else a temporary object of the calling
  // thread that lives until DeleteTempMap runs on this thread.
  static CDC* FromHandle(HDC hDC);
  static void DeleteTempMap();

  BOOL Attach(HDC hDC);
  HDC Detach();

  // Separate contexts. The attribute context is lent: its state is saved
  // when it is set and given back when it is released, and it is never
  // deleted by this object. While the two differ, every setter and every
  // selection of a pen, brush, font or palette goes to both and answers the
  // output context's previous value.
  virtual void SetAttribDC(HDC hDC);
  virtual void SetOutputDC(HDC hDC);
  virtual void ReleaseAttribDC();
  virtual void ReleaseOutputDC();

  BOOL CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput,
                const void* lpInitData);
  BOOL CreateIC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput,
                const void* lpInitData);
  // A memory context compatible with pDC (with the screen when null).
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();

  int SaveDC();
  BOOL RestoreDC(int nSavedDC);
  int GetDeviceCaps(int nIndex) const;

  // Selection. Each returns the object that was selected before (a
  // temporary one when nobody owns it); selecting that again restores it.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  CGdiObject* SelectObject(CGdiObject* pObject);
  // Selects the region as clipping region; the region type, or ERROR.
  int SelectObject(CRgn* pRgn);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  CGdiObject* SelectStockObject(int nIndex);
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  UINT RealizePalette();

  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;
  CPalette* GetCurrentPalette() const;

  // Colours and modes; each setter returns the previous value.
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const;
  int SetBkMode(int nBkMode);
  int GetBkMode() const;
  int SetROP2(int nDrawMode);
  int GetROP2() const;
  int SetPolyFillMode(int nPolyFillMode);
  int GetPolyFillMode() const;
  int SetStretchBltMode(int nStretchMode);
  int GetStretchBltMode() const;
  UINT SetTextAlign(UINT nFlags);
  UINT GetTextAlign() const;
  int SetTextCharacterExtra(int nCharExtra);
  int GetTextCharacterExtra() const;
  int SetGraphicsMode(int iMode);
  int GetGraphicsMode() const;
  int SetArcDirection(int nArcDirection);
  int GetArcDirection() const;
  COLORREF GetNearestColor(COLORREF crColor) const;
  COLORREF SetDCBrushColor(COLORREF crColor);
  COLORREF SetDCPenColor(COLORREF crColor);

  // Coordinates.
  int SetMapMode(int nMapMode);
  int GetMapMode() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point);
  CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint GetViewportOrg() const;
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size);
  CSize GetViewportExt() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point);
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CPoint GetWindowOrg() const;
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size);
  CSize GetWindowExt() const;
  BOOL SetWorldTransform(const XFORM* pXform);
  BOOL GetWorldTransform(XFORM* pXform) const;
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
  void DPtoLP(LPRECT lpRect) const;
  void DPtoLP(LPSIZE lpSize) const;
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
  void LPtoDP(LPRECT lpRect) const;
  void LPtoDP(LPSIZE lpSize) const;

  // Clipping.
  int GetClipBox(LPRECT lpRect) const;
  int SelectClipRgn(CRgn* pRgn);
  int SelectClipRgn(CRgn* pRgn, int nMode);
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  int ExcludeClipRect(LPCRECT lpRect);
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect);
  int OffsetClipRgn(int x, int y);
  int OffsetClipRgn(SIZE size);
  int ExcludeUpdateRgn(CWnd* pWnd);
  BOOL PtVisible(int x, int y) const;
  BOOL PtVisible(POINT point) const;
  BOOL RectVisible(LPCRECT lpRect) const;
  BOOL SelectClipPath(int nMode);

  // Lines and curves.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point);
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point);
  CPoint GetCurrentPosition() const;
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL PolylineTo(const POINT* lpPoints, int nCount);
  BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount);
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle);
  BOOL PolyBezier(const POINT* lpPoints, int nCount);
  BOOL PolyBezierTo(const POINT* lpPoints, int nCount);
  BOOL PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount);

  // Shapes, fills and frames.
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect);
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  BOOL RoundRect(LPCRECT lpRect, POINT point);
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT lpRect);
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Polygon(const POINT* lpPoints, int nCount);
  BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect);
  // Fills with a colour without changing the selected brush (the
  // background colour is set to it).
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  // A one-pixel frame: top and left in the first colour, bottom and right
  // in the second, inside the rectangle.
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
  BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
  void DrawFocusRect(LPCRECT lpRect);
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
  BOOL InvertRgn(CRgn* pRgn);
  BOOL PaintRgn(CRgn* pRgn);
  BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                    DWORD dwMode);

  // Bitmaps and pixels.
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
              DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, DWORD dwRop);
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
               CBitmap& maskBitmap, int xMask, int yMask, DWORD dwRop);
  BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                      int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent);
  BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc,
                  int ySrc, int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const;
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  COLORREF SetPixel(POINT point, COLORREF crColor);
  BOOL SetPixelV(int x, int y, COLORREF crColor);
  BOOL FloodFill(int x, int y, COLORREF crColor);
  BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType);

  // Icons and state drawing.
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon);
  BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush);
  // Text; a zero length and size mean the whole text at its own extent.
  BOOL DrawState(CPoint pt, CSize size, LPCWSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE,
                 int nTextLen = 0, HBRUSH hBrush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, LPCWSTR lpszText, UINT nFlags, BOOL bPrefixText,
                 int nTextLen, CBrush* pBrush);
  BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                 HBRUSH hBrush = nullptr);

  // Text.
  BOOL TextOut(int x, int y, LPCWSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount,
                  const INT* lpDxWidths);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                  const INT* lpDxWidths);
  CSize TabbedTextOut(int x, int y, LPCWSTR lpszString, int nCount, int nTabPositions,
                      const INT* lpnTabStopPositions, int nTabOrigin);
  // nCount -1: up to the terminating zero.
  int DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
  int DrawTextEx(LPWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat,
                 LPDRAWTEXTPARAMS lpDTParams);
  CSize GetTextExtent(LPCWSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const;
  CSize GetOutputTextExtent(LPCWSTR lpszString, int nCount) const;
  CSize GetOutputTextExtent(const CString& str) const;
  CSize GetTabbedTextExtent(LPCWSTR lpszString, int nCount, int nTabPositions,
                            const INT* lpnTabStopPositions) const;
  BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRICW lpMetrics) const;
  int GetTextFace(int nCount, LPWSTR lpszFacename) const;
  int GetTextFace(CString& rString) const;
  BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;
  // Plays the enhanced metafile with its frame fitted into the rectangle.
  BOOL PlayMetaFile(HENHMETAFILE hEnhMetaFile, LPCRECT lpBounds);
  BOOL GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData,
                  int nCount, int x, int y, int nWidth, int nHeight);

  // Paths.
  BOOL BeginPath();
  BOOL EndPath();
  BOOL AbortPath();
  BOOL CloseFigure();
  BOOL FillPath();
  BOOL StrokePath();
  BOOL StrokeAndFillPath();
  BOOL WidenPath();
  BOOL FlattenPath();
  int GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const;

private:
  // The lent attribute context's saved state (SaveDC), 0 when none is lent.
  int m_nSavedAttribDC = 0;
};

// The context of a WM_PAINT: BeginPaint in the constructor, EndPaint in the
// destructor. Made only in the handler of WM_PAINT.
class FRAMEWORK_API CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

protected:
  HWND m_hWnd = nullptr;
};

// The client area's context of a window (of the screen when pWnd is null),
// released by the destructor.
class FRAMEWORK_API CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

protected:
  HWND m_hWnd = nullptr;
};

// The whole window's context (non-client area included), released by the
// destructor.
class FRAMEWORK_API CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

protected:
  HWND m_hWnd = nullptr;
};

// Draws into a memory bitmap over a rectangle of a target context and copies
// the bitmap to the target when it goes out of scope. Drawing uses the
// target's logical coordinates (MM_TEXT targets). When no bitmap can be made,
// GetDC gives the target itself and drawing goes there directly.
class FRAMEWORK_API CMemDC {
public:
  // Over the window's client rectangle.
  CMemDC(CDC& dc, CWnd* pWnd);
  // Over the given rectangle of the target.
  CMemDC(CDC& dc, const CRect& rect);
  virtual ~CMemDC();
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
  BOOL IsMemDC() const { return m_bMemDC; }

protected:
  void Prepare();

  CDC& m_dc;
  CDC m_dcMem;
  CBitmap m_bmp;
  HGDIOBJ m_hOldBmp = nullptr;
  CRect m_rect;
  BOOL m_bMemDC = FALSE;
};
