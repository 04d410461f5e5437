// CMetaFileDC: a device context that records what is drawn into an enhanced
// metafile, in memory or in a file, for pictures that go to files, the
// clipboard or another context.
#pragma once

#include <windows.h>

#include "framework/Dc.h"

class FRAMEWORK_API CMetaFileDC : public CDC {
  DECLARE_DYNAMIC(CMetaFileDC)
public:
  CMetaFileDC() = default;
  // Deletes a recording that was never closed.
  ~CMetaFileDC() override;

  // Starts a recording measured by the reference context (the screen when
  // null), into the file or, without a name, into memory. The frame is the
  // picture's size in 0.01 mm; pass it: without one the system measures the
  // drawing itself (Wine one unit short). The description is a name and a
  // title, each ended by a zero, with one more zero at the end. Both
  // contexts of the object are the recording; a caller that measures text
  // with the reference context lends it with SetAttribDC.
  BOOL CreateEnhanced(CDC* pDCRef, LPCWSTR lpszFileName, LPCRECT lpBounds, LPCWSTR lpszDescription);
  // Ends the recording: the metafile, which the caller deletes with
  // DeleteEnhMetaFile; null when there was none. A lent attribute context
  // is given back, not deleted.
  HENHMETAFILE CloseEnhanced();
};
