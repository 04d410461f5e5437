// The graphic-command names that several module classes share: the scale
// grid asks plots for their scales and sets their bounds with them, and
// rectangles answer the position queries.
#pragma once

#include <framework/FrameworkCore.h>

namespace GraphModCommands {

extern ZANDREL_API const CString GetXPosWidth;
extern ZANDREL_API const CString GetYPosHeight;
extern ZANDREL_API const CString GetXScale;
extern ZANDREL_API const CString GetYScale;
extern ZANDREL_API const CString GetZScale;
extern ZANDREL_API const CString SetXBounds;
extern ZANDREL_API const CString SetYBounds;
extern ZANDREL_API const CString SetZBounds;

}  // namespace GraphModCommands
