// Small GDI drawing steps shared by the header's and the list's check boxes.
// Internal to Sivrane.
// Internal: only this library's own files include it.
#pragma once

#include <windows.h>

namespace MarkDrawing {

// Fills the rectangle with one colour (no brush needed).
void FillSolid(HDC dc, const RECT& r, COLORREF colour);
// A line from (x1, y1) up to but not including (x2, y2).
void Line(HDC dc, int x1, int y1, int x2, int y2);
// The tick of a ticked 13-pixel check box whose frame is box.
void Tick(HDC dc, const RECT& box, COLORREF colour);

}  // namespace MarkDrawing
