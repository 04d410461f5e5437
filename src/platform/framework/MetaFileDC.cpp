#include "framework/MetaFileDC.h"

IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

CMetaFileDC::~CMetaFileDC() {
  if (HENHMETAFILE metafile = CloseEnhanced())
    ::DeleteEnhMetaFile(metafile);
}

// The recording context measures with the reference context, so both
// handles of the object name the recording itself until a caller lends an
// attribute context.
BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCWSTR lpszFileName, LPCRECT lpBounds,
                                 LPCWSTR lpszDescription) {
  if (m_hDC)
    return FALSE;
  HDC hDC = ::CreateEnhMetaFileW(pDCRef ? pDCRef->GetSafeHdc() : nullptr, lpszFileName, lpBounds,
                                 lpszDescription);
  if (!hDC)
    return FALSE;
  return Attach(hDC);
}

HENHMETAFILE CMetaFileDC::CloseEnhanced() {
  if (!m_hDC)
    return nullptr;
  HDC hDC = Detach();  // gives a lent attribute context back
  return ::CloseEnhMetaFile(hDC);
}
