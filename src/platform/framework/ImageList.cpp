#include "framework/ImageList.h"

#include "framework/framework.h"

#include "framework/HandleMap.h"

namespace {

fxinternal::HandleMap<HIMAGELIST, CImageList>& ImageListMap() {
  static fxinternal::HandleMap<HIMAGELIST, CImageList> map;
  return map;
}

void EnsureCommonControls() {
  static const bool done = [] {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)done;
}

}  // namespace

size_t AfxTempImageListCount() { return ImageListMap().TemporaryCount(); }

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

// Callers use p->GetSafeHandle() on pointers that may be null; the check goes
// through an opaque copy so that the compiler keeps it.
HIMAGELIST CImageList::GetSafeHandle() const {
  const CImageList* self = this;
  asm("" : "+r"(self));
  return self ? self->m_hImageList : nullptr;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) {
  return ImageListMap().FromHandle(hImageList, [](HIMAGELIST h) {
    auto* list = new CImageList;
    list->m_hImageList = h;
    return list;
  });
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList) {
  return hImageList ? ImageListMap().LookupPermanent(hImageList) : nullptr;
}

void CImageList::DeleteTempMap() {
  ImageListMap().DeleteTemporaries([](CImageList* list) {
    list->m_hImageList = nullptr;  // a temporary object never owns its list
    delete list;
  });
}

BOOL CImageList::Attach(HIMAGELIST hImageList) {
  if (!hImageList || m_hImageList)
    return FALSE;
  m_hImageList = hImageList;
  ImageListMap().SetPermanent(hImageList, this);
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  if (h)
    ImageListMap().RemovePermanent(h, this);
  m_hImageList = nullptr;
  return h;
}

BOOL CImageList::DeleteImageList() {
  HIMAGELIST h = Detach();
  return h ? ImageList_Destroy(h) : FALSE;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  if (m_hImageList)
    return FALSE;
  EnsureCommonControls();
  return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  return Create(MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCWSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
  if (m_hImageList || !lpszBitmapID)
    return FALSE;
  EnsureCommonControls();
  HINSTANCE module = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
  if (!module)
    return FALSE;
  return Attach(ImageList_LoadImageW(module, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP,
                                     LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList* pImageList) {
  if (m_hImageList || !pImageList || !pImageList->m_hImageList)
    return FALSE;
  return Attach(ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::GetImageCount() const {
  return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0;
}

BOOL CImageList::SetImageCount(UINT uNewCount) {
  return m_hImageList ? ImageList_SetImageCount(m_hImageList, uNewCount) : FALSE;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
  return m_hImageList && pImageInfo ? ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo)
                                    : FALSE;
}

COLORREF CImageList::SetBkColor(COLORREF cr) {
  return m_hImageList ? ImageList_SetBkColor(m_hImageList, cr) : CLR_NONE;
}

COLORREF CImageList::GetBkColor() const {
  return m_hImageList ? ImageList_GetBkColor(m_hImageList) : CLR_NONE;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  if (!m_hImageList || !pbmImage)
    return -1;
  return ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject),
                       static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  if (!m_hImageList || !pbmImage)
    return -1;
  return ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject), crMask);
}

int CImageList::Add(HICON hIcon) {
  return m_hImageList ? ImageList_AddIcon(m_hImageList, hIcon) : -1;
}

BOOL CImageList::Remove(int nImage) {
  return m_hImageList ? ImageList_Remove(m_hImageList, nImage) : FALSE;
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  if (!m_hImageList || !pbmImage)
    return FALSE;
  return ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(pbmImage->m_hObject),
                           static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
}

int CImageList::Replace(int nImage, HICON hIcon) {
  return m_hImageList ? ImageList_ReplaceIcon(m_hImageList, nImage, hIcon) : -1;
}

HICON CImageList::ExtractIcon(int nImage) {
  return m_hImageList ? ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL) : nullptr;
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay) {
  return m_hImageList ? ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay) : FALSE;
}

BOOL CImageList::Copy(int iDst, int iSrc, UINT uFlags) {
  return m_hImageList ? ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags) : FALSE;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  if (!m_hImageList || !pDC)
    return FALSE;
  return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg,
                        UINT nStyle) {
  if (!m_hImageList || !pDC)
    return FALSE;
  return ImageList_DrawEx(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk,
                          clrFg, nStyle);
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* pimldp) {
  if (!m_hImageList || !pimldp)
    return FALSE;
  pimldp->cbSize = sizeof(IMAGELISTDRAWPARAMS);
  pimldp->himl = m_hImageList;
  return ImageList_DrawIndirect(pimldp);
}

// ---- drag images -----------------------------------------------------------------

BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot) {
  return m_hImageList ? ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y)
                      : FALSE;
}

void CImageList::EndDrag() { ImageList_EndDrag(); }

BOOL CImageList::DragMove(CPoint pt) { return ImageList_DragMove(pt.x, pt.y); }

BOOL CImageList::DragEnter(CWnd* pWndLock, CPoint point) {
  return ImageList_DragEnter(pWndLock->GetSafeHwnd(), point.x, point.y);
}

BOOL CImageList::DragLeave(CWnd* pWndLock) { return ImageList_DragLeave(pWndLock->GetSafeHwnd()); }

BOOL CImageList::DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }

BOOL CImageList::SetDragCursorImage(int nDrag, CPoint ptHotSpot) {
  return m_hImageList
             ? ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y)
             : FALSE;
}

CImageList* CImageList::GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot) {
  POINT point{0, 0};
  POINT hotSpot{0, 0};
  HIMAGELIST h = ImageList_GetDragImage(&point, &hotSpot);
  if (lpPoint)
    *lpPoint = point;
  if (lpPointHotSpot)
    *lpPointHotSpot = hotSpot;
  return FromHandle(h);
}
