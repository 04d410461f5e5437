// Round tick steps for a value range and ranges widened to whole multiples
// of a step, for the scale grids, their pages and the autoscale dialog. All
// arithmetic is single precision, as stored layouts and callers expect.
#pragma once

#include <framework/FrameworkCore.h>

class ZANDREL_API CGAutoscaler {
public:
  // The normal step for the range between a and b (either order): 4 to 10
  // steps of 1, 2 or 5 times a power of ten. An empty or non-finite range
  // leaves the step as it is.
  static void SetScaling(float a, float b, float& step);
  // A finer step, about 6 to 10 intervals.
  static void SetFinerScaling(float a, float b, float& step);
  // The range widened to multiples of the step.
  static void SetArea(float a, float b, float step, float& lo, float& hi);
  static void SetAreaAndScaling(float a, float b, float& step, float& lo, float& hi);
  static void SetFinerAreaAndScaling(float a, float b, float& step, float& lo, float& hi);
  // Exactly n intervals of a round step, the range widened; returns the
  // step, 1.0 with the range unchanged when it cannot be divided.
  static float DivideInterval(float& lo, float& hi, unsigned long long n);
};
