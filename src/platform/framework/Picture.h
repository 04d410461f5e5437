// Picture conversion through GDI+: enhanced metafiles as PNG bytes (for
// files and the clipboard) and the path-gradient fill that stands in for a
// missing picture. GDI+ saving of a metafile fails under Wine, so the
// metafile is drawn into a 32-bit bitmap that is encoded instead.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <vector>

#include "framework/Dc.h"
#include "framework/Geometry.h"

enum class AfxPngResult { Ok, NoEncoder, Failed };

// The class id of GDI+'s encoder for the MIME type "image/png"; FALSE when
// there is none (or GDI+ cannot start).
FRAMEWORK_API BOOL AfxGetPngEncoder(CLSID* pClsid);

// The size of the metafile's frame in pixels of the reference context (the
// screen when null), rounded, at least 1 x 1; (0, 0) without a metafile.
FRAMEWORK_API CSize AfxGetMetafilePixelSize(HENHMETAFILE hEnhMetaFile, CDC* pRefDC = nullptr);

// The metafile drawn on white into a cx x cy 32-bit bitmap, as PNG bytes.
FRAMEWORK_API AfxPngResult AfxMetafileToPng(HENHMETAFILE hEnhMetaFile, int cx, int cy,
                                            std::vector<BYTE>& png);
// The same at the frame's size in the reference context's pixels.
FRAMEWORK_API AfxPngResult AfxMetafileToPng(HENHMETAFILE hEnhMetaFile, CDC* pRefDC,
                                            std::vector<BYTE>& png);

// The bytes in a movable shared global block (for SetClipboardData); null
// for no bytes or when memory runs out. The caller owns the block.
FRAMEWORK_API HGLOBAL AfxBytesToGlobal(const std::vector<BYTE>& bytes);

// Fills the rectangle with a path gradient: a closed path of its four
// corners (the first repeated), the centre colour at its middle and one
// surround colour per path point.
FRAMEWORK_API Gdiplus::Status AfxFillPathGradient(Gdiplus::Graphics& graphics,
                                                  const Gdiplus::RectF& rect, Gdiplus::ARGB centre,
                                                  const Gdiplus::ARGB (&surround)[5]);
