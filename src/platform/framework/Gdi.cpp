#include "framework/Gdi.h"

#include "framework/framework.h"

#include "framework/HandleMap.h"

#include <cstdlib>

namespace {

fxinternal::HandleMap<HGDIOBJ, CGdiObject>& GdiMap() {
  static fxinternal::HandleMap<HGDIOBJ, CGdiObject> map;
  return map;
}

// A temporary object of the class that fits the handle, so that the typed
// FromHandle functions give back an object of their own class.
CGdiObject* MakeTemporary(HGDIOBJ h) {
  CGdiObject* object = nullptr;
  switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
      object = new CPen;
      break;
    case OBJ_BRUSH:
      object = new CBrush;
      break;
    case OBJ_FONT:
      object = new CFont;
      break;
    case OBJ_BITMAP:
      object = new CBitmap;
      break;
    case OBJ_PAL:
      object = new CPalette;
      break;
    case OBJ_REGION:
      object = new CRgn;
      break;
    default:
      object = new CGdiObject;
      break;
  }
  object->m_hObject = h;
  return object;
}

// A typed lookup. An owner of another class (a plain CGdiObject holding a
// pen, say) is not handed out as the typed class; a temporary object of the
// right class stands in for it.
template <class T>
T* TypedFromHandle(HGDIOBJ h) {
  CGdiObject* object = CGdiObject::FromHandle(h);
  if (!object)
    return nullptr;
  if (T* typed = dynamic_cast<T*>(object))
    return typed;
  return dynamic_cast<T*>(GdiMap().Temporary(h, [](HGDIOBJ handle) -> CGdiObject* {
    T* temporary = new T;
    temporary->m_hObject = handle;
    return temporary;
  }));
}

}  // namespace

IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)

CResourceException::CResourceException(BOOL bAutoDelete)
    : CSimpleException(L"The system could not create a graphics object.", bAutoDelete) {}

void AfxThrowResourceException() { throw new CResourceException; }

size_t AfxGetTempGdiObjectCount() {
  return GdiMap().TemporaryCount() + AfxTempDcCount() + AfxTempImageListCount();
}

// ---- CGdiObject --------------------------------------------------------------

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

// Callers use p->GetSafeHandle() on pointers that may be null; the check goes
// through an opaque copy so that the compiler keeps it.
HGDIOBJ CGdiObject::GetSafeHandle() const {
  const CGdiObject* self = this;
  asm("" : "+r"(self));
  return self ? self->m_hObject : nullptr;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  return GdiMap().FromHandle(hObject, MakeTemporary);
}

void CGdiObject::DeleteTempMap() {
  GdiMap().DeleteTemporaries([](CGdiObject* object) {
    object->m_hObject = nullptr;  // a temporary object never owns its handle
    delete object;
  });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject || m_hObject)
    return FALSE;
  m_hObject = hObject;
  GdiMap().SetPermanent(hObject, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h)
    GdiMap().RemovePermanent(h, this);
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  HGDIOBJ h = Detach();
  return h ? ::DeleteObject(h) : FALSE;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
  return m_hObject ? ::GetObjectW(m_hObject, nCount, lpObject) : 0;
}

UINT CGdiObject::GetObjectType() const {
  return m_hObject ? static_cast<UINT>(::GetObjectType(m_hObject)) : 0;
}

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

BOOL CGdiObject::UnrealizeObject() { return m_hObject ? ::UnrealizeObject(m_hObject) : FALSE; }

// ---- CPen ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
  if (!CreatePen(nPenStyle, nWidth, crColor))
    AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
           const DWORD* lpStyle) {
  if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
    AfxThrowResourceException();
}

CPen* CPen::FromHandle(HPEN hPen) { return TypedFromHandle<CPen>(hPen); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  if (m_hObject)
    return FALSE;
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
                     const DWORD* lpStyle) {
  if (m_hObject || !pLogBrush)
    return FALSE;
  return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth),
                               pLogBrush, static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) {
  if (m_hObject || !lpLogPen)
    return FALSE;
  return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const {
  return GetObject(sizeof(LOGPEN), pLogPen);
}

int CPen::GetExtLogPen(EXTLOGPEN* pLogPen) const {
  return GetObject(sizeof(EXTLOGPEN), pLogPen);
}

// ---- CBrush --------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CBrush::CBrush(COLORREF crColor) {
  if (!CreateSolidBrush(crColor))
    AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
  if (!CreateHatchBrush(nIndex, crColor))
    AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap) {
  if (!CreatePatternBrush(pBitmap))
    AfxThrowResourceException();
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return TypedFromHandle<CBrush>(hBrush); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  return m_hObject ? FALSE : Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
  return m_hObject ? FALSE : Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  return m_hObject || !lpLogBrush ? FALSE : Attach(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  if (m_hObject || !pBitmap || !pBitmap->m_hObject)
    return FALSE;
  return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

BOOL CBrush::CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage) {
  if (m_hObject || !lpPackedDIB)
    return FALSE;
  return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
}

// A system colour brush belongs to the system; holding it is harmless, and
// deleting it later does nothing to it.
BOOL CBrush::CreateSysColorBrush(int nIndex) {
  return m_hObject ? FALSE : Attach(::GetSysColorBrush(nIndex));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const {
  return GetObject(sizeof(LOGBRUSH), pLogBrush);
}

// ---- CFont ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CFont* CFont::FromHandle(HFONT hFont) { return TypedFromHandle<CFont>(hFont); }

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont) {
  return m_hObject || !lpLogFont ? FALSE : Attach(::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, LPCWSTR lpszFacename) {
  if (m_hObject)
    return FALSE;
  return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                              bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                              nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = nPointSize;
  if (lpszFaceName)
    lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
  return CreatePointFontIndirect(&lf, pDC);
}

// lfHeight comes in tenths of a point. The height in logical units is the
// point height in device pixels mapped through the context's mapping mode,
// negative so that it names the character height (without leading).
BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lpLogFont, CDC* pDC) {
  if (!lpLogFont)
    return FALSE;
  HDC hDC = pDC && pDC->m_hAttribDC ? pDC->m_hAttribDC : ::GetDC(nullptr);
  LOGFONTW lf = *lpLogFont;
  POINT pt{0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), lf.lfHeight, 720)};
  POINT origin{0, 0};
  ::DPtoLP(hDC, &pt, 1);
  ::DPtoLP(hDC, &origin, 1);
  lf.lfHeight = -std::abs(pt.y - origin.y);
  if (!pDC || !pDC->m_hAttribDC)
    ::ReleaseDC(nullptr, hDC);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW* pLogFont) const {
  return GetObject(sizeof(LOGFONTW), pLogFont);
}

// ---- CBitmap -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return TypedFromHandle<CBitmap>(hBitmap); }

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName) {
  if (m_hObject || !lpszResourceName)
    return FALSE;
  HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
  if (!module)
    return FALSE;
  return Attach(::LoadBitmapW(module, lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  return LoadBitmap(MAKEINTRESOURCEW(nIDResource));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap) {
  return m_hObject ? FALSE : Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits) {
  return m_hObject ? FALSE : Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap) {
  return m_hObject || !lpBitmap ? FALSE : Attach(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  if (m_hObject || !pDC || !pDC->m_hDC)
    return FALSE;
  return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) {
  if (m_hObject || !pDC || !pDC->m_hDC)
    return FALSE;
  return Attach(::CreateDiscardableBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }

CSize CBitmap::GetBitmapDimension() const {
  SIZE size{0, 0};
  if (m_hObject)
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
  return CSize(size);
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight) {
  SIZE previous{0, 0};
  if (m_hObject)
    ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &previous);
  return CSize(previous);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
  return m_hObject ? static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits)) : 0;
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
  return m_hObject ? static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject),
                                                        static_cast<LONG>(dwCount), lpBits))
                   : 0;
}

// ---- CPalette ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CPalette* CPalette::FromHandle(HPALETTE hPalette) { return TypedFromHandle<CPalette>(hPalette); }

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) {
  return m_hObject || !lpLogPalette ? FALSE : Attach(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC) {
  if (m_hObject || !pDC || !pDC->m_hDC)
    return FALSE;
  return Attach(::CreateHalftonePalette(pDC->m_hDC));
}

int CPalette::GetEntryCount() const {
  WORD count = 0;
  return GetObject(sizeof(count), &count) ? count : 0;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                                 LPPALETTEENTRY lpPaletteColors) const {
  return m_hObject ? ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex,
                                         nNumEntries, lpPaletteColors)
                   : 0;
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                                 LPPALETTEENTRY lpPaletteColors) {
  return m_hObject ? ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex,
                                         nNumEntries, lpPaletteColors)
                   : 0;
}

void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries,
                              LPPALETTEENTRY lpPaletteColors) {
  if (m_hObject)
    ::AnimatePalette(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const {
  return m_hObject ? ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor)
                   : CLR_INVALID;
}

BOOL CPalette::ResizePalette(UINT nNumEntries) {
  return m_hObject ? ::ResizePalette(static_cast<HPALETTE>(m_hObject), nNumEntries) : FALSE;
}

// ---- CRgn ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CRgn* CRgn::FromHandle(HRGN hRgn) { return TypedFromHandle<CRgn>(hRgn); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  return m_hObject ? FALSE : Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
  return m_hObject || !lpRect ? FALSE : Attach(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  return m_hObject ? FALSE : Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) {
  return m_hObject || !lpRect ? FALSE : Attach(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
  return m_hObject || !lpPoints ? FALSE : Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount,
                                int nPolyFillMode) {
  if (m_hObject || !lpPoints || !lpPolyCounts)
    return FALSE;
  return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
  return m_hObject ? FALSE : Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

BOOL CRgn::CreateFromPath(CDC* pDC) {
  if (m_hObject || !pDC || !pDC->m_hDC)
    return FALSE;
  return Attach(::PathToRegion(pDC->m_hDC));
}

BOOL CRgn::CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData) {
  if (m_hObject || !pRgnData)
    return FALSE;
  return Attach(::ExtCreateRegion(lpXForm, static_cast<DWORD>(nCount), pRgnData));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
  if (m_hObject)
    ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
  if (lpRect)
    SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
  if (!m_hObject || !pRgn1)
    return ERROR;
  HRGN second = pRgn2 ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr;
  return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->m_hObject), second,
                      nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc) {
  if (!m_hObject || !pRgnSrc)
    return ERROR;
  return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgnSrc->m_hObject),
                      nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
  if (!m_hObject || !pRgn)
    return FALSE;
  return ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject));
}

int CRgn::OffsetRgn(int x, int y) {
  return m_hObject ? ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y) : ERROR;
}

int CRgn::OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }

int CRgn::GetRgnBox(LPRECT lpRect) const {
  return m_hObject && lpRect ? ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect) : ERROR;
}

BOOL CRgn::PtInRegion(int x, int y) const {
  return m_hObject ? ::PtInRegion(static_cast<HRGN>(m_hObject), x, y) : FALSE;
}

BOOL CRgn::PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }

BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
  return m_hObject && lpRect ? ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect) : FALSE;
}

int CRgn::GetRegionData(LPRGNDATA lpRgnData, int nCount) const {
  if (!m_hObject)
    return 0;
  return static_cast<int>(
      ::GetRegionData(static_cast<HRGN>(m_hObject), static_cast<DWORD>(nCount), lpRgnData));
}
