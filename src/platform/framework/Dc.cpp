/*
 * Wraps a GDI device context that may be split in two: m_hDC receives the drawing and m_hAttribDC
 * answers questions about modes, mapping and text size. Attach makes both the same handle and
 * enters the object in the handle map; SetAttribDC and SetOutputDC can then part them. Modes,
 * mapping and pen, brush, font or palette selections go through DcToBoth to both contexts, while
 * drawing, clipping and paths use the output context alone. The window contexts attach a borrowed
 * handle and detach it before the base destructor could delete it. CMemDC draws into a bitmap and
 * copies it to the target when it is destroyed.
 */
#include "framework/Dc.h"

#include "framework/framework.h"

#include "framework/HandleMap.h"

namespace {

fxinternal::HandleMap<HDC, CDC>& DcMap() {
  // Built on the first call, so the map exists whenever it is first needed. There is one for the
  // whole process, not one per thread.
  static fxinternal::HandleMap<HDC, CDC> map;
  return map;
}

// A setter or selection reaches a lent attribute context as well; the
// answer is the output context's (the attribute context's when there is no
// output context).
template <class Set>
auto DcToBoth(HDC output, HDC attrib, Set set) {
  // When both handles are the same, set runs once; running it twice would make an offset count
  // double and make the second answer report the new value as the previous one.
  if (output && attrib && attrib != output)
    set(attrib);
  return set(output ? output : attrib);
}

// Bitmaps can be selected into one context only and regions are clipping:
// both stay with the output context.
bool DcSelectsIntoOutputOnly(HGDIOBJ h) {
  // A null handle counts as type 0 and so takes the ordinary path.
  const DWORD type = h ? ::GetObjectType(h) : 0;
  return type == OBJ_BITMAP || type == OBJ_REGION;
}

}  // namespace

// Counts the wrappers FromHandle has made and DeleteTempMap has not yet deleted.
size_t AfxTempDcCount() { return DcMap().TemporaryCount(); }

// ---- CDC -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::~CDC() {
  // Detach runs before ::DeleteDC, so the map entry is gone and a lent attribute context is
  // restored by the time the handle dies. After a derived destructor has detached, m_hDC is null
  // and nothing is deleted here.
  if (m_hDC)
    ::DeleteDC(Detach());
}

// Callers use pDC->GetSafeHdc() on pointers that may be null; the check goes
// through an opaque copy so that the compiler keeps it.
HDC CDC::GetSafeHdc() const {
  const CDC* self = this;
  asm("" : "+r"(self));
  return self ? self->m_hDC : nullptr;
}

CWnd* CDC::GetWindow() const {
  // A memory context belongs to no window, and ::WindowFromDC gives null for it.
  return m_hDC ? CWnd::FromHandle(::WindowFromDC(m_hDC)) : nullptr;
}

CDC* CDC::FromHandle(HDC hDC) {
  // The lambda fills in both handles directly instead of calling Attach, which would enter the
  // wrapper as a permanent object. The pointer is good until DeleteTempMap at the latest, so
  // callers should not store it.
  return DcMap().FromHandle(hDC, [](HDC h) {
    CDC* dc = new CDC;
    dc->m_hDC = dc->m_hAttribDC = h;
    return dc;
  });
}

void CDC::DeleteTempMap() {
  DcMap().DeleteTemporaries([](CDC* dc) {
    dc->m_hDC = dc->m_hAttribDC = nullptr;  // a temporary object never owns its context
    delete dc;
  });
}

BOOL CDC::Attach(HDC hDC) {
  // An object holds one context at a time: the old one must be detached or deleted first. The null
  // test lets the Create methods and window contexts pass on a failed handle and get FALSE.
  if (!hDC || m_hDC)
    return FALSE;
  // An attribute context may have been lent while there was no output. It has to be given back
  // before both fields are overwritten, or its saved state could no longer be restored.
  ReleaseAttribDC();
  m_hDC = m_hAttribDC = hDC;
  DcMap().SetPermanent(hDC, this);
  return TRUE;
}

// Gives up the handle without deleting it, and the caller becomes responsible for it. On an object
// without an output context it still returns a lent attribute context and answers null.
HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h)
    DcMap().RemovePermanent(h, this);
  ReleaseAttribDC();  // a lent one goes back as it came
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

void CDC::SetAttribDC(HDC hDC) {
  // The previous attribute context is restored first, because m_nSavedAttribDC has room for one
  // saved state.
  ReleaseAttribDC();
  m_hAttribDC = hDC;
  // Saved, so that release deselects what the recording selected into it
  // (the caller can then delete those objects) and restores its mapping.
  if (hDC && hDC != m_hDC)
    m_nSavedAttribDC = ::SaveDC(hDC);
}

void CDC::ReleaseAttribDC() {
  // A nonzero save level marks a lent context. RestoreDC to that level also drops states saved on
  // top of it later, so unbalanced SaveDC calls do not stay behind.
  if (m_nSavedAttribDC && m_hAttribDC && m_hAttribDC != m_hDC)
    ::RestoreDC(m_hAttribDC, m_nSavedAttribDC);
  m_nSavedAttribDC = 0;
  m_hAttribDC = nullptr;
}

// The output context is not entered in the handle map: only Attach binds a
// handle to its object.
void CDC::SetOutputDC(HDC hDC) {
  // The old output handle is dropped, not deleted, and stays the business of whoever supplied it.
  // The new one would be deleted by ~CDC, so a borrowed handle needs ReleaseOutputDC before the
  // object goes away. The attribute context is left alone.
  ReleaseOutputDC();
  m_hDC = hDC;
}

void CDC::ReleaseOutputDC() {
  if (m_hDC)
    DcMap().RemovePermanent(m_hDC, this);
  m_hDC = nullptr;
}

BOOL CDC::CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput,
                   const void* lpInitData) {
  // Tested before the context is created: Attach would refuse a second handle, and the new one
  // would then have no owner.
  if (m_hDC)
    return FALSE;
  return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput,
                            static_cast<const DEVMODEW*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput,
                   const void* lpInitData) {
  // An information context answers queries without being able to draw; it is owned and deleted
  // like one from CreateDC.
  if (m_hDC)
    return FALSE;
  return Attach(::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput,
                            static_cast<const DEVMODEW*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  if (m_hDC)
    return FALSE;
  // A null pDC asks for a context compatible with the screen. The new memory context holds a one
  // by one pixel monochrome bitmap until another is selected.
  return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
  if (!m_hDC)
    return FALSE;
  // Detach supplies the handle and clears the object, which can then take a new context through
  // Attach or a Create method.
  return ::DeleteDC(Detach());
}

int CDC::SaveDC() {
  // The returned level is the output context's; a lent attribute context is saved too, but its own
  // level is not reported.
  return DcToBoth(m_hDC, m_hAttribDC, [](HDC h) { return ::SaveDC(h); });
}

BOOL CDC::RestoreDC(int nSavedDC) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::RestoreDC(h, nSavedDC); });
}
// Asks the attribute context, so with a lent one the resolution and size are those of the lent
// device and not of the output.
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// ---- selection -------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen) {
  // Goes through the HGDIOBJ overload, which selects the pen into both contexts; the result wraps
  // the pen that the output context held before, for the caller to select back.
  return CPen::FromHandle(static_cast<HPEN>(SelectObject(pPen->GetSafeHandle())));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(pBrush->GetSafeHandle())));
}

CFont* CDC::SelectObject(CFont* pFont) {
  return CFont::FromHandle(static_cast<HFONT>(SelectObject(pFont->GetSafeHandle())));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  // Selects directly into the output context, as the HGDIOBJ overload would for a bitmap. GDI
  // refuses a bitmap that is already selected in another context.
  return CBitmap::FromHandle(
      static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->GetSafeHandle())));
}

// A region is copied into the clipping region: nothing to give back.
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  HGDIOBJ h = pObject->GetSafeHandle();
  if (h && ::GetObjectType(h) == OBJ_REGION) {
    ::SelectClipRgn(m_hDC, static_cast<HRGN>(h));
    // Null here does not mean failure. Callers that need the outcome use the CRgn overload, which
    // returns the kind of region.
    return nullptr;
  }
  return CGdiObject::FromHandle(SelectObject(h));
}

int CDC::SelectObject(CRgn* pRgn) {
  // The result is a region kind such as SIMPLEREGION, or ERROR, and not a previous object. A null
  // region handle removes the clipping region.
  return ::SelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
  // For a region GDI returns the region kind in place of a handle, so that result must not be
  // selected back or deleted.
  if (DcSelectsIntoOutputOnly(hObject))
    return ::SelectObject(m_hDC, hObject);
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SelectObject(h, hObject); });
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ stock = ::GetStockObject(nIndex);
  // An unknown index gives no stock object and changes no selection.
  return stock ? CGdiObject::FromHandle(SelectObject(stock)) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  HPALETTE palette = static_cast<HPALETTE>(pPalette->GetSafeHandle());
  // Palettes have a selection call of their own; ::SelectObject does not accept them.
  return CPalette::FromHandle(DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) {
    return ::SelectPalette(h, palette, bForceBackground);
  }));
}

// Realizing maps the palette's entries to a device's system palette, which concerns the context
// that draws.
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

CPen* CDC::GetCurrentPen() const {
  // Current objects are read from the output context, the same one whose earlier object
  // SelectObject returns.
  return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPalette* CDC::GetCurrentPalette() const {
  return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

// ---- colours and modes -----------------------------------------------------------

COLORREF CDC::SetTextColor(COLORREF crColor) {
  // The pattern for the setters below: the lambda is applied to a lent attribute context and to
  // the output context, and the caller gets the output's previous value to put back later.
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetTextColor(h, crColor); });
}
// Reads the attribute context, as the other mode getters here do; with a single attached context
// that is also the one drawn on.
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetBkColor(h, crColor); });
}
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int nBkMode) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetBkMode(h, nBkMode); });
}
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
int CDC::SetROP2(int nDrawMode) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetROP2(h, nDrawMode); });
}
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::SetPolyFillMode(int nPolyFillMode) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetPolyFillMode(h, nPolyFillMode); });
}
int CDC::GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
int CDC::SetStretchBltMode(int nStretchMode) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetStretchBltMode(h, nStretchMode); });
}
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
UINT CDC::SetTextAlign(UINT nFlags) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetTextAlign(h, nFlags); });
}
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
int CDC::SetTextCharacterExtra(int nCharExtra) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetTextCharacterExtra(h, nCharExtra); });
}
int CDC::GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
int CDC::SetGraphicsMode(int iMode) {
  // GM_ADVANCED has to be set before SetWorldTransform can work, and GDI goes back to
  // GM_COMPATIBLE only when the world transform is the identity.
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetGraphicsMode(h, iMode); });
}
int CDC::GetGraphicsMode() const { return ::GetGraphicsMode(m_hAttribDC); }
int CDC::SetArcDirection(int nArcDirection) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetArcDirection(h, nArcDirection); });
}
int CDC::GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }
COLORREF CDC::GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }
COLORREF CDC::SetDCBrushColor(COLORREF crColor) {
  // The colour shows in drawing only while the stock DC_BRUSH is selected; the same holds for
  // SetDCPenColor and DC_PEN.
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetDCBrushColor(h, crColor); });
}
COLORREF CDC::SetDCPenColor(COLORREF crColor) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetDCPenColor(h, crColor); });
}

// ---- coordinates -----------------------------------------------------------------

int CDC::SetMapMode(int nMapMode) {
  // Extents can be changed only in MM_ISOTROPIC and MM_ANISOTROPIC, so this call comes before
  // SetWindowExt and SetViewportExt. In the other modes GDI ignores the extent calls.
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetMapMode(h, nMapMode); });
}
int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }

CPoint CDC::SetViewportOrg(int x, int y) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) {
    // Starts at zero, so a failing call yields (0, 0) and not stray memory; the other origin and
    // extent methods do likewise.
    POINT previous{0, 0};
    ::SetViewportOrgEx(h, x, y, &previous);
    return CPoint(previous);
  });
}

CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  // The offset is added to each context's own origin. If the two origins differ, they still differ
  // by the same amount afterwards.
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) {
    POINT previous{0, 0};
    ::OffsetViewportOrgEx(h, nWidth, nHeight, &previous);
    return CPoint(previous);
  });
}

CPoint CDC::GetViewportOrg() const {
  POINT point{0, 0};
  ::GetViewportOrgEx(m_hAttribDC, &point);
  return CPoint(point);
}

CSize CDC::SetViewportExt(int cx, int cy) {
  // In MM_ISOTROPIC the window extent must be set before this one, because GDI adjusts the
  // viewport extent to keep both axes at the same scale.
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) {
    SIZE previous{0, 0};
    ::SetViewportExtEx(h, cx, cy, &previous);
    return CSize(previous);
  });
}

CSize CDC::SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }

CSize CDC::GetViewportExt() const {
  SIZE size{0, 0};
  ::GetViewportExtEx(m_hAttribDC, &size);
  return CSize(size);
}

CPoint CDC::SetWindowOrg(int x, int y) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) {
    POINT previous{0, 0};
    ::SetWindowOrgEx(h, x, y, &previous);
    return CPoint(previous);
  });
}

CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) {
    POINT previous{0, 0};
    ::OffsetWindowOrgEx(h, nWidth, nHeight, &previous);
    return CPoint(previous);
  });
}

CPoint CDC::GetWindowOrg() const {
  POINT point{0, 0};
  ::GetWindowOrgEx(m_hAttribDC, &point);
  return CPoint(point);
}

CSize CDC::SetWindowExt(int cx, int cy) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) {
    SIZE previous{0, 0};
    ::SetWindowExtEx(h, cx, cy, &previous);
    return CSize(previous);
  });
}

CSize CDC::SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }

CSize CDC::GetWindowExt() const {
  SIZE size{0, 0};
  ::GetWindowExtEx(m_hAttribDC, &size);
  return CSize(size);
}

BOOL CDC::SetWorldTransform(const XFORM* pXform) {
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetWorldTransform(h, pXform); });
}
BOOL CDC::GetWorldTransform(XFORM* pXform) const { return ::GetWorldTransform(m_hAttribDC, pXform); }

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
// A RECT is four LONGs in the order left, top, right, bottom, which is the layout of two POINTs.
// In a mapping whose y axis points up, the converted top can be greater than the bottom.
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }

// A size converts as the difference of two converted points, so that an
// origin does not enter it; the sign follows the axes of the mapping mode.
void CDC::DPtoLP(LPSIZE lpSize) const {
  // With a window origin of (100, 50) and equal scales, a size of 30 by 20 gives the points (100,
  // 50) and (130, 70), whose difference is again 30 by 20.
  POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::DPtoLP(m_hAttribDC, points, 2);
  lpSize->cx = points[1].x - points[0].x;
  lpSize->cy = points[1].y - points[0].y;
}

void CDC::LPtoDP(LPSIZE lpSize) const {
  // With two pixels to a unit and a viewport origin of (10, 10), a size of 30 by 20 gives (10, 10)
  // and (70, 50), hence 60 by 40.
  POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::LPtoDP(m_hAttribDC, points, 2);
  lpSize->cx = points[1].x - points[0].x;
  lpSize->cy = points[1].y - points[0].y;
}

// ---- clipping --------------------------------------------------------------------

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

int CDC::SelectClipRgn(CRgn* pRgn) {
  // The region is in device units and is copied, so the caller still owns it and may delete it. A
  // null handle lifts the clipping.
  return ::SelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  // nMode combines the region with the present clipping, for example RGN_AND or RGN_DIFF. A null
  // region is allowed with RGN_COPY only.
  return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), nMode);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
  // Takes logical coordinates, unlike SelectClipRgn, and the right and bottom edges are not part
  // of the excluded area.
  return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT r) {
  return IntersectClipRect(r->left, r->top, r->right, r->bottom);
}

int CDC::OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
int CDC::OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }

int CDC::ExcludeUpdateRgn(CWnd* pWnd) {
  // Cuts the window's invalid area out of the clipping, so drawing done outside a paint message
  // leaves alone what will be repainted anyway.
  return ::ExcludeUpdateRgn(m_hDC, pWnd->GetSafeHwnd());
}

BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
// The path must be finished with EndPath first; it then becomes part of the clipping region as
// nMode says.
BOOL CDC::SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }

// ---- lines and curves ------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y) {
  // Both contexts are moved because GetCurrentPosition asks the attribute context while LineTo
  // starts from the output context's position.
  return DcToBoth(m_hDC, m_hAttribDC, [&](HDC h) {
    POINT previous{0, 0};
    ::MoveToEx(h, x, y, &previous);
    return CPoint(previous);
  });
}

CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }

CPoint CDC::GetCurrentPosition() const {
  POINT point{0, 0};
  ::GetCurrentPositionEx(m_hAttribDC, &point);
  return CPoint(point);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount) {
  // Starts at the current position and leaves it at the last point; Polyline neither uses nor
  // moves it.
  return ::PolylineTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
}

BOOL CDC::PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount) {
  // lpPolyPoints holds the number of points of each line and nCount the number of lines: counts
  // {3, 2} with nCount 2 read five points.
  return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, static_cast<DWORD>(nCount));
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  // The first four values bound the ellipse. The other two points need not lie on it: the arc runs
  // between the rays from the centre through them, in the direction SetArcDirection chose.
  return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT r, POINT ptStart, POINT ptEnd) {
  return Arc(r->left, r->top, r->right, r->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  // Unlike Arc, first draws a line from the current position to the start of the arc and then
  // moves the position to its end.
  return ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle) {
  // Angles are in degrees, counterclockwise from the x axis, and the second is a sweep and not an
  // end angle. A line joins the current position to the arc.
  return ::AngleArc(m_hDC, x, y, static_cast<DWORD>(nRadius), fStartAngle, fSweepAngle);
}

BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount) {
  // Needs one starting point and three more for each curve, so two curves take 7 points.
  return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount));
}

BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount) {
  // The current position is the starting point, so two curves take 6 points; the position moves to
  // the last one.
  return ::PolyBezierTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
}

BOOL CDC::PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount) {
  return ::PolyDraw(m_hDC, lpPoints, lpTypes, nCount);
}

// ---- shapes, fills and frames ----------------------------------------------------

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  // x3 and y3 are the width and height of the ellipse that rounds the corners, not its radii.
  return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT r, POINT point) {
  return RoundRect(r->left, r->top, r->right, r->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }

BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
  // The counts are signed INTs here, where PolyPolyline takes DWORDs. GDI closes each polygon
  // itself, so the first point need not be repeated.
  return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

// Inverting the same rectangle a second time brings the old pixels back.
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }

// An opaque ExtTextOut without text fills the rectangle in the background
// colour and touches no selected object.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  ::SetBkColor(m_hDC, clr);
  ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // Turns a size into edges: x 10 and cx 5 give left 10 and right 15, and column 15 is not filled.
  RECT r{x, y, x + cx, y + cy};
  // The output context keeps clr as its background colour afterwards, so a caller that draws
  // opaque text next has to set its own.
  FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // The other overload wants a size: the rectangle (10, 20, 50, 40) becomes 40 wide and 20 high.
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, clrTopLeft, clrBottomRight);
}

// Top and left edges get the first colour over their whole length except the
// last pixel; bottom and right get the second, so each corner pixel has one
// owner (the top-right and bottom-left corners go to the second colour).
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // For a 10 by 5 frame at (0, 0) the top covers x 0 to 8, the left side y 0 to 3, the right side
  // is column 9 with y 0 to 4, and the bottom is row 4 with x 0 to 9.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
  // lpRect is not const because BF_ADJUST makes the call shrink it to the area inside the edge.
  return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
  return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

// Drawn with XOR, so a second call with the same rectangle erases it. Whoever draws it must keep
// count of whether it is showing.
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()),
                   static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
  // nWidth is the thickness of the vertical strokes and nHeight that of the horizontal ones.
  return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()),
                    static_cast<HBRUSH>(pBrush->GetSafeHandle()), nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn) {
  return ::InvertRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

// Fills with the brush selected in the output context, while FillRgn is given its brush.
BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle())); }

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                       DWORD dwMode) {
  // pMesh is untyped because dwMode decides what it points to: GRADIENT_TRIANGLE entries for a
  // triangle fill, GRADIENT_RECT entries for the rectangle modes. The entries are indexes into
  // pVertices.
  return ::GdiGradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

// ---- bitmaps and pixels ----------------------------------------------------------

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
  // Reads from the source's output context. GetSafeHdc turns a null pSrcDC into a null handle,
  // which suits raster operations that use no source, such as BLACKNESS.
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop) {
  // A source and destination size of opposite sign mirror the image. How pixels are merged when
  // shrinking follows SetStretchBltMode.
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth,
                      nSrcHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  CBitmap& maskBitmap, int xMask, int yMask, DWORD dwRop) {
  // The mask must be a monochrome bitmap. dwRop carries two raster operations, one for set and one
  // for clear mask bits, as MAKEROP4 packs them.
  return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc,
                   static_cast<HBITMAP>(maskBitmap.m_hObject), xMask, yMask, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                         int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
  return ::GdiTransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(),
                             xSrc, ySrc, nSrcWidth, nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc,
                     int ySrc, int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend) {
  // With AC_SRC_ALPHA in blend the source must be 32 bits per pixel with its colours already
  // multiplied by alpha.
  return ::GdiAlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc,
                         ySrc, nSrcWidth, nSrcHeight, blend);
}

// Reads what was drawn, so it asks the output context and not the attribute one. A point outside
// the clipping gives CLR_INVALID.
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
// Returns the colour the device really used, which may differ from crColor; SetPixelV reports
// success alone and need not work that colour out.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
COLORREF CDC::SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
// crColor is the border colour at which filling stops. ExtFloodFill with FLOODFILLSURFACE treats
// it as the colour to be replaced.
BOOL CDC::FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }

BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) {
  return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
}

// ---- icons and state drawing -----------------------------------------------------

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
BOOL CDC::DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush) {
  // The kind of image is added here, so nFlags should carry the DSS_ state bits and no DST_ type.
  // The brush matters for DSS_MONO.
  return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y,
                      size.cx, size.cy, nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush) {
  return DrawState(pt, size, static_cast<HBITMAP>(pBitmap->GetSafeHandle()), nFlags,
                   static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush) {
  return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y,
                      size.cx, size.cy, nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush) {
  return DrawState(pt, size, hIcon, nFlags, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCWSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, HBRUSH hBrush) {
  // A nTextLen of 0 makes the system measure the string, which must then end in a null. With
  // bPrefixText an ampersand underlines the next character.
  return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText),
                      static_cast<WPARAM>(nTextLen), pt.x, pt.y, size.cx, size.cy,
                      nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCWSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, CBrush* pBrush) {
  return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen,
                   static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                    HBRUSH hBrush) {
  // DST_COMPLEX leaves the drawing to lpDrawProc, which receives lData unchanged.
  return ::DrawStateW(m_hDC, hBrush, lpDrawProc, lData, 0, pt.x, pt.y, size.cx, size.cy,
                      nFlags | DST_COMPLEX);
}

// ---- text ------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount) {
  return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
  // The stored length is passed, so the text does not stop at an embedded null character.
  return TextOut(x, y, str.GetString(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString,
                     UINT nCount, const INT* lpDxWidths) {
  // Null lpDxWidths gives the font's normal spacing; otherwise it holds the distance from one
  // character cell to the next.
  return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                     const INT* lpDxWidths) {
  return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()),
                    lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCWSTR lpszString, int nCount, int nTabPositions,
                         const INT* lpnTabStopPositions, int nTabOrigin) {
  const LONG extent = ::TabbedTextOutW(m_hDC, x, y, lpszString, nCount, nTabPositions,
                                       lpnTabStopPositions, nTabOrigin);
  // Width and height come packed in 16 bits each: 0x00100050 means 80 wide and 16 high. A failure,
  // 0, becomes an empty size.
  return CSize(LOWORD(extent), HIWORD(extent));
}

int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  // With DT_CALCRECT nothing is drawn and lpRect is resized to fit the text, which is why it is
  // not const. An nCount of -1 means a null-terminated string.
  return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

int CDC::DrawTextEx(LPWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat,
                    LPDRAWTEXTPARAMS lpDTParams) {
  // The string is writable because DT_MODIFYSTRING together with an ellipsis flag lets the call
  // put the shortened text into the caller's buffer.
  return ::DrawTextExW(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
}

CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const {
  // Measures with the attribute context's font and mapping; GetOutputTextExtent measures with the
  // output's. They can differ once an attribute context is lent. A failure leaves the size zero.
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
  return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const {
  return GetTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCWSTR lpszString, int nCount) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
  return CSize(size);
}

CSize CDC::GetOutputTextExtent(const CString& str) const {
  return GetOutputTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetTabbedTextExtent(LPCWSTR lpszString, int nCount, int nTabPositions,
                               const INT* lpnTabStopPositions) const {
  const DWORD extent =
      ::GetTabbedTextExtentW(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
  return CSize(LOWORD(extent), HIWORD(extent));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }

int CDC::GetTextFace(int nCount, LPWSTR lpszFacename) const {
  return ::GetTextFaceW(m_hAttribDC, nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const {
  // Zeroed beforehand, so a failing call makes rString empty. A name too long for the buffer is
  // cut to LF_FACESIZE - 1 characters.
  wchar_t face[LF_FACESIZE] = {};
  const int n = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, face);
  rString = face;
  return n;
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
  // lpBuffer needs one int for each character, both ends included: 'A' to 'Z' takes 26.
  return ::GetCharWidth32W(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}

BOOL CDC::PlayMetaFile(HENHMETAFILE hEnhMetaFile, LPCRECT lpBounds) {
  // The picture is scaled to lpBounds, given in logical units.
  return ::PlayEnhMetaFile(m_hDC, hEnhMetaFile, lpBounds);
}

BOOL CDC::GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData,
                     int nCount, int x, int y, int nWidth, int nHeight) {
  // With a null lpfnOutput the system draws lpData as a string itself, and an nCount of 0 then
  // makes it measure that string.
  return ::GrayStringW(m_hDC, static_cast<HBRUSH>(pBrush->GetSafeHandle()), lpfnOutput, lpData,
                       nCount, x, y, nWidth, nHeight);
}

// ---- paths -----------------------------------------------------------------------

BOOL CDC::BeginPath() { return ::BeginPath(m_hDC); }
// Ends the recording BeginPath started. Filling, stroking, widening, flattening and GetPath need a
// path finished this way.
BOOL CDC::EndPath() { return ::EndPath(m_hDC); }
BOOL CDC::AbortPath() { return ::AbortPath(m_hDC); }
BOOL CDC::CloseFigure() { return ::CloseFigure(m_hDC); }
// Closes open figures, fills with the current brush and discards the path. For outline and
// interior use StrokeAndFillPath, since no path is left for a later StrokePath.
BOOL CDC::FillPath() { return ::FillPath(m_hDC); }
BOOL CDC::StrokePath() { return ::StrokePath(m_hDC); }
BOOL CDC::StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
// Replaces the path with the outline the current pen would cover, and keeps it in the context for
// a further call.
BOOL CDC::WidenPath() { return ::WidenPath(m_hDC); }
BOOL CDC::FlattenPath() { return ::FlattenPath(m_hDC); }

int CDC::GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const {
  // An nCount of 0 returns the number of points and writes nothing, so callers can size both
  // arrays and call again. A buffer that is too small gives -1.
  return ::GetPath(m_hDC, lpPoints, lpTypes, nCount);
}

// ---- window contexts -------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
  // A null handle from BeginPaint makes Attach fail. After the throw ~CPaintDC does not run, and
  // ~CDC finds no handle to delete.
  if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
    AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // Empties the object so that ~CDC does not call ::DeleteDC on a context that EndPaint has
  // already given back.
  Detach();
}

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
  // A null window handle is valid here and gives the context of the whole screen.
  if (!Attach(::GetDC(m_hWnd)))
    AfxThrowResourceException();
}

// Detach yields the handle and clears m_hDC before the base destructor runs: a context from
// ::GetDC must be released, not deleted.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
  // Covers the whole window with its caption and borders, and (0, 0) is the window's corner, not
  // the client area's.
  if (!Attach(::GetWindowDC(m_hWnd)))
    AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

// ---- CMemDC ----------------------------------------------------------------------

CMemDC::CMemDC(CDC& dc, CWnd* pWnd) : m_dc(dc) {
  RECT client{0, 0, 0, 0};
  // Without a window the rectangle stays empty, and Prepare then sets up no buffer.
  if (pWnd->GetSafeHwnd())
    ::GetClientRect(pWnd->GetSafeHwnd(), &client);
  m_rect = client;
  Prepare();
}

CMemDC::CMemDC(CDC& dc, const CRect& rect) : m_dc(dc), m_rect(rect) {
  // Swaps reversed edges, because Prepare takes a negative width or height for nothing to draw.
  m_rect.NormalizeRect();
  Prepare();
}

// The bitmap covers the rectangle; the memory context's window origin is the
// rectangle's top-left corner, so a drawing at (left, top) lands on the
// bitmap's first pixel.
void CMemDC::Prepare() {
  const int width = m_rect.Width();
  const int height = m_rect.Height();
  if (width <= 0 || height <= 0 || !m_dc.m_hDC)
    return;
  if (!m_dcMem.CreateCompatibleDC(&m_dc))
    return;
  // Made to match the target and not m_dcMem: a fresh memory context holds a monochrome bitmap,
  // and a bitmap compatible with it would have no colours.
  if (!m_bmp.CreateCompatibleBitmap(&m_dc, width, height)) {
    m_dcMem.DeleteDC();
    return;
  }
  // The old bitmap is kept as a plain handle, so the destructor does not depend on a wrapper
  // object that may be gone by then.
  m_hOldBmp = ::SelectObject(m_dcMem.m_hDC, m_bmp.m_hObject);
  // For a rectangle from (20, 10) to (120, 60) the bitmap is 100 by 50, and a point drawn at (20,
  // 10) reaches pixel (0, 0). Callers use the same coordinates as on the target.
  m_dcMem.SetWindowOrg(m_rect.left, m_rect.top);
  // Set last, so the destructor copies and deselects only when the context, bitmap and origin are
  // all in place.
  m_bMemDC = TRUE;
}

CMemDC::~CMemDC() {
  if (!m_bMemDC)
    return;
  // The source position is also left and top, since the memory context's window origin maps it to
  // the first pixel. The old bitmap is selected back afterwards because GDI does not delete a
  // bitmap still selected in a context, and the members are destroyed after this body.
  m_dc.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_dcMem, m_rect.left,
              m_rect.top, SRCCOPY);
  ::SelectObject(m_dcMem.m_hDC, m_hOldBmp);
}
