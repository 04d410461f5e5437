#include "sivrane/MarkDrawing.h"

namespace MarkDrawing {

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  const COLORREF old = ::SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  ::SetBkColor(dc, old);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// Seven columns of three pixels: four down to the left, then three up.
void Tick(HDC dc, const RECT& box, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  int x = box.left + 9;
  int y = box.top + 3;
  for (int i = 0; i < 4; ++i, --x, ++y)
    Line(dc, x, y, x, y + 3);
  for (int i = 0; i < 3; ++i, --x, --y)
    Line(dc, x, y, x, y + 3);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace MarkDrawing
