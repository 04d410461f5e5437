// CImageList: an image list of the common controls bound to a C++ object,
// with the drag-image functions of the system (one drag at a time per
// process, hence static).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/Dc.h"
#include "framework/Gdi.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

class CWnd;

class FRAMEWORK_API CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)
public:
  CImageList() = default;
  // Destroys the list the object owns.
  ~CImageList() override;

  HIMAGELIST m_hImageList = nullptr;

  operator HIMAGELIST() const { return m_hImageList; }
  // The handle, or null when called through a null pointer.
  HIMAGELIST GetSafeHandle() const;

  // The owner of the handle, else a temporary object of the calling thread
  // that lives until DeleteTempMap runs on this thread.
  static CImageList* FromHandle(HIMAGELIST hImageList);
  static CImageList* FromHandlePermanent(HIMAGELIST hImageList);
  static void DeleteTempMap();

  BOOL Attach(HIMAGELIST hImageList);
  HIMAGELIST Detach();
  BOOL DeleteImageList();

  // An empty list of images cx x cy (ILC_ flags), room for nInitial images
  // and growing by nGrow.
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // A list from a bitmap strip of the resource chain: images cx wide, as
  // many as the strip holds; pixels of crMask are transparent (CLR_NONE:
  // no mask).
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  BOOL Create(LPCWSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
  // A copy of another list.
  BOOL Create(CImageList* pImageList);

  int GetImageCount() const;
  BOOL SetImageCount(UINT uNewCount);
  BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
  COLORREF SetBkColor(COLORREF cr);
  COLORREF GetBkColor() const;

  // Each Add appends as many images as the bitmap is wide (in image widths)
  // and returns the index of the first, -1 on failure.
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  // The bitmap's pixels of crMask become transparent (and black in the
  // bitmap itself, as the system does it).
  int Add(CBitmap* pbmImage, COLORREF crMask);
  int Add(HICON hIcon);
  // -1 removes every image.
  BOOL Remove(int nImage);
  BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
  int Replace(int nImage, HICON hIcon);
  // A new icon the caller destroys, or null.
  HICON ExtractIcon(int nImage);
  BOOL SetOverlayImage(int nImage, int nOverlay);
  BOOL Copy(int iDst, int iSrc, UINT uFlags = ILCF_MOVE);

  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg,
              UINT nStyle);
  BOOL DrawIndirect(IMAGELISTDRAWPARAMS* pimldp);

  // Drag images: BeginDrag makes a drag image of one image of this list,
  // DragEnter shows it locked over a window, DragMove moves it (screen
  // coordinates relative to that window), DragLeave hides it, EndDrag ends.
  BOOL BeginDrag(int nImage, CPoint ptHotSpot);
  static void EndDrag();
  static BOOL DragMove(CPoint pt);
  static BOOL DragEnter(CWnd* pWndLock, CPoint point);
  static BOOL DragLeave(CWnd* pWndLock);
  static BOOL DragShowNolock(BOOL bShow);
  BOOL SetDragCursorImage(int nDrag, CPoint ptHotSpot);
  // The current drag image (a temporary object) and its position and hot spot.
  static CImageList* GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot);
};
