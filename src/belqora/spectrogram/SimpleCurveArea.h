// A small framed grid that shows one curve in one of three orientations:
// 0 along x to the right with values upward, 1 upward with values to the
// left, 2 upward with values to the right. The spectrogram draws its two
// section curves into two of them.
#pragma once

#include <framework/FrameworkWindows.h>

class CSigCurveExt;

class BELQORA_API CSimpleCurveArea {
public:
  CSimpleCurveArea() = default;
  virtual ~CSimpleCurveArea() = default;

  // x range := the curve's valid x range, value range := its y range (only
  // for a curve with samples).
  void RangeFromCurve();
  void Draw(CDC* dc, RECT rect);

  // Set by the owner.
  RECT m_rect{};
  int m_along = 0;
  int m_across = 0;
  int m_orientation = 0;
  int m_divisionsAlong = 0;
  int m_divisionsAcross = 0;
  float m_xFrom = 0;
  float m_xTo = 0;
  float m_valueMin = 0;
  float m_valueMax = 0;
  CSigCurveExt* m_curve = nullptr;

private:
  void TakeExtent();
  void DrawFrameAndGrid(HDC dc);
  void DrawEmpty(HDC dc);
  void DrawCurve(HDC dc);
};
